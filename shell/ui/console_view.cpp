#include "shell/ui/console_view.h"

#include "console/record_views.h"
#include "foundation/link.h"

void CConsoleView::OnTabChanged() {
    CMultiplePageView::OnTabChanged();
    // The frame's link: gone while the frame is being destroyed.
    tavro::Link<console::RecordViewHost>().OnUpdateTabIndicators();
}
