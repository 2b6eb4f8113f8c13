#pragma once
// The console's run-time state and the settings that the console resets put back
// to their defaults. All of these are plain globals of the user interface thread.
//
// Each global starts with the value its reset gives it (g_LinkState with 0);
// ResetConsoleStateForTests puts every one back to that start value.

#include "foundation/foundation_globals.h"  // user, configuration and equipment texts

#include <QtCore/QString>

#include <cstdint>

// Start of the link to the back-end: 0 idle, 1 capability request sent and answer
// awaited, 2 the COP did not answer after the retries, 3 the COP answered.
extern int g_LinkState;
// 0 no configuration, 1 configuration download running, 2 download ended,
// 3 a configuration file is loaded into the document.
extern int g_ConfigState;
// This console's node number in the back-end; -1 until the back-end reports it.
extern int g_ConsoleNodeId;

// A Windows colour value: red in the low byte, then green, then blue.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return ColorRef(red & 0xFF) | (ColorRef(green & 0xFF) << 8) | (ColorRef(blue & 0xFF) << 16);
}
constexpr int ColorRefRed(ColorRef c) {
    return int(c & 0xFF);
}
constexpr int ColorRefGreen(ColorRef c) {
    return int((c >> 8) & 0xFF);
}
constexpr int ColorRefBlue(ColorRef c) {
    return int((c >> 16) & 0xFF);
}

// The 36 colour settings, in the order of their configuration-file section names.
enum ColorSetting {
    MULTIPLE_TAB_WINDOW_COL,
    MISC_WINDOW_COL,
    TOOLBAR_COL,
    CHAN_TITLE_UNSEL_COL,
    CHAN_TITLE_SEL_COL,
    CHAN_TEXT_UNSEL_COL,
    CHAN_TEXT_SEL_COL,
    CHAN_ACKED_EMERGENCY_COL,
    CHAN_NEW_EMERGENCY_COL,
    CHAN_BACKGROUND_COL,
    LINE_TITLE_COL,
    LINE_TEXT_COL,
    LINE_BACKGROUND_COL,
    BUTTON_TITLE_COL,
    BUTTON_TEXT_COL,
    BUTTON_BACKGROUND_COL,
    GENIO_TITLE_COL,
    GENIO_TEXT_COL,
    GENIO_BACKGROUND_COL,
    PAGE_BTN_TITLE_COL,
    PAGE_BTN_TEXT_COL,
    PAGE_BTN_BACKGROUND_COL,
    SPD_BTN_TITLE_COL,
    SPD_BTN_TEXT_COL,
    SPD_BTN_BACKGROUND_COL,
    SUMMARY_LIST_TITLE_COL,
    SUMMARY_LIST_TEXT_COL,
    SUMMARY_LIST_BACKGROUND_COL,
    RECEIVER_LIST_TITLE_COL,
    RECEIVER_LIST_TEXT_COL,
    RECEIVER_LIST_BACKGROUND_COL,
    FIRE_AMP_TEXT_UNSEL_COL,
    FIRE_AMP_TEXT_SEL_COL,
    FIRE_AMP_TITLE_UNSEL_COL,
    FIRE_AMP_TITLE_SEL_COL,
    FIRE_AMP_BACKGROUND_COL,
    kColorSettingCount
};

extern ColorRef g_ColorSettings[kColorSettingCount];
// The section name of a colour setting ("CHAN_NEW_EMERGENCY_COL_0"); empty outside the range.
const char* ColorSettingSectionName(int setting);
// The default of a colour setting; 0 outside the range.
ColorRef DefaultColor(int setting);

