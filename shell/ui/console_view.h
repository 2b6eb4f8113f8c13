#pragma once
// CConsoleView: the console's page view. Selecting another tab changes what
// the operator sees, so the tabs' alert marks are recomputed after the page
// view's own handling.

#include "shell/ui/multiple_page_view.h"

class CConsoleView : public CMultiplePageView {
    Q_OBJECT
public:
    using CMultiplePageView::CMultiplePageView;

protected:
    void OnTabChanged() override;
};
