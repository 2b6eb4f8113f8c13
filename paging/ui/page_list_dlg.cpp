#include "paging/ui/page_list_dlg.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/bitmap_resources.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "paging/page_list_dialog_rules.h"
#include "paging/page_list_edit.h"
#include "paging/paging_globals.h"
#include "paging/paging_tables_link.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_editors.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/window_message.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace paging;

namespace {

const QString kBlankListStatus(32, u' ');
constexpr int kPictureChange = 3;          // change code of a button's picture
constexpr quint32 kConfirmStyle = 0x2102;  // OK and Cancel, warning icon, Cancel the default
constexpr int kNarrowWidth = 252;          // dialog units, page mode
constexpr int kWideWidth = 342;            // with the edit panel
constexpr int kHeight = 254;

// The edit panel's controls, hidden in page mode.
constexpr int kPanelIds[] = {
    PageListDlg::IDC_TAB_GROUP,    PageListDlg::IDC_INSERT_TAB,  PageListDlg::IDC_EDIT_TAB,
    PageListDlg::IDC_DELETE_TAB,   PageListDlg::IDC_ENTRY_GROUP, PageListDlg::IDC_INSERT_SINGLE,
    PageListDlg::IDC_INSERT_GROUP, PageListDlg::IDC_EDIT_ENTRY,  PageListDlg::IDC_DELETE_ENTRY,
    PageListDlg::IDC_MODE_GROUP,   PageListDlg::IDC_PAGING_MODE, PageListDlg::IDC_SAVE};

void Beep() {
    QApplication::beep();
}

void ShowOnStatusBar(int textId) {
    tavro::Link<console::StatusBarLink>().SetMessageString(resources::LoadString(textId));
}

int ClassifyOneFormat(int format, int soFar) {
    return PageList::ClassifyPageFormat(static_cast<std::uint8_t>(format), soFar);
}

StackPage PageOf(const CPageData& entry) {
    return StackPage{entry.m_byChannel, entry.m_byFrequency, entry.m_byFormat};
}

}  // namespace

