#pragma once
// ChannelConfigSheet: the modal "Channels Configuration" property sheet
// (Edit > Channels Configuration...). Its pages, in order: Controls, Aliases,
// Indicators, Summary List; each is made by its factory in
// dialogs/ui/channel_config_pages.h, and a page whose factory answers null is
// left out. OK deactivates the shown page and applies the pages shown at least
// once, in page order; Cancel applies nothing.
//
// ChannelConfigPage is the base of the pages: it reaches the sheet, and gives
// the three channel pages (Controls, Aliases, Indicators) the common channel
// list, whose row index names the same channel and interface on each of them,
// and the selected row they share (m_nCurrentRow).

#include "dialogs/chan_alias_edit_manager.h"
#include "dialogs/channel_list_rows.h"
#include "shell/frame_dialogs_link.h"
#include "shell/ui/property_sheet.h"

#include <QtCore/QtGlobal>

#include <array>
#include <functional>

class ListCtrl;

namespace dialogs {

class ChannelConfigSheet;

class ChannelConfigPage : public shell::PropertyPage {
    Q_OBJECT
public:
    // The sheet the page belongs to.
    ChannelConfigSheet* Sheet() const;

    // For a page with a channel list: selects row m_nCurrentRow, runs
    // RefreshChannelRow, then the base. Other pages: the base.
    bool OnSetActive() override;

protected:
    // templateId: the page's dialog template; captionStringId: its caption.
    ChannelConfigPage(int templateId, int captionStringId);

    // Makes list the page's common channel list: report view, single selection,
    // rows sorted by their text, columns "Channels" and "Signaling", one row per
    // BuildChannelListRows() row with rowData(row) as its item data. A change
    // of its selection stores the selected row (or -1) into m_nCurrentRow and
    // runs RefreshChannelRow.
    void BuildChannelList(ListCtrl* list, const std::function<quintptr(const ChannelListRow&)>& rowData);
    ListCtrl* ChannelList() const { return m_pChannelList; }
    // Selects and focuses row m_nCurrentRow (when not -1) and scrolls it into view,
    // without running the refresh.
    void SelectCurrentRow();
    // The selected row of the channel list, stored into m_nCurrentRow; -1 for none.
    int StoreCurrentRow();
    // What the page shows for the selected row; run after every change of row.
    virtual void RefreshChannelRow() {}

private:
    ListCtrl* m_pChannelList = nullptr;
    bool m_bSelecting = false;
};

class ChannelConfigSheet : public shell::PropertySheet {
    Q_OBJECT
public:
    // The page slots, in page order.
    enum PageSlot : int { kControlsPage, kAliasesPage, kIndicatorsPage, kSummaryListPage, kPageSlotCount };

    // Builds the pages that exist and the alias working copy; opens on the Controls page.
    explicit ChannelConfigSheet(QWidget* parent);
    ~ChannelConfigSheet() override;

    // Runs the sheet with g_pChannelConfigSheet pointing to it; IDOK or IDCANCEL.
    int DoModal();

    // The page of slot, or null when that page is not built.
    shell::PropertyPage* Page(PageSlot slot) const { return m_slots[static_cast<size_t>(slot)]; }

    QString GetAlias(int channel, int interfaceIndex, int kind, int index) const {
        return m_aliasEditManager.GetAlias(channel, interfaceIndex, kind, index);
    }
    void SetAlias(int channel, int interfaceIndex, int kind, int index, const QString& name) {
        m_aliasEditManager.SetAlias(channel, interfaceIndex, kind, index, name);
    }

    // Sets the column to the wider of its header text and its contents.
    static void AutoSizeColumn(ListCtrl* list, int column);
    // String 232 in a warning box over the sheet.
    void ReportIncompatibleCopy();
    // String 209 with Yes and No; 6 (Yes) or 7 (No).
    int ConfirmPartialPaste();

    // Row of the channel lists selected last on any channel page; -1 for none.
    int m_nCurrentRow = -1;
    // The working copy of every channel's name lists, taken when the sheet was built.
    ChanAliasEditManager m_aliasEditManager;

protected:
    void OnInitDialog() override;
    bool event(QEvent* event) override;

private:
    void OnLiveUpdate(int kind);

    std::array<shell::PropertyPage*, kPageSlotCount> m_slots{};
};

// The open sheet (g_pChannelConfigSheet), or null.
ChannelConfigSheet* OpenChannelConfigSheet();

// Edit > Channels Configuration...: a new sheet over frame, run and deleted.
class ChannelConfigOpener final : public shell::FrameDialogOpener<shell::FrameDialog::ChannelsConfiguration> {
public:
    int Open(QWidget* frame) override;
};

}  // namespace dialogs
