#pragma once
// ChannelMenuItemPage: the "Controls" page of the channel configuration sheet.
// For the channel (or alternate interface) selected in its channel list it shows
// the commands its features popup may offer, checked when offered, and what the
// channel control's up and down buttons operate. The settings of one row can be
// copied onto another row of the same family. "Reconnect With Radio" sends the
// reconnect command of a mobile radio at once. Everything else stays in the
// page's rows until OK writes them into the channel records.
//
// The command list never changes a mark by itself: every click or Space on an
// entry reaches the page as WM_CHECKLISTCLICK, and the page sets the mark and
// the row's mask bit together, so what OK writes is what the list shows.

#include "dialogs/channel_menu_items.h"
#include "dialogs/ui/channel_config_sheet.h"

#include <vector>

class ListCtrl;
class ManualCCheckListBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace dialogs {

class ChannelMenuItemPage : public ChannelConfigPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 159;
    static constexpr int IDC_CHANNELS_GROUP = 1643;
    static constexpr int IDC_CHANNEL_LIST = 1329;
    static constexpr int IDC_COPY = 1327;
    static constexpr int IDC_PASTE = 1270;
    static constexpr int IDC_COPY_LABEL = 1328;
    static constexpr int IDC_COMMANDS_GROUP = 1644;
    static constexpr int IDC_COMMAND_LIST = 1424;
    static constexpr int IDC_UPDOWN_GROUP = 1645;
    static constexpr int IDC_UPDOWN_LIST = 1326;
    static constexpr int IDC_MOBILE_GROUP = 1646;
    static constexpr int IDC_RECONNECT = 1506;

    ChannelMenuItemPage();
    ~ChannelMenuItemPage() override;

    void OnInitDialog() override;
    void OnOK() override;

    // The working record of channel-list row (null for none).
    const MenuItemEdit* Row(int row) const;
    const MenuItemCopy& PendingCopy() const { return m_copy; }

    void OnCheckListClick(int controlId, int index);
    void OnUpDownChange();
    void OnCopy();
    void OnPaste();
    void OnReconnectWithRadio();

protected:
    void RefreshChannelRow() override { RefreshChannel(); }
    bool event(QEvent* event) override;

private:
    void RefreshChannel();
    void RefreshCommands(int row);
    void FillUpDownCombo(const MenuItemEdit& edit, const std::vector<MenuCommand>& commands);
    MenuItemEdit* SelectedEdit(int* row = nullptr);
    QString MobileKeyName(const ChannelObjectDbase& record, int iface, int key) const;

    ListCtrl* m_pChannels = nullptr;
    ManualCCheckListBox* m_pCommands = nullptr;
    QComboBox* m_pUpDown = nullptr;
    QPushButton* m_pCopy = nullptr;
    QPushButton* m_pPaste = nullptr;
    QLabel* m_pCopyLabel = nullptr;
    QPushButton* m_pReconnect = nullptr;
    // One working record per channel-list row; a row's item data is its index here.
    std::vector<MenuItemEdit> m_rows;
    MenuItemCopy m_copy;
};

}  // namespace dialogs
