// The "Zoom" page of the user preferences and its sample button: the zoom of
// each tab page, of the two docking windows' pages and of the patch windows,
// the size of menu items and keypad keys, and the precision of the page grid.
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/link.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/resource_page.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <iterator>

namespace dialogs {

namespace {

constexpr int kZoomTelephoneLines = 72;

shell::CMainFrame* Frame() {
    return qobject_cast<shell::CMainFrame*>(shell::MainWindow());
}

ResourcePage* DockPage(int which) {
    shell::CMainFrame* frame = Frame();
    return frame ? dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which)) : nullptr;
}

QList<TabPage*> TabPages() {
    return g_pConsoleDoc ? g_pConsoleDoc->Pages() : QList<TabPage*>{};
}

// What the Zoom page's values are now, and where they go when applied.
class ProgramZoomTarget final : public ZoomApplyTarget {
public:
    ProgramZoomTarget(UserPrefsSheet* sheet, std::function<void()> preview)
        : m_sheet(sheet), m_preview(std::move(preview)) {}

    ZoomValues Current() const override {
        ZoomValues v;
        v.gridSize = g_pPageScaler ? g_pPageScaler->GetGridSize() : static_cast<int>(g_GridSize);
        for (TabPage* page : TabPages())
            v.pageZooms.push_back(page->GetZoom());
        v.miscZoom = DockPage(0) ? DockPage(0)->GetZoom() : 100;
        v.toolbarZoom = DockPage(1) ? DockPage(1)->GetZoom() : 100;
        v.patchZoom = static_cast<int>(g_PatchZoom);
        v.menuItemsSize = static_cast<int>(g_MenuItemsSize);
        v.keypadItemsSize = static_cast<int>(g_CustomKeypadItemsSize);
        return v;
    }
    void SetGridSize(int mm) override {
        g_GridSize = static_cast<std::uint32_t>(mm);
        tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kGridSizeSetting);
    }
    void SetPageZoom(int page, int percent) override {
        const QList<TabPage*> pages = TabPages();
        if (page < 0 || page >= pages.size())
            return;
        pages[page]->SetZoom(percent);
        pages[page]->RecalcObjectLayouts();
    }
    void SetMiscZoom(int percent) override {
        if (ResourcePage* page = DockPage(0)) {
            page->SetZoom(percent);
            page->RecalcObjectLayouts();
            page->update();
        }
    }
    void SetToolbarZoom(int percent) override {
        if (ResourcePage* page = DockPage(1)) {
            page->SetZoom(percent);
            page->RecalcObjectLayouts();
        }
        if (shell::CMainFrame* frame = Frame()) {
            if (auto* bar = dynamic_cast<CDockPageObjToolBar*>(frame->DockWindow(shell::kDockToolbar)))
                bar->RecalcSize();
        }
    }
    void SetPatchZoom(int percent) override {
        g_PatchZoom = static_cast<std::uint32_t>(percent);
        tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kPatchZoomSetting);
    }
    bool IsModified() const override { return tavro::Link<shell::ConsoleDocLink>().IsConfigModified(); }
    void SetModified() override { tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true); }
    void UpdateAllViews() override {
        if (g_pConsoleDoc) {
            if (CMultiplePageView* view = g_pConsoleDoc->GetTabView())
                view->update();
            for (TabPage* page : g_pConsoleDoc->Pages())
                page->update();
        }
    }
    void OnPageApplied() override {
        if (m_sheet)
            m_sheet->OnPageApplied();
    }
    void RefreshItemSize() override {
        tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kMenuItemsSizeSetting);
        if (shell::CMainFrame* frame = Frame())
            frame->OnUpdateTabIndicators();
    }
    void SetKeypadItemsSize(int size) override { g_CustomKeypadItemsSize = static_cast<std::uint32_t>(size); }
    void UpdateLineViews() override {
        for (int line = 0; line < kZoomTelephoneLines; ++line)
            console::UpdateViews(line, RT_PHONE_LINE, 255, -1);
    }
    void UpdatePreview() override { m_preview(); }

private:
    UserPrefsSheet* m_sheet;
    std::function<void()> m_preview;
};

}  // namespace

// ---- ZoomPreviewSample

ZoomPreviewSample::ZoomPreviewSample(QWidget* parentPage)
    : FunctionButtonPageObject(parentPage, RT_HOLD, 0, HoldOff::None) {
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
        Button()->SetPicture(store->Get(PIC_hold));
}

QString ZoomPreviewSample::GetToolTipText() const {
    return resources::LoadString(IDS_SAMPLE_RESOURCE);
}

void ZoomPreviewSample::DrawLabel(QPainter& painter, const QRect& label) {
    const QString text = resources::LoadString(IDS_SAMPLE_HOLD);
    if (QFont* font = CreateFittingFont(label, text))
        painter.setFont(*font);
    painter.setPen(shell::ToQColor(g_ColorSettings[BUTTON_TEXT_COL]));
    painter.setBackgroundMode(Qt::TransparentMode);
    DrawTextTopCentre(painter, QPoint(label.left() + label.width() / 2, label.top()), text);
}

