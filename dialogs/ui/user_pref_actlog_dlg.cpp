// The "Activity Log Setting" page of the user preferences: which lists the
// activity log window shows and which of its columns, as bits of the settings
// word. Each group keeps at least one box set.
#include "console/actlog_link.h"
#include "console/config_setting_table.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/link.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>

namespace dialogs {

namespace {

// Entry i labels box i of ActLogSettingBoxes(), so both tables must keep the same order. The
// ampersand marks the letter used as keyboard shortcut.
constexpr const char* kCaptions[10] = {"List of &all calls",
                                       "List of &emergency calls",
                                       "List of calls on &selected channels",
                                       "List of calls on &unselected channels",
                                       "C&hannel",
                                       "&Caller ID",
                                       "T&ype",
                                       "&Time On",
                                       "T&ime Off",
                                       "&Qualifier"};

// The activity log stores its column widths into the settings before the
// page takes its copy.
std::uint16_t SettingsWordAfterSavingWidths() {
    tavro::Link<console::ActLogEventsLink>().SaveColumnWidths();
    return g_ActivityLogSettings[0];
}

}  // namespace

UserPrefActLogSettingDlg::UserPrefActLogSettingDlg()
    : UserPrefPage(IDD, QStringLiteral("Activity Log Setting")),
      m_opening(SettingsWordAfterSavingWidths()),
      m_bModifiedAtOpening(ConfigModified()) {
    SetTemplateSize(250, 196);
    Static(new QGroupBox(QStringLiteral("Active Lists for Activity Log Window"), this), 7, 7, 236, 66);
    Static(new QGroupBox(QStringLiteral("Visible Column for Activity Log"), this), 7, 80, 236, 92);
    const auto& boxes = ActLogSettingBoxes();
    int listRow = 0;
    int columnRow = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each group counts its own rows: the third list box lands at 20 + 24 = 44, the third
        // column box at 93 + 24 = 117.
        const int y = boxes[i].group == 0 ? 20 + 12 * listRow++ : 93 + 12 * columnRow++;
        m_boxes[i] = AddControl(boxes[i].controlId, new QCheckBox(QString::fromLatin1(kCaptions[i]), this),
                                14, y, 220, 10);
    }
}

void UserPrefActLogSettingDlg::OnInitDialog() {
    const auto& boxes = ActLogSettingBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Shifts the box's bit down to bit 0 and tests it: with a word of 4, the box for bit 2 is
        // ticked and the one for bit 1 is not.
        m_boxes[i]->setChecked((g_ActivityLogSettings[0] >> boxes[i].bit) & 1u);
        const int group = boxes[i].group;
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, group] {
            SetModified(true);
            Guard(group);
        });
    }
    Sheet()->CountInitialisedPage();
    // Guard reads the ticks, so it runs only after all boxes have been loaded.
    Guard(0);
    Guard(1);
}

// Collects the group's boxes and their ticks in the same order, so that flag i from GroupGuard
// applies to member i. It changes only which boxes can be clicked, not their ticks, and must run
// again after each click.
void UserPrefActLogSettingDlg::Guard(int group) {
    const auto& boxes = ActLogSettingBoxes();
    std::vector<QCheckBox*> members;
    std::vector<bool> checked;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].group == group) {
            members.push_back(m_boxes[i]);
            checked.push_back(m_boxes[i]->isChecked());
        }
    }
    const std::vector<bool> enabled = GroupGuard(checked);
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->setEnabled(enabled[i]);
}

bool UserPrefActLogSettingDlg::OnApply() {
    std::array<bool, 10> checked{};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        checked[i] = m_boxes[i]->isChecked();
    const std::uint16_t word = ApplyActLogBoxes(g_ActivityLogSettings[0], checked);
    // Applying without a change leaves the configuration's modified flag alone.
    if (word != g_ActivityLogSettings[0]) {
        g_ActivityLogSettings[0] = word;
        SetConfigModified(true);
    }
    const bool closing = Sheet()->IsApplyClosing();
    Sheet()->OnPageApplied();
    // Sent even when the word is unchanged: 0 when the sheet is closing, 1 when it stays open.
    // OnCancel sends 2.
    tavro::Link<console::ActLogEventsLink>().ApplySettings(closing ? 0 : 1);
    return true;
}

void UserPrefActLogSettingDlg::OnCancel() {
    // Also undoes earlier applies that left the sheet open. The word is restored before the log is
    // told, so that it can read the old settings.
    g_ActivityLogSettings[0] = m_opening;
    SetConfigModified(m_bModifiedAtOpening);
    tavro::Link<console::ActLogEventsLink>().ApplySettings(2);
}

}  // namespace dialogs
