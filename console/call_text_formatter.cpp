#include "console/call_text_formatter.h"

namespace console {
namespace {
CallTextFormatter* g_callTextFormatter = nullptr;
}  // namespace

void SetCallTextFormatter(CallTextFormatter* formatter) {
    g_callTextFormatter = formatter;
}

CallTextFormatter* GetCallTextFormatter() {
    return g_callTextFormatter;
}

QString FormatCallerIdText(const ActLogEvent& event) {
    return g_callTextFormatter ? g_callTextFormatter->FormatCallerIdText(event) : QString();
}

QString FormatCallTypeText(const ActLogEvent& event) {
    return g_callTextFormatter ? g_callTextFormatter->FormatCallTypeText(event) : QString();
}

QString FormatTreviStatusText(const ActLogEvent& event) {
    return g_callTextFormatter ? g_callTextFormatter->FormatTreviStatusText(event) : QString();
}

}  // namespace console
