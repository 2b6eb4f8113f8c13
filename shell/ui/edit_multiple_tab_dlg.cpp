/*
 * Lets the operator add, delete, rename and reorder the tab pages of a document, with a small
 * second dialog that asks for a new name. Edits go into m_entries and the list widget side by
 * side, so list rows and entry rows must stay in the same order. m_pages keeps the document's
 * pages as they stood on opening, and the entries refer to them by that index. The document's
 * pages are left alone until accept, which turns the entries into a plan and carries it out;
 * leaving by Cancel drops the edits with the dialog.
 */
#include "shell/ui/edit_multiple_tab_dlg.h"

#include "console/console_state.h"
#include "console/shown_resources_send.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace shell {
namespace {

QPushButton* AddButton(QWidget* parent, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Keeps a button that has the focus from becoming the default one, so OK remains the default.
    button->setAutoDefault(false);
    return button;
}

void MarkModified() {
    tavro::Link<ConsoleDocLink>().SetConfigModified(true);
}

}  // namespace

// ---- CPageRenameDlgEx

CPageRenameDlgEx::CPageRenameDlgEx(QWidget* parent, const QString& name) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(resources::LoadString(IDS_RENAME_TAB_TITLE));
    SetTemplateSize(170, 80);
    auto* currentLabel = AddControl(
        IDC_CURRENT_LABEL, new QLabel(resources::LoadString(IDS_CURRENT_TAB_NAME), this), 7, 7, 156, 9);
    auto* current = AddControl(IDC_CURRENT_NAME, new QLineEdit(name, this), 7, 17, 156, 13);
    // Shown for comparison only; the new name is typed in the second field, which starts with the
    // same text fully selected.
    current->setReadOnly(true);
    current->setMaxLength(PageEditEntries::kMaxNameLength);
    currentLabel->setBuddy(current);
    auto* newLabel =
        AddControl(IDC_NEW_LABEL, new QLabel(resources::LoadString(IDS_NEW_TAB_NAME), this), 7, 35, 156, 9);
    auto* edit = AddControl(IDC_NEW_NAME, new QLineEdit(name, this), 7, 45, 156, 13);
    edit->setMaxLength(PageEditEntries::kMaxNameLength);
    newLabel->setBuddy(edit);
    auto* ok = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 59, 62, 50, 14);
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancel"), this), 113, 62, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPageRenameDlgEx::accept);
    connect(cancel, &QPushButton::clicked, this, &CPageRenameDlgEx::reject);
    connect(edit, &QLineEdit::textChanged, this, &CPageRenameDlgEx::OnNewNameChanged);
    shell::MoveFocus(edit);
    edit->selectAll();
    // The field got its text before the signal was connected, so the state of OK is set once by
    // hand.
    OnNewNameChanged();
}

int CPageRenameDlgEx::DoModal() {
    return RunModal(g_pPageRenameDlg);
}

QString CPageRenameDlgEx::NewName() const {
    // The text as typed, with outer blanks; the caller trims it.
    return control<QLineEdit>(IDC_NEW_NAME)->text();
}

void CPageRenameDlgEx::OnNewNameChanged() {
    // A name of blanks alone cannot be accepted.
    control(IDOK)->setEnabled(!NewName().trimmed().isEmpty());
}

// ---- EditMultipleTabDlg

EditMultipleTabDlg::EditMultipleTabDlg(CMultiplePageDoc* document, QWidget* parent)
    : DialogBase(parent, kHelpTopic), m_pDocument(document) {
    // The controls must exist before OnInitDialog fills them.
    CreateControls();
    OnInitDialog();
}

