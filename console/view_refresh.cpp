/*
 * Passes a refresh straight to the linked sink with its four values unchanged.
 */
#include "console/view_refresh.h"

#include "foundation/link.h"

namespace console {

void UpdateViews(int index, int typeCode, int changeCode, int extra) {
    tavro::Link<ViewRefreshSink>().UpdateViews(index, typeCode, changeCode, extra);
}

}  // namespace console
