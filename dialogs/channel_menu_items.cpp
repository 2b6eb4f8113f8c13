/*
 * Works out which menu commands a channel interface can offer and carries the user's choice
 * between the record and a working copy. MakeMenuItemEdit reads the command mask and up/down
 * function into a MenuItemEdit, MarkCommand changes that copy, and ApplyMenuItemEdits writes it
 * back; until then the record keeps its old values. ListCommands is the hub: UpDownOffers takes
 * its result, and PlanPaste uses both to find what a destination cannot accept. SendReconnect
 * stands apart and sends its message at once.
 */
#include "dialogs/channel_menu_items.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/outgoing_msg_types.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace dialogs {

namespace {

// A bit has a meaning only together with the signalling family: 0x4000 is the encryption mode in
// the digital table but the talkgroup in the Trevi one. Masks of different families must therefore
// never be mixed.
struct CommandRow {
    int stringId;
    std::uint32_t bit;
};

// The commands of each family in list order. Whether one is offered is the
// record's rule for its bit (the available feature mask of the interface).
constexpr std::array kAnalogCommands{
    CommandRow{IDS_CHAN_FEATURE_FREQUENCY, 0x2},       CommandRow{IDS_CHAN_FEATURE_SITE_SELECT, 0x10},
    CommandRow{IDS_CHAN_FEATURE_PRIVATE_LINE, 0x20},   CommandRow{IDS_CHAN_FEATURE_ENCRYPTION_MODE, 0x40},
    CommandRow{IDS_CHAN_FEATURE_REPEAT_DISABLE, 0x80}, CommandRow{IDS_CHAN_FEATURE_TAKEOVER, 0x100},
    CommandRow{IDS_CHAN_FEATURE_WILDCARD_1, 0x200},    CommandRow{IDS_CHAN_FEATURE_WILDCARD_2, 0x400},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_1, 0x800},      CommandRow{IDS_CHAN_FEATURE_AUX_IO_2, 0x1000},
    CommandRow{IDS_CHAN_FEATURE_MUTE_R2, 0x2000},      CommandRow{IDS_CHAN_FEATURE_MARKER_TONE, 0x200000},
};

// List order is independent of bit order: the key index (0x80000) comes before auto key (0x40000)
// and key selected (0x20000). Sorting by bit would reorder the displayed commands.
constexpr std::array kDigitalCommands{
    CommandRow{IDS_CHAN_FEATURE_FREQUENCY, 0x2},
    CommandRow{IDS_CHAN_FEATURE_SITE_SELECT, 0x10},
    CommandRow{IDS_CHAN_FEATURE_REPEAT_DISABLE, 0x80},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_1, 0x800},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_2, 0x1000},
    CommandRow{IDS_CHAN_FEATURE_ENCRYPTION_MODE, 0x4000},
    CommandRow{IDS_CHAN_FEATURE_PHONE_PATCH_INHIBIT, 0x8000},
    CommandRow{IDS_CHAN_FEATURE_SCAN_CONTROL, 0x10000},
    CommandRow{IDS_CHAN_FEATURE_KEY_INDEX, 0x80000},
    CommandRow{IDS_CHAN_FEATURE_AUTO_KEY, 0x40000},
    CommandRow{IDS_CHAN_FEATURE_KEY_SELECTED, 0x20000},
    CommandRow{IDS_CHAN_FEATURE_TAKEOVER, 0x100},
    CommandRow{IDS_CHAN_FEATURE_MARKER_TONE, 0x200000},
};

constexpr std::array kTreviCommands{
    CommandRow{IDS_CHAN_FEATURE_SITE_SELECT, 0x10},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_1, 0x800},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_2, 0x1000},
    CommandRow{IDS_CALL_MODE, 0x40000},
    CommandRow{IDS_CHAN_FEATURE_GROUP_CALL_AREA, 0x8000},
    CommandRow{IDS_ALIAS_TAB_TALKGROUP, 0x4000},
    CommandRow{IDS_CHAN_FEATURE_GROUP_CALL_MODIFIER, 0x10000},
    CommandRow{IDS_CMD_CALL_ALERT_STATUS, 0x20000},
    CommandRow{IDS_CMD_PRIVATE_ID, 0x100000},
    CommandRow{IDS_CMD_EXIT_ACTIVE_SERVICE, 0x80000},
    CommandRow{IDS_CHAN_FEATURE_MARKER_TONE, 0x200000},
};