void EditMultipleTabDlg::CreateControls() {
    SetTemplateSize(200, 150);
    auto* label =
        AddControl(IDC_PAGES_LABEL, new QLabel(resources::LoadString(IDS_TABS_LIST), this), 7, 7, 120, 9);
    m_pName = AddControl(IDC_PAGE_NAME, new QLineEdit(this), 7, 18, 120, 13);
    m_pName->setMaxLength(PageEditEntries::kMaxNameLength);
    label->setBuddy(m_pName);
    m_pList = AddControl(IDC_PAGE_LIST, new QListWidget(this), 7, 35, 120, 108);
    const struct {
        int id;
        const char* text;
        int y;
    } buttons[] = {
        {IDC_ADD, "&Add", 18},         {IDC_DELETE, "D&elete", 35},       {IDC_RENAME, "&Rename", 52},
        {IDC_MOVE_UP, "Move &Up", 69}, {IDC_MOVE_DOWN, "Move &Down", 86},
    };
    // All start disabled; UpdateButtons decides at the end of OnInitDialog.
    for (const auto& b : buttons)
        AddControl(b.id, AddButton(this, b.text), 136, b.y, 57, 14)->setEnabled(false);
    auto* ok = AddControl(IDOK, new QPushButton(QStringLiteral("OK"), this), 136, 112, 57, 14);
    auto* cancel = AddControl(IDCANCEL, AddButton(this, "Cancel"), 136, 129, 57, 14);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &EditMultipleTabDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &EditMultipleTabDlg::reject);
    connect(control<QPushButton>(IDC_ADD), &QPushButton::clicked, this, &EditMultipleTabDlg::OnAdd);
    connect(control<QPushButton>(IDC_DELETE), &QPushButton::clicked, this,
            &EditMultipleTabDlg::DeleteSelectedPage);
    connect(control<QPushButton>(IDC_RENAME), &QPushButton::clicked, this,
            &EditMultipleTabDlg::RenameSelectedPage);
    connect(control<QPushButton>(IDC_MOVE_UP), &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(control<QPushButton>(IDC_MOVE_DOWN), &QPushButton::clicked, this, [this] { OnMove(false); });
    connect(m_pList, &QListWidget::currentRowChanged, this, &EditMultipleTabDlg::OnSelChange);
    // textEdited fires for typing only, so the setText calls in this dialog do not start a search
    // in the list.
    connect(m_pName, &QLineEdit::textEdited, this, &EditMultipleTabDlg::OnNameChanged);
    m_pName->installEventFilter(this);
    m_pList->installEventFilter(this);
}

void EditMultipleTabDlg::OnInitDialog() {
    setWindowTitle(resources::LoadString(IDS_EDIT_TABS_TITLE));
    QStringList names;
    if (m_pDocument) {
        for (TabPage* page : m_pDocument->Pages()) {
            // The position in m_pages is the page number that the entries and the plan use later.
            // It does not change when rows are moved or deleted.
            m_pages.append(page);
            names << page->GetName();
        }
    }
    m_entries.Load(names);
    m_pList->addItems(names);
    shell::MoveFocus(m_pName);
    UpdateButtons();
}

int EditMultipleTabDlg::DoModal() {
    return RunModal(g_pEditMultipleTabDlg);
}

bool EditMultipleTabDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter after a new name adds it rather than closing the dialog.
    if (watched == m_pName && event->type() == QEvent::KeyPress && control(IDC_ADD)->isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnAdd();
            return true;
        }
    }
    // Only the list and the name field are watched for gaining the focus. When it moves to a
    // button, nothing is recalculated, so the button just pressed keeps the state it had.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_pList)
            OnListFocus();
        else if (watched == m_pName)
            UpdateButtons();
    }
    return DialogBase::eventFilter(watched, event);
}

void EditMultipleTabDlg::UpdateButtons() {
    QStringList items;
    for (int i = 0; i < m_pList->count(); ++i)
        items << m_pList->item(i)->text();
    // The dialog's focus control (also while another window is active).
    const QWidget* focused = focusWidget();
    const PageEditFocus focus = focused == m_pName   ? PageEditFocus::NameEdit
                                : focused == m_pList ? PageEditFocus::List
                                                     : PageEditFocus::Other;
    // The list's texts, the typed name, the focus and the current row are all that decide the
    // buttons, so a handler that changes one of them by program calls this again.
    const PageEditButtons state = PageEditButtonStates(items, m_pName->text(), focus, m_pList->currentRow());
    control(IDC_ADD)->setEnabled(state.add);
    control(IDC_DELETE)->setEnabled(state.remove);
    control(IDC_RENAME)->setEnabled(state.rename);
    control(IDC_MOVE_UP)->setEnabled(state.moveUp);
    control(IDC_MOVE_DOWN)->setEnabled(state.moveDown);
}

void EditMultipleTabDlg::OnSelChange() {
    // With no current row the typed name stays as it is.
    if (QListWidgetItem* item = m_pList->currentItem())
        m_pName->setText(item->text());
    UpdateButtons();
}

