/*
 * Works on an editable copy of one channel interface's indicator settings: which elements the
 * interface offers, where each sits, and how the preview is laid out. FromRecord makes the copy,
 * OfferedIndicators lists the elements, and RefreshSlots turns their stored positions into the
 * slot table that the drag functions read. DropIndicator changes the copy, so RefreshSlots has to
 * run again after it. PlanPaste builds a copy for another interface, and ApplyIndicatorLayout
 * writes the differences into the record. m_positions, indexed by element, is what gets saved;
 * m_slots, indexed by position, is derived from it.
 */
#include "dialogs/indicator_layout_edit.h"

#include "console/channel_object_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <initializer_list>

// The edit keeps the channel pointer, and later calls read the live record through it, so the
// record must outlive the edit. When the channel or interface is absent the settings keep their
// defaults. The interface number is stored in 8 bits.
IndicatorLayoutEdit IndicatorLayoutEdit::FromRecord(ChannelObjectDbase* channel, int n) {
    IndicatorLayoutEdit edit;
    edit.m_nInterface = static_cast<std::uint8_t>(n);
    edit.m_pChannel = channel;
    const ChannelInterfaceData* data = channel ? channel->GetInterface(n) : nullptr;
    if (!data)
        return edit;
    edit.m_nDisplaySize = data->m_nDisplaySize;
    edit.m_nIndicatorLayout = data->m_nIndicatorLayout;
    edit.m_positions = data->m_elementLayout;
    return edit;
}

