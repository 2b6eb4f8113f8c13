/*
 * Detects a main window by looking for an installed RecordViewHost link.
 */
#include "console/record_views.h"

#include "foundation/link.h"

namespace console {

bool MainWindowExists() {
    return tavro::InstalledLink<RecordViewHost>() != nullptr;
}

}  // namespace console
