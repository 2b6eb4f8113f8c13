/*
 * Decides which rows the channel features popup shows for a channel and gives them captions,
 * pictures and positions. Static tables indexed by row number hold the fixed part, and the channel
 * record passed in supplies what varies. ComputeRows picks the rows; its result can go to
 * LayOutFeatureRows, which stacks them and shortens the area when it is too tall.
 * FindReferenceRows serves both that trimming and the line scrolling. Nothing is cached here, so
 * captions, pictures and row sets must be asked for again after the record changes.
 */
#include "dialogs/channel_features_rows.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>

namespace dialogs {

namespace {

using K = FeatureRowKind;

// The position of an entry is its row number, so kPictures and the row constants must keep the
// same order. Each entry holds the control id, caption id, tip id, menu id and kind. A menu id of
// 0 means the row has no menu, and a caption id of 0 means the caption is composed elsewhere or
// stays empty.
constexpr std::array<FeatureRowInfo, kFeatureRowCount> kRows = {{
    {1400, IDS_ROW_UNIT_ID_QUEUE, 0, 130, K::Push},
    {1401, IDS_ROW_DISPLAY_SIZE, 0, 131, K::Push},
    {1402, IDS_ROW_FREQUENCY, 0, 132, K::Push},
    {1405, IDS_ROW_SITE_SELECT, 0, 133, K::Push},
    {1406, IDS_ROW_PRIVATE_LINE, 0, 134, K::Push},
    {1407, IDS_ROW_ENCRYPTION_MODE, 0, 135, K::Push},
    {1453, IDS_ROW_ENCRYPTION_MODE, 0, 1452, K::Push},
    {1456, IDS_ROW_KEY_SELECTED, 0, 1451, K::Push},
    {1408, IDS_ROW_REPEAT_DISABLE, 0, 0, K::CheckBox},
    {1409, IDS_ROW_TAKEOVER, 0, 0, K::CheckBox},
    {1410, IDS_ROW_WILDCARD_1, 0, 0, K::CheckBox},
    {1411, IDS_ROW_WILDCARD_2, 0, 0, K::CheckBox},
    {1412, IDS_ROW_AUX_IO_1, 0, 0, K::Push},
    {1413, IDS_ROW_AUX_IO_2, 0, 0, K::Push},
    {1445, IDS_ROW_MUTE_R2, 0, 0, K::CheckBox},
    // Radio function keys: check boxes for the soft-key rows 15-23, push buttons after.
    {1425, 0, 0, 0, K::CheckBox},
    {1426, 0, 0, 0, K::CheckBox},
    {1427, 0, 0, 0, K::CheckBox},
    {1428, 0, 0, 0, K::CheckBox},
    {1429, 0, 0, 0, K::CheckBox},
    {1430, 0, 0, 0, K::CheckBox},
    {1431, 0, 0, 0, K::CheckBox},
    {1432, 0, 0, 0, K::CheckBox},
    {1433, 0, 0, 0, K::CheckBox},
    {1434, 0, 0, 0, K::Push},
    {1435, 0, 0, 0, K::Push},
    {1436, 0, 0, 0, K::Push},
    {1437, 0, 0, 0, K::Push},
    {1438, 0, 0, 0, K::Push},
    {1439, 0, 0, 0, K::Push},
    {1440, 0, 0, 0, K::Push},
    {1441, 0, 0, 0, K::Push},
    {1442, 0, 0, 0, K::Push},
    {1421, IDS_SCROLL_UP, 0, 0, K::Push},
    {1422, IDS_SCROLL_DOWN, 0, 0, K::Push},
    {1443, IDS_ROW_SELECT, 0, 0, K::Push},
    {1444, IDS_ROW_MENU_HOME, 0, 0, K::Push},
    {1454, IDS_ROW_PHONE_PATCH_INHIBIT, 0, 0, K::CheckBox},
    {1455, IDS_ROW_SCAN_CONTROL, 0, 0, K::CheckBox},
    {1457, IDS_ROW_AUTO_KEY, 0, 0, K::CheckBox},
    {1458, IDS_ROW_KEY_INDEX, 0, 0, K::CheckBox},
    {1695, IDS_ROW_CALL_MODE, 0, 445, K::Push},
    {1700, 0, 0, 0, K::Label},  // its list is control 1697
    {1693, 0, 0, 0, K::CheckBox},
    {1694, 0, 0, 0, K::CheckBox},
    {1698, 0, 0, 0, K::CheckBox},
    {1699, IDS_ROW_CALL_ALERT_STATUS, 0, 416, K::Push},
    {1696, IDS_ROW_EXIT_ACTIVE_SERVICE, 0, 0, K::Push},
    {1701, 0, 0, 0, K::CheckBox},
    {1414, 0, 0, 0, K::Label},
    {1415, 0, IDS_TIP_CLOSE_WINDOW, 0, K::Push},
    {1416, 0, IDS_TIP_DEFAULT_POSITION, 0, K::Push},
    {1483, 0, IDS_TIP_SWITCH_TO_KEYPAD, 0, K::Push},
    {1417, 0, IDS_TIP_KEEP_VISIBLE, 0, K::AutoCheckBox},
}};

// Function-key cells per row 15-32 and mobile type 0-4: -1 blank, j for K[j],
// 100 x (i + 1) + j for "[S[i]] K[j]".
constexpr int kBlank = -1;
// Packs a soft key and a key into one number: Soft(2, 5) is 305, unpacked as 305 % 100 = 5 and 305
// / 100 - 1 = 2. The + 1 keeps even Soft(0, 0) at 100, so a cell below 100 is a plain key. j must
// stay below 100.
constexpr int Soft(int i, int j) {
    return 100 * (i + 1) + j;
}
// The first index is the row minus kRowFirstFunctionKey, the second the mobile type. Soft cells
// occur only in the first nine lines, which are the check-box rows 15-23 of kRows. For example,
// row 18 with type 2 holds Soft(0, 3) = 103, the caption "[S[0]] K[3]".
constexpr std::array<std::array<int, 5>, 18> kFunctionKeys = {{
    {Soft(0, 0), kBlank, 0, 0, kBlank},
    {Soft(1, 1), kBlank, 1, 1, kBlank},
    {Soft(2, 2), 0, 2, 2, 0},
    {Soft(3, 3), Soft(0, 1), Soft(0, 3), 3, Soft(0, 1)},
    {Soft(4, 4), Soft(1, 2), Soft(1, 4), 4, Soft(1, 2)},
    {Soft(5, 5), Soft(2, 3), Soft(2, 5), 5, Soft(2, 3)},
    {6, Soft(3, 4), Soft(3, 6), kBlank, Soft(3, 4)},
    {7, Soft(4, 5), Soft(4, 7), kBlank, Soft(4, 5)},
    {8, Soft(5, 6), Soft(5, 8), kBlank, Soft(5, 6)},
    {9, kBlank, kBlank, kBlank, kBlank},
    {10, 7, kBlank, kBlank, 7},
    {11, 8, kBlank, kBlank, kBlank},
    {12, 9, kBlank, kBlank, kBlank},
    {13, 10, kBlank, kBlank, 8},
    {14, kBlank, kBlank, kBlank, kBlank},
    {15, kBlank, kBlank, kBlank, 9},
    {16, kBlank, kBlank, kBlank, kBlank},
    {17, kBlank, kBlank, kBlank, kBlank},
}};

// Answers blank for a mobile type or row outside the table, so callers can pass the -1 of a
// missing interface or a row that is no function key.
int FunctionKeyCell(int mobileType, int row) {
    if (mobileType < 0 || mobileType > 4 || row < kRowFirstFunctionKey || row > kRowLastFunctionKey)
        return kBlank;
    return kFunctionKeys[static_cast<std::size_t>(row - kRowFirstFunctionKey)]
                        [static_cast<std::size_t>(mobileType)];
}

// Picture triples (small, medium, large); a single id serves every size.
struct Triple {
    unsigned small = 0, medium = 0, large = 0;
    // Size 1 is medium and 2 is large; other values fall back to small, the same rule as
    // RowPictureSize, so picture and size stay matched.
    unsigned At(int size) const { return size == 1 ? medium : (size == 2 ? large : small); }
};
// A row without a second picture leaves out empty, which gives id 0.
struct RowPictureTriples {
    Triple in, out;
};
constexpr Triple One(unsigned id) {
    return {id, id, id};
}

// Must stay in the row order of kRows. These are the starting pictures; FeatureRowPictures
// replaces some of them by the state of the channel.
constexpr std::array<RowPictureTriples, kFeatureRowCount> kPictures = {{
    {{235, 255, 275}, {}},
    {{236, 256, 276}, {}},
    {{237, 257, 277}, {}},
    {{240, 260, 280}, {}},
    {{241, 261, 281}, {}},
    {{242, 262, 282}, {}},
    {{242, 262, 282}, {}},
    {{335, 336, 337}, {}},
    {{243, 263, 283}, {234, 254, 274}},
    {{244, 264, 284}, {233, 253, 273}},
    {{245, 265, 285}, {}},
    {{246, 266, 286}, {}},
    {{247, 267, 287}, {}},
    {{248, 268, 288}, {}},
    {{312, 311, 310}, {309, 313, 314}},
    // 15-32: the function keys (soft-key lamps chosen apart)
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{306, 307, 308}, {}},
    {{373, 374, 376}, {}},
    {{377, 378, 380}, {}},
    {{365, 367, 368}, {}},
    {{369, 370, 371}, {}},
    {{323, 324, 325}, {326, 327, 328}},
    {{329, 330, 331}, {332, 333, 334}},
    {{338, 339, 340}, {341, 342, 343}},
    {{347, 348, 349}, {344, 345, 346}},
    {{}, {}},  // 41: by call mode
    {{436, 438, 437}, {}},
    {{418, 423, 422}, {421, 420, 419}},
    {{426, 425, 424}, {458, 460, 459}},
    {{439, 444, 443}, {}},
    {{430, 429, 428}, {}},
    {{442, 441, 440}, {}},
    {{449, 456, 455}, {454, 453, 452}},
    {{249, 269, 289}, {}},
    {One(143), {}},
    {One(144), {}},
    {One(1004), {}},
    {One(142), One(141)},
}};

constexpr Triple kAuxIo1On{355, 352, 353};
constexpr Triple kAuxIo2On{351, 354, 356};
constexpr Triple kLampOff{303, 304, 305};
constexpr Triple kLampOn{300, 301, 302};
constexpr Triple kLampBlinking{315, 316, 317};
constexpr Triple kExitEscape{411, 413, 412};
// Indexed by call mode minus 1, for modes 1-3.
constexpr std::array<Triple, 3> kCallModes = {{{433, 432, 431}, {427, 435, 434}, {430, 429, 428}}};
constexpr Triple kMarkerToneBusy{451, 450, 448};
constexpr Triple kPatchBusy{997, 996, 995};

// Small, medium and large, in the order of the size index that Triple::At uses.
constexpr QSize kPictureSizes[] = {{17, 23}, {26, 28}, {36, 36}};

// Two different values mean that a feature has nothing to show, and either one hides its row.
bool Absent(int value) {
    return value == kFeatureNotConfigured || value == kFeatureNoValue;
}

QString Text(int id) {
    return resources::LoadString(id);
}

}  // namespace

