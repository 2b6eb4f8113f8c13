#pragma once
// The numbers of the channel's protocol and views: the change codes passed with a
// channel refresh, the channel command sub-codes (message 42), the Trevi feature
// codes (message 75), the alias lists, and the feature-value markers.

#include <cstdint>

// Feature value: not configured on the interface.
constexpr int kFeatureNotConfigured = 0xFFFF;
// Feature value: configured, no value reported yet.
constexpr int kFeatureNoValue = 0xFFFE;

// Change codes of the channel control (type code 100). The element numbers of an
// interface's element layout are the same numbers.
enum ChanUpdateCode : int {
    CHAN_UPD_CALL_INDICATOR = 0,
    CHAN_UPD_TX_INDICATOR = 1,
    CHAN_UPD_FREQUENCY = 2,
    CHAN_UPD_SITE_SELECT = 5,
    CHAN_UPD_PRIVATE_LINE = 6,
    CHAN_UPD_ENCRYPTION = 7,
    CHAN_UPD_REPEAT_DISABLE = 8,
    CHAN_UPD_TAKEOVER = 9,
    CHAN_UPD_WILDCARD_1 = 10,
    CHAN_UPD_WILDCARD_2 = 11,
    CHAN_UPD_AUX_IO_1 = 12,
    CHAN_UPD_AUX_IO_2 = 13,
    CHAN_UPD_MUTE_R2 = 14,
    CHAN_UPD_PATCH = 15,
    CHAN_UPD_VOLUME = 16,
    CHAN_UPD_SCAN = 17,
    CHAN_UPD_MONITOR = 18,
    CHAN_UPD_SECURE = 19,
    CHAN_UPD_TALKAROUND = 20,
    CHAN_UPD_POWER = 22,
    CHAN_UPD_COMPANDING = 23,
    CHAN_UPD_OPTION = 24,
    CHAN_UPD_TEXT_INDICATOR_1 = 25,
    CHAN_UPD_TEXT_INDICATOR_9 = 33,
    CHAN_UPD_ENCRYPTION_MODE = 43,
    CHAN_UPD_CROSS_MODE = 44,
    CHAN_UPD_PHONE_PATCH_INHIBIT = 45,
    CHAN_UPD_SCAN_CONTROL = 46,
    CHAN_UPD_KEY_SELECT = 47,
    CHAN_UPD_AUTO_KEY = 48,
    CHAN_UPD_KEY_INDEX = 49,
    CHAN_UPD_AREA_SELECTOR = 50,
    CHAN_UPD_CALL_MODE = 51,
    CHAN_UPD_CALL_MODIFIER = 52,
    CHAN_UPD_MARKER_TONE = 53,
    CHAN_UPD_MUTE_BUTTON = 54,
    CHAN_UPD_TX_BUTTON = 55,
    CHAN_UPD_UP_DOWN_BUTTONS = 56,
    CHAN_UPD_TITLE = 57,
    CHAN_UPD_CLOSE_POPUPS = 58,
    CHAN_UPD_FEATURE_45 = 59,
    CHAN_UPD_FEATURE_42 = 60,
    CHAN_UPD_FEATURE_0 = 61,
    CHAN_UPD_RESET = 62,
    CHAN_UPD_ALL = 255,
};