PageListDlg::PageListDlg(QWidget* parent) : DialogBase(parent, kHelpTopic), m_core(*this) {
    setWindowTitle(resources::LoadString(IDS_PL_CAPTION));
    setModal(false);
    SetTemplateSize(kWideWidth, kHeight);
    auto button = [this](int id, int textId, int x, int y, int w, int h) {
        auto* b = AddControl(id, new QPushButton(resources::LoadString(textId), this), x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    auto group = [this](int id, int textId, int x, int y, int w, int h) {
        auto* box = AddControl(id, new QGroupBox(resources::LoadString(textId), this), x, y, w, h);
        box->lower();
        return box;
    };
    // The style's pictures are looked up in the icon theme, which costs more than
    // the rest of the dialog: they are set when the dialog is first shown.
    auto arrow = [this](int id, QStyle::StandardPixmap icon, int y) {
        auto* b = AddControl(id, new QPushButton(this), 230, y, 16, 16);
        b->setAutoDefault(false);
        m_pendingIcons.emplace_back(b, icon);
        return b;
    };

    // In tab order.
    m_tabs = AddControl(IDC_TABS, new QTabBar(this), 7, 5, 239, 16);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_NameList = AddControl(IDC_NAME_LIST, new PageListBox(this), 7, 24, 120, 158);
    auto* stackLabel =
        AddControl(IDC_STACK_LABEL, new QLabel(resources::LoadString(IDS_PL_STACK), this), 134, 24, 90, 9);
    m_PageStack = AddControl(IDC_PAGESTACK, new QListWidget(this), 134, 34, 92, 100);
    stackLabel->setBuddy(m_PageStack);
    arrow(IDC_STACK_UP, QStyle::SP_ArrowUp, 34);
    arrow(IDC_STACK_DOWN, QStyle::SP_ArrowDown, 54);
    arrow(IDC_STACK_DELETE, QStyle::SP_DialogDiscardButton, 74);
    auto* send = button(IDC_SEND, IDS_MP_SEND, 134, 140, 54, 14);
    send->setDefault(true);
    button(IDC_ABORT, IDS_MP_ABORT, 192, 140, 54, 14);
    button(IDC_CLEAR_STACK, IDS_PL_CLEAR_STACK, 134, 160, 112, 14);

    group(IDC_STATUS_GROUP, IDS_PL_STATUS, 7, 186, 239, 40);
    m_picture = AddControl(IDC_PAGING_PICTURE, new QLabel(this), 13, 198, 20, 20);
    m_picture->setScaledContents(true);
    m_picture->hide();
    m_status = AddControl(IDC_STATUS, new QLineEdit(this), 38, 201, 150, 14);
    m_status->setReadOnly(true);
    button(IDC_CLEAR_STATUS, IDS_MP_CLEAR_STATUS, 194, 201, 46, 14);
    button(IDC_EDIT_MODE, IDS_PAGE_LIST_EDIT_MODE, 7, 233, 70, 14);
    button(IDC_CLOSE, IDS_MP_CLOSE, 192, 233, 54, 14);

    group(IDC_TAB_GROUP, IDS_PL_TAB_GROUP, 254, 20, 82, 66);
    button(IDC_INSERT_TAB, IDS_PL_INSERT_TAB, 260, 32, 70, 14);
    button(IDC_EDIT_TAB, IDS_PL_EDIT_TAB, 260, 49, 70, 14);
    button(IDC_DELETE_TAB, IDS_PL_DELETE_TAB, 260, 66, 70, 14);
    group(IDC_ENTRY_GROUP, IDS_PL_ENTRY_GROUP, 254, 90, 82, 84);
    button(IDC_INSERT_SINGLE, IDS_PL_INSERT_SINGLE, 260, 102, 70, 14);
    button(IDC_INSERT_GROUP, IDS_PL_INSERT_GROUP, 260, 119, 70, 14);
    button(IDC_EDIT_ENTRY, IDS_PL_EDIT_ENTRY, 260, 136, 70, 14);
    button(IDC_DELETE_ENTRY, IDS_PL_DELETE_ENTRY, 260, 153, 70, 14);
    group(IDC_MODE_GROUP, IDS_PL_MODE_GROUP, 254, 178, 82, 30);
    m_mode = AddControl(IDC_PAGING_MODE, new ExCComboBox(this), 260, 190, 70, 13);
    m_mode->SetOrderedByData(false);
    m_mode->AddItem(resources::LoadString(IDS_PL_WITHOUT_DEKEY), PAGING_MODE_WITHOUT_DEKEY);
    m_mode->AddItem(resources::LoadString(IDS_PL_SEQUENTIAL), PAGING_MODE_SEQUENTIAL);
    button(IDC_SAVE, IDS_PL_SAVE, 260, 214, 70, 14);

    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        if (!m_fillingTabs)
            OnTabSelChange();
    });
    connect(m_NameList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_fillingNames)
            OnNameListSelChange();
    });
    connect(m_PageStack, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    auto click = [this](int id, auto handler) {
        connect(control<QPushButton>(id), &QPushButton::clicked, this, handler);
    };
    click(IDC_SEND, [this] { OnSend(); });
    click(IDC_ABORT, [this] { OnAbort(); });
    click(IDC_CLEAR_STACK, [this] { OnClearStack(); });
    click(IDC_CLEAR_STATUS, [this] { OnClearStatus(); });
    click(IDC_STACK_DELETE, [this] { OnStackDelete(); });
    click(IDC_STACK_UP, [this] { OnStackMove(-1); });
    click(IDC_STACK_DOWN, [this] { OnStackMove(1); });
    click(IDC_EDIT_MODE, [this] { ToggleEditMode(); });
    click(IDC_CLOSE, [this] { reject(); });
    click(IDC_INSERT_TAB, [this] { OnInsertTab(); });
    click(IDC_EDIT_TAB, [this] { OnEditTab(); });
    click(IDC_DELETE_TAB, [this] { OnDeleteTab(); });
    click(IDC_INSERT_SINGLE, [this] { OnInsertEntry(); });
    click(IDC_INSERT_GROUP, [this] { OnInsertGroup(); });
    click(IDC_EDIT_ENTRY, [this] { OnEditEntry(); });
    click(IDC_DELETE_ENTRY, [this] { OnDeleteEntry(); });
    click(IDC_SAVE, [this] { OnSavePageList(); });
    connect(m_mode, &QComboBox::activated, this, &PageListDlg::OnPagingModeChange);

    // OnInitDialog.
    m_cTxBitmap = QPixmap::fromImage(pageobjects::LoadBitmapResource(194));
    m_cTalkBitmap = QPixmap::fromImage(pageobjects::LoadBitmapResource(195));
    m_bEditMode = false;
    ApplyPanelWidth();
    RefillTabs(-1);
    m_mode->SetCurSel(m_core.List().PagingModeValue(), true);
    m_status->setText(kBlankListStatus);
    UpdateControls();
    UpdatePagingIndicator();
    g_pPageListDlg = this;
    tavro::InstallLink<console::PageListLink>(&m_core);
}

