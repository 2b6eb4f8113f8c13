#pragma once
// ChannelAliasPage: the "Aliases" page of the channel configuration sheet. For
// the channel (or alternate interface) selected in its channel list it shows the
// names of one kind (the tabs: frequency, buttons, indicators, CKR, site,
// talkgroup) beside their default names and lets the operator rename them in
// place (a click on the selected row's name, Insert or F2; Enter ends the edit
// and nothing else). Every edit goes into the sheet's alias working copy; OK
// applies it to the channel records.

#include "dialogs/ui/channel_config_sheet.h"

class ListCtrl;
class QTabBar;

namespace dialogs {

class ChannelAliasPage : public ChannelConfigPage {
    Q_OBJECT
public:
    // The page's template and control ids.
    static constexpr int kTemplateId = 198;
    static constexpr int kChannelsGroupId = 1616;
    static constexpr int kChannelListId = 1186;
    static constexpr int kKindTabId = 1284;
    static constexpr int kAliasListId = 1448;

    ChannelAliasPage();

    void OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;

    // The kind shown (the selected tab) and the number of names of the shown list.
    int ShownKind() const { return m_nKind; }
    int ShownAliasCount() const { return m_nAliasCount; }

    // The end of an in-place edit of row with the typed text (not called when cancelled).
    void OnEndLabelEdit(int row, const QString& typed);

protected:
    void RefreshChannelRow() override { RefreshAliasList(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshAliasList();
    void FillAliasList();
    void StoreAliasList();
    // The channel and interface of channel-list row; false for no row.
    bool RowTarget(int row, int* channel, int* interfaceIndex) const;
    void ShowInvalidCharactersWarning();

    ListCtrl* m_pAliasList = nullptr;
    QTabBar* m_pKindTabs = nullptr;
    ListCtrl* m_pChannels = nullptr;
    int m_nKind = 0;
    int m_nChannelRow = -1;
    int m_nAliasCount = 0;
};

}  // namespace dialogs