// A row out of range gets the first or last entry instead of reading past the table. Callers for
// whom that entry would be wrong must check the range themselves, as FeatureRowCaption does.
const FeatureRowInfo& FeatureRowAt(int row) {
    return kRows[static_cast<std::size_t>(std::clamp(row, 0, kFeatureRowCount - 1))];
}

// Only the ids in kRows are found. The talkgroup list, control 1697, is not among them and gives
// -1, as does an unknown id.
int FeatureRowOfControl(int controlId) {
    for (int row = 0; row < kFeatureRowCount; ++row)
        if (kRows[static_cast<std::size_t>(row)].controlId == controlId)
            return row;
    return -1;
}

bool IsMenuRow(int row) {
    return row >= 0 && row < kFeatureRowCount && kRows[static_cast<std::size_t>(row)].menuId != 0;
}

// Leaves out the first two rows, the talkgroup row, the patch state row and the rows from
// kScrollingRowCount on.
bool IsOrdinaryRow(int row) {
    return row >= 2 && row < kScrollingRowCount && row != kRowTalkgroup && row != kRowPatchState;
}

// The ranges cover the rows of kind CheckBox in kRows; the AutoCheckBox row is not one of them. A
// new check-box row has to fit into a range or be added here.
bool IsRefreshedCheckRow(int row) {
    return (row >= kRowRepeatDisable && row <= kRowWildcard2) ||
           (row >= kRowMuteR2 && row <= kRowLastSoftKey) ||
           (row >= kRowPhonePatchInhibit && row <= kRowKeyIndex) ||
           (row >= kRowGroupCallArea && row <= kRowPrivateId) || row == kRowMarkerTone;
}

