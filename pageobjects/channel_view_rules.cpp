/*
 * Decides which picture a channel's indicators and buttons show, which value an up or down press
 * leads to, and which features popup row belongs to a change code. For an indicator, the change
 * code first selects a picture table, then a state read from the channel or its current interface
 * selects the entry. The step functions are pure calculations: they take the present value and its
 * limits and return the next value, and nothing is stored or sent here. An empty optional means
 * there is no answer for the input, which differs from kNoPicture, the answer that an indicator is
 * blank.
 */
#include "pageobjects/channel_view_rules.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "pageobjects/uni_button_look.h"

#include <algorithm>
#include <array>

namespace pageobjects {

namespace {

// Fills table slots whose state shows nothing, so that the later states keep their own index.
// Removing such a slot would shift every picture after it.
constexpr PageObjectPictureId N = kNoPicture;

// Indexed by the activity state. After the blank slot the entries run in pairs, call and then
// busy, so state 3 gives PIC_CALL_IND_ANALOG and state 4 PIC_CALLBUSY_ANALOG.
constexpr PageObjectPictureId kCall[] = {N,
                                         PIC_call_ind,
                                         PIC_callbusy,
                                         PIC_CALL_IND_ANALOG,
                                         PIC_CALLBUSY_ANALOG,
                                         PIC_CALL_IND_CLEAR,
                                         PIC_CALLBUSY_CLEAR,
                                         PIC_CALL_IND_CODED,
                                         PIC_CALLBUSY_CODED,
                                         PIC_CALL_IND_NOCRYPT,
                                         PIC_CALLBUSY_NOCRYPT};
// States 0 and 3 have no picture of their own (see the time-out rule).
constexpr PageObjectPictureId kTransmit[] = {N,
                                             PIC_tx,
                                             PIC_tx_busy,
                                             N,
                                             PIC_tx_busy,
                                             PIC_Dig_TX_Off_Busy_Blink,
                                             PIC_tx,
                                             PIC_Dig_TX_On_Busy_On,
                                             PIC_Dig_TX_On_Busy_Blink,
                                             PIC_Dig_TX_Blink_Busy_Off,
                                             PIC_Dig_TX_Blink_Busy_On,
                                             PIC_Dig_TX_Blink_Busy_Blink};
// Slot 0 is blank because frequencies count from 1. Frequency 16 is the last with a picture; 17
// falls past the table and shows none.
constexpr PageObjectPictureId kFrequency[] = {
    N,         PIC_freq1,  PIC_freq2,  PIC_freq3,  PIC_freq4,  PIC_freq5,  PIC_freq6,  PIC_freq7, PIC_freq8,
    PIC_freq9, PIC_freq10, PIC_freq11, PIC_freq12, PIC_freq13, PIC_freq14, PIC_freq15, PIC_freq16};
// Indexed from 0 by the selected interface, so there is no blank slot: interface 0 shows
// PIC_sitesel1.
constexpr PageObjectPictureId kSite[] = {PIC_sitesel1, PIC_sitesel2, PIC_sitesel3, PIC_sitesel4,
                                         PIC_sitesel5};
constexpr PageObjectPictureId kPrivateLine[] = {N,
                                                PIC_codesql1,
                                                PIC_codesql2,
                                                PIC_codesql3,
                                                PIC_codesql4,
                                                PIC_codesql5,
                                                PIC_codesql6,
                                                PIC_codesql7,
                                                PIC_codesql8};
constexpr PageObjectPictureId kEncryption[] = {PIC_encryptionoff, PIC_encryptionon};
// Replaces kEncryption when the encryption detail is set. ChannelIndicatorTable does not return
// it, so code that walks that table does not meet these two pictures.
constexpr PageObjectPictureId kEncryptionCross[] = {PIC_CROSS_MODE_CLEAR_CODED_OFF,
                                                    PIC_CROSS_MODE_CLEAR_CODED_ON};
constexpr PageObjectPictureId kRepeat[] = {PIC_repeat, PIC_repeat_disable};
constexpr PageObjectPictureId kTakeover[] = {PIC_takeover, PIC_takeoveroff};
constexpr PageObjectPictureId kWildcard1[] = {N, PIC_wildcard1};
constexpr PageObjectPictureId kWildcard2[] = {N, PIC_wildcard2};
constexpr PageObjectPictureId kAuxIo1[] = {PIC_auxio1off, PIC_auxio1on};
constexpr PageObjectPictureId kAuxIo2[] = {PIC_auxio2off, PIC_auxio2on};
constexpr PageObjectPictureId kMuteR2[] = {N, PIC_MuteR2Enable};
// Numbered patches sit two slots above their number, after the blank, busy and W entries: state 3
// shows PIC_patch1 and state 12 PIC_patch10.
constexpr PageObjectPictureId kPatch[] = {N,          PIC_patchbsy, PIC_patchW, PIC_patch1, PIC_patch2,
                                          PIC_patch3, PIC_patch4,   PIC_patch5, PIC_patch6, PIC_patch7,
                                          PIC_patch8, PIC_patch9,   PIC_patch10};
// Sixteen entries for volumes 0 to 15, the same range VolumeStep keeps to when stepping.
constexpr PageObjectPictureId kVolume[] = {
    PIC_volume_ind0,  PIC_volume_ind1,  PIC_volume_ind2,  PIC_volume_ind3, PIC_volume_ind4,  PIC_volume_ind5,
    PIC_volume_ind6,  PIC_volume_ind7,  PIC_volume_ind8,  PIC_volume_ind9, PIC_volume_ind10, PIC_volume_ind11,
    PIC_volume_ind12, PIC_volume_ind13, PIC_volume_ind14, PIC_volume_ind15};
constexpr PageObjectPictureId kScan[] = {N, PIC_Dig_Scan, PIC_Dig_Scan_Pri1, PIC_Dig_Scan_Pri2};
constexpr PageObjectPictureId kMonitor[] = {N, PIC_monitorn};
// Only state 1 shows encryption on. States 2 to 4 repeat the off picture, whereas a state past 4
// would show nothing.
constexpr PageObjectPictureId kSecure[] = {PIC_encryptionoff, PIC_encryptionon, PIC_encryptionoff,
                                           PIC_encryptionoff, PIC_encryptionoff};
constexpr PageObjectPictureId kTalkaround[] = {N, PIC_Dig_Talkaround};
constexpr PageObjectPictureId kPower[] = {N, PIC_Dig_Power_Lo, PIC_Dig_Power_Hi};
constexpr PageObjectPictureId kCompanding[] = {N, PIC_Dig_Companding};
constexpr PageObjectPictureId kOption[] = {N, PIC_Dig_Option};
// The index is the mode number that StepModeValue steps through: 0 analog, 1 clear, 2 coded.
constexpr PageObjectPictureId kEncryptionMode[] = {PIC_EncrypModeAnalog, PIC_EncrypModeClear,
                                                   PIC_EncrypModeCoded};
constexpr PageObjectPictureId kCrossMode[] = {N, PIC_CROSS_MODE_IN_OUT_CKR_TG, PIC_CROSS_MODE_CLEAR_CODED,
                                              PIC_CROSS_MODE_ANALOG_DIGITAL};
constexpr PageObjectPictureId kPhonePatch[] = {PIC_KaviPhone_Disable, PIC_KaviPhone_Enable};
constexpr PageObjectPictureId kScanControl[] = {PIC_ScanControl_Disable, PIC_ScanControl_Enable};
// Keys count from 0, so key 0 shows PIC_Key1. The sixteen slots match the 0 to 15 range that
// StepCkrValue returns.
constexpr PageObjectPictureId kKey[] = {PIC_Key1,  PIC_Key2,  PIC_Key3,  PIC_Key4,  PIC_Key5,  PIC_Key6,
                                        PIC_Key7,  PIC_Key8,  PIC_Key9,  PIC_Key10, PIC_Key11, PIC_Key12,
                                        PIC_Key13, PIC_Key14, PIC_Key15, PIC_Key16};
constexpr PageObjectPictureId kAutoKey[] = {PIC_AutoKey_Disable, PIC_AutoKey_Enable};
constexpr PageObjectPictureId kKeyIndex[] = {PIC_KeyIndex0, PIC_KeyIndex1};
constexpr PageObjectPictureId kArea[] = {N, PIC_area_selector_local, PIC_area_selector_wide};
// Consulted only for active call types 1 to 3, so its blank slot just keeps the numbering.
constexpr PageObjectPictureId kActiveCall[] = {N, PIC_active_group_call, PIC_active_private_call,
                                               PIC_active_call_alert};
constexpr PageObjectPictureId kCallMode[] = {N, PIC_group_call, PIC_private_call, PIC_call_alert};
constexpr PageObjectPictureId kCallModifier[] = {PIC_group_call_modifier_normal,
                                                 PIC_group_call_modifier_emergency};
constexpr PageObjectPictureId kMarkerTone[] = {N, PIC_Mkrtone, PIC_Mkrtonebusy};

// Lets callers pass raw record values without a range check: with a two-entry table, states 0 and
// 1 select an entry, while 2 and -1 both give kNoPicture.
PageObjectPictureId Pick(std::span<const PageObjectPictureId> table, int state) {
    // Compared unsigned: a negative state counts as past the end.
    return static_cast<unsigned>(state) < table.size() ? table[static_cast<std::size_t>(state)] : kNoPicture;
}

}  // namespace

// The spans point at constant tables that live as long as the program, so a caller may keep them.
// An empty span means that the code has no picture indicator. A new indicator needs its case here
// first, because ChannelIndicatorPicture gives up on an empty table before it looks at the
// channel.
std::span<const PageObjectPictureId> ChannelIndicatorTable(int changeCode) {
    switch (changeCode) {
        case CHAN_UPD_CALL_INDICATOR:
            return kCall;
        case CHAN_UPD_TX_INDICATOR:
            return kTransmit;
        case CHAN_UPD_FREQUENCY:
            return kFrequency;
        case CHAN_UPD_SITE_SELECT:
            return kSite;
        case CHAN_UPD_PRIVATE_LINE:
            return kPrivateLine;
        case CHAN_UPD_ENCRYPTION:
            return kEncryption;
        case CHAN_UPD_REPEAT_DISABLE:
            return kRepeat;
        case CHAN_UPD_TAKEOVER:
            return kTakeover;
        case CHAN_UPD_WILDCARD_1:
            return kWildcard1;
        case CHAN_UPD_WILDCARD_2:
            return kWildcard2;
        case CHAN_UPD_AUX_IO_1:
            return kAuxIo1;
        case CHAN_UPD_AUX_IO_2:
            return kAuxIo2;
        case CHAN_UPD_MUTE_R2:
            return kMuteR2;
        case CHAN_UPD_PATCH:
            return kPatch;
        case CHAN_UPD_VOLUME:
            return kVolume;
        case CHAN_UPD_SCAN:
            return kScan;
        case CHAN_UPD_MONITOR:
            return kMonitor;
        case CHAN_UPD_SECURE:
            return kSecure;
        case CHAN_UPD_TALKAROUND:
            return kTalkaround;
        case CHAN_UPD_POWER:
            return kPower;
        case CHAN_UPD_COMPANDING:
            return kCompanding;
        case CHAN_UPD_OPTION:
            return kOption;
        case CHAN_UPD_ENCRYPTION_MODE:
            return kEncryptionMode;
        case CHAN_UPD_CROSS_MODE:
            return kCrossMode;
        case CHAN_UPD_PHONE_PATCH_INHIBIT:
            return kPhonePatch;
        case CHAN_UPD_SCAN_CONTROL:
            return kScanControl;
        case CHAN_UPD_KEY_SELECT:
            return kKey;
        case CHAN_UPD_AUTO_KEY:
            return kAutoKey;
        case CHAN_UPD_KEY_INDEX:
            return kKeyIndex;
        case CHAN_UPD_AREA_SELECTOR:
            return kArea;
        case CHAN_UPD_CALL_MODE:
            return kCallMode;
        case CHAN_UPD_CALL_MODIFIER:
            return kCallModifier;
        case CHAN_UPD_MARKER_TONE:
            return kMarkerTone;
        default:
            return {};
    }
}

std::optional<PageObjectPictureId> ChannelIndicatorPicture(const ChannelObjectDbase& channel,
                                                           int changeCode) {
    const std::span<const PageObjectPictureId> table = ChannelIndicatorTable(changeCode);
    // An unknown code is told apart before the channel is examined, so the caller gets the same
    // empty result whether or not the channel is operational.
    if (table.empty())
        return std::nullopt;
    const ChannelInterfaceData* data = channel.GetCurrentInterface();
    // The pointer test has to come before the switch, since many cases read through data. A known
    // indicator of such a channel is blank, not unanswered.
    if (!data || !channel.IsOperational())
        return kNoPicture;
    switch (changeCode) {
        case CHAN_UPD_CALL_INDICATOR:
            return Pick(table, channel.m_nActivityState);
        case CHAN_UPD_TX_INDICATOR: {
            const int state = channel.m_nTransmitState;
            // These two states are caught before the lookup because their slots are blank. In the
            // other states a time-out does not change the picture: state 1 shows PIC_tx even with
            // a time-out pending.
            if (state == 0 || state == 3) {
                // Idle: only a transmit time-out shows.
                return channel.m_nTxTimeoutWarning != 0 || channel.m_nTxTimeout != 0 ? PIC_txerr : kNoPicture;
            }
            return Pick(table, state);
        }
        case CHAN_UPD_FREQUENCY:
            return Pick(table, data->m_nFrequency);
        case CHAN_UPD_SITE_SELECT:
            return Pick(table, channel.GetSelectedInterface());
        case CHAN_UPD_PRIVATE_LINE:
            return Pick(table, data->m_nPrivateLine);
        case CHAN_UPD_ENCRYPTION:
            // The detail only swaps the pair of pictures; on or off still comes from
            // m_nEncryption. With a detail of 1 and encryption 1 the result is
            // PIC_CROSS_MODE_CLEAR_CODED_ON.
            return Pick(data->m_nEncryptionDetail != 0
                            ? std::span<const PageObjectPictureId>(kEncryptionCross)
                            : table,
                        data->m_nEncryption);
        case CHAN_UPD_REPEAT_DISABLE:
            return Pick(table, data->m_nRepeatDisable);
        case CHAN_UPD_TAKEOVER:
            return Pick(table, data->m_nTakeover);
        case CHAN_UPD_WILDCARD_1:
            return Pick(table, data->m_nWildcard1);
        case CHAN_UPD_WILDCARD_2:
            return Pick(table, data->m_nWildcard2);
        case CHAN_UPD_AUX_IO_1:
        case CHAN_UPD_AUX_IO_2: {
            // Both inputs follow one rule, with only the fields differing. Value 0 with indication
            // 0 is blank, value 0 with indication 1 shows the off picture, and value 1 shows the
            // on picture whatever the indication.
            const bool first = changeCode == CHAN_UPD_AUX_IO_1;
            const int value = first ? channel.m_nAuxIo1State : channel.m_nAuxIo2State;
            const int indication = first ? channel.m_nAuxIo1Second : channel.m_nAuxIo2Second;
            // The switched-off picture only with the indication flag.
            return value == 0 && indication == 0 ? kNoPicture : Pick(table, value);
        }
        case CHAN_UPD_MUTE_R2:
            return Pick(table, data->m_nMuteR2);
        case CHAN_UPD_PATCH:
            return Pick(table, channel.m_nPatchState);
        case CHAN_UPD_VOLUME:
            return Pick(table, channel.GetVolume());
        case CHAN_UPD_ENCRYPTION_MODE:
            return Pick(table, data->m_nMode);
        case CHAN_UPD_CROSS_MODE:
            return Pick(table, data->m_nCrossMode);
        case CHAN_UPD_PHONE_PATCH_INHIBIT:
            return Pick(table, data->m_nPhonePatchInhibit);
        case CHAN_UPD_SCAN_CONTROL:
            return Pick(table, data->m_nScanControl);
        case CHAN_UPD_KEY_SELECT:
            return Pick(table, data->m_nSelectedKey);
        case CHAN_UPD_AUTO_KEY:
            return Pick(table, data->m_nAutoKey);
        case CHAN_UPD_KEY_INDEX:
            return Pick(table, data->m_nKeyIndex);
        case CHAN_UPD_AREA_SELECTOR:
            return Pick(table, data->m_nGroupCallArea);
        case CHAN_UPD_CALL_MODE: {
            // A call in progress takes precedence over the chosen call mode. Active type 2 with
            // mode 1 shows PIC_active_private_call; once the active type is back at 0, mode 1
            // shows PIC_group_call.
            const int active = data->m_nActiveCallType;
            return active >= 1 && active <= 3 ? Pick(kActiveCall, active) : Pick(table, data->m_nCallMode);
        }
        case CHAN_UPD_CALL_MODIFIER:
            return Pick(table, data->m_nGroupCallModifier);
        case CHAN_UPD_MARKER_TONE:
            return Pick(table, channel.m_markerTone[0]);
        // Reached by codes that have a table but no case above, scan to option; codes without a
        // table have already returned.
        default:
            // The text states (codes 17-24).
            return Pick(table, channel.GetDigitalIndicatorState(changeCode));
    }
}

// The tests run in order of precedence: a channel that is not operational shows the disabled
// picture whatever its mute state, and its own mute outranks the all-mute picture.
std::optional<PageObjectPictureId> MuteButtonPicture(bool operational, int muteState, bool selected,
                                                     bool allMuteOn) {
    if (!operational)
        return PIC_mute_un_dis;
    if (muteState == 1)
        return PIC_mutebut;
    // All-mute is shown only on unselected channels; a selected one keeps the plain unmuted
    // picture.
    if (muteState == 0)
        return !selected && allMuteOn ? PIC_ALL_MUTE_CHANNEL : PIC_mute_un;
    // A mute state other than 0 or 1 names no picture, so the caller has to handle an empty
    // result.
    return std::nullopt;
}

// The first of the pair is the up button, the second the down button. The operational flag only
// switches between normal and disabled pictures; whether there is a result depends on the function
// alone.
std::optional<std::pair<PageObjectPictureId, PageObjectPictureId>> UpDownButtonPictures(int function,
                                                                                        bool operational) {
    using Pair = std::pair<PageObjectPictureId, PageObjectPictureId>;
    switch (function) {
        case UPDOWN_VOLUME:
            return operational ? Pair{PIC_VOLUME_SCROLL_UP, PIC_Volume_Scroll_Down}
                               : Pair{PIC_Volume_Scroll_Up_Dis, PIC_Volume_Scroll_Down_Dis};
        case UPDOWN_FREQUENCY:
            return operational ? Pair{PIC_Frequency_Scroll_Up, PIC_Frequency_Scroll_Down}
                               : Pair{PIC_FREQUENCY_SCROLL_UP_DIS, PIC_Frequency_Scroll_Down_Dis};
        case UPDOWN_PRIVATE_LINE:
            return operational ? Pair{PIC_Private_Line_Scroll_Up, PIC_Private_Line_Scroll_Down}
                               : Pair{PIC_Private_Line_Scroll_Up_Dis, PIC_Private_Line_Scroll_Down_Dis};
        case UPDOWN_MOBILE_SCROLL:
            return operational ? Pair{PIC_channel_up, PIC_channel_down}
                               : Pair{PIC_channel_up_dis, PIC_channel_down_dis};
        case UPDOWN_CKR:
            return operational ? Pair{PIC_CKR_SCROLL_UP, PIC_CKR_SCROLL_DOWN}
                               : Pair{PIC_CKR_SCROLL_UP_DIS, PIC_CKR_SCROLL_DOWN_DIS};
        case UPDOWN_MODE:
            return operational ? Pair{PIC_ENCRYP_MODE_SCROLL_UP, PIC_ENCRYP_MODE_SCROLL_DOWN}
                               : Pair{PIC_ENCRYP_MODE_SCROLL_UP_DIS, PIC_ENCRYP_MODE_SCROLL_DOWN_DIS};
        case UPDOWN_TALKGROUP:
            return operational ? Pair{PIC_scroll_up_talkgroup, PIC_scroll_down_talkgroup}
                               : Pair{PIC_scroll_up_talkgroup_dis, PIC_scroll_down_talkgroup_dis};
        default:
            return std::nullopt;
    }
}

// The volume stops at its ends instead of wrapping: 15 stays 15 going up and 0 stays 0 going down.
// Here and in the other step functions, a direction other than kChannelUpButton counts as down.
int VolumeStep(int volume, int dir) {
    if (dir == kChannelUpButton)
        return std::min(volume + 1, 15);
    return volume > 0 ? volume - 1 : 0;
}

// Steps around the ring 1 to n. With n at 4, up from 4 gives 1 and down from 1 gives 4. An empty
// result means the feature is not configured and there is nothing to step.
std::optional<int> StepFrequencyValue(int f, int n, int dir) {
    if (f == kFeatureNotConfigured)
        return std::nullopt;
    // The first press from no value lands on 1 in either direction.
    if (f == kFeatureNoValue)
        return 1;
    if (dir == kChannelUpButton)
        return f < n ? f + 1 : 1;
    // Values outside the ring also land on its end: with n at 4, down from 9 gives 4, not 8.
    return f < 2 || f > n ? n : f - 1;
}

// The ring runs from 1 to current, which is the wrapping limit; count only tells whether there is
// anything to step through. With current at 5, up from 5 gives 1 and down from 1 gives 5.
std::optional<int> StepTalkgroupValue(int t, int count, int current, int dir) {
    if (t == kFeatureNotConfigured || count == 0)
        return std::nullopt;
    // Zero is treated like no value, so a down press from it starts at 1 instead of going
    // negative.
    if (t == kFeatureNoValue || t == 0)
        return 1;
    if (dir == kChannelUpButton)
        return t + 1 > current ? 1 : t + 1;
    return t == 1 ? current : t - 1;
}

// Bit m of the mask allows mode m, so mask 5 allows analog and coded but not clear.
std::optional<int> StepModeValue(int m, int mask, int dir) {
    if (m == kFeatureNotConfigured)
        return std::nullopt;
    auto allowed = [mask](int mode) { return (mask & (1 << mode)) != 0; };
    // With no present mode the direction does not matter and the lowest allowed mode is taken:
    // mask 6 gives 1.
    if (m == kFeatureNoValue) {
        for (int mode = 0; mode <= 2; ++mode) {
            if (allowed(mode))
                return mode;
        }
        return std::nullopt;  // no mode to send (the command takes modes 0-2 only)
    }
    if (m < 0 || m > 2)
        return 0;
    // Up goes analog -> clear -> coded -> analog; down the other way.
    const int step = dir == kChannelUpButton ? 1 : 2;
    // Two rounds visit the two other modes. Down adds 2 because that equals minus 1 modulo 3
    // without a negative remainder. From 0 with mask 5, up tries 1, finds it barred and returns 2;
    // down reaches 2 at once.
    for (int next = (m + step) % 3, i = 0; i < 2; ++i, next = (next + step) % 3) {
        if (allowed(next))
            return next;
    }
    // Neither other mode is allowed, so the mode stays as it is.
    return m;
}

// Finds the lowest set bit from start upwards, start included. With mask 18, bits 1 and 4, start 2
// gives 4 and start 5 gives 16, which means none found. A start outside 0 to 15 begins again at 0.
int FindNextKeyBit(int start, int mask) {
    if (start < 0 || start > 15)
        start = 0;
    for (int bit = start; bit <= 15; ++bit) {
        if (mask & (1 << bit))
            return bit;
    }
    return 16;
}

// The downward counterpart: a start outside the range begins at 15, and -1 means none found. With
// mask 18, start 3 gives 1 and start 0 gives -1.
int FindPreviousKeyBit(int start, int mask) {
    if (start < 0 || start > 15)
        start = 15;
    for (int bit = start; bit >= 0; --bit) {
        if (mask & (1 << bit))
            return bit;
    }
    return -1;
}

// Moves to the neighbouring key whose bit is set in the mask, wrapping at both ends. With mask 18,
// up from 1 gives 4 and up from 4 gives 1; down from 1 gives 4.
std::optional<int> StepCkrValue(int k, int mask, int dir) {
    if (k == kFeatureNotConfigured)
        return std::nullopt;
    int r = 0;
    // No key yet: the lowest set bit is taken in either direction, or 0 with an empty mask.
    if (k == kFeatureNoValue) {
        r = FindNextKeyBit(0, mask);
        if (r > 15)
            r = 0;
    } else if (dir == kChannelUpButton) {
        // The search includes its start, so it begins one past the present key; otherwise it would
        // find that key again. From key 15 the start is 16, which the helper already turns into 0.
        r = FindNextKeyBit(k + 1, mask);
        if (r < 0 || r > 15)
            r = FindNextKeyBit(0, mask);
    } else {
        // From key 0 the start is -1, which the helper turns into 15, so the wrap happens inside
        // the search. The retry covers the case where no lower bit is set.
        r = FindPreviousKeyBit(k - 1, mask);
        if (r < 0 || r > 15)
            r = FindPreviousKeyBit(15, mask);
    }
    // Matters only when no bit from 0 to 15 is set and both searches fail: up then leaves 16,
    // which becomes 15, and down leaves -1, which becomes 0.
    return std::clamp(r, 0, 15);
}

// The rows do not follow the order of the change codes, so each is listed by hand. Row 0 is a real
// row; a caller must test for a negative result, not for zero.
int FeaturePopupRow(int changeCode) {
    switch (changeCode) {
        case CHAN_UPD_FREQUENCY:
            return 2;
        case CHAN_UPD_SITE_SELECT:
            return 3;
        case CHAN_UPD_PRIVATE_LINE:
            return 4;
        case CHAN_UPD_REPEAT_DISABLE:
            return 8;
        case CHAN_UPD_TAKEOVER:
            return 9;
        case CHAN_UPD_WILDCARD_1:
            return 10;
        case CHAN_UPD_WILDCARD_2:
            return 11;
        case CHAN_UPD_MUTE_R2:
            return 14;
        case CHAN_UPD_PATCH:
            return 49;
        case CHAN_UPD_PHONE_PATCH_INHIBIT:
            return 37;
        case CHAN_UPD_SCAN_CONTROL:
            return 38;
        case CHAN_UPD_AUTO_KEY:
            return 39;
        case CHAN_UPD_KEY_INDEX:
            return 40;
        case CHAN_UPD_AREA_SELECTOR:
            return 43;
        case CHAN_UPD_CALL_MODE:
            return 41;
        case CHAN_UPD_CALL_MODIFIER:
            return 44;
        case CHAN_UPD_MARKER_TONE:
            return 48;
        case CHAN_UPD_FEATURE_45:
            return 45;
        case CHAN_UPD_FEATURE_42:
            return 42;
        case CHAN_UPD_FEATURE_0:
            return 0;
        default:
            // These rows are computed from the code's value, so renumbering the text indicator
            // codes would move their rows.
            if (changeCode >= CHAN_UPD_TEXT_INDICATOR_1 && changeCode <= CHAN_UPD_TEXT_INDICATOR_9)
                return changeCode - 10;
            return -1;
    }
}

}  // namespace pageobjects