PageListDlg::~PageListDlg() {
    tavro::UninstallLink<console::PageListLink>(&m_core);
    m_core.SetView(nullptr);
    if (g_pPageListDlg == this)
        g_pPageListDlg = nullptr;
}

QWidget* PageListDlg::Control(int id) const {
    return control<QWidget>(id);
}

void PageListDlg::Enable(int id, bool enabled) {
    QWidget* widget = Control(id);
    if (!widget || widget->isEnabled() == enabled)
        return;
    widget->setEnabled(enabled);
}

void PageListDlg::ApplyPanelWidth() {
    for (int id : kPanelIds)
        Control(id)->setVisible(m_bEditMode);
    SetTemplateSize(m_bEditMode ? kWideWidth : kNarrowWidth, kHeight);
}

// ---- Window

void PageListDlg::ShowCentered(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    // Centred on the frame the first time, clear of the other open windows.
    shell::ShowModeless(this);
}

void PageListDlg::BringIntoWorkArea() {
    CManualPageDlg::BringIntoWorkArea(this);
}

void PageListDlg::moveEvent(QMoveEvent* event) {
    DialogBase::moveEvent(event);
    // The top-left corner stays inside the main window.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !main->isVisible())
        return;
    const QRect r = main->frameGeometry();
    QPoint at = frameGeometry().topLeft();
    if (at.x() > r.right() - 31)
        at.setX(r.right() - 30);
    if (at.y() > r.bottom() - 25)
        at.setY(r.bottom() - 24);
    if (at != frameGeometry().topLeft())
        move(at);
}

void PageListDlg::reject() {
    ShowCentered(false);
    if (m_bEditMode)
        ToggleEditMode();
    UpdateControls();
}

bool PageListDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            OnDatabaseChanged();
            message->setResult(1);
            return true;
        }
    }
    if (event->type() == QEvent::Show) {
        for (const auto& [button, icon] : m_pendingIcons)
            button->setIcon(style()->standardIcon(icon));
        m_pendingIcons.clear();
    }
    return DialogBase::event(event);
}

// ---- paging::PageListView

void PageListDlg::OnLayoutModeChanged() {
    if (m_bEditMode && !g_bAllowLayoutReconfig)
        ToggleEditMode();
    UpdateControls();
}

void PageListDlg::ResetAndHide() {
    // An editor still open ends first: the next configuration's load frees what it edits.
    shell::EndSessionDialogsInside(this);
    if (m_bEditMode)
        ToggleEditMode();
    m_core.ResetPaging();
    OnClearStack();
    RefillTabs(-1);
    // Idle, it says nothing of the run that ended: the field is blank as at start-up.
    m_status->setText(kBlankListStatus);
    UpdatePagingIndicator();
    UpdateControls();
    ShowCentered(false);
}

void PageListDlg::UpdateControls() {
    PageListControlInput in;
    in.editMode = m_bEditMode;
    in.pagingState = m_core.GetPagingState();
    // A start waiting for its channel, or a page waiting for its answer, is paging.
    if (in.pagingState == kPagingIdle && m_core.IsBusy())
        in.pagingState = kPagingBusy;
    in.tabCount = m_core.List().TabCount();
    in.nameCount = m_NameList->count();
    in.stackCount = m_core.StackCount();
    in.stackSelection = m_PageStack->currentRow();
    in.stackClass = m_iStackClass;
    in.pagingMode = m_core.List().PagingModeValue();
    in.statusBlank = m_status->text().trimmed().isEmpty();
    in.layoutAllowed = g_bAllowLayoutReconfig != 0;
    const auto& manual = tavro::Link<console::ManualPageLink>();
    in.manualPagingState = manual.GetPagingState();
    if (in.manualPagingState == kPagingIdle && manual.IsBusy())
        in.manualPagingState = kPagingBusy;
    const PageListControls c = EvaluatePageListControls(in);

    Enable(IDC_INSERT_TAB, c.insertTab);
    Enable(IDC_EDIT_TAB, c.editTab);
    Enable(IDC_DELETE_TAB, c.deleteTab);
    Enable(IDC_INSERT_SINGLE, c.insertSingle);
    Enable(IDC_INSERT_GROUP, c.insertGroup);
    Enable(IDC_EDIT_ENTRY, c.editEntry);
    Enable(IDC_DELETE_ENTRY, c.deleteEntry);
    Enable(IDC_SAVE, c.save);
    Enable(IDC_PAGING_MODE, c.save);
    Enable(IDC_STACK_DELETE, c.stackDelete);
    Enable(IDC_STACK_UP, c.stackUp);
    Enable(IDC_STACK_DOWN, c.stackDown);
    Enable(IDC_PAGESTACK, c.stackList);
    Enable(IDC_SEND, c.send);
    Enable(IDC_ABORT, c.abort);
    Enable(IDC_CLEAR_STACK, c.clearStack);
    Enable(IDC_NAME_LIST, c.nameList);
    Enable(IDC_TABS, c.tabs);
    Enable(IDC_CLEAR_STATUS, c.clearStatus);
    auto* editMode = control<QPushButton>(IDC_EDIT_MODE);
    editMode->setText(resources::LoadString(c.editModeTextId));
    editMode->setVisible(c.editModeShown);
    Enable(IDC_EDIT_MODE, c.editModeEnabled);
    QWidget* focus = focusWidget();
    if (!focus || !focus->isEnabled() || !focus->isVisible())
        shell::MoveFocus(Control(IDC_CLOSE));
}

