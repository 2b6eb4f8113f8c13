#include "console/console_state.h"

#include "console/config_setting_table.h"

int g_LinkState = 0;
int g_ConfigState = 0;
int g_ConsoleNodeId = -1;

ColorRef g_ColorSettings[kColorSettingCount];

// The settings of the configuration file are defined with their table (config_setting_table.cpp).

int g_bConfigConverted = 0;
int g_bAllowLayoutReconfig = 0;
int g_UserLevel = 0;
int g_ToneToInterfaceSetting = 0;
int g_IsMasterConsole = 0;
int g_NetworkErrorCount = 0;
int g_InterfaceErrorCount = 0;
int g_CallActivityDisplay = 0;
int g_CallLedDelaySeconds = 0;
int g_AllowConsoleDisable = 0;
int g_AllowChannelDisable = 0;
int g_FireAmpButtonsEnabled = 0;
int g_SixteenT1Frames = 1;
std::uint16_t g_CabHardwareNumber = 0;
bool g_bKeepAliveActive = false;

namespace {

constexpr ColorRef kColorDefaults[kColorSettingCount] = {
    MakeColorRef(0, 0, 255),     MakeColorRef(0, 0, 255),     MakeColorRef(0, 0, 255),
    MakeColorRef(128, 128, 128), MakeColorRef(0, 128, 0),     MakeColorRef(192, 192, 192),
    MakeColorRef(255, 255, 255), MakeColorRef(255, 255, 0),   MakeColorRef(255, 0, 0),
    MakeColorRef(192, 192, 192), MakeColorRef(0, 128, 128),   MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(0, 0, 128),     MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(128, 128, 0),   MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(128, 0, 128),   MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(0, 128, 128),   MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(128, 0, 0),     MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(128, 128, 0),   MakeColorRef(255, 255, 255),
    MakeColorRef(192, 192, 192), MakeColorRef(192, 192, 192), MakeColorRef(255, 255, 255),
    MakeColorRef(128, 128, 128), MakeColorRef(0, 128, 0),     MakeColorRef(192, 192, 192),
};

// The colours hold their defaults from process start.
const bool g_colorsReady = (SetDefaultColors(), true);

}  // namespace

const char* ColorSettingSectionName(int setting) {
    for (const console::ConfigSettingInfo& row : console::ConfigSettingTable()) {
        if (row.format == console::SettingFormat::Colour && static_cast<int>(row.defaultValue) == setting)
            return row.name;
    }
    return "";
}

ColorRef DefaultColor(int setting) {
    return setting >= 0 && setting < kColorSettingCount ? kColorDefaults[setting] : 0;
}

void SetDefaultColors() {
    for (int i = 0; i < kColorSettingCount; ++i)
        g_ColorSettings[i] = kColorDefaults[i];
}

void ResetConsoleStatus() {
    // The colours and the layout settings of the settings table.
    console::ResetSettings(console::SettingReset::AtLogout);

    g_bConfigConverted = 0;
    g_bAllowLayoutReconfig = 0;

    // A link that is up keeps its downloaded configuration.
    g_ConfigState = g_LinkState == 3 ? 2 : 0;

    g_UserLevel = 0;

    g_csUserName.clear();
    g_csConfigFileName.clear();
}

void ResetConsoleSettings() {
    ResetConsoleStatus();

    // The audio settings of the settings table.
    console::ResetSettings(console::SettingReset::FullReset);
    g_ToneToInterfaceSetting = 0;

    g_ConfigState = 0;
    g_ConsoleNodeId = -1;
    g_IsMasterConsole = 0;

    g_CopSoftwareVersion.clear();
    g_DatabaseRevision.clear();

    g_NetworkErrorCount = 0;
    g_InterfaceErrorCount = 0;
    g_CallActivityDisplay = 0;
    g_CallLedDelaySeconds = 0;
    g_AllowConsoleDisable = 0;
    g_AllowChannelDisable = 0;

    if (!g_bKeepAliveActive) {
        g_CabHardwareNumber = 0;
        g_CabSoftwareVersion.clear();
    }
}

void ResetConsoleStateForTests() {
    g_LinkState = 0;
    g_bKeepAliveActive = false;
    ResetConsoleSettings();
    g_CabHardwareVersion.clear();
    g_FireAmpButtonsEnabled = 0;
    g_SixteenT1Frames = 1;
}
