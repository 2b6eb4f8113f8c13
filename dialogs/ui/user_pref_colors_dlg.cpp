// The "Colors" page of the user preferences: one colour per element of each
// object type, chosen from the sixteen classic colours or with the colour
// chooser. Nothing applies before Preview or OK.
#include "console/console_state.h"
#include "dialogs/ui/color_combo_box.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/dialog_base.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_windows.h"

#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace dialogs {

namespace {

ColorArray CurrentColors() {
    ColorArray colours{};
    std::copy(std::begin(g_ColorSettings), std::end(g_ColorSettings), colours.begin());
    return colours;
}

}  // namespace

UserPrefColorsDlg::UserPrefColorsDlg()
    : UserPrefPage(IDD, QStringLiteral("Colors")),
      m_working(CurrentColors()),
      m_opening(m_working),
      m_bModifiedAtOpening(ConfigModified()) {
    SetTemplateSize(250, 196);
    auto* typeLabel = Static(new QLabel(QStringLiteral("&Object type"), this), 7, 7, 120, 8);
    m_pType = AddControl(IDC_TYPE, new QComboBox(this), 7, 17, 236, 14);
    auto* itemLabel = Static(new QLabel(QStringLiteral("&Item"), this), 7, 37, 120, 8);
    m_pItems = AddControl(IDC_ITEM, new QListWidget(this), 7, 47, 150, 100);
    auto* colorLabel = Static(new QLabel(QStringLiteral("&Color"), this), 166, 37, 77, 8);
    m_pColors = AddControl(IDC_COLOR, new ColorComboBox(this), 166, 47, 77, 14);
    auto* custom = AddControl(IDC_CUSTOM, new QPushButton(QStringLiteral("C&ustom"), this), 166, 67, 77, 14);
    auto* reset = AddControl(IDC_RESET, new QPushButton(QStringLiteral("&Reset to system defaults"), this), 7,
                             156, 150, 14);
    typeLabel->setBuddy(m_pType);
    itemLabel->setBuddy(m_pItems);
    colorLabel->setBuddy(m_pColors);
    custom->setAutoDefault(false);
    reset->setAutoDefault(false);
    setTabOrder(m_pType, m_pItems);
    setTabOrder(m_pItems, m_pColors);
    setTabOrder(m_pColors, custom);
    setTabOrder(custom, reset);
    // The object types 0-10 are the combo's own items.
    for (int type = 0; type < kFireAmplifierColorType; ++type)
        m_pType->addItem(ColorObjectTypes()[static_cast<std::size_t>(type)].text);
    connect(custom, &QPushButton::clicked, this, &UserPrefColorsDlg::OnCustom);
    connect(reset, &QPushButton::clicked, this, &UserPrefColorsDlg::OnReset);
}

void UserPrefColorsDlg::OnInitDialog() {
    m_nCurrentType = 0;
    if (g_FireAmpButtonsEnabled)
        m_pType->addItem(resources::LoadString(IDS_FIRE_AMPLIFIER));
    m_pType->setCurrentIndex(0);
    FillItemList();
    for (ColorRef colour : SixteenColorsAdded())
        m_pColors->AddColor(colour);
    ShowElementColor(0);
    shell::MoveFocus(m_pType);
    connect(m_pType, &QComboBox::currentIndexChanged, this, &UserPrefColorsDlg::OnTypeChanged);
    connect(m_pItems, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowElementColor(row);
    });
    connect(m_pColors, &QComboBox::activated, this, &UserPrefColorsDlg::OnColorChosen);
    Sheet()->CountInitialisedPage();
}

void UserPrefColorsDlg::FillItemList() {
    const QSignalBlocker blocker(m_pItems);
    m_pItems->clear();
    for (const ColorItem& item : ColorObjectTypes()[static_cast<std::size_t>(m_nCurrentType)].items)
        m_pItems->addItem(resources::LoadString(item.stringId));
    m_pItems->setCurrentRow(0);
}

ColorSetting UserPrefColorsDlg::SelectedSetting() const {
    const auto& items = ColorObjectTypes()[static_cast<std::size_t>(m_nCurrentType)].items;
    const int row = std::clamp(m_pItems->currentRow(), 0, static_cast<int>(items.size()) - 1);
    return items[static_cast<std::size_t>(row)].setting;
}

void UserPrefColorsDlg::ShowElementColor(int item) {
    const auto& items = ColorObjectTypes()[static_cast<std::size_t>(m_nCurrentType)].items;
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    const ColorRef colour =
        m_working[static_cast<std::size_t>(items[static_cast<std::size_t>(item)].setting)];
    std::vector<ColorRef> entries;
    for (int i = 0; i < m_pColors->count(); ++i)
        entries.push_back(m_pColors->ItemColor(i));
    const int entry = ColorEntryFor(entries, colour);
    if (entry == 0 && !entries.empty())
        m_pColors->SetItemColor(0, entries[0]);
    m_pColors->setCurrentIndex(entry);
    m_pColors->update();
}

void UserPrefColorsDlg::OnTypeChanged() {
    m_nCurrentType = std::max(0, m_pType->currentIndex());
    FillItemList();
    ShowElementColor(0);
}

void UserPrefColorsDlg::OnColorChosen(int entry) {
    if (entry < 0)
        return;
    m_working[static_cast<std::size_t>(SelectedSetting())] = m_pColors->ItemColor(entry);
    SetModified(true);
}

void UserPrefColorsDlg::OnCustom() {
    const int entry = std::max(0, m_pColors->currentIndex());
    QColorDialog chooser(shell::ToQColor(m_pColors->ItemColor(entry)), this);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    shell::SetDialogTitleButtons(&chooser, false);
    const int result = shell::RunPublishedModal(chooser, g_pColorDialog);
    if (result != QDialog::Accepted)
        return;
    const QColor chosen = chooser.selectedColor();
    const ColorRef colour = MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
    m_pColors->SetItemColor(0, colour);
    m_working[static_cast<std::size_t>(SelectedSetting())] = colour;
    m_pColors->setCurrentIndex(0);
    SetModified(true);
}

void UserPrefColorsDlg::OnReset() {
    SetDefaultColors();
    FillItemList();
    m_working = CurrentColors();
    ApplyColors();
    ShowElementColor(std::max(0, m_pItems->currentRow()));
    SetModified(true);
}

void UserPrefColorsDlg::ApplyColors() {
    ColorArray settings = CurrentColors();
    if (ApplyColorArray(m_working, m_opening, settings)) {
        std::copy(settings.begin(), settings.end(), std::begin(g_ColorSettings));
        SetConfigModified(true);
    }
    if (!ConfigModified())
        return;
    if (g_pConsoleDoc) {
        for (TabPage* page : g_pConsoleDoc->Pages()) {
            page->SetBackgroundColor(shell::ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));
            page->update();
        }
    }
    if (auto* frame = qobject_cast<shell::CMainFrame*>(shell::MainWindow())) {
        if (auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0))) {
            misc->SetBackgroundColor(shell::ToQColor(g_ColorSettings[MISC_WINDOW_COL]));
            misc->update();
        }
        if (auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1))) {
            toolbar->SetBackgroundColor(shell::ToQColor(g_ColorSettings[TOOLBAR_COL]));
            toolbar->update();
        }
        frame->update();
    }
}

bool UserPrefColorsDlg::OnApply() {
    ApplyColors();
    Sheet()->OnPageApplied();
    return true;
}

void UserPrefColorsDlg::OnCancel() {
    m_working = m_opening;
    OnApply();
    SetConfigModified(m_bModifiedAtOpening);
}

}  // namespace dialogs