void PageListDlg::UpdatePagingIndicator() {
    const PagingIndicator indicator =
        EvaluatePagingIndicator(m_core.GetPagingState(), m_core.GetActivePageButton());
    switch (indicator.picture) {
        case IndicatorPicture::Transmit:
            m_picture->setPixmap(m_cTxBitmap);
            m_picture->show();
            break;
        case IndicatorPicture::Talk:
            m_picture->setPixmap(m_cTalkBitmap);
            m_picture->show();
            break;
        case IndicatorPicture::None:
            m_picture->hide();
            break;
    }
    if (indicator.pageButtonRecord) {
        const int slot = m_core.GetActivePageButton();
        if (auto* record = dynamic_cast<PageButtonDbase*>(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, slot))) {
            record->SetState(indicator.recordState);
            console::UpdateViews(record->GetId(), RT_PAGE_BUTTON, kPictureChange);
        }
    } else if (auto* record = dynamic_cast<FBPagingDbase*>(g_resourceDbase.GetRecord(RT_PAGE_LIST, 0))) {
        record->SetState(indicator.recordState);
        console::UpdateViews(0, RT_PAGE_LIST, kPictureChange);
    }
}

void PageListDlg::SetStatusText(const QString& text) {
    m_status->setText(text);
    // A text longer than the field is read from its start.
    m_status->setCursorPosition(0);
}

void PageListDlg::RepaintNameList() {
    RefreshNameRoles();
    m_NameList->viewport()->update();
}

void PageListDlg::PageListReloaded() {
    RefillTabs(-1);
    m_mode->SetCurSel(m_core.List().PagingModeValue(), true);
    UpdateControls();
}

void PageListDlg::StackLineRemoved(int position, const CPageStackData& line) {
    delete m_PageStack->takeItem(position);
    if (line.m_iTabIndex == m_tabs->currentIndex()) {
        const int row = m_NameList->RowOfPosition(line.m_iPageIndex);
        if (QListWidgetItem* item = m_NameList->item(row)) {
            m_fillingNames = true;
            item->setSelected(false);
            m_fillingNames = false;
        }
    }
    RefreshNameRoles();
}

void PageListDlg::SelectStackLine(int position) {
    if (position >= 0 && position < m_PageStack->count())
        m_PageStack->setCurrentRow(position);
}

// ---- Tabs and names

CPageTabData* PageListDlg::CurrentTab() const {
    return m_core.List().TabAt(m_tabs->currentIndex());
}

void PageListDlg::RefillTabs(int select) {
    const int remembered = m_tabs->currentIndex();
    m_fillingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(m_tabs->count() - 1);
    const int count = m_core.List().TabCount();
    for (int n = 0; n < count; ++n)
        m_tabs->addTab(shell::EscapeMnemonics(m_core.List().TabAt(n)->m_csPageTabName));
    if (select >= 0 && select < count)
        m_tabs->setCurrentIndex(select);
    else if (remembered >= 0 && remembered < count)
        m_tabs->setCurrentIndex(remembered);
    else if (count > 0)
        m_tabs->setCurrentIndex(0);
    m_fillingTabs = false;
    FillNameList();
}

bool PageListDlg::IsItemSelectable(const CPageData& entry) const {
    return ((entry.m_bValid || !entry.m_bIndividual) && m_core.StackCount() < kMaxStackLines) ||
           entry.m_bSelected;
}

