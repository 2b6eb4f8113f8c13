/*
 * Computes the window rectangle for an empty configuration and filters records for the Toolbar.
 */
#include "shell/console_doc_rules.h"

#include "console/page_object_dbase.h"
#include "console/resource_types.h"

namespace shell {

QRect EmptyConfigurationNormalRect(const QRect& workArea) {
    // Integer division truncates: a 1925 by 1040 area loses 192 pixels left and right, 104 top and
    // bottom.
    const int dx = workArea.width() / 10;
    const int dy = workArea.height() / 10;
    return workArea.adjusted(dx, dy, -dx, -dy);
}

bool ToolbarAcceptsRecord(const PageObjectDbase* record) {
    if (!record)
        return false;
    switch (record->GetCategory()) {
        case RC_CHANNEL:
        case RC_GENERAL_IO:
        case RC_LINE:
        case RC_LIST:
        case RC_FIRE_AMP:
            return false;
        default:
            return record->GetTypeCode() != RT_CALL_DIRECTOR;
    }
}

}  // namespace shell
