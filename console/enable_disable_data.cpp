/*
 * Stores enable flags per console and per channel at each console. The two sets are independent:
 * disabling a console leaves its channel flags alone, and a channel query does not consult the
 * console flag.
 */
#include "console/enable_disable_data.h"

#include "console/console_state.h"

EnableDisableData* g_EnableDisableData = nullptr;

EnableDisableData::EnableDisableData() {
    m_console.fill(1);
    for (auto& row : m_channel)
        row.fill(1);
}

int EnableDisableData::IsConsoleEnabled(int console) const {
    return ValidConsole(console) ? m_console[console] : 0;
}

void EnableDisableData::SetConsoleEnabled(int console, int value) {
    if (ValidConsole(console))
        m_console[console] = value;
}

int EnableDisableData::IsChannelEnabled(int console, int channel) const {
    return ValidConsole(console) && ValidChannel(channel) ? m_channel[console][channel] : 0;
}

void EnableDisableData::SetChannelEnabled(int console, int channel, int value) {
    if (ValidConsole(console) && ValidChannel(channel))
        m_channel[console][channel] = value;
}

void EnableDisableData::SetChannelEnabledAtAllConsoles(int channel, int value) {
    if (!ValidChannel(channel))
        return;
    for (auto& row : m_channel)
        row[channel] = value;
}

bool ThisConsoleDisabled() {
    // IsConsoleEnabled answers 0 for node -1, so without the first test a console whose node is
    // still unknown would count as disabled.
    return g_ConsoleNodeId != -1 && g_EnableDisableData &&
           !g_EnableDisableData->IsConsoleEnabled(g_ConsoleNodeId);
}
