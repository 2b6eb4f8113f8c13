#include "console/console_state.h"

int g_LinkState = 0;
int g_ConfigState = 0;
int g_ConsoleNodeId = -1;

ColorRef g_ColorSettings[kColorSettingCount];

std::uint32_t g_ShowTooltips = 1;
std::uint32_t g_CustomKeypadItemsSize = 1;
std::uint32_t g_PhoneRingingOnTab = 1;
std::uint32_t g_ChannelEmergOnTab = 1;
std::uint32_t g_CallLedDelay = 0;
std::uint32_t g_LastPttId = 4;
std::uint32_t g_UniqueChanDlgLocation = 0;
std::uint32_t g_UniquePhoneDlgLocation = 0;
std::uint32_t g_EnlargedPhoneIndArea = 0;
std::uint32_t g_MenuItemsSize = 2;
std::uint32_t g_PagingToneVolume = 1;
std::uint32_t g_OverrideToneVolume = 1;
std::uint32_t g_EmergChanVolume = 15;
std::uint32_t g_SelectChanVolume = 15;
std::uint32_t g_CallDirRxVolume = 2;
std::uint32_t g_CallDirTxVolume = 5;
std::uint32_t g_GrantToneVolume = 0;
std::uint32_t g_ParallelOpPagingToneFeedback = 0;
std::uint32_t g_MicAgc = 0;
std::uint8_t g_GooseneckMicSensitivity = 4;
std::uint8_t g_DesktopMicSensitivity = 4;
std::uint8_t g_HeadsetMicSensitivity = 4;
std::uint8_t g_IrrPlaybackSensitivity = 4;
std::uint32_t g_TimeFormat12Hour = 0;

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
int g_SixteenT1Frames = 0;
std::uint16_t g_CabHardwareNumber = 0;
bool g_bKeepAliveActive = false;

namespace {

struct ColorDefault {
    const char* section;
    ColorRef color;
};

constexpr ColorDefault kColorDefaults[kColorSettingCount] = {
    {"MULTIPLE_TAB_WINDOW_COL_0", MakeColorRef(0, 0, 255)},
    {"MISC_WINDOW_COL_0", MakeColorRef(0, 0, 255)},
    {"TOOLBAR_COL_0", MakeColorRef(0, 0, 255)},
    {"CHAN_TITLE_UNSEL_COL_0", MakeColorRef(128, 128, 128)},
    {"CHAN_TITLE_SEL_COL_0", MakeColorRef(0, 128, 0)},
    {"CHAN_TEXT_UNSEL_COL_0", MakeColorRef(192, 192, 192)},
    {"CHAN_TEXT_SEL_COL_0", MakeColorRef(255, 255, 255)},
    {"CHAN_ACKED_EMERGENCY_COL_0", MakeColorRef(255, 255, 0)},
    {"CHAN_NEW_EMERGENCY_COL_0", MakeColorRef(255, 0, 0)},
    {"CHAN_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"LINE_TITLE_COL_0", MakeColorRef(0, 128, 128)},
    {"LINE_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"LINE_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"BUTTON_TITLE_COL_0", MakeColorRef(0, 0, 128)},
    {"BUTTON_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"BUTTON_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"GENIO_TITLE_COL_0", MakeColorRef(128, 128, 0)},
    {"GENIO_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"GENIO_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"PAGE_BTN_TITLE_COL_0", MakeColorRef(128, 0, 128)},
    {"PAGE_BTN_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"PAGE_BTN_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"SPD_BTN_TITLE_COL_0", MakeColorRef(0, 128, 128)},
    {"SPD_BTN_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"SPD_BTN_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"SUMMARY_LIST_TITLE_COL_0", MakeColorRef(128, 0, 0)},
    {"SUMMARY_LIST_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"SUMMARY_LIST_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"RECEIVER_LIST_TITLE_COL_0", MakeColorRef(128, 128, 0)},
    {"RECEIVER_LIST_TEXT_COL_0", MakeColorRef(255, 255, 255)},
    {"RECEIVER_LIST_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
    {"FIRE_AMP_TEXT_UNSEL_COL_0", MakeColorRef(192, 192, 192)},
    {"FIRE_AMP_TEXT_SEL_COL_0", MakeColorRef(255, 255, 255)},
    {"FIRE_AMP_TITLE_UNSEL_COL_0", MakeColorRef(128, 128, 128)},
    {"FIRE_AMP_TITLE_SEL_COL_0", MakeColorRef(0, 128, 0)},
    {"FIRE_AMP_BACKGROUND_COL_0", MakeColorRef(192, 192, 192)},
};

// The colours hold their defaults from process start.
const bool g_colorsReady = (SetDefaultColors(), true);

}  // namespace

const char* ColorSettingSectionName(int setting) {
    return setting >= 0 && setting < kColorSettingCount ? kColorDefaults[setting].section : "";
}

ColorRef DefaultColor(int setting) {
    return setting >= 0 && setting < kColorSettingCount ? kColorDefaults[setting].color : 0;
}

void SetDefaultColors() {
    for (int i = 0; i < kColorSettingCount; ++i)
        g_ColorSettings[i] = kColorDefaults[i].color;
}

void ResetConsoleStatus() {
    SetDefaultColors();

    g_ShowTooltips = 1;
    g_CustomKeypadItemsSize = 1;
    g_PhoneRingingOnTab = 1;
    g_ChannelEmergOnTab = 1;

    g_bConfigConverted = 0;
    g_bAllowLayoutReconfig = 0;
    g_CallLedDelay = 0;
    g_LastPttId = 4;
    g_UniqueChanDlgLocation = 0;
    g_UniquePhoneDlgLocation = 0;
    g_EnlargedPhoneIndArea = 0;

    // A link that is up keeps its downloaded configuration.
    g_ConfigState = g_LinkState == 3 ? 2 : 0;

    g_MenuItemsSize = 2;
    g_UserLevel = 0;

    g_csUserName.clear();
    g_csConfigFileName.clear();
}

void ResetConsoleSettings() {
    ResetConsoleStatus();

    g_PagingToneVolume = 1;
    g_OverrideToneVolume = 1;
    g_EmergChanVolume = 15;
    g_SelectChanVolume = 15;

    g_TimeFormat12Hour = 0;

    g_CallDirRxVolume = 2;
    g_CallDirTxVolume = 5;

    g_GrantToneVolume = 0;
    g_ParallelOpPagingToneFeedback = 0;
    g_ToneToInterfaceSetting = 0;
    g_MicAgc = 0;

    g_GooseneckMicSensitivity = 4;
    g_DesktopMicSensitivity = 4;
    g_HeadsetMicSensitivity = 4;
    g_IrrPlaybackSensitivity = 4;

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
    g_SixteenT1Frames = 0;
}