namespace dialogs {

namespace {

bool Configured(int value) {
    return value != kFeatureNotConfigured;
}

const ChannelInterfaceData* Interface(const IndicatorLayoutEdit& edit) {
    return edit.m_pChannel ? edit.m_pChannel->GetInterface(edit.m_nInterface) : nullptr;
}

bool ChannelHasSiteSelection(const ChannelObjectDbase& channel) {
    return channel.GetSelectedInterface() != kFeatureNotConfigured;
}

// The mobile key names that caption the text indicators, by mobile type:
// the first element and the first key name of six; none for type 3.
struct TextIndicatorRange {
    int firstElement;
    int firstKey;
};
// The element and key ranges start at different offsets. For type 2, elements CHAN_IND_TEXT_1 + 3
// to + 8 take keys 3 to 8; for types 1 and 4 the same elements take keys 1 to 6.
std::optional<TextIndicatorRange> TextIndicators(int mobileType) {
    switch (mobileType) {
        case 0:
            return TextIndicatorRange{CHAN_IND_TEXT_1, 0};
        case 1:
        case 4:
            return TextIndicatorRange{CHAN_IND_TEXT_1 + 3, 1};
        case 2:
            return TextIndicatorRange{CHAN_IND_TEXT_1 + 3, 3};
        default:
            return std::nullopt;
    }
}
constexpr int kTextIndicatorsPerType = 6;

// The elements offered beside the common ones, in list order, before the text indicators.
std::vector<int> TypeIndicators(const ChannelObjectDbase& channel, const ChannelInterfaceData& d) {
    std::vector<int> out;
    auto when = [&out](bool configured, int element) {
        if (configured)
            out.push_back(element);
    };
    const bool markerTone = d.m_bMarkerToneAvailable != 0;
    switch (d.m_nSignalingType) {
        case CHAN_SIG_TONE:
        case CHAN_SIG_DC:
        case CHAN_SIG_NONE:
        case CHAN_SIG_TONE_DC:
            when(Configured(d.m_nFrequency), CHAN_IND_FREQUENCY);
            when(Configured(d.m_nPrivateLine), CHAN_IND_PRIVATE_LINE);
            when(Configured(d.m_nEncryption), CHAN_IND_ENCRYPTION);
            when(Configured(d.m_nRepeatDisable), CHAN_IND_REPEAT_DISABLE);
            when(Configured(d.m_nTakeover), CHAN_IND_TAKEOVER);
            when(Configured(d.m_nWildcard1), CHAN_IND_WILDCARD_1);
            when(Configured(d.m_nWildcard2), CHAN_IND_WILDCARD_2);
            // The aux I/O states belong to the channel, not to the interface, so interfaces of one
            // channel share the answer.
            when(Configured(channel.m_nAuxIo1State), CHAN_IND_AUX_IO_1);
            when(Configured(channel.m_nAuxIo2State), CHAN_IND_AUX_IO_2);
            when(Configured(d.m_nMuteR2), CHAN_IND_MUTE_R2);
            when(markerTone, CHAN_IND_MARKER_TONE);
            break;
        case CHAN_SIG_CONV_PAVO:
            when(Configured(d.m_nFrequency), CHAN_IND_FREQUENCY);
            when(Configured(d.m_nRepeatDisable), CHAN_IND_REPEAT_DISABLE);
            when(Configured(channel.m_nAuxIo1State), CHAN_IND_AUX_IO_1);
            when(Configured(channel.m_nAuxIo2State), CHAN_IND_AUX_IO_2);
            when(Configured(d.m_nMode), CHAN_IND_ENCRYPTION_MODE);
            when(Configured(d.m_nCrossMode), CHAN_IND_CROSS_MODE);
            when(Configured(d.m_nPhonePatchInhibit), CHAN_IND_PHONE_PATCH_INHIBIT);
            when(Configured(d.m_nScanControl), CHAN_IND_SCAN_CONTROL);
            when(Configured(d.m_nSelectedKey), CHAN_IND_KEY_SELECT);
            when(Configured(d.m_nAutoKey), CHAN_IND_AUTO_KEY);
            when(Configured(d.m_nKeyIndex), CHAN_IND_KEY_INDEX);
            when(Configured(d.m_nTakeover), CHAN_IND_TAKEOVER);
            when(markerTone, CHAN_IND_MARKER_TONE);
            break;
        case CHAN_SIG_MOBILE: {
            when(Configured(d.m_nTakeover), CHAN_IND_TAKEOVER);
            when(markerTone, CHAN_IND_MARKER_TONE);
            when(Configured(channel.m_nAuxIo1State), CHAN_IND_AUX_IO_1);
            when(Configured(channel.m_nAuxIo2State), CHAN_IND_AUX_IO_2);
            // Indexed by mobile type; these elements follow from the type alone, with no
            // configured test. Type 3 has the longest row but no text indicators.
            static const std::vector<int> kByMobileType[5] = {
                {CHAN_IND_SCAN},
                {CHAN_IND_SCAN},
                {CHAN_IND_SCAN, CHAN_IND_MONITOR, CHAN_IND_SECURE, CHAN_IND_TALKAROUND},
                {CHAN_IND_SCAN, CHAN_IND_MONITOR, CHAN_IND_TALKAROUND, CHAN_IND_POWER, CHAN_IND_COMPANDING,
                 CHAN_IND_OPTION},
                {CHAN_IND_SCAN, CHAN_IND_TALKAROUND},
            };
            // A type outside the table adds nothing here, and TextIndicators gives it no range
            // either, so it keeps just the elements pushed above.
            if (d.m_nMobileType >= 0 && d.m_nMobileType < 5)
                out.insert(out.end(), kByMobileType[d.m_nMobileType].begin(),
                           kByMobileType[d.m_nMobileType].end());
            if (const auto range = TextIndicators(d.m_nMobileType))
                for (int i = 0; i < kTextIndicatorsPerType; ++i)
                    out.push_back(range->firstElement + i);
            break;
        }
        case CHAN_SIG_TREVI:
            when(Configured(channel.m_nAuxIo1State), CHAN_IND_AUX_IO_1);
            when(Configured(channel.m_nAuxIo2State), CHAN_IND_AUX_IO_2);
            when(Configured(d.m_nGroupCallArea), CHAN_IND_AREA_SELECTOR);
            when(Configured(d.m_nGroupCallModifier), CHAN_IND_CALL_MODIFIER);
            when(Configured(d.m_nCallMode), CHAN_IND_CALL_MODE);
            when(markerTone, CHAN_IND_MARKER_TONE);
            break;
        default:
            break;
    }
    return out;
}

std::vector<int> OfferedElements(const IndicatorLayoutEdit& edit) {
    const ChannelInterfaceData* d = Interface(edit);
    if (!d)
        return {};
    // The order matters beyond display: RefreshSlots gives a slot claimed by two elements to the
    // one listed first.
    std::vector<int> out = {CHAN_IND_TX, CHAN_IND_CALL};
    if (ChannelHasSiteSelection(*edit.m_pChannel))
        out.push_back(CHAN_IND_SITE_SELECT);
    out.push_back(CHAN_IND_PATCH);
    out.push_back(CHAN_IND_VOLUME);
    const std::vector<int> more = TypeIndicators(*edit.m_pChannel, *d);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

QString TextIndicatorCaption(const IndicatorLayoutEdit& edit, const ChannelInterfaceData& d, int element,
                             const AliasReader& aliases) {
    const auto range = TextIndicators(d.m_nMobileType);
    if (!range || !aliases)
        return {};
    // The offset within the element range is added to the first key. Element CHAN_IND_TEXT_1 + 5
    // gives key 3 + (5 - 3) = 5 for type 2, but key 1 + (5 - 3) = 3 for type 1.
    return aliases(*edit.m_pChannel, edit.m_nInterface, ALIAS_MOBILE_KEY,
                   range->firstKey + (element - range->firstElement));
}

// A range test, so it depends on the order of the enumerators: a type placed between the two would
// count as analog.
bool IsAnalogType(int type) {
    return type >= CHAN_SIG_TONE && type <= CHAN_SIG_TONE_DC;
}

// The elements a paste tests against the destination's offer, by the destination's family.
std::vector<int> PasteTestedElements(int type) {
    // TX, call, patch and volume are missing from these lists because OfferedElements gives them
    // to each existing interface, so a paste cannot lose them.
    if (IsAnalogType(type))
        return {CHAN_IND_FREQUENCY,      CHAN_IND_SITE_SELECT, CHAN_IND_PRIVATE_LINE, CHAN_IND_ENCRYPTION,
                CHAN_IND_REPEAT_DISABLE, CHAN_IND_TAKEOVER,    CHAN_IND_WILDCARD_1,   CHAN_IND_WILDCARD_2,
                CHAN_IND_AUX_IO_1,       CHAN_IND_AUX_IO_2,    CHAN_IND_MUTE_R2,      CHAN_IND_MARKER_TONE};
    switch (type) {
        case CHAN_SIG_MOBILE:
            // The elements tied to the mobile type are not tested: SameFamily has already required
            // equal mobile types, which offer the same ones.
            return {CHAN_IND_SITE_SELECT, CHAN_IND_TAKEOVER, CHAN_IND_MARKER_TONE, CHAN_IND_AUX_IO_1,
                    CHAN_IND_AUX_IO_2};
        case CHAN_SIG_CONV_PAVO:
            return {CHAN_IND_FREQUENCY,      CHAN_IND_SITE_SELECT,
                    CHAN_IND_REPEAT_DISABLE, CHAN_IND_AUX_IO_1,
                    CHAN_IND_AUX_IO_2,       CHAN_IND_ENCRYPTION_MODE,
                    CHAN_IND_CROSS_MODE,     CHAN_IND_PHONE_PATCH_INHIBIT,
                    CHAN_IND_SCAN_CONTROL,   CHAN_IND_KEY_SELECT,
                    CHAN_IND_AUTO_KEY,       CHAN_IND_KEY_INDEX,
                    CHAN_IND_TAKEOVER,       CHAN_IND_MARKER_TONE};
        case CHAN_SIG_TREVI:
            return {CHAN_IND_SITE_SELECT,   CHAN_IND_AUX_IO_1,  CHAN_IND_AUX_IO_2,   CHAN_IND_AREA_SELECTOR,
                    CHAN_IND_CALL_MODIFIER, CHAN_IND_CALL_MODE, CHAN_IND_MARKER_TONE};
        default:
            return {};
    }
}

// An analog type accepts a paste from any other analog type, while mobile needs the same mobile
// type as well. Types outside these families match nothing, not even themselves.
bool SameFamily(const ChannelInterfaceData& source, const ChannelInterfaceData& destination) {
    const int s = source.m_nSignalingType;
    const int d = destination.m_nSignalingType;
    if (IsAnalogType(d))
        return IsAnalogType(s);
    if (d == CHAN_SIG_MOBILE)
        return s == CHAN_SIG_MOBILE && source.m_nMobileType == destination.m_nMobileType;
    if (d == CHAN_SIG_CONV_PAVO || d == CHAN_SIG_TREVI)
        return s == d;
    return false;
}

bool ValidElement(int element) {
    return element >= 0 && element < ChannelInterfaceData::kElementCount;
}

}  // namespace

AliasReader RecordAliasReader() {
    // The reader holds no state and reads the record at each call. QStringList::value gives an
    // empty string for an index outside the list, so short name lists need no check; alias kinds
    // other than the two named give an empty string too.
    return [](const ChannelObjectDbase& channel, int iface, ChanAliasKind kind, int index) -> QString {
        const ChannelInterfaceData* d = channel.GetInterface(iface);
        if (!d)
            return {};
        const QStringList* list = kind == ALIAS_MOBILE_KEY       ? &d->m_mobileKeyNames
                                  : kind == ALIAS_MOBILE_SOFTKEY ? &d->m_softKeyNames
                                                                 : nullptr;
        return list ? list->value(index) : QString();
    };
}

// 0 means no fixed caption. CHAN_IND_TX and CHAN_IND_CALL have no case, so OfferedIndicators
// leaves their captions empty, while text indicators take theirs from the aliases. The two
// encryption elements share one string.
int IndicatorCaptionId(int element) {
    switch (element) {
        case CHAN_IND_FREQUENCY:
            return IDS_CHAN_FEATURE_FREQUENCY;
        case CHAN_IND_SITE_SELECT:
            return IDS_CHAN_FEATURE_SITE_SELECT;
        case CHAN_IND_PRIVATE_LINE:
            return IDS_CHAN_FEATURE_PRIVATE_LINE;
        case CHAN_IND_ENCRYPTION:
        case CHAN_IND_ENCRYPTION_MODE:
            return IDS_CHAN_FEATURE_ENCRYPTION_MODE;
        case CHAN_IND_REPEAT_DISABLE:
            return IDS_CHAN_FEATURE_REPEAT_DISABLE;
        case CHAN_IND_TAKEOVER:
            return IDS_CHAN_FEATURE_TAKEOVER;
        case CHAN_IND_WILDCARD_1:
            return IDS_CHAN_FEATURE_WILDCARD_1;
        case CHAN_IND_WILDCARD_2:
            return IDS_CHAN_FEATURE_WILDCARD_2;
        case CHAN_IND_AUX_IO_1:
            return IDS_CHAN_FEATURE_AUX_IO_1;
        case CHAN_IND_AUX_IO_2:
            return IDS_CHAN_FEATURE_AUX_IO_2;
        case CHAN_IND_MUTE_R2:
            return IDS_CHAN_FEATURE_MUTE_R2;
        case CHAN_IND_PATCH:
            return IDS_IND_PATCH;
        case CHAN_IND_VOLUME:
            return IDS_IND_VOLUME;
        case CHAN_IND_SCAN:
            return IDS_IND_SCAN;
        case CHAN_IND_MONITOR:
            return IDS_IND_MONITOR;
        case CHAN_IND_SECURE:
            return IDS_IND_SECURE;
        case CHAN_IND_TALKAROUND:
            return IDS_IND_TALKAROUND;
        case CHAN_IND_POWER:
            return IDS_IND_POWER;
        case CHAN_IND_COMPANDING:
            return IDS_IND_COMPANDING;
        case CHAN_IND_OPTION:
            return IDS_IND_OPTION;
        case CHAN_IND_CROSS_MODE:
            return IDS_IND_CROSS_MODE;
        case CHAN_IND_PHONE_PATCH_INHIBIT:
            return IDS_CHAN_FEATURE_PHONE_PATCH_INHIBIT;
        case CHAN_IND_SCAN_CONTROL:
            return IDS_CHAN_FEATURE_SCAN_CONTROL;
        case CHAN_IND_KEY_SELECT:
            return IDS_CHAN_FEATURE_KEY_SELECTED;
        case CHAN_IND_AUTO_KEY:
            return IDS_CHAN_FEATURE_AUTO_KEY;
        case CHAN_IND_KEY_INDEX:
            return IDS_CHAN_FEATURE_KEY_INDEX;
        case CHAN_IND_AREA_SELECTOR:
            return IDS_CHAN_FEATURE_GROUP_CALL_AREA;
        case CHAN_IND_CALL_MODE:
            return IDS_CALL_MODE;
        case CHAN_IND_CALL_MODIFIER:
            return IDS_CHAN_FEATURE_GROUP_CALL_MODIFIER;
        case CHAN_IND_MARKER_TONE:
            return IDS_CHAN_FEATURE_MARKER_TONE;
        default:
            return 0;
    }
}

PageObjectPictureId IndicatorPictureId(int element) {
    switch (element) {
        case CHAN_IND_CALL:
            return PIC_call_ind;
        case CHAN_IND_TX:
            return PIC_tx;
        case CHAN_IND_FREQUENCY:
            return PIC_freq1;
        case CHAN_IND_SITE_SELECT:
            return PIC_sitesel1;
        case CHAN_IND_PRIVATE_LINE:
            return PIC_codesql1;
        case CHAN_IND_ENCRYPTION:
        case CHAN_IND_SECURE:
            return PIC_encryptionon;
        case CHAN_IND_REPEAT_DISABLE:
            return PIC_repeat_disable;
        case CHAN_IND_TAKEOVER:
            return PIC_takeoveroff;
        case CHAN_IND_WILDCARD_1:
            return PIC_wildcard1;
        case CHAN_IND_WILDCARD_2:
            return PIC_wildcard2;
        case CHAN_IND_AUX_IO_1:
            return PIC_auxio1on;
        case CHAN_IND_AUX_IO_2:
            return PIC_auxio2on;
        case CHAN_IND_MUTE_R2:
            return PIC_MuteR2Enable;
        case CHAN_IND_PATCH:
            return PIC_patch1;
        case CHAN_IND_VOLUME:
            return PIC_volume_ind0;
        case CHAN_IND_SCAN:
            return PIC_Dig_Scan;
        case CHAN_IND_MONITOR:
            return PIC_monitorn;
        case CHAN_IND_TALKAROUND:
            return PIC_Dig_Talkaround;
        case CHAN_IND_POWER:
            return PIC_Dig_Power_Lo;
        case CHAN_IND_COMPANDING:
            return PIC_Dig_Companding;
        case CHAN_IND_OPTION:
            return PIC_Dig_Option;
        case CHAN_IND_ENCRYPTION_MODE:
            return PIC_EncrypModeAnalog;
        case CHAN_IND_CROSS_MODE:
            return PIC_CROSS_MODE_ANALOG_DIGITAL;
        case CHAN_IND_PHONE_PATCH_INHIBIT:
            return PIC_KaviPhone_Enable;
        case CHAN_IND_SCAN_CONTROL:
            return PIC_ScanControl_Enable;
        case CHAN_IND_KEY_SELECT:
            return PIC_Key1;
        case CHAN_IND_AUTO_KEY:
            return PIC_AutoKey_Enable;
        case CHAN_IND_KEY_INDEX:
            return PIC_KeyIndex0;
        case CHAN_IND_AREA_SELECTOR:
            return PIC_area_selector_wide;
        case CHAN_IND_CALL_MODE:
            return PIC_active_group_call;
        case CHAN_IND_CALL_MODIFIER:
            return PIC_group_call_modifier_emergency;
        case CHAN_IND_MARKER_TONE:
            return PIC_Mkrtone;
        default:
            // An element without a case gives PIC_idle when it lies past the placeable ones and
            // PIC_COUNT otherwise.
            return element > CHAN_IND_LAST_PLACEABLE ? PIC_idle : PIC_COUNT;
    }
}

// Unlike TextIndicatorCaption, which reads mobile key names, this reads soft key names, and the
// channel itself maps the element to an index. A negative index means there is no soft key for it,
// and the name is then empty.
QString TextIndicatorName(const IndicatorLayoutEdit& edit, int element, const AliasReader& aliases) {
    const ChannelInterfaceData* d = Interface(edit);
    if (!d || d->m_nSignalingType != CHAN_SIG_MOBILE || !aliases)
        return {};
    const int index = edit.m_pChannel->GetMobileSoftKeyIndex(edit.m_nInterface, element);
    if (index < 0)
        return {};
    return aliases(*edit.m_pChannel, edit.m_nInterface, ALIAS_MOBILE_SOFTKEY, index);
}

std::vector<OfferedIndicator> OfferedIndicators(const IndicatorLayoutEdit& edit, const AliasReader& aliases) {
    std::vector<OfferedIndicator> out;
    const ChannelInterfaceData* d = Interface(edit);
    for (int element : OfferedElements(edit)) {
        QString caption;
        // d is not null here: without an interface OfferedElements returns an empty list and the
        // loop body does not run.
        if (IsTextIndicator(element))
            caption = TextIndicatorCaption(edit, *d, element, aliases);
        else if (const int id = IndicatorCaptionId(element))
            caption = resources::LoadString(id);
        out.push_back({element, caption});
    }
    return out;
}

// Rebuilds the offer at each call, so the answer follows the record's present configuration rather
// than a list made earlier.
bool IsOffered(const IndicatorLayoutEdit& edit, int element) {
    const std::vector<int> offered = OfferedElements(edit);
    return std::find(offered.begin(), offered.end(), element) != offered.end();
}

std::vector<OfferedIndicator> RefreshSlots(IndicatorLayoutEdit& edit,
                                           const std::vector<OfferedIndicator>& offered) {
    // The table is rebuilt from nothing, so places whose element moved away or is no longer
    // offered come out empty. m_positions is left alone: an element that is not offered keeps its
    // stored position, which DropIndicator clears when that place is reused.
    edit.m_slots.fill(IndicatorLayoutEdit::kEmpty);
    std::vector<OfferedIndicator> available;
    for (const OfferedIndicator& indicator : offered) {
        if (!ValidElement(indicator.element))
            continue;
        const int position = edit.m_positions[static_cast<std::size_t>(indicator.element)];
        // A position past the slots (from a configuration file) names none: the
        // element is listed, and no slot is written for it.
        if (position >= IndicatorLayoutEdit::kSlotCount ||
            edit.m_slots[static_cast<std::size_t>(position)] != IndicatorLayoutEdit::kEmpty) {
            // The first element to claim a slot wins. If two offered elements both store position
            // 5, the earlier in the list fills slot 5 and the later is returned as available. It
            // still stores 5, so it takes the slot at a later refresh once the first has moved.
            available.push_back(indicator);
            continue;
        }
        edit.m_slots[static_cast<std::size_t>(position)] = indicator.element;
    }
    return available;
}

// Slots before CHAN_POS_ROW1_MIDDLE are fixed: a drag can neither start there nor, by CanDropOn,
// end there. The range is tested before the slot is read, which keeps the index inside the table.
bool CanStartDragFromPosition(const IndicatorLayoutEdit& edit, int position) {
    return position >= CHAN_POS_ROW1_MIDDLE && position < IndicatorLayoutEdit::kSlotCount &&
           edit.m_slots[static_cast<std::size_t>(position)] != IndicatorLayoutEdit::kEmpty;
}

bool CanDropOn(const IndicatorLayoutEdit& edit, int origin, DropTargetRef target) {
    // Dropping on the page takes an indicator off its place, so only a drag that began at a
    // position counts; one from the list is refused. For a slot target, emptiness is read from
    // m_slots, so RefreshSlots must have run since the last change.
    if (target.page)
        return IsPositionControl(origin);
    return target.position >= CHAN_POS_ROW1_MIDDLE && target.position < IndicatorLayoutEdit::kSlotCount &&
           edit.m_slots[static_cast<std::size_t>(target.position)] == IndicatorLayoutEdit::kEmpty;
}

bool DropIndicator(IndicatorLayoutEdit& edit, int origin, DropTargetRef target, int listElement) {
    const auto positionOf = [&edit](int element) -> ChanElementsPosAndSizesEnum& {
        return edit.m_positions[static_cast<std::size_t>(element)];
    };
    int dragged = -1;
    // Position controls are numbered in slot order, so the offset from the first one is the slot
    // number.
    if (IsPositionControl(origin))
        dragged = edit.m_slots[static_cast<std::size_t>(origin - kFirstPositionControl)];
    else if (origin == kDragFromList)
        dragged = listElement;
    // Anything that is not a valid element becomes -1, so positionOf is called below only with an
    // index inside the table.
    if (!ValidElement(dragged))
        dragged = -1;

    if (target.page) {
        if (dragged < 0 || !IsPositionControl(origin))
            return false;
        positionOf(dragged) = CHAN_POS_NONE;
        return true;
    }
    // Only the range is checked here; whether the slot is free and may take a drop is for
    // CanDropOn to say beforehand.
    if (target.position < 0 || target.position >= IndicatorLayoutEdit::kSlotCount)
        return false;
    bool changed = false;
    // The target shows no indicator, but an element no longer offered may still hold it.
    for (auto& position : edit.m_positions) {
        if (position == target.position) {
            position = CHAN_POS_NONE;
            changed = true;
        }
    }
    // This must follow the clearing loop, which would otherwise wipe the position just stored.
    // Moving an element from slot 4 to slot 6 stores 6 for it and fills slot 6, while slot 4 keeps
    // its old entry until RefreshSlots runs.
    if (dragged >= 0) {
        positionOf(dragged) = static_cast<ChanElementsPosAndSizesEnum>(target.position);
        edit.m_slots[static_cast<std::size_t>(target.position)] = dragged;
        changed = true;
    }
    return changed;
}

IndicatorPastePlan PlanPaste(const IndicatorLayoutEdit& source, const IndicatorLayoutEdit& destination) {
    IndicatorPastePlan plan;
    const ChannelInterfaceData* s = Interface(source);
    const ChannelInterfaceData* d = Interface(destination);
    if (!s || !d || !SameFamily(*s, *d))
        return plan;
    plan.check = PasteCheck::Complete;
    // The whole source is copied, positions of untested elements included, and then the
    // destination's interface and channel are put back; without that ApplyIndicatorLayout would
    // write to the source. m_slots is still the source's, so RefreshSlots has to run before the
    // result is used for dragging.
    plan.result = source;
    plan.result.m_nInterface = destination.m_nInterface;
    plan.result.m_pChannel = destination.m_pChannel;
    const ChannelObjectDbase& channel = *destination.m_pChannel;
    for (int element : PasteTestedElements(d->m_nSignalingType)) {
        // An element the source has not placed cannot be lost, so it does not make the paste
        // partial.
        if (source.m_positions[static_cast<std::size_t>(element)] == CHAN_POS_NONE)
            continue;
        bool offered = IsOffered(destination, element);
        // On a mobile destination it is not enough that site selection is offered; the channel's
        // site mode must be 2 as well.
        if (element == CHAN_IND_SITE_SELECT && d->m_nSignalingType == CHAN_SIG_MOBILE)
            offered = offered && channel.GetSiteMode() == 2;
        if (!offered) {
            // The lost element becomes unplaced and the test goes on, so one paste can lose
            // several. With frequency and takeover placed but only takeover offered, frequency is
            // cleared, takeover keeps its position and the check is Partial.
            plan.result.m_positions[static_cast<std::size_t>(element)] = CHAN_POS_NONE;
            plan.check = PasteCheck::Partial;
        }
    }
    return plan;
}

bool ApplyIndicatorLayout(const IndicatorLayoutEdit& edit) {
    ChannelObjectDbase* channel = edit.m_pChannel;
    const int n = edit.m_nInterface;
    if (!channel || n >= channel->GetInterfaceCount() || !channel->GetInterface(n))
        return false;
    bool changed = false;
    if (edit.m_nDisplaySize != channel->GetDisplaySize(n)) {
        channel->SetDisplaySize(n, edit.m_nDisplaySize);
        changed = true;
    }
    if (edit.m_nIndicatorLayout != channel->GetIndicatorLayout(n)) {
        channel->SetIndicatorLayout(n, edit.m_nIndicatorLayout);
        changed = true;
    }
    const ChannelInterfaceData& data = *channel->GetInterface(n);
    for (int j = 0; j < ChannelInterfaceData::kElementCount; ++j) {
        // A position goes through its setter only when it differs, so applying an untouched copy
        // moves nothing and leaves changed as it was.
        if (edit.m_positions[static_cast<std::size_t>(j)] !=
            data.m_elementLayout[static_cast<std::size_t>(j)]) {
            channel->SetElementPosition(n, j, edit.m_positions[static_cast<std::size_t>(j)]);
            changed = true;
        }
    }
    // The signalling type decides the flag of Trevi and analog interfaces; a
    // flag changed that way changes the control too.
    const int flag = channel->GetIndicatorLayout(n);
    // Runs after the setters, and even when nothing differed, so the stored flag is adjusted too.
    // If the record holds 0 and this call turns it into 1, the result is true although the edit
    // was untouched.
    channel->NormalizeIndicatorLayout(n);
    return changed || channel->GetIndicatorLayout(n) != flag;
}

IndicatorPreviewLayout LayOutPreview(const IndicatorPreviewGeometry& base, int displaySize,
                                     bool indicatorLayout) {
    IndicatorPreviewLayout out;
    out.rects = base;
    // The first row shows at any size, the second from size 1 and the third from size 2.
    for (int k = 0; k < CHAN_POS_COUNT; ++k)
        out.shown[static_cast<std::size_t>(k)] =
            k < CHAN_POS_ROW2_1 || (k < CHAN_POS_ROW3_1 ? displaySize >= 1 : displaySize >= 2);
    // The height of the hidden rows, by which the frame's bottom and the buttons move up. With
    // rows of 20 and 16, size 0 gives 36, size 1 gives 16 and size 2 gives 0.
    int up = 0;
    if (displaySize < 1)
        up += base.row2Height;
    if (displaySize < 2)
        up += base.row3Height;
    out.rects.frame.setBottom(out.rects.frame.bottom() - up);
    out.rects.buttons.translate(0, -up);
    // The title grows by the height of the third row, and what lies below it moves down as far,
    // hidden positions included. This adds to the earlier move: with a row of 16 at size 1, 16 up
    // and 16 down cancel, so the buttons and the frame's bottom end where the base has them.
    if (indicatorLayout) {
        const int down = base.row3Height;
        out.rects.title.setBottom(out.rects.title.bottom() + down);
        for (QRect& r : out.rects.positions)
            r.translate(0, down);
        out.rects.buttons.translate(0, down);
        out.rects.frame.setBottom(out.rects.frame.bottom() + down);
    }
    return out;
}

}  // namespace dialogs