// Settings of the configuration file that the resets cover; the comment gives
// each one's section name. Their defaults and resets are rows of the settings
// table (console/config_setting_table.h), where they are defined.
extern std::uint32_t g_ShowTooltips;                  // "SHOW_TOOLTIPS_0"
extern std::uint32_t g_CustomKeypadItemsSize;         // "CUSTOM_KEYPAD_ITEMS_SIZE_0"
extern std::uint32_t g_PhoneRingingOnTab;             // "PHONE_RINGING_ON_TAB_0"
extern std::uint32_t g_ChannelEmergOnTab;             // "CHANNEL_EMERG_ON_TAB_0"
extern std::uint32_t g_CallLedDelay;                  // "CALL_LED_DELAY_0"
extern std::uint32_t g_LastPttId;                     // "LAST_PTT_ID_0"
extern std::uint32_t g_UniqueChanDlgLocation;         // "UNIQUE_CHAN_DLG_LOCATION_0"
extern std::uint32_t g_UniquePhoneDlgLocation;        // "UNIQUE_PHONE_DLG_LOCATION_0"
extern std::uint32_t g_EnlargedPhoneIndArea;          // "ENLARGED_PHONE_IND_AREA_0"
extern std::uint32_t g_MenuItemsSize;                 // "MENU_ITEMS_SIZE_0"
extern std::uint32_t g_PagingToneVolume;              // "PAGING_TONE_VOLUME_SETTING_0"
extern std::uint32_t g_OverrideToneVolume;            // "OVERRIDE_TONE_VOLUME_SETTING_0"
extern std::uint32_t g_EmergChanVolume;               // "EMERG_CHAN_VOLUME_SETTING_0"
extern std::uint32_t g_SelectChanVolume;              // "SELECT_CHAN_VOLUME_SETTING_0"
extern std::uint32_t g_CallDirRxVolume;               // "CALL_DIR_RX_VOLUME_SETTING_0"
extern std::uint32_t g_CallDirTxVolume;               // "CALL_DIR_TX_VOLUME_SETTING_0"
extern std::uint32_t g_GrantToneVolume;               // "GRANT_TONE_VOLUME_SETTING_1"
extern std::uint32_t g_ParallelOpPagingToneFeedback;  // "PARALLEL_OP_PAGING_TONE_FB_SETTING_0"
extern std::uint32_t g_MicAgc;                        // "MIC_AGC_SETTING_0"
extern std::uint8_t g_GooseneckMicSensitivity;        // "GOOSENECK_MIC_SENSITIVITY_0"
extern std::uint8_t g_DesktopMicSensitivity;          // "DESKTOP_MIC_SENSITIVITY_0"
extern std::uint8_t g_HeadsetMicSensitivity;          // "HEADSET_MIC_SENSITIVITY_0"
extern std::uint8_t g_IrrPlaybackSensitivity;         // "IRR_PLAYBACK_SENSITIVITY_0"
extern std::uint32_t g_TimeFormat12Hour;              // "TIME_FORMAT_SETTING_0"

// Session and equipment state.
extern int g_bConfigConverted;        // the configuration file was in the old format
extern int g_bAllowLayoutReconfig;    // layout editing allowed (Edit menu)
extern int g_UserLevel;               // level the last accepted login reported
extern int g_ToneToInterfaceSetting;  // tone-to-interface test setting of the system tests page
extern int g_IsMasterConsole;
extern int g_NetworkErrorCount;
extern int g_InterfaceErrorCount;
extern int g_CallActivityDisplay;
extern int g_CallLedDelaySeconds;
extern int g_AllowConsoleDisable;
extern int g_AllowChannelDisable;
// The back-end's general configuration: fire-amplifier and headset-split buttons
// may be placed (1, 0 before the first such message), and the T1 links page
// offers 16 frames instead of 8 (1, also before the first such message).
// The console resets leave both as they are.
extern int g_FireAmpButtonsEnabled;
extern int g_SixteenT1Frames;
extern std::uint16_t g_CabHardwareNumber;
// Set by the main frame while its keep-alive runs: the settings reset then keeps
// the CAB hardware number and software version.
extern bool g_bKeepAliveActive;

// Sets the 36 colour settings to their defaults; the settings table names
// their sections.
void SetDefaultColors();
// The per-login reset (logout, login cancelled).
void ResetConsoleStatus();
// The full reset: ResetConsoleStatus and the audio settings, node and back-end values.
void ResetConsoleSettings();

// Puts every global above back to its start value (tests).
void ResetConsoleStateForTests();