// Works in two passes: first each row that applies is given a value and a bit of the channel's
// feature mask, then a row is kept when its value is present and its bit is set. knownSignalling
// may be null; it receives false without an interface or for a signalling type the switch doesn't
// handle.
FeatureRowSet ComputeRows(const ChannelObjectDbase& record, bool* knownSignalling) {
    // Marks a row that skips the mask test and depends on its value alone.
    constexpr int kAlways = -1;
    struct Entry {
        int value = kFeatureNotConfigured;
        int bit = kAlways;
    };
    // Rows that nothing below sets keep the not-configured value and so drop out in the second
    // pass.
    std::array<Entry, kFeatureRowCount> rows{};
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    const int signalling = iface ? iface->m_nSignalingType : -1;
    auto set = [&rows](int row, int value, int bit) { rows[static_cast<std::size_t>(row)] = {value, bit}; };

    // Rows of every signalling type.
    set(kRowUnitIdQueue, record.GetUnitIdQueue().GetCount() != 0 ? 0 : kFeatureNotConfigured, kAlways);
    set(kRowDisplaySize, 0, 0);
    // These rows don't depend on the interface, so they are present even when the channel has
    // none.
    for (int row : {kRowPatchState, kRowClose, kRowDefaultPosition})
        set(row, 0, kAlways);
    if (signalling == CHAN_SIG_MOBILE || signalling == CHAN_SIG_TREVI)
        set(kRowSwitchToKeypad, 0, kAlways);

    bool known = iface != nullptr;
    const int site = record.GetSelectedInterface();
    if (iface) {
        // Only whether a frequency is configured matters here. Turning other values into 0 keeps
        // one that happens to equal kFeatureNoValue from hiding the row.
        const int frequency = iface->m_nFrequency == kFeatureNotConfigured ? kFeatureNotConfigured : 0;
        const ChannelInterfaceData& d = *iface;
        // The mask bits have a different meaning for each group of signalling types: bit 1 is the
        // frequency row for tone types but the site row for mobile, and bit 14 is the encryption
        // mode or the talkgroup. HasMenuRows repeats the bits of the menu rows, so a change here
        // belongs there too.
        switch (signalling) {
            case CHAN_SIG_TONE:
            case CHAN_SIG_DC:
            case CHAN_SIG_NONE:
            case CHAN_SIG_TONE_DC:
                set(kRowFrequency, frequency, 1);
                set(kRowSite, site, 4);
                set(kRowPrivateLine, d.m_nPrivateLine, 5);
                set(kRowClearCoded, d.m_nEncryption, 6);
                set(kRowRepeatDisable, d.m_nRepeatDisable, 7);
                set(kRowTakeover, d.m_nTakeover, 8);
                set(kRowWildcard1, d.m_nWildcard1, 9);
                set(kRowWildcard2, d.m_nWildcard2, 10);
                set(kRowAuxIo1, record.m_nAuxIo1State, 11);
                set(kRowAuxIo2, record.m_nAuxIo2State, 12);
                set(kRowMuteR2, d.m_nMuteR2, 13);
                set(kRowMarkerTone, d.m_bMarkerToneAvailable, 21);
                break;
            case CHAN_SIG_MOBILE:
                set(kRowSite, site, 1);
                set(kRowTakeover, d.m_nTakeover, 22);
                set(kRowAuxIo1, record.m_nAuxIo1State, 26);
                set(kRowAuxIo2, record.m_nAuxIo2State, 27);
                set(kRowScrollUp, 0, 23);
                set(kRowScrollDown, 0, 24);
                set(kRowSelect, 0, 20);
                set(kRowMenuHome, 0, 21);
                set(kRowMarkerTone, d.m_bMarkerToneAvailable, 25);
                // Row 15 takes bit 2 and row 32 takes bit 19, which fills the gap between the site
                // row's bit 1 and the select row's bit 20. Keys that are blank for the mobile type
                // stay unset.
                for (int row = kRowFirstFunctionKey; row <= kRowLastFunctionKey; ++row)
                    if (IsFunctionKeyOffered(d.m_nMobileType, row))
                        set(row, 0, row - 13);
                break;
            case CHAN_SIG_CONV_PAVO:
                set(kRowFrequency, frequency, 1);
                set(kRowSite, site, 4);
                set(kRowEncryptionMode, d.m_nMode, 14);
                set(kRowKeySelected, d.m_nSelectedKey, 17);
                set(kRowRepeatDisable, d.m_nRepeatDisable, 7);
                set(kRowTakeover, d.m_nTakeover, 8);
                set(kRowAuxIo1, record.m_nAuxIo1State, 11);
                set(kRowAuxIo2, record.m_nAuxIo2State, 12);
                set(kRowPhonePatchInhibit, d.m_nPhonePatchInhibit, 15);
                set(kRowScanControl, d.m_nScanControl, 16);
                set(kRowAutoKey, d.m_nAutoKey, 18);
                set(kRowKeyIndex, d.m_nKeyIndex, 19);
                set(kRowMarkerTone, d.m_bMarkerToneAvailable, 21);
                break;
            case CHAN_SIG_TREVI:
                set(kRowSite, site, 4);
                set(kRowAuxIo1, record.m_nAuxIo1State, 11);
                set(kRowAuxIo2, record.m_nAuxIo2State, 12);
                set(kRowCallMode, d.m_nCallMode, 18);
                set(kRowTalkgroup, d.m_nCurrentTalkgroup, 14);
                set(kRowGroupCallArea, d.m_nGroupCallArea, 15);
                set(kRowGroupCallModifier, d.m_nGroupCallModifier, 16);
                set(kRowPrivateId, 0, 20);
                set(kRowCallAlertStatus, d.m_nTreviStatus, 17);
                set(kRowExitActiveService, 0, 19);
                set(kRowMarkerTone, d.m_bMarkerToneAvailable, 21);
                break;
            default:
                // An unhandled type keeps only the rows set before the switch.
                known = false;
                break;
        }
    }
    if (knownSignalling)
        *knownSignalling = known;

    // Without an interface the mask is 0, so only the rows marked kAlways can remain; the display
    // size row, on bit 0, goes too.
    const std::uint32_t mask = iface ? iface->m_nFeatureMenuMask : 0;
    FeatureRowSet present;
    for (int row = 0; row < kFeatureRowCount; ++row) {
        const Entry& e = rows[static_cast<std::size_t>(row)];
        // The marker-tone row has two more values that count as absent, 254 and 255, besides the
        // ones Absent knows.
        if (Absent(e.value) || (row == kRowMarkerTone && (e.value == 254 || e.value == 255)))
            continue;
        // The range test must come before the shift, because shifting a 32-bit value by 32 or more
        // is undefined.
        if (e.bit != kAlways && (e.bit > 31 || (mask & (1u << e.bit)) == 0))
            continue;
        present.set(static_cast<std::size_t>(row));
    }
    return present;
}