void EditMultipleTabDlg::OnListFocus() {
    // Entering the list selects its first row if none is current and copies the row's text to the
    // name field, which replaces a name typed but not yet added.
    if (m_pList->count() > 0) {
        if (m_pList->currentRow() < 0)
            m_pList->setCurrentRow(0);
        m_pName->setText(m_pList->currentItem()->text());
    }
    UpdateButtons();
}

void EditMultipleTabDlg::OnNameChanged() {
    const QString name = m_pName->text().trimmed();
    // A listed name wins; otherwise the first row that starts with the typed text is taken,
    // ignoring case. With rows "Fire" and "EMS 1", typing "em" selects row 1. An empty name skips
    // the prefix search, because every text starts with an empty one.
    int found = m_entries.FindListed(name);
    if (found < 0 && !name.isEmpty()) {
        for (int i = 0; i < m_pList->count() && found < 0; ++i) {
            if (m_pList->item(i)->text().startsWith(name, Qt::CaseInsensitive))
                found = i;
        }
    }
    {
        // Without the blocker OnSelChange would write the row's full name into the field while the
        // operator is still typing: "em" would turn into "EMS 1". A result of -1 clears the
        // current row.
        const QSignalBlocker block(m_pList);
        m_pList->setCurrentRow(found);
    }
    UpdateButtons();
}

void EditMultipleTabDlg::OnAdd() {
    const QString name = m_pName->text().trimmed();
    // The entries decide first; a refused name leaves list and field untouched.
    if (!m_entries.Add(name))
        return;
    m_pList->addItem(name);
    m_pName->clear();
    shell::MoveFocus(m_pName);
    {
        // The added row does not become current, which leaves the empty field ready for the next
        // name.
        const QSignalBlocker block(m_pList);
        m_pList->setCurrentRow(-1);
    }
    UpdateButtons();
}

void EditMultipleTabDlg::OnMove(bool up) {
    const int row = m_pList->currentRow();
    // A refused move leaves both the entries and the list as they were.
    if (row < 0 || !m_entries.Move(row, up))
        return;
    const int to = up ? row - 1 : row + 1;
    {
        // Taking the item out makes a neighbour current for a moment; unblocked, that would put
        // the neighbour's name in the field.
        const QSignalBlocker block(m_pList);
        QListWidgetItem* item = m_pList->takeItem(row);
        // The target also holds after the removal: moving row 1 down, the old row 2 slides to 1,
        // and inserting at 2 lands behind it.
        m_pList->insertItem(to, item);
        m_pList->setCurrentRow(to);
    }
    shell::MoveFocus(m_pList);
    UpdateButtons();
}

// The box's text reads "&" as a mnemonic mark: a tab name goes into it escaped,
// so that it shows as typed ("Fire & EMS", not "Fire  EMS").
int EditMultipleTabDlg::AskBox(const QString& text, const QString& caption, unsigned style) {
    MessageBoxDlg* box = CreateMessageBox(text, caption, style, 0, this);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result;
}

void EditMultipleTabDlg::RenameSelectedPage() {
    const int row = m_pList->currentRow();
    if (row < 0)
        return;
    const QString current = m_pList->item(row)->text();
    QString name;
    {
        // The inner block ends the rename dialog before an error box can open; the name is copied
        // out first.
        CPageRenameDlgEx rename(this, current);
        if (rename.DoModal() != QDialog::Accepted)
            return;
        name = rename.NewName().trimmed();
    }
    if (name == current)
        return;
    // A duplicate name is reported and nothing changes; the operator has to choose Rename again
    // for another try.
    if (m_entries.Rename(row, name) == PageEditEntries::RenameResult::Duplicate) {
        AskBox(resources::LoadString(IDS_TAB_NAME_PREFIX) + EscapeMnemonics(name) +
                   resources::LoadString(IDS_PAGE_EXISTS_SUFFIX),
               resources::LoadString(IDS_TAB_RENAME_ERROR), MBX_OK);
        return;
    }
    m_pList->item(row)->setText(name);
    m_pName->setText(name);
    shell::MoveFocus(m_pName);
    m_pName->selectAll();
    UpdateButtons();
}

