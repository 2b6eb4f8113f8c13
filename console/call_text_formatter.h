#pragma once
// The texts the activity log makes of a caller-ID event, as the main frame's call
// display shows them on a channel control. The activity log implements the
// link; without one every text is empty.

#include "console/actlog_event.h"

#include <QtCore/QString>

namespace console {

class CallTextFormatter {
public:
    virtual ~CallTextFormatter() = default;
    // The caller: the unit ID formatted by its ID type, or its caller-ID alias; may be empty.
    virtual QString FormatCallerIdText(const ActLogEvent& event) {
        (void)event;
        return {};
    }
    // The kind of the call ("Emerg Alarm", "Status : 012", ...).
    virtual QString FormatCallTypeText(const ActLogEvent& event) {
        (void)event;
        return {};
    }
    // The Trevi status (its alias, or "Status : " and the number); empty when the
    // event carries no status number.
    virtual QString FormatTreviStatusText(const ActLogEvent& event) {
        (void)event;
        return {};
    }
};

// Forward to the installed formatter; empty texts without one.
QString FormatCallerIdText(const ActLogEvent& event);
QString FormatCallTypeText(const ActLogEvent& event);
QString FormatTreviStatusText(const ActLogEvent& event);

}  // namespace console