// Answers from the queue and the mask bits without building the row set. The values of the
// features are not looked at, so this tells which menu rows the mask allows, not which ones
// ComputeRows keeps.
bool HasMenuRows(const ChannelObjectDbase& record) {
    // The unit-ID queue row needs no mask bit and no interface, so it is tested before both.
    if (record.GetUnitIdQueue().GetCount() != 0)
        return true;
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    if (!iface)
        return false;
    // Turns bit numbers into a mask: {0, 1, 4} gives 1 + 2 + 16 = 19.
    auto bits = [](std::initializer_list<int> list) {
        std::uint32_t mask = 0;
        for (int bit : list)
            mask |= 1u << bit;
        return mask;
    };
    std::uint32_t menuBits = 0;
    // Each list names the bits that ComputeRows gives to the rows with a menu id under that
    // signalling type. For Trevi these are display size 0, site 4, call alert status 17 and call
    // mode 18.
    switch (iface->m_nSignalingType) {
        case CHAN_SIG_TONE:
        case CHAN_SIG_DC:
        case CHAN_SIG_NONE:
        case CHAN_SIG_TONE_DC:
            menuBits = bits({0, 1, 4, 5, 6});
            break;
        case CHAN_SIG_MOBILE:
            menuBits = bits({0, 1});
            break;
        case CHAN_SIG_CONV_PAVO:
            menuBits = bits({0, 1, 4, 14, 17});
            break;
        case CHAN_SIG_TREVI:
            menuBits = bits({0, 4, 17, 18});
            break;
        default:
            break;
    }
    return (iface->m_nFeatureMenuMask & menuBits) != 0;
}