// Mobile radios: the commands before the keys, the closing key and those after.
constexpr std::uint32_t kMobileSiteBit = 0x2;
// These depend on the interface's available mask, unlike the keys and the tail commands, which
// ListCommands adds for a mobile radio without testing it.
constexpr std::array kMobileLeadCommands{
    CommandRow{IDS_CHAN_FEATURE_SITE_SELECT, kMobileSiteBit},
    CommandRow{IDS_CHAN_FEATURE_TAKEOVER, 0x400000},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_1, 0x4000000},
    CommandRow{IDS_CHAN_FEATURE_AUX_IO_2, 0x8000000},
};
// One bit with two captions: ListCommands names it exit/escape for mobile type 3 and select for
// the other types that have keys.
constexpr std::uint32_t kMobileClosingBit = 0x100000;
constexpr std::uint32_t kMobileMarkerToneBit = 0x2000000;
constexpr std::array kMobileTailCommands{
    CommandRow{IDS_CMD_SCROLL_UP, 0x800000},
    CommandRow{IDS_CMD_SCROLL_DOWN, 0x1000000},
    CommandRow{IDS_CMD_MENU_HOME, 0x200000},
};

// The key bits of each mobile type, key 0 first.
std::vector<std::uint32_t> MobileKeyBits(int mobileType) {
    // Consecutive bits from 0x4 upwards: shifted(6) ends at 0x80 and shifted(18) at 0x80000.
    // Eighteen is the most that fits, as the next bit, 0x100000, is the closing key's.
    auto shifted = [](int count) {
        std::vector<std::uint32_t> bits;
        for (int i = 0; i < count; ++i)
            bits.push_back(0x4u << i);
        return bits;
    };
    switch (mobileType) {
        case 0:
            return shifted(18);
        case 1:
            // The position in the list is the key number, not the bit's position. The list skips
            // 0x800, so key 6 is 0x400 and key 7 is 0x1000.
            return {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x1000, 0x2000, 0x4000};
        case 2:
            return shifted(9);
        case 3:
            return shifted(6);
        case 4:
            return {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x1000, 0x8000, 0x20000};
        default:
            // An unknown mobile type has no keys, and ListCommands then leaves out the closing key
            // as well.
            return {};
    }
}

bool IsAnalog(int type) {
    return type >= 0 && type <= 3;
}

// A row without a record gives -1, which belongs to no family. Callers rely on this: once the
// result matches a family, m_pRecord is known to be non-null.
int SignalingType(const MenuItemEdit& row) {
    return row.m_pRecord ? row.m_pRecord->GetSignalingType(row.m_nInterface) : -1;
}

bool HasSiteSelection(const ChannelObjectDbase& record) {
    return record.GetSelectedInterface() != kFeatureNotConfigured;
}

// The interface's rule for each bit of its family.
std::uint32_t AvailableMask(const ChannelObjectDbase& record, int iface, int type) {
    if (IsAnalog(type))
        return record.GetAvailableFeatureMaskConventional(iface);
    switch (type) {
        case CHAN_SIG_MOBILE:
            return record.GetAvailableFeatureMaskMobile(iface);
        case CHAN_SIG_CONV_PAVO:
            return record.GetAvailableFeatureMaskConvPavo(iface);
        case CHAN_SIG_TREVI:
            return record.GetAvailableFeatureMaskTrevi(iface);
        default:
            // A type outside the families has no command table, so ListCommands ends up with the
            // display size alone for it.
            return kDisplaySizeBit;
    }
}

template <std::size_t N>
std::uint32_t BitsOf(const std::array<CommandRow, N>& table) {
    std::uint32_t bits = 0;
    for (const CommandRow& command : table)
        bits |= command.bit;
    return bits;
}

