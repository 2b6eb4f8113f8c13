/*
 * Runs a modal picker for one folder: FillList reads the folder into m_files and the tree, and
 * DoModal returns IDOK or IDCANCEL. Typing, selecting in the list and double-clicking all write
 * m_fileName, which GetFullPath later turns into a path. OnOK decides whether a name is accepted:
 * opening needs a listed file, while saving over a listed one needs owner write permission and a
 * Yes. List clicks and keys reach OnSelectionCheck through a posted message, so it sees the
 * selection after the tree has updated it.
 */
#include "shell/ui/open_file_dialog.h"

#include "console/console_state.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace shell {
namespace {

// The text of a box with a folder or file name for its "%s". The box reads "&"
// as a mnemonic mark, so the name goes in escaped and shows as it is on disk.
QString WithArgument(int stringId, const QString& argument) {
    return resources::LoadString(stringId).replace(QLatin1String("%s"), EscapeMnemonics(argument));
}

}  // namespace

OpenFileDialog::OpenFileDialog(const QString& folder, const QString& extension, int iconId,
                               const QString& fileName, bool openMode, QWidget* parent)
    : DialogBase(parent, openMode ? kOpenHelpTopic : kSaveHelpTopic),
      m_folder(folder),
      m_extension(extension.toLower()),
      m_iconId(iconId),
      m_fileName(fileName.toLower()),
      m_bOpenMode(openMode) {
    setObjectName(QStringLiteral("OpenFileDialog"));
    SetTemplateSize(200, 170);
    setWindowTitle(resources::LoadString(openMode ? IDS_FILEDLG_OPEN_TITLE : IDS_FILEDLG_SAVE_AS_TITLE));

    auto* available =
        AddControl(IDC_AVAILABLE_LABEL, new QLabel(QStringLiteral("&Available files:"), this), 7, 7, 120, 9);
    auto* listView = AddControl(IDC_VIEW_LIST, new QToolButton(this), 160, 4, 16, 14);
    auto* reportView = AddControl(IDC_VIEW_REPORT, new QToolButton(this), 178, 4, 16, 14);
    m_pList = AddControl(IDC_FILE_LIST, new QTreeWidget(this), 7, 20, 186, 100);
    auto* nameLabel =
        AddControl(IDC_NAME_LABEL, new QLabel(QStringLiteral("File &name :"), this), 7, 127, 50, 9);
    m_pEdit = AddControl(IDC_FILE_NAME, new QLineEdit(this), 60, 125, 133, 12);
    m_pOK = AddControl(
        IDOK,
        new QPushButton(openMode ? QStringLiteral("&Open") : resources::LoadString(IDS_FILEDLG_SAVE), this),
        86, 148, 50, 14);
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("Cancel"), this), 143, 148, 50, 14);
    available->setBuddy(m_pList);
    nameLabel->setBuddy(m_pEdit);
    m_pOK->setDefault(true);

    for (QToolButton* button : {listView, reportView}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
    }
    listView->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    reportView->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    listView->setToolTip(resources::LoadString(IDS_FILEDLG_LIST_VIEW));
    reportView->setToolTip(resources::LoadString(IDS_FILEDLG_REPORT_VIEW));
    // A button group is exclusive by default: checking one view button unchecks the other, so
    // OnViewMode needs to read the report button alone.
    auto* views = new QButtonGroup(this);
    views->addButton(listView);
    views->addButton(reportView);
    listView->setChecked(true);

    m_pList->setColumnCount(1);
    m_pList->setHeaderLabels({resources::LoadString(193)});
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderHidden(true);
    // QHeaderView emits sectionClicked only for clickable sections; without this the sort by
    // header click would not run.
    m_pList->header()->setSectionsClickable(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // both need the filter for OnSelectionCheck to follow either kind of input.
    m_pList->viewport()->installEventFilter(this);
    m_pList->installEventFilter(this);
    m_pEdit->installEventFilter(this);

    setTabOrder(m_pList, m_pEdit);
    setTabOrder(m_pEdit, m_pOK);
    setTabOrder(m_pOK, cancel);

    connect(m_pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(listView, &QToolButton::clicked, this, [this] { OnViewMode(); });
    connect(reportView, &QToolButton::clicked, this, [this] { OnViewMode(); });
    // textEdited fires for the user's edits but not for setText, so the handlers that copy a list
    // name into the edit do not come back through OnFileNameChanged and must set m_fileName
    // themselves.
    connect(m_pEdit, &QLineEdit::textEdited, this, [this] { OnFileNameChanged(); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { OnFileListDblClk(); });
    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this] { OnFileListColumnClick(); });

    // The list is filled before the first state of the OK button is worked out below, since that
    // looks at the selection as well as at the edit.
    FillList();
    if (!m_fileName.isEmpty()) {
        m_fileName = EnsureExtension(m_fileName, m_extension);
        m_pEdit->setText(m_fileName);
        m_pEdit->selectAll();
    }
    m_pOK->setEnabled(!m_pEdit->text().trimmed().isEmpty() || !m_pList->selectedItems().isEmpty());
    for (QWidget* tip : {static_cast<QWidget*>(listView), static_cast<QWidget*>(reportView)})
        tip->setToolTipDuration(g_ShowTooltips ? -1 : 0);
    shell::MoveFocus(m_pEdit);
}