// ---- Captions

bool IsFunctionKeyOffered(int mobileType, int row) {
    return FunctionKeyCell(mobileType, row) != kBlank;
}

bool IsSoftKeyRow(int mobileType, int row) {
    // Soft cells start at 100; blank is -1 and plain keys stay below 100, so one comparison is
    // enough.
    return FunctionKeyCell(mobileType, row) >= 100;
}

// Cell 305 reads keys[5] and softKeys[2] and gives "[soft key] key". QStringList::value answers an
// empty string for an index past the end, so a short name list leaves that part of the caption
// empty.
QString FunctionKeyCaption(int mobileType, int row, const QStringList& keys, const QStringList& softKeys) {
    const int cell = FunctionKeyCell(mobileType, row);
    if (cell == kBlank)
        return {};
    const QString key = keys.value(cell % 100);
    if (cell < 100)
        return key;
    return QLatin1Char('[') + softKeys.value(cell / 100 - 1) + QLatin1String("] ") + key;
}

QString MarkerToneCaption(const ChannelObjectDbase& record) {
    const int state = record.m_markerTone[0];
    const int linked = record.m_markerTone[1];
    // 255 means that no other channel is linked. A linked number without a channel record also
    // leaves other null, and both cases end at the plain caption below.
    const auto* other = linked == 255 ? nullptr : g_resourceDbase.FindRecord(RT_CHANNEL, linked);
    if (other && state == 2)
        return Text(IDS_MARKER_TONE_BUSY_ON).replace(QLatin1String("%s"), other->GetName());
    if (other && state == 0)
        return Text(IDS_MARKER_TONE_FAIL_ON).replace(QLatin1String("%s"), other->GetName());
    return Text(IDS_ROW_MARKER_TONE);
}