// The elements of a channel control, numbered like their change codes: the
// indicators the Indicators page places (entries 54-57 of an element layout
// are buttons and the title, never placed there).
enum ChanIndicatorsEnum : int {
    CHAN_IND_CALL = CHAN_UPD_CALL_INDICATOR,
    CHAN_IND_TX = CHAN_UPD_TX_INDICATOR,
    CHAN_IND_FREQUENCY = CHAN_UPD_FREQUENCY,
    CHAN_IND_SITE_SELECT = CHAN_UPD_SITE_SELECT,
    CHAN_IND_PRIVATE_LINE = CHAN_UPD_PRIVATE_LINE,
    CHAN_IND_ENCRYPTION = CHAN_UPD_ENCRYPTION,
    CHAN_IND_REPEAT_DISABLE = CHAN_UPD_REPEAT_DISABLE,
    CHAN_IND_TAKEOVER = CHAN_UPD_TAKEOVER,
    CHAN_IND_WILDCARD_1 = CHAN_UPD_WILDCARD_1,
    CHAN_IND_WILDCARD_2 = CHAN_UPD_WILDCARD_2,
    CHAN_IND_AUX_IO_1 = CHAN_UPD_AUX_IO_1,
    CHAN_IND_AUX_IO_2 = CHAN_UPD_AUX_IO_2,
    CHAN_IND_MUTE_R2 = CHAN_UPD_MUTE_R2,
    CHAN_IND_PATCH = CHAN_UPD_PATCH,
    CHAN_IND_VOLUME = CHAN_UPD_VOLUME,
    CHAN_IND_SCAN = CHAN_UPD_SCAN,
    CHAN_IND_MONITOR = CHAN_UPD_MONITOR,
    CHAN_IND_SECURE = CHAN_UPD_SECURE,
    CHAN_IND_TALKAROUND = CHAN_UPD_TALKAROUND,
    CHAN_IND_POWER = CHAN_UPD_POWER,
    CHAN_IND_COMPANDING = CHAN_UPD_COMPANDING,
    CHAN_IND_OPTION = CHAN_UPD_OPTION,
    CHAN_IND_TEXT_1 = CHAN_UPD_TEXT_INDICATOR_1,
    CHAN_IND_TEXT_18 = CHAN_UPD_TEXT_INDICATOR_1 + 17,
    CHAN_IND_ENCRYPTION_MODE = CHAN_UPD_ENCRYPTION_MODE,
    CHAN_IND_CROSS_MODE = CHAN_UPD_CROSS_MODE,
    CHAN_IND_PHONE_PATCH_INHIBIT = CHAN_UPD_PHONE_PATCH_INHIBIT,
    CHAN_IND_SCAN_CONTROL = CHAN_UPD_SCAN_CONTROL,
    CHAN_IND_KEY_SELECT = CHAN_UPD_KEY_SELECT,
    CHAN_IND_AUTO_KEY = CHAN_UPD_AUTO_KEY,
    CHAN_IND_KEY_INDEX = CHAN_UPD_KEY_INDEX,
    CHAN_IND_AREA_SELECTOR = CHAN_UPD_AREA_SELECTOR,
    CHAN_IND_CALL_MODE = CHAN_UPD_CALL_MODE,
    CHAN_IND_CALL_MODIFIER = CHAN_UPD_CALL_MODIFIER,
    CHAN_IND_MARKER_TONE = CHAN_UPD_MARKER_TONE,
    CHAN_IND_LAST_PLACEABLE = CHAN_UPD_MARKER_TONE,
};

// Sub-codes of the channel command (message type 42, payload byte 0).
enum ChanCommandCode : std::uint8_t {
    CHAN_CMD_TRANSMIT = 0,
    CHAN_CMD_MUTE = 1,
    CHAN_CMD_SELECT = 2,
    CHAN_CMD_VOLUME = 3,
    CHAN_CMD_FREQUENCY = 4,
    CHAN_CMD_SITE = 5,
    CHAN_CMD_PRIVATE_LINE = 6,
    CHAN_CMD_CLEAR_CODED = 7,
    CHAN_CMD_REPEAT_DISABLE = 8,
    CHAN_CMD_TAKEOVER = 9,
    CHAN_CMD_WILDCARD = 10,
    CHAN_CMD_AUX_IO = 11,
    CHAN_CMD_KEY = 12,
    CHAN_CMD_MUTE_R2 = 13,
    CHAN_CMD_MODE = 14,
    CHAN_CMD_PATCH_INHIBIT = 15,
    CHAN_CMD_SCAN = 16,
    CHAN_CMD_CKR = 17,
    CHAN_CMD_AUTO_KEY = 18,
    CHAN_CMD_KEY_INDEX = 19,
    CHAN_CMD_RECONNECT = 20,
    CHAN_CMD_MARKER_TONE = 21,
};