void EditMultipleTabDlg::DeleteSelectedPage() {
    const int row = m_pList->currentRow();
    // The last remaining page cannot be deleted.
    if (row < 0 || m_pList->count() < 2)
        return;
    const QString text = m_pList->item(row)->text();
    const int page = m_entries.PageOf(row);
    // A negative page number means there is no document page behind the row, so there is nothing
    // to ask about. The question comes only for a page that holds objects, with No as the default
    // answer.
    if (page >= 0 && m_pages.value(page) && m_pages.value(page)->ObjectCount() > 0) {
        const int answer = AskBox(resources::LoadString(IDS_TAB_PREFIX) + EscapeMnemonics(text) +
                                      resources::LoadString(IDS_PAGE_NOT_EMPTY_SUFFIX),
                                  resources::LoadString(IDS_TAB_DELETE_WARNING), MBX_YESNO | MBX_DEFBUTTON2);
        if (answer != IDYES)
            return;
    }
    // Removes the entry only; the page itself stays in the document until accept.
    m_entries.Delete(row);
    {
        const QSignalBlocker block(m_pList);
        // takeItem hands the item over to the caller, so it is deleted here.
        delete m_pList->takeItem(row);
        // The row that moved up becomes current, or the new last one: of three rows, deleting row
        // 2 selects row 1, deleting row 0 selects row 0.
        m_pList->setCurrentRow(qMin(row, m_pList->count() - 1));
    }
    if (QListWidgetItem* item = m_pList->currentItem()) {
        m_pName->setText(item->text());
    } else {
        m_pName->clear();
        shell::MoveFocus(m_pName);
    }
    UpdateButtons();
}

void EditMultipleTabDlg::accept() {
    CMultiplePageDoc* document = m_pDocument;
    if (!document) {
        DialogBase::accept();
        return;
    }
    const PageEditPlan plan = m_entries.Plan();
    CMultiplePageView* view = document->GetTabView();
    // The tabs are built again below; none of them stands for a page going away.
    if (view)
        view->RefreshTabs();
    bool deleted = false;
    // The deletions come before the ordering, so that positions below count only the remaining
    // pages. The indexes refer to m_pages and do not shift as the document shrinks.
    for (int index : plan.deleted) {
        TabPage* page = m_pages.value(index);
        if (!page)
            continue;
        MarkModified();
        document->RemovePage(page);
        // The stored current page is cleared so that it cannot go on naming a removed page.
        document->StoreCurrentPage(nullptr);
        deleted = true;
    }
    // Slots are settled from left to right, so positions before i are final and the wanted page
    // lies at i or later. Pages A, B, C with the plan C, new, A, B go to C, B, A by a swap, to C,
    // new, B, A by the insertion, and to C, new, A, B by a second swap. The document is marked
    // modified only where something differs.
    for (int i = 0; i < plan.order.size(); ++i) {
        const PageEditPlan::Slot& slot = plan.order[i];
        if (slot.page < 0) {
            MarkModified();
            document->InsertPage(i, new TabPage(view, slot.name));
            continue;
        }
        TabPage* page = m_pages.value(slot.page);
        if (!page)
            continue;
        if (page->GetName() != slot.name) {
            MarkModified();
            page->SetName(slot.name);
        }
        const int at = static_cast<int>(document->Pages().indexOf(page));
        if (at != i) {
            MarkModified();
            document->SwapPages(at, i);
        }
    }
    document->RebuildTabs();
    if (deleted) {
        // For a document that is not a CConsoleDoc the pointer is null, and the callback then
        // sends no button states.
        auto* console = dynamic_cast<CConsoleDoc*>(document);
        SendShownResourcesAfterPageDelete([console] {
            if (console)
                console->SendFunctionButtonStates();
        });
    }
    DialogBase::accept();
}

bool CanEditMultipleTabWindow() {
    // Both are needed: layout changes must be allowed, and a configuration file name must be set.
    return g_bAllowLayoutReconfig != 0 && !g_csConfigFileName.isEmpty();
}

void RunEditMultipleTabWindow(CMainFrame* frame, CMultiplePageDoc* document) {
    {
        // The inner block destroys the dialog before the pages are coloured.
        EditMultipleTabDlg dialog(document, frame);
        dialog.DoModal();
    }
    if (document) {
        // Runs after Cancel too; pages just added get the window colour here, and the others are
        // given it again.
        for (TabPage* page : document->Pages())
            page->SetBackgroundColor(ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));
    }
    if (frame)
        frame->update();
}

}  // namespace shell
