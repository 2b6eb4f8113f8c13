#pragma once
// The "Summary List" page of the channel configuration sheet: every configured
// channel on the left, the summary list's members on the right. "->" and "<-"
// move the selected channels; in the lists Ctrl+C marks channels for pasting,
// Ctrl+X marks and removes members, Ctrl+V pastes the marked channels into the
// members and Delete removes members. Nothing changes before OK, which writes
// the members into the summary-list record.

#include "dialogs/channel_summary_list_model.h"
#include "dialogs/ui/channel_config_sheet.h"

#include <vector>

class ListCtrl;
class QKeyEvent;

namespace dialogs {

class ChannelSummaryListPage : public ChannelConfigPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 387;
    static constexpr int IDC_CHANNELS_GROUP = 1680;
    static constexpr int IDC_CHANNELS_LIST = 1508;
    static constexpr int IDC_ADD = 1507;
    static constexpr int IDC_REMOVE = 1471;
    static constexpr int IDC_MEMBERS_GROUP = 1681;
    static constexpr int IDC_MEMBERS_LIST = 1512;

    ChannelSummaryListPage();

    ListCtrl* MembersList() const { return m_pMembers; }
    ListCtrl* AvailableList() const { return m_pAvailable; }
    // The available row is marked for pasting.
    bool IsRowCut(int availableRow) const;

    void OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;

protected:
    // The lists' key filter (Delete, Ctrl+C, Ctrl+X, Ctrl+V).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAdd();
    void OnRemove();
    bool PreTranslateKey(ListCtrl* list, const QKeyEvent& key);

    static std::vector<int> SelectedRows(const ListCtrl* list);
    static void AddRow(ListCtrl* list, const SummaryListRow& row);
    static void FitColumns(ListCtrl* list);
    // Shows the model's members again: the members selected before and those
    // just inserted selected, the last insertion focused and scrolled into view.
    void ShowMembers(const std::vector<int>& selectedBefore, const std::vector<int>& insertedAt);
    void ShowCutMarks();
    void UpdateButtons();

    ChannelSummaryListModel m_model;
    ListCtrl* m_pMembers = nullptr;
    ListCtrl* m_pAvailable = nullptr;
};

}  // namespace dialogs
