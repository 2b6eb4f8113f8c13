// CopPcLiveUpdateMessage: a resource of one kind was added, removed or changed
// at the back-end while the console runs. The handler applies what can be applied
// at once, tells the back-end what this console still shows, and notifies the
// windows that edit such resources (added 0x847E, removed 0x847F, anything else 0x8480).

#include "console/incoming_channel_msgs.h"

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/config_notices.h"
#include "console/io_records.h"
#include "console/main_frame_link.h"
#include "console/payload_text.h"
#include "console/pc_cab_msgs.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

#include <optional>

using console::LiveUpdateNotice;
using console::TopDialog;

namespace {

constexpr LiveUpdateNotice kAdded = console::kLiveUpdateAdded;
constexpr LiveUpdateNotice kRemoved = console::kLiveUpdateRemoved;
constexpr LiveUpdateNotice kChanged = console::kLiveUpdateChanged;

// Live-update kinds.
enum : int {
    kConsoles = 3,
    kIntercoms = 4,
    kCallDirector = 5,
    kGeneralIo = 9,
    kGeneralIoToo = 10,
    kChannels = 11,
    kTelephoneLines = 13,
    kChannelSettings = 17,
    kChannelSettingsToo = 18,
    kPublicAddress = 19,
    kPagingFormats = 22,
    kCustomPageCodes = 23,
    kLinePools = 28,
    kReceiverCells = 29,
    kFireAmplifiers = 32,
};

// Channel change codes used here.
constexpr int kChanUpdSiteSelect = 5;
constexpr int kChanUpdClosePopups = 58;

// Goes through the installed RecordViewHost. Callers test MainFrame() first, so this is not
// reached without a main window.
void RemovePageObjects(int index, int typeCode) {
    tavro::Link<console::RecordViewHost>().RemovePageObjects(index, typeCode);
}

bool MainFrame() {
    return console::MainWindowExists();
}

using Notice = std::optional<LiveUpdateNotice>;

Notice Consoles(int console, int sub) {
    switch (sub) {
        case 1:
            if (MainFrame())
                RemovePageObjects(console, RT_ICOM_LINE);
            if (PageObjectDbase* intercom = g_resourceDbase.GetRecord(RT_ICOM_LINE, console))
                intercom->ResetToDefaults();
            // Called for every removed console, after the line's cleanup. The comparison with this
            // console's own number is left to the callee.
            console::ForceLogoutIfThisConsole(console);
            return kRemoved;
        case 2:
            return kAdded;
        case 0:
        case 3:
        case 4:
            return kChanged;
        default:
            return std::nullopt;
    }
}

// Sub codes are private to each kind. Here 1 means added and 2 removed, the reverse of Consoles,
// so the cases of one handler cannot be copied into another.
Notice Intercoms(int intercom, int sub) {
    if (sub == 1)
        return kAdded;
    if (sub != 2)
        return std::nullopt;
    // The line stays known but is not usable here.
    if (PageObjectDbase* record = g_resourceDbase.GetRecord(RT_ICOM_LINE, intercom)) {
        record->RemoveViewsAndReset();
        // Both flags are set after the reset, so whatever values the reset leaves in them do not
        // matter.
        record->SetPresent(1);
        record->SetEnabled(0);
    }
    // Sent once the flags are final, and also when no record was found. The back-end may answer
    // inside Send, so the record has to be in its end state before this line.
    PcCopIntercomBitsetMsg().Send();
    return kRemoved;
}

// There is a single call director, record 0, which is why no index is passed. The cab is told only
// when that record exists, unlike the unconditional bitset message in Intercoms.
Notice CallDirector(int sub) {
    if (sub == 3)
        return kAdded;
    if (sub != 4)
        return std::nullopt;
    if (PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CALL_DIRECTOR, 0)) {
        record->RemoveViewsAndReset();
        record->SetEnabled(0);
        CallDirMsgToCab().Send();
    }
    return kRemoved;
}