QString PatchStateCaption(int patchState) {
    if (patchState == 1)
        return Text(IDS_PATCH_STATE_BUSY);
    if (patchState == 2)
        return Text(IDS_PATCH_STATE_NO_MEMORY);
    // States 3-12 stand for patches 1-10, so state 3 shows 1 and state 12 shows 10. A value
    // outside 1-12 reads as not patched.
    if (patchState >= 3 && patchState <= 12)
        return Text(IDS_PATCH_STATE_IN_PATCH).replace(QLatin1String("%i"), QString::number(patchState - 2));
    return Text(IDS_PATCH_STATE_NOT_PATCHED);
}

// Rows whose text depends on the channel are handled first, then the function keys, whose names
// come from the interface; the remaining rows take the fixed caption of kRows.
QString FeatureRowCaption(const ChannelObjectDbase& record, int row) {
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    const QString colon = QStringLiteral(": ");
    switch (row) {
        case kRowSelect:
            return Text(iface && iface->m_nMobileType == 3 ? IDS_ROW_EXIT_ESCAPE : IDS_ROW_SELECT);
        case kRowGroupCallArea:
            return Text(IDS_ROW_GROUP_CALL_AREA) + colon +
                   Text(record.GetTreviGroupCallArea() == 2 ? IDS_GROUP_CALL_AREA_WIDE
                                                            : IDS_GROUP_CALL_AREA_LOCAL);
        case kRowGroupCallModifier:
            return Text(IDS_ROW_GROUP_CALL_MODIFIER) + colon +
                   Text(record.GetTreviGroupCallModifier() != 0 ? IDS_GROUP_CALL_MODIFIER_EMERGENCY
                                                                : IDS_GROUP_CALL_MODIFIER_NORMAL);
        case kRowPrivateId:
            return Text(IDS_ROW_PRIVATE_ID) + colon + record.GetTreviPrivateIdLabel();
        case kRowMarkerTone:
            return MarkerToneCaption(record);
        case kRowPatchState:
            return PatchStateCaption(record.m_nPatchState);
        default:
            break;
    }
    if (row >= kRowFirstFunctionKey && row <= kRowLastFunctionKey) {
        // The key names belong to the interface, so without one there is nothing to show.
        if (!iface)
            return {};
        return FunctionKeyCaption(iface->m_nMobileType, row, iface->m_mobileKeyNames, iface->m_softKeyNames);
    }
    const int id = FeatureRowAt(row).captionId;
    // FeatureRowAt clamps, so without the range test row -1 would get the caption of row 0.
    return id != 0 && row >= 0 && row < kFeatureRowCount ? Text(id) : QString();
}

// ---- Pictures

RowPictureIds FeatureRowPictures(const ChannelObjectDbase& record, int row, int size) {
    // Starts from the row's entry in kPictures and then replaces what the channel's state changes.
    // An id of 0 means no picture.
    if (row < 0 || row >= kFeatureRowCount)
        return {};
    const ChannelInterfaceData* iface = record.GetCurrentInterface();
    const int mobileType = iface ? iface->m_nMobileType : -1;
    const RowPictureTriples& p = kPictures[static_cast<std::size_t>(row)];
    RowPictureIds ids{p.in.At(size), p.out.At(size)};
    switch (row) {
        // The "on" picture follows the point's indication byte, not its value.
        case kRowAuxIo1:
            if (record.m_nAuxIo1Second != 0)
                ids.in = kAuxIo1On.At(size);
            break;
        case kRowAuxIo2:
            if (record.m_nAuxIo2Second != 0)
                ids.in = kAuxIo2On.At(size);
            break;
        case kRowSelect:
            if (mobileType == 3)
                ids.in = kExitEscape.At(size);
            break;
        case kRowCallMode: {
            const int mode = record.GetTreviCallMode();
            // The table entry of this row is empty, so a mode outside 1-3 leaves the row without a
            // picture.
            ids.in = mode >= 1 && mode <= 3 ? kCallModes[static_cast<std::size_t>(mode - 1)].At(size) : 0;
            break;
        }
        case kRowMarkerTone:
            // Replaces the whole pair, so that the out picture of the idle state does not stay
            // beside the busy one.
            if (record.m_markerTone[0] == 2)
                ids = {kMarkerToneBusy.At(size), 0};
            break;
        case kRowPatchState:
            if (record.m_nPatchState == 1)
                ids.in = kPatchBusy.At(size);
            break;
        default:
            // Only rows 15-23 can carry a lamp. Function keys after them keep the table's picture,
            // as do rows here whose cell is a plain key or blank for the mobile type.
            if (row >= kRowFirstFunctionKey && row <= kRowLastSoftKey) {
                if (mobileType < 0 || mobileType > 4)
                    ids = {};
                else if (IsSoftKeyRow(mobileType, row)) {
                    // The lamp shows the channel's digital indicator of the row.
                    const int lamp = record.GetDigitalIndicatorState(row + 10);
                    // Row 15 reads indicator 25 and row 23 reads indicator 33. A state other than
                    // 1, 2 or 3 shows the lamp as off.
                    ids.in = lamp == 1                ? kLampOn.At(size)
                             : lamp == 2 || lamp == 3 ? kLampBlinking.At(size)
                                                      : kLampOff.At(size);
                }
            }
            break;
    }
    return ids;
}