QString PageListDlg::StackLineText(const CPageData& entry) const {
    return entry.HasPageButton() ? entry.m_csPageName + u'*' : entry.m_csPageName;
}

void PageListDlg::FillNameList() {
    m_fillingNames = true;
    const CPageTabData* tab = CurrentTab();
    const std::size_t count = tab ? tab->m_Pages.size() : 0;
    std::vector<PageListBox::Name> names;
    names.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const CPageData& entry = *tab->m_Pages[n];
        names.push_back({StackLineText(entry), static_cast<int>(n), entry.m_bValid, !entry.m_bIndividual,
                         IsItemSelectable(entry), true});
    }
    const std::vector<int> rows = m_NameList->SetNames(std::move(names));
    for (std::size_t n = 0; n < count && !m_bEditMode; ++n) {
        if (tab->m_Pages[n]->m_bSelected)
            m_NameList->item(rows[n])->setSelected(true);
    }
    if (m_bEditMode && m_NameList->count() > 0)
        m_NameList->setCurrentRow(0);
    m_fillingNames = false;
}

void PageListDlg::RefreshNameRoles() {
    const CPageTabData* tab = CurrentTab();
    if (!tab)
        return;
    for (int row = 0; row < m_NameList->count(); ++row) {
        QListWidgetItem* item = m_NameList->item(row);
        const int position = item->data(PageListBox::PositionRole).toInt();
        if (position < 0 || position >= static_cast<int>(tab->m_Pages.size()))
            continue;
        const CPageData& entry = *tab->m_Pages[static_cast<std::size_t>(position)];
        item->setData(PageListBox::ValidRole, entry.m_bValid);
        item->setData(PageListBox::SelectableRole, IsItemSelectable(entry));
    }
}

void PageListDlg::OnTabSelChange() {
    FillNameList();
    UpdateControls();
}

void PageListDlg::OnNameListSelChange() {
    if (!m_bEditMode)
        UpdateStackFromSelection();
}

CPageData* PageListDlg::SelectedEntry() const {
    const CPageTabData* tab = CurrentTab();
    if (!tab)
        return nullptr;
    const QList<QListWidgetItem*> selected = m_NameList->selectedItems();
    const QListWidgetItem* item = !selected.isEmpty() ? selected.last() : m_NameList->currentItem();
    const int position = item ? item->data(PageListBox::PositionRole).toInt() : 0;
    if (position < 0 || position >= static_cast<int>(tab->m_Pages.size()))
        return nullptr;
    return tab->m_Pages[static_cast<std::size_t>(position)].get();
}

// ---- The stack

StackPages PageListDlg::StackPagesNow() const {
    StackPages pages;
    for (const CPageStackData& line : m_core.Stack()) {
        std::vector<StackPage> linePages;
        if (line.m_bGroup) {
            for (const CGroupPageData& member : line.m_GroupMembers) {
                if (const CPageData* entry = m_core.List().FindEntry(member.m_iTabID, member.m_iPageID))
                    linePages.push_back(PageOf(*entry));
            }
        } else if (const CPageData* entry = m_core.List().EntryAt(line.m_iTabIndex, line.m_iPageIndex)) {
            linePages.push_back(PageOf(*entry));
        }
        pages.push_back(std::move(linePages));
    }
    return pages;
}