// ---- UserPrefZoomDlg

UserPrefZoomDlg::UserPrefZoomDlg() : UserPrefPage(IDD, QStringLiteral("Zoom")) {
    m_working = ProgramZoomTarget(nullptr, [] {}).Current();
    m_opening = m_working;
    m_bModifiedAtOpening = ConfigModified();

    SetTemplateSize(250, 196);
    Static(new QGroupBox(QStringLiteral("Zoom"), this), 7, 7, 236, 62);
    auto* factorLabel = Static(new QLabel(QStringLiteral("&Factor (%)"), this), 14, 22, 60, 8);
    m_pFactor = AddControl(IDC_FACTOR, new QLineEdit(this), 76, 20, 36, 13);
    m_pSpin = AddControl(IDC_FACTOR_SPIN, new UpDownCtrl(m_pFactor, this), 112, 20, 10, 13);
    auto* targetLabel = Static(new QLabel(QStringLiteral("&Zoom for:"), this), 14, 42, 60, 8);
    m_pTarget = AddControl(IDC_TARGET, new QComboBox(this), 76, 40, 160, 14);
    Static(new QGroupBox(QStringLiteral("Items size"), this), 7, 74, 125, 62);
    auto* itemsLabel =
        Static(new QLabel(QStringLiteral("&Menus, tabs && patch windows"), this), 14, 86, 112, 8);
    m_pItemsSize = AddControl(IDC_ITEMS_SIZE, new QComboBox(this), 14, 96, 112, 14);
    auto* keypadLabel = Static(new QLabel(QStringLiteral("&Keypad keys"), this), 14, 113, 112, 8);
    m_pKeypad = AddControl(IDC_KEYPAD_SIZE, new ExCComboBox(this), 14, 122, 112, 14);
    Static(new QGroupBox(QStringLiteral("Grid"), this), 7, 141, 125, 40);
    auto* gridLabel = Static(new QLabel(QStringLiteral("&Precision (for all pages)"), this), 14, 152, 112, 8);
    m_pGrid = AddControl(IDC_GRID, new QComboBox(this), 14, 162, 112, 14);
    m_pFrame = AddControl(IDC_SAMPLE_FRAME, new QFrame(this), 137, 74, 106, 107);
    m_pFrame->hide();
    factorLabel->setBuddy(m_pFactor);
    targetLabel->setBuddy(m_pTarget);
    itemsLabel->setBuddy(m_pItemsSize);
    keypadLabel->setBuddy(m_pKeypad);
    gridLabel->setBuddy(m_pGrid);
    QWidget* const order[] = {m_pFactor, m_pTarget, m_pItemsSize, m_pKeypad, m_pGrid};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_pItemsSize->addItems({QStringLiteral("Large"), QStringLiteral("Medium"), QStringLiteral("Small")});
    m_pGrid->addItems({QStringLiteral("Coarse"), QStringLiteral("Medium"), QStringLiteral("Fine")});
}

void UserPrefZoomDlg::OnInitDialog() {
    m_pGrid->setCurrentIndex(GridChoiceOfSize(m_working.gridSize));
    m_pFactor->setMaxLength(3);
    m_pSpin->SetRange(kMinZoom, kMaxZoom);
    m_pSpin->SetAccel({{0, 5}, {2, 10}, {4, 50}});
    m_pTarget->addItem(resources::LoadString(IDS_MISC_WINDOW), kZoomTargetMisc);
    m_pTarget->addItem(resources::LoadString(IDS_TOOLBAR), kZoomTargetToolbar);
    m_pTarget->addItem(resources::LoadString(IDS_PATCH_INTERFACE), kZoomTargetPatch);
    const QList<TabPage*> pages = TabPages();
    for (int i = 0; i < pages.size(); ++i)
        m_pTarget->addItem(pages[i]->GetName(), kZoomTargetFirstPage + i);
    m_pTarget->setCurrentIndex(0);
    m_nTarget = kZoomTargetMisc;
    m_nZoom = m_working.miscZoom;
    m_pItemsSize->setCurrentIndex(MenuChoiceOfSize(static_cast<int>(g_MenuItemsSize)));
    m_pKeypad->AddStringResource(IDS_KEYPAD_EXTRA_LARGE, 3);
    m_pKeypad->AddStringResource(IDS_KEYPAD_LARGE, 2);
    m_pKeypad->AddStringResource(IDS_KEYPAD_MEDIUM, 1);
    m_pKeypad->AddStringResource(IDS_KEYPAD_SMALL, 0);
    m_pKeypad->SetCurSel(static_cast<int>(g_CustomKeypadItemsSize), true);
    m_pSpin->SetPos(m_nZoom);
    m_pSample = new ZoomPreviewSample(this);
    UpdatePreview();

    connect(m_pTarget, &QComboBox::currentIndexChanged, this, &UserPrefZoomDlg::OnZoomTargetChanged);
    connect(m_pSpin, &UpDownCtrl::Delta, this, &UserPrefZoomDlg::OnSpinDelta);
    connect(m_pFactor, &QLineEdit::textEdited, this, &UserPrefZoomDlg::OnFactorChanged);
    connect(m_pGrid, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_working.gridSize = GridSizeOfChoice(index);
        SetModified(true);
    });
    connect(m_pItemsSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        g_MenuItemsSize = static_cast<std::uint32_t>(MenuSizeOfChoice(index));
        SetModified(true);
    });
    connect(m_pKeypad, &QComboBox::currentIndexChanged, this, [this] { SetModified(true); });
    Sheet()->CountInitialisedPage();
}