// [kind, id hi, id lo, sub, mode]: the mode byte is read only by sub 2, which needs it.
Notice GeneralIo(const QByteArray& data, int id, int sub) {
    switch (sub) {
        case 0:
            return kChanged;
        case 1:
            if (PageObjectDbase* record = g_resourceDbase.GetRecord(RT_GENERAL_IO, id))
                record->RemoveViewsAndReset();
            return kRemoved;
        case 2: {
            // MinimumLength guarantees only four bytes for this kind, and the mode is the fifth. A
            // four-byte sub 2 therefore changes nothing and notifies nobody.
            if (data.size() < 5)
                return std::nullopt;
            auto* record = dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.GetRecord(RT_GENERAL_IO, id));
            if (record) {
                // The reset comes first because it would otherwise be free to overwrite the flags
                // and the point kind set below.
                record->ResetToDefaults();
                record->SetPresent(1);
                record->SetEnabled(1);
                // The cast keeps the value in 0-255. Where char is signed, a byte of 0xC8 would
                // otherwise be stored as -56 instead of 200.
                record->m_nPointKind = static_cast<unsigned char>(data.at(4));
                // Only the redraw depends on a view host. The record is already updated by now, so
                // it is correct even when no host is installed.
                if (console::RecordViewHost* host = tavro::InstalledLink<console::RecordViewHost>()) {
                    console::UpdateViews(id, RT_GENERAL_IO, 6, -1);
                    host->InvalidateCurrentPage();
                }
            }
            // Reported even if no general I/O record was found, so the editing windows hear of the
            // change either way.
            return kChanged;
        }
        default:
            return std::nullopt;
    }
}

Notice Channels(int channel, int sub) {
    // The cast gives null both for a missing record and for one of another class, so every use
    // below tests it.
    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
    switch (sub) {
        case 0:
            return kAdded;
        case 2:
            if (MainFrame())
                RemovePageObjects(channel, RT_CHANNEL);
            // Back to the record's defaults.
            if (record)
                record->RemoveInterfaceConfig(0);
            return kRemoved;
        case 3:
        case 12:
            // The order of the tests matters: RemoveInterfaceConfig has to run even without a main
            // window, and only the two refreshes depend on MainFrame(). They are also skipped when
            // it returns anything but 1.
            if (record && record->RemoveInterfaceConfig(1) == 1 && MainFrame()) {
                console::UpdateViews(channel, RT_CHANNEL, kChanUpdClosePopups, -1);
                console::UpdateViews(channel, RT_CHANNEL, kChanUpdSiteSelect, -1);
            }
            return kChanged;
        case 10:
            // The enabled flag is read here, not changed. Page objects go only if the record is
            // already disabled, while the bitset message below is sent in either case.
            if (record && !record->IsEnabled() && MainFrame())
                RemovePageObjects(channel, RT_CHANNEL);
            PcCopChannelBitsetMsg().Send();
            return kChanged;
        // These subs touch no record and serve only to notify the windows. Codes not listed, such
        // as 8 and 9, end in the default and are ignored.
        case 1:
        case 4:
        case 5:
        case 6:
        case 7:
        case 11:
        case 13:
        case 14:
            return kChanged;
        default:
            return std::nullopt;
    }
}

// Follows the pattern of Channels with other codes: sub 1 is the enable check that channels have
// as sub 10, and sub 3 means added, which channels have as 0.
Notice TelephoneLines(int line, int sub) {
    PageObjectDbase* record = g_resourceDbase.GetRecord(RT_PHONE_LINE, line);
    switch (sub) {
        case 0:
            return kChanged;
        case 1:
            if (record && !record->IsEnabled() && MainFrame())
                RemovePageObjects(line, RT_PHONE_LINE);
            PcCopPhoneBitsetMsg().Send();
            return kChanged;
        case 2:
            if (MainFrame())
                RemovePageObjects(line, RT_PHONE_LINE);
            // The page objects are removed before the record returns to its defaults. Without a
            // main window the reset still happens.
            if (record)
                record->ResetToDefaults();
            return kRemoved;
        case 3:
            return kAdded;
        default:
            return std::nullopt;
    }
}

Notice PublicAddress(int index, int sub) {
    switch (sub) {
        case 0:
            return kAdded;
        case 1:
            if (MainFrame())
                RemovePageObjects(index, RT_PUBLIC_ADDRESS);
            if (PageObjectDbase* record = g_resourceDbase.GetRecord(RT_PUBLIC_ADDRESS, index))
                record->ResetToDefaults();
            return kRemoved;
        case 2:
        case 3:
            return kChanged;
        default:
            return std::nullopt;
    }
}

// Paging formats (22) and custom page codes (23).
Notice PagingEntries(int kind, int index, int sub) {
    switch (sub) {
        case 1:
            // The entry is taken out of the configuration windows before Process sends the notice.
            // With no such link installed, the removal is still reported to the editors.
            if (console::ConfigWindowsLink* windows = tavro::InstalledLink<console::ConfigWindowsLink>()) {
                if (kind == kPagingFormats)
                    windows->RemovePagingFormat(index);
                else
                    windows->RemoveCustomCode(index);
            }
            return kRemoved;
        case 2:
            return kChanged;
        case 3:
            return kAdded;
        default:
            return std::nullopt;
    }
}