void PageListDlg::UpdateStackFromSelection() {
    const CPageTabData* tab = CurrentTab();
    if (tab && !m_core.IsBusy()) {
        m_iStackClass = m_core.ComputeStackClass();
        const SteeringFacts facts = ConsoleSteeringFacts();
        const int tabIndex = m_tabs->currentIndex();
        const int mode = m_core.List().PagingModeValue();
        for (int row = 0; row < m_NameList->count(); ++row) {
            QListWidgetItem* item = m_NameList->item(row);
            const int position = item->data(PageListBox::PositionRole).toInt();
            if (position < 0 || position >= static_cast<int>(tab->m_Pages.size()))
                continue;
            CPageData& entry = *tab->m_Pages[static_cast<std::size_t>(position)];
            if (item->isSelected() && !entry.m_bSelected) {
                StackCandidate candidate;
                candidate.group = !entry.m_bIndividual;
                candidate.valid = entry.m_bValid;
                if (entry.m_bIndividual) {
                    candidate.pages.push_back(PageOf(entry));
                } else {
                    for (const CGroupPageData& member : entry.m_GroupMembers) {
                        if (const CPageData* page =
                                m_core.List().FindEntry(member.m_iTabID, member.m_iPageID))
                            candidate.pages.push_back(PageOf(*page));
                    }
                }
                const StackCheck check = CheckStackCandidate(StackPagesNow(), candidate, m_iStackClass, mode,
                                                             facts, g_CrossBusyInfo, ClassifyOneFormat);
                for (int textId : check.statusTexts) {
                    SetStatusText(resources::LoadString(textId));
                    Beep();
                }
                if (check.accepted && m_core.AppendStackLine(tabIndex, position)) {
                    m_iStackClass = check.stackClass;
                    m_PageStack->addItem(StackLineText(entry));
                } else {
                    m_fillingNames = true;
                    item->setSelected(false);
                    m_fillingNames = false;
                }
            } else if (!item->isSelected() && entry.m_bSelected) {
                const auto& stack = m_core.Stack();
                for (int line = 0; line < static_cast<int>(stack.size()); ++line) {
                    if (stack[static_cast<std::size_t>(line)].m_iTabIndex == tabIndex &&
                        stack[static_cast<std::size_t>(line)].m_iPageIndex == position) {
                        m_core.RemoveStackLine(line);
                        break;
                    }
                }
            }
        }
    }
    m_iStackClass = m_core.ComputeStackClass();
    RefreshNameRoles();
    UpdateControls();
}

void PageListDlg::OnStackDelete() {
    const int row = m_PageStack->currentRow();
    if (row < 0 || row >= m_core.StackCount())
        return;
    m_core.RemoveStackLine(row);
    if (m_PageStack->count() > 0)
        m_PageStack->setCurrentRow(std::min(row, m_PageStack->count() - 1));
    m_iStackClass = m_core.ComputeStackClass();
    UpdateControls();
}

void PageListDlg::OnStackMove(int step) {
    const int row = m_PageStack->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= m_core.StackCount() || row >= m_core.StackCount())
        return;
    m_core.SwapStackLines(row, other);
    QListWidgetItem* item = m_PageStack->takeItem(row);
    m_PageStack->insertItem(other, item);
    m_PageStack->setCurrentRow(other);
    UpdateControls();
}

void PageListDlg::OnClearStack() {
    if (m_core.GetPagingState() == kPagingIdle && !m_core.IsBusy())
        m_core.ClearStack();
    m_iStackClass = m_core.ComputeStackClass();
    UpdateControls();
}

void PageListDlg::OnClearStatus() {
    if (m_core.GetPagingState() == kPagingIdle)
        m_status->setText(kBlankListStatus);
    UpdateControls();
}

void PageListDlg::OnPagingModeChange(int index) {
    m_core.List().SetPagingMode(index);
}

void PageListDlg::OnSend() {
    m_core.OnSendPages();
    UpdateControls();
}

void PageListDlg::OnAbort() {
    m_core.OnAbort();
    UpdateControls();
}

// ---- Modes

void PageListDlg::ToggleEditMode() {
    if (m_bEditMode) {
        m_bEditMode = false;
        SetNameListMode(true);
        ApplyPanelWidth();
        FillNameList();
        m_core.SavePageListFile();
    } else if (g_bAllowLayoutReconfig && m_core.GetPagingState() == kPagingIdle && !m_core.IsBusy()) {
        OnClearStack();
        m_bEditMode = true;
        SetNameListMode(false);
        ApplyPanelWidth();
        // The editors widen the window to the right: one opened at the screen's
        // right edge (beside other windows) moves left to keep them in sight.
        if (isVisible())
            BringIntoWorkArea();
        FillNameList();
    }
    UpdateControls();
}

void PageListDlg::SetNameListMode(bool multiple) {
    m_fillingNames = true;
    m_NameList->SetMultipleSelection(multiple);
    m_fillingNames = false;
}