// The bits a paste onto a row of type tests against what the destination offers.
std::uint32_t TestedBits(int type) {
    if (IsAnalog(type))
        return BitsOf(kAnalogCommands);
    switch (type) {
        case CHAN_SIG_MOBILE:
            // Keys, scroll and menu follow from the equal mobile type.
            return BitsOf(kMobileLeadCommands) | kMobileMarkerToneBit;
        case CHAN_SIG_CONV_PAVO:
            return BitsOf(kDigitalCommands);
        case CHAN_SIG_TREVI:
            return BitsOf(kTreviCommands);
        default:
            // PlanPaste does not get here, because SameFamily turns such types down first.
            return 0;
    }
}

// The four analog types share one table and can be pasted onto each other; other families need the
// same type. Mobile radios need the same mobile type too, since their bits name different keys:
// 0x1000 is key 10 on type 0 but key 7 on type 1. Two rows of an equal but unknown type do not
// match.
bool SameFamily(const MenuItemEdit& source, const MenuItemEdit& destination) {
    const int from = SignalingType(source);
    const int to = SignalingType(destination);
    if (IsAnalog(to))
        return IsAnalog(from);
    // The comparison of from comes first because it also proves that the source has a record to
    // ask.
    if (to == CHAN_SIG_MOBILE)
        return from == CHAN_SIG_MOBILE && source.m_pRecord->GetMobileType(source.m_nInterface) ==
                                              destination.m_pRecord->GetMobileType(destination.m_nInterface);
    return (to == CHAN_SIG_CONV_PAVO || to == CHAN_SIG_TREVI) && from == to;
}

bool Contains(const std::vector<MenuCommand>& commands, int stringId) {
    return std::any_of(commands.begin(), commands.end(),
                       [stringId](const MenuCommand& c) { return c.stringId == stringId; });
}

}  // namespace

MenuItemEdit MakeMenuItemEdit(ChannelObjectDbase* record, int iface) {
    MenuItemEdit row;
    // The interface number is kept in one byte, so iface must be 0-255. With no record or no such
    // interface the row keeps its default mask and function.
    row.m_nInterface = static_cast<std::uint8_t>(iface);
    // The row borrows the record and ApplyMenuItemEdits later writes through this pointer, so the
    // record has to outlive the row.
    row.m_pRecord = record;
    if (record && record->GetInterface(iface)) {
        row.m_nUpDownFunction = record->GetUpDownFunction(iface);
        row.m_nCommandMask = record->GetFeatureMenuMask(iface);
    }
    return row;
}

QString RecordMobileKeyName(const ChannelObjectDbase& record, int iface, int key) {
    const ChannelInterfaceData* data = record.GetInterface(iface);
    // A key the names do not hold reads as an empty string, as does an absent interface.
    return data ? data->m_mobileKeyNames.value(key) : QString();
}

std::vector<MenuCommand> ListCommands(const MenuItemEdit& row, const MobileKeyNameFn& keyName) {
    std::vector<MenuCommand> commands;
    auto add = [&commands](int stringId, std::uint32_t bit) {
        commands.push_back({stringId, bit, resources::LoadString(stringId)});
    };
    // Display size is listed first and unconditionally, even without a record, so a paste can
    // never count it as lost.
    add(IDS_CMD_DISPLAY_SIZE, kDisplaySizeBit);
    if (!row.m_pRecord || !row.m_pRecord->GetInterface(row.m_nInterface))
        return commands;
    const ChannelObjectDbase& record = *row.m_pRecord;
    const int iface = row.m_nInterface;
    const int type = record.GetSignalingType(iface);
    const std::uint32_t available = AvailableMask(record, iface, type);
    // Generic because each table is an array of a different size and so a different type.
    auto addOffered = [&](const auto& table) {
        for (const CommandRow& command : table) {
            if (available & command.bit)
                add(command.stringId, command.bit);
        }
    };
    if (IsAnalog(type)) {
        addOffered(kAnalogCommands);
    } else if (type == CHAN_SIG_CONV_PAVO) {
        addOffered(kDigitalCommands);
    } else if (type == CHAN_SIG_TREVI) {
        addOffered(kTreviCommands);
    } else if (type == CHAN_SIG_MOBILE) {
        addOffered(kMobileLeadCommands);
        const int mobileType = record.GetMobileType(iface);
        const std::vector<std::uint32_t> keys = MobileKeyBits(mobileType);
        // Keys have no string id; their caption comes from keyName, which may be empty when just
        // the bits matter, as in PlanPaste. The index i, not the bit, tells it which key to name.
        for (std::size_t i = 0; i < keys.size(); ++i)
            commands.push_back(
                {0, keys[i], keyName ? keyName(record, iface, static_cast<int>(i)) : QString()});
        if (!keys.empty())
            add(mobileType == 3 ? IDS_CMD_EXIT_ESCAPE : IDS_CMD_SELECT, kMobileClosingBit);
        // For a mobile radio the marker tone follows the interface flag instead of the available
        // mask.
        if (record.GetInterfaceFlag(iface) != 0)
            add(IDS_CHAN_FEATURE_MARKER_TONE, kMobileMarkerToneBit);
        for (const CommandRow& command : kMobileTailCommands)
            add(command.stringId, command.bit);
    }
    return commands;
}

