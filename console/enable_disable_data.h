#pragma once
// Which of the 36 consoles of the system are enabled, and which of the 128
// channels are enabled at each of them. 1 means enabled; every flag starts as 1.
//
// Every index is checked: a console outside 0-35 (including -1, this console's
// node id before the back-end reports it) or a channel outside 0-127 reads as
// "not enabled" and is ignored by the setters.

#include <array>

class EnableDisableData {
public:
    static constexpr int kConsoleCount = 36;
    static constexpr int kChannelCount = 128;

    EnableDisableData();
    virtual ~EnableDisableData() = default;

    int IsConsoleEnabled(int console) const;
    void SetConsoleEnabled(int console, int value);
    int IsChannelEnabled(int console, int channel) const;
    void SetChannelEnabled(int console, int channel, int value);
    // Sets the channel's flag at every console.
    void SetChannelEnabledAtAllConsoles(int channel, int value);

private:
    static bool ValidConsole(int console) { return console >= 0 && console < kConsoleCount; }
    static bool ValidChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

    std::array<int, kConsoleCount> m_console;
    std::array<std::array<int, kChannelCount>, kConsoleCount> m_channel;
};

// The table the main frame creates and keeps for the life of the process (null before).
extern EnableDisableData* g_EnableDisableData;

// The back-end has disabled this console: its node is known (g_ConsoleNodeId is
// not -1) and its row of the table says so. The table outlives every logout, the
// node does not outlive the full reset of a link loss: a console disabled then is
// known as disabled again once the back-end has given its node.
bool ThisConsoleDisabled();