void PageListDlg::PressPageButton(int slot) {
    if (slot < 0 || slot >= kPageButtonSlotCount)
        return;
    if (isVisible())
        BringIntoWorkArea();
    if (m_bEditMode) {
        if (!isVisible())
            ShowCentered(true);
        m_core.SetActivePageButton(console::kNoPageButton);
        ShowOnStatusBar(IDS_NO_PAGE_EDIT_MODE);
    }
    OnClearStack();
    const PageButtonSlot& button = m_core.List().Slot(slot);
    const int tabIndex = m_core.List().FindTabIndex(button.m_iTabID);
    if (!button.m_bUsed || tabIndex < 0)
        return;
    m_fillingTabs = true;
    m_tabs->setCurrentIndex(tabIndex);
    m_fillingTabs = false;
    FillNameList();
    UpdateControls();
    const CPageTabData* tab = m_core.List().TabAt(tabIndex);
    for (int n = 0; n < static_cast<int>(tab->m_Pages.size()); ++n) {
        if (tab->m_Pages[static_cast<std::size_t>(n)]->m_iPageID != button.m_iPageID)
            continue;
        const int row = m_NameList->RowOfPosition(n);
        if (QListWidgetItem* item = m_NameList->item(row)) {
            m_fillingNames = true;
            m_NameList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            item->setSelected(true);
            m_fillingNames = false;
            OnNameListSelChange();
            m_core.OnSendPages();
        }
        break;
    }
    UpdateControls();
}

void PageListDlg::OnDatabaseChanged() {
    m_core.RevalidatePageList();
    m_iStackClass = m_core.ComputeStackClass();
    if (m_iStackClass == PAGE_CLASS_MIXED && m_core.List().PagingModeValue() == PAGING_MODE_WITHOUT_DEKEY) {
        UpdateControls();
        SetStatusText(resources::LoadString(IDS_INVALID_STACK_AFTER_LVUPD));
        Beep();
    }
    if (isVisible())
        update();
}

// ---- Edit mode commands

bool PageListDlg::Confirm(const QString& text) {
    MessageBoxDlg* box =
        CreateMessageBox(text, resources::LoadString(IDS_PAG_DELETE_WARNING), kConfirmStyle, 0, this);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result == 1;
}

void PageListDlg::OnInsertTab() {
    if (m_bEditMode && !g_pPageListEditTabDlg) {
        PageListEditTabDlg editor(this, true);
        if (editor.DoModal() == QDialog::Accepted) {
            auto& tabs = m_core.List().GetTabs();
            const int at = tabs.empty() ? 0 : m_tabs->currentIndex() + 1;
            auto tab = std::make_unique<CPageTabData>();
            tab->m_csPageTabName = editor.m_csTabName;
            tab->m_iTabID = m_core.List().NextTabID();
            tabs.insert(tabs.begin() + at, std::move(tab));
            RefillTabs(at);
        }
    }
    UpdateControls();
}

void PageListDlg::OnEditTab() {
    CPageTabData* tab = CurrentTab();
    if (m_bEditMode && tab && !g_pPageListEditTabDlg) {
        PageListEditTabDlg editor(this, false);
        editor.m_csTabName = tab->m_csPageTabName;
        if (editor.DoModal() == QDialog::Accepted) {
            tab->m_csPageTabName = editor.m_csTabName;
            RefillTabs(-1);
        }
    }
    UpdateControls();
}

void PageListDlg::OnDeleteTab() {
    CPageTabData* tab = CurrentTab();
    if (m_bEditMode && tab && tab->m_Pages.empty() &&
        Confirm(resources::LoadString(IDS_PAG_DELETE_TAB) + tab->m_csPageTabName)) {
        auto& tabs = m_core.List().GetTabs();
        tabs.erase(tabs.begin() + m_tabs->currentIndex());
        RefillTabs(-1);
    }
    UpdateControls();
}

void PageListDlg::OnInsertEntry() {
    CPageTabData* tab = CurrentTab();
    if (m_bEditMode && tab && ManualPageFormats() && !pDlg_PageListEditEntryDlg_G) {
        PageListEditEntryDlg editor(this, true, m_core.List());
        if (editor.DoModal() == QDialog::Accepted) {
            auto entry = std::make_unique<CPageData>(editor.m_PageData);
            entry->m_iPageID = PageList::NextPageID(tab);
            entry->m_bIndividual = true;
            entry->m_bSelected = false;
            entry->m_wPageButton = kNoPageButtonSlot;
            if (!m_core.List().SetPageButtonData(editor.m_bPageButton, editor.m_PageData.m_bSafetyButton,
                                                 *entry, tab->m_iTabID))
                TAVRO_LOG(QStringLiteral(
                    "Assertion failure: SetPageButtonData(pDlg_PageListEditEntryDlg_G->m_bPageButton, "
                    "pDlg_PageListEditEntryDlg_G->m_PageData.m_bSafetyButton, *pTempPageData, "
                    "pTempTabData->m_iTabID)"));
            tab->m_Pages.push_back(std::move(entry));
            m_core.List().ValidatePage(tab->m_Pages.back().get());
            FillNameList();
        }
    }
    UpdateControls();
}