QSize RowPictureSize(int size) {
    return kPictureSizes[size == 1 || size == 2 ? size : 0];
}

// ---- Geometry

int FeatureRowHeight(int size) {
    // The picture height plus 4 gives rows of 27, 32 and 40 pixels for the small, medium and large
    // sizes.
    return RowPictureSize(size).height() + 4;
}

int FeatureRowWidth(int size, int arrowWidth, int widestCaption, int titleWidth) {
    // With small pictures, an arrow of 10 and a caption of 100 this is 17 + 10 + 100 + 30 = 157; a
    // title of 180 would widen the rows to 180.
    return std::max(RowPictureSize(size).width() + arrowWidth + widestCaption + 30, titleWidth);
}

// Stacks the present rows below the slider, then shortens the visible area if the window would
// pass two thirds of the work area. The row rectangles keep their unscrolled positions, so those
// past rowArea.bottom are the ones to be scrolled into view.
FeatureLayout LayOutFeatureRows(const FeatureLayoutInput& in) {
    constexpr int kLeft = 3;
    constexpr int kGap = 6;
    constexpr int kSeparatorOffset = 2;
    FeatureLayout out;
    out.separators.push_back({in.sliderBottom + kSeparatorOffset, false});
    int y = in.sliderBottom + kGap;
    int first = -1, last = -1;
    // Rows from kScrollingRowCount on may be in the set, but they get no rectangle here.
    for (int row = 0; row < kScrollingRowCount; ++row) {
        if (!in.rows.test(static_cast<std::size_t>(row)))
            continue;
        // The patch state row is set apart only when a row was already placed above it; otherwise
        // the separator would follow directly on the one before.
        if (row == kRowPatchState && in.ordinaryRow && last >= 0) {
            out.separators.push_back({y + kSeparatorOffset, true});
            y += kGap;
        }
        out.rows[static_cast<std::size_t>(row)] = {kLeft, y, kLeft + in.rowWidth, y + in.rowHeight};
        y += in.rowHeight;
        // The separator below these rows moves y on by the gap, which is why the row area is later
        // measured from the rows themselves and not from y.
        if (row == kRowUnitIdQueue || row == kRowDisplaySize) {
            out.separators.push_back({y + kSeparatorOffset, true});
            y += kGap;
        }
        if (first < 0)
            first = row;
        last = row;
    }
    if (first < 0) {
        // No row at all: the popup ends below the slider.
        out.rowArea = {kLeft, y, kLeft + in.rowWidth, y};
    } else {
        // Runs from the first row's top to the last row's bottom, so a gap left after the last row
        // is not counted.
        out.rowArea = {kLeft, out.rows[static_cast<std::size_t>(first)].top, kLeft + in.rowWidth,
                       out.rows[static_cast<std::size_t>(last)].bottom};
    }
    int bottom = out.rowArea.bottom + 3;
    int width = out.rowArea.right + 3;
    out.fullHeight = out.rowArea.height();
    out.visibleHeight = out.fullHeight;

    // With a work area 900 high the limit is 600, so a bottom of 640 overflows by 40. The row area
    // then shrinks from 637 to 597.
    int overflow = bottom - (2 * in.workAreaHeight) / 3;
    if (overflow > 0) {
        out.scrolling = true;
        out.rowArea.bottom -= overflow;
        std::vector<WinRect> created;
        for (int row = 0; row < kScrollingRowCount; ++row)
            if (in.rows.test(static_cast<std::size_t>(row)))
                created.push_back(out.rows[static_cast<std::size_t>(row)]);
        // FindReferenceRows needs the rows from top to bottom, which the loop in row order
        // provides.
        const ReferenceRows refs = FindReferenceRows(created, out.rowArea);
        // Cuts back to the last row that fits whole. In the example, with rows 27 high, that row
        // ends at 583: 14 more come off, the overflow is 54 and the window ends at 586, still 3
        // below the area. If no row fits whole, the plain cut stays.
        if (!refs.last.isEmpty()) {
            overflow += out.rowArea.bottom - refs.last.bottom;
            out.rowArea.bottom = refs.last.bottom;
        }
        bottom -= overflow;
        width += in.scrollBarWidth + 2;
        out.visibleHeight = out.rowArea.height();
    }
    out.window = QSize(width, bottom);
    return out;
}

