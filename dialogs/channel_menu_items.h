#pragma once
// What the Controls page of the channel configuration sheet edits, window-free:
// per channel interface the feature-menu mask (which commands the features
// popup offers) and the up/down function (what the channel control's up and
// down buttons operate).
//
// The commands offered depend on the interface's signalling type and on what
// the back-end configured for it; the same mask bit means different commands
// for different types. A row's settings can be copied onto another interface of
// the same family, losing what the destination does not offer. OK writes the
// changed rows back into the channel records.

#include <QtCore/QString>
#include "dialogs/paste_check.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class ChannelObjectDbase;

namespace dialogs {

// The working record of one row of the page's channel list.
struct MenuItemEdit {
    std::uint8_t m_nInterface = 255;
    ChannelObjectDbase* m_pRecord = nullptr;
    int m_nUpDownFunction = 0;         // ChanUpDownFunction
    std::uint32_t m_nCommandMask = 0;  // the interface's feature-menu mask
};

// A row for interface iface of record, with the interface's current settings.
MenuItemEdit MakeMenuItemEdit(ChannelObjectDbase* record, int iface);

// One entry of the command list.
struct MenuCommand {
    int stringId = 0;  // 0 for a mobile key, captioned by its key name
    std::uint32_t bit = 0;
    QString caption;
};

// The name of mobile key `key` of interface iface (the sheet's working copy of
// the aliases, so that renames on the Aliases page show).
using MobileKeyNameFn = std::function<QString(const ChannelObjectDbase& record, int iface, int key)>;
// The key names the record itself holds.
QString RecordMobileKeyName(const ChannelObjectDbase& record, int iface, int key);

inline constexpr std::uint32_t kDisplaySizeBit = 0x1;

// The commands offered for the row, in list order: "Display size" first, then
// those of the interface's signalling type that are configured.
std::vector<MenuCommand> ListCommands(const MenuItemEdit& row,
                                      const MobileKeyNameFn& keyName = RecordMobileKeyName);

// The up/down functions offered for the row with its command list, in list order.
std::vector<int> UpDownOffers(const MenuItemEdit& row, const std::vector<MenuCommand>& commands);
// The string of an up/down function's list entry; 0 for an unknown value.
int UpDownStringId(int function);

// Copy and paste between rows.
// Incompatible: refused (string 232); Partial: bits lost or the up/down
// function unfit, asked first (string 209).
struct PastePlan {
    PasteCheck check = PasteCheck::Incompatible;
    std::uint32_t lostBits = 0;
    bool upDownUnfit = false;
    // The destination's settings after the paste (the up/down function is the
    // source's; an unfit one falls back to none when the row is shown).
    std::uint32_t mask = 0;
    int upDownFunction = 0;
};
PastePlan PlanPaste(const MenuItemEdit& source, const MenuItemEdit& destination);

// The pending copy of the page: set by Copy, cancelled by an edit of its source.
struct MenuItemCopy {
    bool pending = false;
    int sourceRow = INT_MAX;

    void Start(int row) {
        pending = true;
        sourceRow = row;
    }
    // An edit of row: cancels the copy when row is its source. True when cancelled.
    bool CancelIfSource(int row) {
        if (!pending || row != sourceRow)
            return false;
        pending = false;
        sourceRow = INT_MAX;
        return true;
    }
};

// Sets or clears the entry's bit in the row's mask.
void MarkCommand(MenuItemEdit& row, std::uint32_t bit, bool checked);

// OK: every row with a record and an existing interface whose mask or up/down
// function differs from the record's is written into it; the configuration is
// marked modified, the up/down function validated and the channel's views
// refreshed. The number of rows written.
int ApplyMenuItemEdits(const std::vector<MenuItemEdit>& rows);

// The reconnect command is offered on an operational mobile-radio interface.
bool CanReconnect(const MenuItemEdit& row);
// Sends the channel command reconnect [20, channel, interface] at once; false
// (nothing sent) when the row cannot reconnect.
bool SendReconnect(const MenuItemEdit& row);

}  // namespace dialogs