int OpenFileDialog::DoModal() {
    // A folder that does not exist ends the dialog at once, as cancelled.
    if (!QFileInfo(m_folder).isDir()) {
        AskBox(WithArgument(IDS_FILEDLG_NO_FOLDER, m_folder), windowTitle(), MBX_OK);
        return IDCANCEL;
    }
    return RunModal(g_pOpenFileDialog);
}

// Looks the chosen name up again to recover its spelling on disk: if the entry found for
// "main.cfg" has onDisk "Main.Cfg", the path ends in "Main.Cfg". A new name in save mode has no
// entry and is used as it stands in m_fileName.
QString OpenFileDialog::GetFullPath() const {
    const ListedFile* listed = FindListedFile(m_files, m_fileName);
    return m_folder + QLatin1Char('/') + (listed ? listed->onDisk : m_fileName);
}

// QDialog's own reject would end with result 0, which is neither IDOK nor IDCANCEL; going through
// done(IDCANCEL) keeps DoModal to its two results.
void OpenFileDialog::reject() {
    done(IDCANCEL);
}

void OpenFileDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // A dialog can get more than one show event; the flag moves the focus for the first one and
    // leaves it alone afterwards.
    if (!m_bInitDone) {
        m_bInitDone = true;
        shell::MoveFocus(m_pEdit);
    }
}

// Reads the folder afresh and rebuilds the tree from it. Clearing deletes the old items, so
// callers must not keep item pointers across this call.
void OpenFileDialog::FillList() {
    m_files = ListFolderFiles(m_folder, m_extension);
    m_pList->clear();
    (void)m_iconId;  // every file shows the same file icon
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const ListedFile& file : m_files)
        new QTreeWidgetItem(m_pList, {file.shown});
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        m_pList->topLevelItem(i)->setIcon(0, icon);
    // NoUpdate makes the first file current without selecting it: the arrow keys have a starting
    // point, but no file counts as chosen and the edit keeps its text.
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

int OpenFileDialog::AskBox(const QString& text, const QString& caption, unsigned style) {
    MessageBoxDlg* box = CreateMessageBox(text, caption, style, 0, this);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result;
}

// Used after a refused name: the whole text is selected, so the next key typed replaces it.
void OpenFileDialog::SelectEditText() {
    m_pEdit->selectAll();
    shell::MoveFocus(m_pEdit);
}

// Works from the edit's text, not from m_fileName, so whoever picks a name elsewhere must put it
// in the edit first. A refusal returns without done(), which leaves the dialog open for another
// try.
void OpenFileDialog::OnOK() {
    const QString name = NormalizeTypedName(m_pEdit->text(), m_extension);
    if (name.isEmpty())
        return;
    // Only a plain name of this folder: the dialog never leaves it.
    if (!IsPlainFileName(name)) {
        AskBox(WithArgument(IDS_FILEDLG_NOT_FOUND, m_folder + QLatin1Char('/') + name),
               resources::LoadString(IDS_FILEDLG_OPEN_TITLE), MBX_OK);
        SelectEditText();
        return;
    }
    // Stored before any done(IDOK), so that GetFileName and GetFullPath give the normalized name
    // and not the raw text that OnFileNameChanged kept.
    m_fileName = name;
    const ListedFile* listed = FindListedFile(m_files, name);
    if (m_bOpenMode) {
        if (!listed) {
            AskBox(WithArgument(IDS_FILEDLG_NOT_FOUND, m_folder + QLatin1Char('/') + name),
                   resources::LoadString(IDS_FILEDLG_OPEN_TITLE), MBX_OK);
            SelectEditText();
            return;
        }
        done(IDOK);
        return;
    }
    // A name that is not in the list has nothing to replace, so saving under it needs no question.
    if (!listed) {
        done(IDOK);
        return;
    }
    // Uses the spelling on disk, because the lower-case name may not find the file where file
    // names are case-sensitive.
    const QString path = m_folder + QLatin1Char('/') + listed->onDisk;
    // The read-only attribute: no write permission for the owner.
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner)) {
        AskBox(resources::LoadString(IDS_FILEDLG_READ_ONLY), name, MBX_ICONWARNING);
        SelectEditText();
        return;
    }
    // The second button, No, is the default, so a stray Enter does not confirm the overwrite. An
    // answer other than Yes goes back to the edit.
    if (AskBox(WithArgument(IDS_FILEDLG_REPLACE, path), resources::LoadString(IDS_FILEDLG_SAVE_AS_TITLE),
               MBX_YESNO | MBX_ICONQUESTION | MBX_DEFBUTTON2) == IDYES) {
        done(IDOK);
        return;
    }
    SelectEditText();
}