Notice LinePools(int pool, int sub) {
    switch (sub) {
        case 1:
            return kAdded;
        case 2:
            // Line pools have no page objects to remove. Their data is overwritten through
            // SetLinePool instead of by resetting a record.
            g_resourceDbase.SetLinePool(pool, QString(), 0);
            return kRemoved;
        case 0:
        case 3:
            return kChanged;
        default:
            return std::nullopt;
    }
}

// [29, cell hi, cell lo, sub, name bytes 4-11, interface selector, channel, position, status, flags]
void ReceiverCells(const QByteArray& data) {
    // Unlike the other handlers, this one ignores the whole message without a main window, so the
    // list record stays unchanged too. It returns no notice because it refreshes the list view
    // itself.
    if (!MainFrame())
        return;
    const auto byte = [&data](int i) { return static_cast<int>(static_cast<unsigned char>(data.at(i))); };
    // The high byte comes first: bytes 1 and 44 give 1 * 256 + 44 = 300. The unsigned conversion
    // in byte() keeps the result from going negative.
    const int cell = byte(1) * 256 + byte(2);
    const int sub = byte(3);
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
    // The highest index read is 16, hence the 17 bytes. MinimumLength promises only four, enough
    // for the cell number and sub but not for the rest. A cell the list does not have is not added
    // here.
    if (list && sub == 0 && data.size() >= 17 && list->HasCell(cell)) {
        const int flags = byte(16);
        // The channel (byte 13) is passed before the interface selector (byte 12), the reverse of
        // their order in the message. Flags of 2 give 0 for bit 0 and 1 for bit 1.
        list->UpdateCell(cell, byte(13), byte(12), byte(14), console::TrimmedPayloadText(data, 4, 8),
                         byte(15), flags & 1, (flags >> 1) & 1);
    } else if (list && sub == 4 && cell < ReceiverListObjectDbase::kCellCount) {
        // Only the upper bound needs testing, as a cell number built from two unsigned bytes
        // cannot be negative.
        list->RemoveCell(cell);
    }
    // Runs for every sub, including those that changed nothing above.
    console::UpdateViews(0, RT_RECEIVER_LIST, 3, -1);
}

// Sub 3 means removed and 4 added. Removal needs no MainFrame() test here, since it goes through
// the record alone.
Notice FireAmplifiers(int amplifier, int sub) {
    switch (sub) {
        case 3:
            if (PageObjectDbase* record = g_resourceDbase.GetRecord(RT_FIRE_AMP, amplifier))
                record->RemoveViewsAndReset();
            return kRemoved;
        case 4:
            return kAdded;
        case 1:
        case 2:
        case 5:
            return kChanged;
        default:
            return std::nullopt;
    }
}

// Bytes a kind needs: [kind, index, sub] unless the kind's layout is longer.
int MinimumLength(int kind) {
    switch (kind) {
        case kGeneralIo:
        case kGeneralIoToo:
        case kCustomPageCodes:
        case kReceiverCells:
            return 4;
        default:
            return 3;
    }
}

}  // namespace

// [kind, kind data]. Only the kinds with a handler are taken.
bool CopPcLiveUpdateMessage::Accepts() const {
    // Msg::Dispatch processes this message type only with at least one byte, so the kind is
    // present on that path. A new kind needs a case here and in Process, and one in MinimumLength
    // if its number takes two bytes.
    switch (At(0)) {
        case kConsoles:
        case kIntercoms:
        case kCallDirector:
        case kGeneralIo:
        case kGeneralIoToo:
        case kChannels:
        case kTelephoneLines:
        case kChannelSettings:
        case kChannelSettingsToo:
        case kPublicAddress:
        case kPagingFormats:
        case kCustomPageCodes:
        case kLinePools:
        case kReceiverCells:
        case kFireAmplifiers:
            return AtLeast(MinimumLength(At(0)));
        default:
            return false;
    }
}

