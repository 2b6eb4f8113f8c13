/*
 * Each free function passes its event to the CallTextFormatter that tavro::Link yields at that
 * moment, so callers need not know who implements it.
 */
#include "console/call_text_formatter.h"

#include "foundation/link.h"

namespace console {

QString FormatCallerIdText(const ActLogEvent& event) {
    return tavro::Link<CallTextFormatter>().FormatCallerIdText(event);
}

QString FormatCallTypeText(const ActLogEvent& event) {
    return tavro::Link<CallTextFormatter>().FormatCallTypeText(event);
}

QString FormatTreviStatusText(const ActLogEvent& event) {
    return tavro::Link<CallTextFormatter>().FormatTreviStatusText(event);
}

}  // namespace console
