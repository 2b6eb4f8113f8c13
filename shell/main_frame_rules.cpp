#include "shell/main_frame_rules.h"

#include "resources/string_ids.h"

#include <algorithm>

namespace shell {

const std::array<DockWindowInfo, kDockWindowCount>& DockWindowTable() {
    static const std::array<DockWindowInfo, kDockWindowCount> rows = {{
        {kDockToolbar, IDS_TOOLBAR, 59428, 0x2F04, 0x321, 0x300, 32776},
        {kDockMiscWindow, IDS_MISC_WINDOW, 59429, 0x1F04, 0x21, 0, 32775},
        {kDockActLogWindow, IDS_ACTIVITY_LOG_WINDOW, 59430, 0x10001F04, 0x1, 0, 32920},
        {kDockPageHistory, IDS_PAGE_HISTORY, 59431, 0x1F04, 0x1, 0, 32922},
    }};
    return rows;
}

QSize RaiseRequestedHeight(QSize requested) {
    const int width = requested.width();
    const int floor = width <= 121 ? 85 : (width <= 201 ? 65 : 50);
    if (requested.height() < floor)
        requested.setHeight(floor);
    return requested;
}

SysCommandVerdict JudgeSysCommand(unsigned command, bool layoutAllowed, bool maximised, bool minimised,
                                  bool loggedIn) {
    const unsigned sc = command & 0xFFF0;
    const SysCommandVerdict guarded =
        layoutAllowed ? SysCommandVerdict::ProceedModified : SysCommandVerdict::RefuseLocked;
    switch (sc) {
        case SC_SIZE:
        case SC_MOVE:
            return guarded;
        case SC_RESTORE:
            return maximised ? guarded : SysCommandVerdict::Proceed;
        case SC_MAXIMIZE:
            return maximised ? SysCommandVerdict::Proceed : guarded;
        case SC_MINIMIZE:
            return SysCommandVerdict::ProceedMinimise;
        case SC_CLOSE:
            return loggedIn ? SysCommandVerdict::RefuseLoggedIn : SysCommandVerdict::Proceed;
        default:
            (void)minimised;
            return SysCommandVerdict::Proceed;
    }
}

QRect FitClientIntoArea(QRect client, QMargins frame, QRect area) {
    if (!client.isValid() || !area.isValid())
        return client;
    const QRect inner = area.marginsRemoved(frame);
    client.setWidth(std::min(client.width(), std::max(1, inner.width())));
    client.setHeight(std::min(client.height(), std::max(1, inner.height())));
    client.moveLeft(
        std::clamp(client.left(), inner.left(), std::max(inner.left(), inner.right() + 1 - client.width())));
    client.moveTop(
        std::clamp(client.top(), inner.top(), std::max(inner.top(), inner.bottom() + 1 - client.height())));
    return client;
}

}  // namespace shell