// Each handler updates the records first and returns which notice to give, if any. Windows are
// told afterwards, so they find the new state when they read the records.
void CopPcLiveUpdateMessage::Process() {
    if (!Accepts())
        return;
    const int kind = At(0);
    // These two names fit the short layout only. For [9, 1, 44, 2] index is 1 and sub is 44, so
    // the wide kinds read the bytes again: number 300, sub 2.
    const int index = At(1);
    const int sub = At(2);
    // An empty notice stops here, which is how an unknown sub stays without effect on the windows.
    const auto editors = [](Notice notice, int editorKind, int editorIndex,
                            std::initializer_list<TopDialog> list) {
        if (notice)
            console::NotifyEditor(*notice, editorKind, editorIndex, list);
    };

    switch (kind) {
        case kConsoles:
            editors(Consoles(index, sub), kConsoles, index,
                    {TopDialog::ResourcesManagement, TopDialog::EnableDisable});
            break;
        case kIntercoms:
            editors(Intercoms(index, sub), kIntercoms, index, {TopDialog::ResourcesManagement});
            break;
        case kCallDirector:
            // The index byte is not used; the windows are given 0, matching the single record.
            editors(CallDirector(sub), kCallDirector, 0, {TopDialog::ResourcesManagement});
            break;
        case kGeneralIo:
        case kGeneralIoToo: {
            // Both kinds notify as kind 9.
            const int id = At(1) * 256 + At(2);
            editors(GeneralIo(Data(), id, At(3)), kGeneralIo, id, {TopDialog::ResourcesManagement});
            break;
        }
        case kChannels: {
            const Notice notice = Channels(index, sub);
            // The notice is dereferenced several times below, which is undefined for an empty
            // optional, so this exit must stay ahead of those uses.
            if (!notice)
                break;
            editors(notice, kChannels, index,
                    {TopDialog::ResourcesManagement, TopDialog::ChannelConfig, TopDialog::EnableDisable,
                     TopDialog::EnterRac, TopDialog::PageListEditEntry});
            console::NotifyPagingDialogs(*notice, kChannels, index);
            // The caller-ID window lists the enabled channels by name.
            console::NotifyWindow(console::NoticeWindow::CallerId, *notice, kChannels, index);
            // Patch member names and the summary list are refreshed only for a change. An added or
            // removed channel leaves both as they are.
            if (*notice == kChanged) {
                console::UpdatePatchMemberNames(kChannels, index);
                if (PageObjectDbase* summary = g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0);
                    summary && MainFrame())
                    console::UpdateViews(summary->GetId(), RT_SUMMARY_LIST, 3, -1);
            }
            break;
        }
        case kTelephoneLines: {
            const Notice notice = TelephoneLines(index, sub);
            if (!notice)
                break;
            editors(notice, kTelephoneLines, index,
                    {TopDialog::ResourcesManagement, TopDialog::SpdDialEntry});
            console::NotifyWindow(console::NoticeWindow::SpeedDial, *notice, kTelephoneLines, index);
            if (*notice == kChanged)
                console::UpdatePatchMemberNames(kTelephoneLines, index);
            break;
        }
        case kChannelSettings:
        case kChannelSettingsToo:
            // Index 254 is not treated as a channel: it is answered with an empty acknowledgement,
            // whatever the sub, and no window is notified.
            if (index == 254) {
                Msg(PCCOP_CONFIG_ACK).Send();
                break;
            }
            // An odd sub is dropped: 4 goes on to the notices, 5 does not.
            if (sub & 1)
                break;
            // The kind is passed on as received, so windows can tell 17 from 18. The editors get
            // the index, the paging dialogs -1.
            editors(kChanged, kind, index, {TopDialog::ChannelConfig, TopDialog::PageListEditEntry});
            console::NotifyPagingDialogs(kChanged, kind, -1);
            break;
        case kPublicAddress:
            editors(PublicAddress(index, sub), kPublicAddress, index, {TopDialog::ResourcesManagement});
            break;
        case kPagingFormats:
        case kCustomPageCodes: {
            // Paging formats have a one-byte number, custom codes two bytes. [22, 5, 1] removes
            // format 5, while [23, 2, 5, 1] removes code 2 * 256 + 5 = 517.
            const int entry = kind == kPagingFormats ? index : At(1) * 256 + At(2);
            const Notice notice = PagingEntries(kind, entry, kind == kPagingFormats ? sub : At(3));
            if (!notice)
                break;
            editors(notice, kind, entry, {TopDialog::PageListEditEntry});
            console::NotifyPagingDialogs(*notice, kind, entry);
            break;
        }
        case kLinePools: {
            const Notice notice = LinePools(index, sub);
            if (!notice)
                break;
            editors(notice, kLinePools, index, {TopDialog::SpdDialEntry});
            // Follows the notice for every recognised sub, whether the pool was added, removed or
            // changed.
            tavro::Link<console::ConfigWindowsLink>().RefreshSpeedDialEntries();
            break;
        }
        case kReceiverCells:
            ReceiverCells(Data());
            break;
        case kFireAmplifiers:
            editors(FireAmplifiers(index, sub), kFireAmplifiers, index, {TopDialog::ResourcesManagement});
            break;
        // Not reached while this switch and the one in Accepts list the same kinds.
        default:
            break;
    }
}