// Moves the window to the anchor and then back into the work area, without changing its size.
// firstPlacement may be null; it is cleared once the window has been put beside its owner.
WinRect FitToWorkArea(const WinRect& window, QPoint anchor, const WinRect& workArea, QPoint ownerTopLeft,
                      bool* firstPlacement) {
    WinRect r = window.translated(anchor.x() - window.left, anchor.y() - window.top);
    if (r.right > workArea.right) {
        // On the first placement the window goes to the left of its owner instead of being pushed
        // back over it. A window 200 wide at anchor 1800, with the work area ending at 1920 and
        // the owner at 1700, lands at 1500-1700. Later calls only push it to the edge.
        if (firstPlacement && *firstPlacement && ownerTopLeft.x() <= workArea.right) {
            r = r.translated(ownerTopLeft.x() - r.right, 0);
            *firstPlacement = false;
        } else {
            r = r.translated(workArea.right - r.right, 0);
        }
    } else if (r.left < workArea.left) {
        r = r.translated(workArea.left - r.left, 0);
    }
    if (r.bottom > workArea.bottom)
        r = r.translated(0, workArea.bottom - r.bottom);
    else if (r.top < workArea.top)
        r = r.translated(0, workArea.top - r.top);
    return r;
}

// Expects the rows in order from top to bottom. A row that is partly visible counts as outside,
// and a reference row that doesn't exist stays an empty rectangle, which callers test with
// isEmpty.
ReferenceRows FindReferenceRows(const std::vector<WinRect>& rows, const WinRect& area) {
    ReferenceRows refs;
    int inside = 0;
    for (const WinRect& r : rows) {
        const bool fully = r.top >= area.top && r.bottom <= area.bottom;
        if (inside == 0) {
            if (!fully) {
                // Overwritten until the first whole row is met, so it ends as the nearest row
                // above the area.
                refs.above = r;
                continue;
            }
        } else if (!fully) {
            refs.below = r;
            // The first row that is not wholly inside after one that was is the nearest below;
            // later rows don't matter.
            break;
        }
        ++inside;
        if (inside == 1)
            refs.first = r;
        else if (inside == 2)
            refs.second = r;
        refs.last = r;
    }
    return refs;
}

// The result is how far the rows must move: negative for down, positive for up. With the area's
// top at 50, a second row at 77 gives -27 and a row above at 23 gives 27. It is 0 when no row lies
// in that direction, and also for down when fewer than two rows fit whole.
int LineScrollDelta(const ReferenceRows& refs, const WinRect& area, bool down) {
    if (down)
        return refs.below.isEmpty() || refs.second.isEmpty() ? 0 : area.top - refs.second.top;
    return refs.above.isEmpty() ? 0 : area.top - refs.above.top;
}

// The page takes the share of the visible height that the visible part has of the whole: 300 of
// 400 gives 300 * 300 / 400 = 225. An empty list gives 0 and avoids the division by zero.
int RowScrollBar::Page() const {
    return fullHeight > 0 ? visibleHeight * visibleHeight / fullHeight : 0;
}

// The largest thumb position, the full height less the page minus 1: 400 - 224 = 176 in the same
// example. The inner max keeps a page of 0 from raising it above the full height.
int RowScrollBar::Largest() const {
    return std::max(0, fullHeight - std::max(Page() - 1, 0));
}

// Converts pixels to scroll bar units, since 100 hidden pixels there correspond to 176 units: a
// delta of 50 gives 88. Multiplying first keeps the precision of the integer division, and with
// nothing hidden the answer is 0.
int RowScrollBar::UnitsOf(int delta) const {
    const int span = fullHeight - visibleHeight;
    return span > 0 ? delta * Largest() / span : 0;
}

// Grows each side by an eighth of its final length plus 1, so even a final length below 8 makes
// progress, and min stops it exactly at the end. From 0 to 160 the steps are 21 each, reaching 147
// after seven and 160 at the eighth.
QSize AnimationStep(QSize current, QSize final) {
    return QSize(std::min(current.width() + final.width() / 8 + 1, final.width()),
                 std::min(current.height() + final.height() / 8 + 1, final.height()));
}

ColorRef OffsetColour(ColorRef colour, int delta) {
    ColorRef out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each colour byte is clamped by itself, so 0xF0 plus 32 stops at 255 and doesn't carry
        // into the next byte. The top byte is not copied and comes out as 0.
        const int c = std::clamp(static_cast<int>((colour >> shift) & 0xFF) + delta, 0, 255);
        out |= static_cast<ColorRef>(c) << shift;
    }
    return out;
}

}  // namespace dialogs