// commands must be ListCommands' result for the same row. The choices follow from what is offered
// there, not from what the row's mask has checked, so unchecking the frequency command does not
// remove the frequency function.
std::vector<int> UpDownOffers(const MenuItemEdit& row, const std::vector<MenuCommand>& commands) {
    std::vector<int> offers{UPDOWN_NONE, UPDOWN_VOLUME};
    const int type = SignalingType(row);
    if (type == CHAN_SIG_MOBILE) {
        offers.push_back(UPDOWN_MOBILE_SCROLL);
    } else if (type == CHAN_SIG_CONV_PAVO) {
        if (Contains(commands, IDS_CHAN_FEATURE_FREQUENCY))
            offers.push_back(UPDOWN_FREQUENCY);
        if (Contains(commands, IDS_CHAN_FEATURE_ENCRYPTION_MODE))
            offers.push_back(UPDOWN_MODE);
        if (Contains(commands, IDS_CHAN_FEATURE_KEY_SELECTED))
            offers.push_back(UPDOWN_CKR);
    } else if (type == CHAN_SIG_TREVI) {
        // The talkgroup function depends on the interface having at least one talkgroup, whether
        // or not the talkgroup command is offered.
        if (row.m_pRecord->GetTalkgroupCount(row.m_nInterface) > 0)
            offers.push_back(UPDOWN_TALKGROUP);
    } else if (IsAnalog(type)) {
        if (Contains(commands, IDS_CHAN_FEATURE_FREQUENCY))
            offers.push_back(UPDOWN_FREQUENCY);
        if (Contains(commands, IDS_CHAN_FEATURE_PRIVATE_LINE))
            offers.push_back(UPDOWN_PRIVATE_LINE);
    }
    return offers;
}

int UpDownStringId(int function) {
    switch (function) {
        case UPDOWN_NONE:
            return IDS_UPDOWN_NONE;
        case UPDOWN_VOLUME:
            return IDS_UPDOWN_VOLUME;
        case UPDOWN_FREQUENCY:
            return IDS_UPDOWN_FREQUENCY;
        case UPDOWN_PRIVATE_LINE:
            return IDS_UPDOWN_PRIVATE_LINE;
        case UPDOWN_MOBILE_SCROLL:
            return IDS_UPDOWN_MOBILE_SCROLL;
        case UPDOWN_CKR:
            return IDS_UPDOWN_CKR;
        case UPDOWN_MODE:
            return IDS_UPDOWN_MODE;
        case UPDOWN_TALKGROUP:
            return IDS_ALIAS_TAB_TALKGROUP;
        default:
            // Zero stands for a function without a caption.
            return 0;
    }
}