// Both views use the same one-column tree; report view merely shows the header, and with it the
// place to click for sorting.
void OpenFileDialog::OnViewMode() {
    const bool report = control<QToolButton>(IDC_VIEW_REPORT)->isChecked();
    m_pList->setHeaderHidden(!report);
    // The column gets the larger of the header's hint and the viewport width: with a hint of 80
    // and a viewport of 240 it becomes 240, which fills the list.
    if (report)
        m_pList->header()->resizeSection(
            0, std::max(m_pList->header()->sectionSizeHint(0), m_pList->viewport()->width()));
    shell::MoveFocus(m_pEdit);
}

// Blanks alone do not count as a name: "  " trims to an empty string and disables OK.
void OpenFileDialog::OnFileNameChanged() {
    m_fileName = m_pEdit->text().toLower().trimmed();
    m_pOK->setEnabled(!m_fileName.isEmpty());
}

// Copies a selected file's name into the edit. With no selection, as after a click on empty space,
// the typed text stays the name.
void OpenFileDialog::OnSelectionCheck() {
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (!selected.isEmpty()) {
        m_fileName = selected.first()->text(0);
        m_pEdit->setText(m_fileName);
        m_pOK->setEnabled(true);
        return;
    }
    m_fileName = m_pEdit->text().toLower().trimmed();
    if (m_fileName.isEmpty())
        m_pOK->setEnabled(false);
}

// Goes through OnOK like the button, so a double-click in save mode also gets the read-only check
// and the replace question.
void OpenFileDialog::OnFileListDblClk() {
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    m_fileName = selected.first()->text(0);
    m_pEdit->setText(m_fileName);
    OnOK();
}

// m_bDescending starts false and is flipped first, so the first click sorts descending and the
// second ascending.
void OpenFileDialog::OnFileListColumnClick() {
    m_bDescending = !m_bDescending;
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    // The selection is remembered by its text because FillList deletes the items behind these
    // pointers. If the file has since left the folder, nothing is selected again.
    const QString remembered = selected.isEmpty() ? QString() : selected.first()->text(0);
    FillList();
    m_pList->sortItems(0, m_bDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (remembered.isEmpty())
        return;
    const QList<QTreeWidgetItem*> found = m_pList->findItems(remembered, Qt::MatchExactly);
    if (!found.isEmpty()) {
        // Called without a selection flag, setCurrentItem also selects the item in this
        // single-selection tree, unlike the call in FillList.
        m_pList->setCurrentItem(found.first());
        m_pList->scrollToItem(found.first());
    }
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pEdit && event->type() == QEvent::KeyPress) {
        // Returning true swallows the key press, so a typed "[" or "]" does not get into the name.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QLatin1String("[") || text == QLatin1String("]"))
            return true;
    }
    if (watched == m_pList->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // The selection changes after the press is handled: check it then.
        PostWindowMessage(this, WM_FILEDLGSELCHECK);
    }
    // The filter runs before the tree handles the key, so the check is posted here for the same
    // reason as for the mouse.
    if (watched == m_pList && event->type() == QEvent::KeyPress)
        PostWindowMessage(this, WM_FILEDLGSELCHECK);
    return DialogBase::eventFilter(watched, event);
}

bool OpenFileDialog::event(QEvent* event) {
    if (WindowMessage* message = WindowMessage::from(event);
        message && message->message() == WM_FILEDLGSELCHECK) {
        OnSelectionCheck();
        return true;
    }
    return DialogBase::event(event);
}

}  // namespace shell