int UserPrefZoomDlg::WorkingZoomOfTarget() const {
    if (m_nTarget >= kZoomTargetFirstPage) {
        const auto page = static_cast<std::size_t>(m_nTarget - kZoomTargetFirstPage);
        return page < m_working.pageZooms.size() ? m_working.pageZooms[page] : m_nZoom;
    }
    if (m_nTarget == kZoomTargetToolbar)
        return m_working.toolbarZoom;
    if (m_nTarget == kZoomTargetPatch)
        return m_working.patchZoom;
    return m_working.miscZoom;
}

void UserPrefZoomDlg::OnZoomTargetChanged() {
    m_nTarget = m_pTarget->currentData().toInt();
    m_nZoom = WorkingZoomOfTarget();
    m_pSpin->SetPos(m_nZoom);
    UpdatePreview();
}

void UserPrefZoomDlg::OnSpinDelta(int position, int delta) {
    m_nZoom = ClampZoom(position + delta);
    m_pSpin->SetPos(m_nZoom);
    StoreZoomValue();
}

void UserPrefZoomDlg::OnFactorChanged() {
    const FactorInput input = ReadFactorText(m_pFactor->text());
    if (!input.take)
        return;
    if (input.spinToMax)
        m_pSpin->SetPos(kMaxZoom);
    m_nZoom = input.value;
    StoreZoomValue();
}

void UserPrefZoomDlg::StoreZoomValue() {
    SetModified(true);
    if (m_nTarget >= kZoomTargetFirstPage) {
        const auto page = static_cast<std::size_t>(m_nTarget - kZoomTargetFirstPage);
        if (page < m_working.pageZooms.size())
            m_working.pageZooms[page] = m_nZoom;
    } else if (m_nTarget == kZoomTargetToolbar) {
        m_working.toolbarZoom = m_nZoom;
    } else if (m_nTarget == kZoomTargetPatch) {
        m_working.patchZoom = m_nZoom;
    } else {
        m_working.miscZoom = m_nZoom;
    }
    UpdatePreview();
}

void UserPrefZoomDlg::UpdatePreview() {
    if (!m_pSample)
        return;
    m_pSample->SetZoom(m_nZoom);
    m_pSample->RecalcLayout();
    m_pFrame->show();
    m_pFrame->hide();
    QRect placed(QPoint(0, 0), m_pSample->size());
    placed.moveCenter(m_pFrame->geometry().center());
    m_pSample->setGeometry(placed);
    m_pSample->update();
}

bool UserPrefZoomDlg::DoDataExchange() {
    bool ok = false;
    const int value = m_pFactor->text().trimmed().toInt(&ok, 10);
    if (ok && value >= kMinZoom && value <= kMaxZoom)
        return true;
    MessageBoxDlg* box =
        CreateMessageBox(resources::LoadString(IDS_INTEGER_RANGE).arg(kMinZoom).arg(kMaxZoom), QString(),
                         MBX_OK | MBX_ICONWARNING, 0, this);
    box->DoModal();
    DestroyMessageBox(box);
    shell::MoveFocus(m_pFactor);
    m_pFactor->selectAll();
    return false;
}

bool UserPrefZoomDlg::OnApply() {
    // The sheet checked the factor (DoDataExchange) before any page applied.
    ApplyWorking();
    return true;
}

void UserPrefZoomDlg::ApplyWorking() {
    ZoomValues working = m_working;
    working.keypadItemsSize = static_cast<int>(m_pKeypad->GetCurSel(true));
    ProgramZoomTarget target(Sheet(), [this] { UpdatePreview(); });
    ApplyZoomValues(working, m_opening.menuItemsSize, target);
}

void UserPrefZoomDlg::OnCancel() {
    m_working.gridSize = m_opening.gridSize;
    m_working.patchZoom = m_opening.patchZoom;
    m_working.miscZoom = m_opening.miscZoom;
    m_working.toolbarZoom = m_opening.toolbarZoom;
    if (static_cast<int>(g_MenuItemsSize) != m_opening.menuItemsSize) {
        g_MenuItemsSize = static_cast<std::uint32_t>(m_opening.menuItemsSize);
        tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kMenuItemsSizeSetting);
    }
    m_pKeypad->SetCurSel(m_opening.keypadItemsSize, true);
    m_working.pageZooms = m_opening.pageZooms;
    ApplyWorking();
    SetConfigModified(m_bModifiedAtOpening);
}

}  // namespace dialogs
