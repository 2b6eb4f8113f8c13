#include "shell/drag_delay.h"

bool Registry::NeedsDragDelay() {
    return false;
}

void Registry::FixDragDelay() {
    // Qt's style hints always carry a start-drag time, so no setting is written.
}