void PageListDlg::OnInsertGroup() {
    CPageTabData* tab = CurrentTab();
    if (m_bEditMode && tab && ManualPageFormats() && !pDlg_PageListEditGroupDlg_G) {
        auto group = std::make_unique<CPageData>();
        group->m_bIndividual = false;
        PageListEditGroupDlg editor(this, true, *group, m_core.List());
        if (editor.DoModal() == QDialog::Accepted) {
            group->m_bSelected = false;
            group->m_bValid = true;
            group->m_bIndividual = false;
            group->m_iPageID = PageList::NextPageID(tab);
            if (!m_core.List().SetPageButtonData(editor.m_bPageButton, editor.m_bSafetyButton, *group,
                                                 tab->m_iTabID))
                TAVRO_LOG(QStringLiteral(
                    "Assertion failure: SetPageButtonData(pDlg_PageListEditGroupDlg_G->m_bPageButton, "
                    "pDlg_PageListEditGroupDlg_G->m_bSafetyButton, *pTempPageData, pTempTabData->m_iTabID)"));
            tab->m_Pages.push_back(std::move(group));
            m_core.List().ValidateGroupPage(tab->m_Pages.back().get());
            FillNameList();
        }
    }
    UpdateControls();
}

void PageListDlg::OnEditEntry() {
    CPageTabData* tab = CurrentTab();
    CPageData* entry = SelectedEntry();
    if (!m_bEditMode || !tab || !entry || !ManualPageFormats()) {
        UpdateControls();
        return;
    }
    if (entry->m_bIndividual && !pDlg_PageListEditEntryDlg_G) {
        PageListEditEntryDlg editor(this, false, m_core.List());
        editor.m_PageData = *entry;
        editor.m_bPageButton = entry->HasPageButton();
        if (editor.DoModal() == QDialog::Accepted) {
            const std::uint16_t slot = entry->m_wPageButton;
            *entry = editor.m_PageData;
            entry->m_wPageButton = slot;  // the slot changes only through SetPageButtonData
            if (!m_core.List().SetPageButtonData(editor.m_bPageButton, entry->m_bSafetyButton, *entry,
                                                 tab->m_iTabID))
                TAVRO_LOG(QStringLiteral(
                    "Assertion failure: SetPageButtonData(pDlg_PageListEditEntryDlg_G->m_bPageButton, "
                    "pTempPageData->m_bSafetyButton, *pTempPageData, pTempTabData->m_iTabID)"));
            m_core.RevalidatePageList();
            FillNameList();
        }
    } else if (!entry->m_bIndividual && !pDlg_PageListEditGroupDlg_G) {
        PageListEditGroupDlg editor(this, false, *entry, m_core.List());
        if (editor.DoModal() == QDialog::Accepted) {
            if (!m_core.List().SetPageButtonData(editor.m_bPageButton, editor.m_bSafetyButton, *entry,
                                                 tab->m_iTabID))
                TAVRO_LOG(QStringLiteral(
                    "Assertion failure: SetPageButtonData(pDlg_PageListEditGroupDlg_G->m_bPageButton, "
                    "pDlg_PageListEditGroupDlg_G->m_bSafetyButton, *pTempPageData, pTempTabData->m_iTabID)"));
            entry->m_bSelected = false;
            m_core.RevalidatePageList();
            FillNameList();
        }
    }
    UpdateControls();
}

void PageListDlg::OnDeleteEntry() {
    CPageTabData* tab = CurrentTab();
    CPageData* entry = SelectedEntry();
    if (m_bEditMode && tab && entry &&
        Confirm(resources::LoadString(IDS_PAG_DELETE_ENTRY) + entry->m_csPageName)) {
        if (!m_core.List().SetPageButtonData(0, 0, *entry, tab->m_iTabID))
            TAVRO_LOG(
                QStringLiteral("Assertion failure: SetPageButtonData(FALSE, FALSE, *pTempPageData, "
                               "pTempTabData->m_iTabID)"));
        const bool individual = entry->m_bIndividual;
        const int pageId = entry->m_iPageID;
        auto& pages = tab->m_Pages;
        pages.erase(
            std::find_if(pages.begin(), pages.end(), [entry](const auto& p) { return p.get() == entry; }));
        if (individual)
            RemoveEntryFromGroups(m_core.List(), tab->m_iTabID, pageId);
        FillNameList();
    }
    UpdateControls();
}

void PageListDlg::OnSavePageList() {
    if (m_bEditMode)
        m_core.SavePageListFile();
    UpdateControls();
}