// Sub-codes of the channel status (incoming message type 25, payload byte 0).
// Below CHAN_STAT_MARKER_TONE the channel follows the sub-code; from it on, one
// further byte stands between them.
enum ChanStatusCode : std::uint8_t {
    CHAN_STAT_CONFIGURATION = 0,
    CHAN_STAT_RADIO_DISPLAY = 1,
    CHAN_STAT_ACTIVITY = 2,
    CHAN_STAT_FREQUENCY = 3,
    CHAN_STAT_SITE = 4,
    CHAN_STAT_PRIVATE_LINE = 5,
    CHAN_STAT_ENCRYPTION = 6,
    CHAN_STAT_REPEAT_DISABLE = 7,
    CHAN_STAT_TAKEOVER = 8,
    CHAN_STAT_WILDCARD = 9,
    CHAN_STAT_AUX_IO = 10,
    CHAN_STAT_TEXT_INDICATORS = 11,
    CHAN_STAT_MUTE_R2 = 12,
    CHAN_STAT_INTERFACE_LINK = 13,
    CHAN_STAT_RESET = 14,
    CHAN_STAT_MOBILE_READY = 15,
    CHAN_STAT_VOLUME = 16,
    CHAN_STAT_MODE = 17,
    CHAN_STAT_PATCH_INHIBIT = 18,
    CHAN_STAT_SCAN = 19,
    CHAN_STAT_KEY = 20,
    CHAN_STAT_AUTO_KEY = 21,
    CHAN_STAT_CKR = 22,
    CHAN_STAT_KEY_INDEX = 23,
    CHAN_STAT_CROSS_MODE = 24,
    CHAN_STAT_STATUS_NUMBER = 25,
    CHAN_STAT_PAVO_READY = 26,
    CHAN_STAT_SITE_STATUS = 27,
    CHAN_STAT_ALL_SITES_STATUS = 28,
    CHAN_STAT_MARKER_TONE = 29,
};

// Trevi call features (message type 75, payload byte 1).
enum ChanFeatureCode : std::uint8_t {
    CHAN_FEAT_TALKGROUP = 0,
    CHAN_FEAT_GROUP_CALL_AREA = 1,
    CHAN_FEAT_CALL_MODE = 2,
    CHAN_FEAT_GROUP_CALL_MODIFIER = 3,
    CHAN_FEAT_PRIVATE_ID = 4,
    CHAN_FEAT_STATUS = 5,
    CHAN_FEAT_EXIT_ACTIVE_SERVICE = 6,
    CHAN_FEAT_CALL_ID = 7,
};

// The name lists of a channel, in the order of alias editing and the configuration file.
enum ChanAliasKind : int {
    ALIAS_FREQUENCY = 0,
    ALIAS_MOBILE_KEY = 1,
    ALIAS_MOBILE_SOFTKEY = 2,
    ALIAS_CKR = 3,
    ALIAS_SITE = 4,  // kept in the channel record, not in the interface
    ALIAS_TALKGROUP = 5,
};

// Signaling types of an interface.
enum ChanSignalingType : int {
    CHAN_SIG_TONE = 0,
    CHAN_SIG_DC = 1,
    CHAN_SIG_NONE = 2,
    CHAN_SIG_TONE_DC = 3,
    CHAN_SIG_MOBILE = 4,
    CHAN_SIG_CONV_PAVO = 5,
    CHAN_SIG_TREVI = 6,
};

// State of a channel text indicator: 1 shown, 2 and 3 blinking, other values hidden.
using ChanDigitalIndicatorState = int;
// Position and size of one element of the channel control; 255 = not shown.
using ChanElementsPosAndSizesEnum = std::uint8_t;

// The positions of the channel control's indicator grid, in three rows: row 1
// has a double-width cell on the left, one on the right and a single cell
// between them; rows 2 and 3 have five single cells each.
enum ChanElementPosition : ChanElementsPosAndSizesEnum {
    CHAN_POS_ROW1_LEFT = 0,
    CHAN_POS_ROW1_RIGHT = 1,
    CHAN_POS_ROW1_MIDDLE = 2,
    CHAN_POS_ROW2_1 = 3,
    CHAN_POS_ROW2_5 = 7,
    CHAN_POS_ROW3_1 = 8,
    CHAN_POS_ROW3_5 = 12,
    CHAN_POS_COUNT = 13,
    CHAN_POS_NONE = 255,
};

// What the channel control's up and down buttons operate (values 2 and 3 are unused).
enum ChanUpDownFunction : int {
    UPDOWN_NONE = 0,
    UPDOWN_VOLUME = 1,
    UPDOWN_FREQUENCY = 4,
    UPDOWN_PRIVATE_LINE = 5,
    UPDOWN_MOBILE_SCROLL = 6,
    UPDOWN_CKR = 7,
    UPDOWN_MODE = 8,
    UPDOWN_TALKGROUP = 9,
};