// Computes what a paste would do and changes neither row. Rows without a record or interface, or
// of different families, give back the untouched default plan.
PastePlan PlanPaste(const MenuItemEdit& source, const MenuItemEdit& destination) {
    PastePlan plan;
    if (!source.m_pRecord || !destination.m_pRecord || !source.m_pRecord->GetInterface(source.m_nInterface) ||
        !destination.m_pRecord->GetInterface(destination.m_nInterface) || !SameFamily(source, destination))
        return plan;
    const ChannelObjectDbase& record = *destination.m_pRecord;
    const int type = SignalingType(destination);
    // Key names are not needed here, just the bits.
    const std::vector<MenuCommand> offered = ListCommands(destination, nullptr);
    std::uint32_t offeredBits = 0;
    for (const MenuCommand& command : offered)
        offeredBits |= command.bit;
    // A mobile radio keeps its site command only on a selectable multi-site channel.
    if (type == CHAN_SIG_MOBILE && !(HasSiteSelection(record) && record.GetSiteMode() == 2))
        offeredBits &= ~kMobileSiteBit;
    // A bit is lost when the source has it, the family tests it and the destination does not offer
    // it. With an analog source mask of 0x30 and a destination offering 0x10 of the two, 0x20 is
    // lost and the planned mask is 0x10. Untested bits pass through unchanged.
    plan.lostBits = source.m_nCommandMask & TestedBits(type) & ~offeredBits;
    // Equal mobile types always have the same up/down choices, so there is nothing to compare for
    // them.
    if (type != CHAN_SIG_MOBILE) {
        const std::vector<int> upDown = UpDownOffers(destination, offered);
        plan.upDownUnfit = std::find(upDown.begin(), upDown.end(), source.m_nUpDownFunction) == upDown.end();
    }
    plan.check = plan.lostBits != 0 || plan.upDownUnfit ? PasteCheck::Partial : PasteCheck::Complete;
    plan.mask = source.m_nCommandMask & ~plan.lostBits;
    // Copied as it is even when it does not fit, so a caller has to read upDownUnfit along with
    // it.
    plan.upDownFunction = source.m_nUpDownFunction;
    return plan;
}

void MarkCommand(MenuItemEdit& row, std::uint32_t bit, bool checked) {
    if (checked)
        row.m_nCommandMask |= bit;
    else
        row.m_nCommandMask &= ~bit;
}

// Writes the rows that differ from their record and returns how many those were. Unchanged rows
// neither mark the configuration as modified nor refresh a view.
int ApplyMenuItemEdits(const std::vector<MenuItemEdit>& rows) {
    int written = 0;
    for (const MenuItemEdit& row : rows) {
        ChannelObjectDbase* record = row.m_pRecord;
        const int iface = row.m_nInterface;
        // The interface is looked up again because the row holds a number taken earlier; a row
        // whose interface is no longer there is skipped.
        if (!record || iface >= record->GetInterfaceCount() || !record->GetInterface(iface))
            continue;
        if (row.m_nCommandMask == record->GetFeatureMenuMask(iface) &&
            row.m_nUpDownFunction == record->GetUpDownFunction(iface))
            continue;
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
        record->SetFeatureMenuMask(iface, row.m_nCommandMask);
        record->SetUpDownFunction(iface, row.m_nUpDownFunction);
        // Runs after both setters so that it works on the new mask and function, and before the
        // views are told to read the record.
        record->NormalizeUpDownFunction(iface);
        console::UpdateViews(record->GetId(), RT_CHANNEL, CHAN_UPD_ALL, -1);
        ++written;
    }
    return written;
}

bool CanReconnect(const MenuItemEdit& row) {
    // The type test comes first: it fails for a row without a record, which keeps the second call
    // from using a null pointer.
    return SignalingType(row) == CHAN_SIG_MOBILE && row.m_pRecord->IsInterfaceOperational(row.m_nInterface);
}

// True means the message was handed to Send, not that the radio has reconnected; false means
// nothing was sent.
bool SendReconnect(const MenuItemEdit& row) {
    if (!CanReconnect(row))
        return false;
    QByteArray payload;
    // The payload is three single bytes in fixed order: command, channel id, interface. Channel 5
    // with interface 1 ends in 5, 1.
    payload.append(static_cast<char>(CHAN_CMD_RECONNECT));
    payload.append(static_cast<char>(row.m_pRecord->GetId()));
    payload.append(static_cast<char>(row.m_nInterface));
    Msg(kPcCopChannelCommand, payload).Send();
    return true;
}

}  // namespace dialogs
