/*
 * Runs the modal dialog in which the operator chooses the resources each page shows. The
 * constructor takes a snapshot: records by category in m_categories, records by page in
 * m_assignment, with tab positions as the indexes. Copy, cut, paste and drag pass records through
 * m_clipboard and edit only that snapshot, so cancelling leaves the pages as they were. On accept,
 * RemoveUnassignedObjects must run before ApplyAssignments: it strikes off the records that
 * already have an object, and what is left is what needs a new one. Both mark the resource sets
 * they touch, and accept then sends the messages for those sets.
 */
#include "shell/ui/resources_management.h"

#include "console/actlog_link.h"
#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/config_windows_link.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/page_object_dbase.h"
#include "console/paging_link.h"
#include "console/pc_cab_msgs.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/page_object_factory_link.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_loops.h"
#include "shell/window_message.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace shell {
namespace {

constexpr int kGeneralIoCategory = 1;
constexpr int kFireAmpCategory = 7;

// A list whose drags carry no records: the dialog's clipboard holds them.
class ResourceList : public QTreeWidget {
public:
    // The callback takes the place of Qt's own drag start, so the tree never builds a drag from
    // its items.
    ResourceList(QWidget* parent, std::function<void()> startDrag)
        : QTreeWidget(parent), m_startDrag(std::move(startDrag)) {
        setDragEnabled(true);
    }

protected:
    void startDrag(Qt::DropActions) override { m_startDrag(); }

private:
    std::function<void()> m_startDrag;
};

QTreeWidget* MakeList(QTreeWidget* list) {
    list->setColumnCount(1);
    list->setHeaderLabels({resources::LoadString(IDS_RESOURCE_COLUMN)});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Always sorted ascending by name, as items come and go; the heading is no
    // sort control, so it takes no click and carries no sort arrow.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->header()->setSortIndicatorShown(false);
    list->header()->setSectionsClickable(false);
    return list;
}

// The pointer travels as void*, so it must be cast back to exactly the type that Fill stored,
// PageObjectDbase*, and not to a derived record class.
PageObjectDbase* RecordOf(const QTreeWidgetItem* item) {
    return static_cast<PageObjectDbase*>(item->data(0, Qt::UserRole).value<void*>());
}

void Fill(QTreeWidget* list, const QList<PageObjectDbase*>& records) {
    list->clear();
    for (PageObjectDbase* record : records) {
        auto* item = new QTreeWidgetItem(list, {record->GetName()});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record)));
    }
    // The list sorts itself, so item 0 is the first by name and not necessarily the first record
    // passed in. An empty list gets no selection.
    if (QTreeWidgetItem* first = list->topLevelItem(0)) {
        list->setCurrentItem(first);
        first->setSelected(true);
    }
}

// The state of an all-mute, ring or supervisory record (-1 for another record).
int FunctionState(const PageObjectDbase* record) {
    if (auto* allMute = dynamic_cast<const FBAllMuteDbase*>(record))
        return allMute->m_nState;
    if (auto* ring = dynamic_cast<const FBRingDbase*>(record))
        return ring->m_nState;
    if (auto* supervisory = dynamic_cast<const FBSupervisoryDbase*>(record))
        return supervisory->m_nShownState;
    return -1;
}

void MarkDocumentModified() {
    tavro::Link<ConsoleDocLink>().SetConfigModified(true);
}

// A summary list on some page lists the channel: the list keeps it shown.
bool ShownInSummaryList(int channel) {
    auto* list = dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    return list && list->GetViewCount() > 0 && list->ContainsChannel(channel);
}

// The channels of a summary list that no view of their own shows.
QList<int> UnshownChannelsOf(PageObjectDbase* record) {
    QList<int> channels;
    if (auto* list = dynamic_cast<SummaryListObjectDbase*>(record)) {
        for (int i = 0; i < list->GetChannelCount(); ++i) {
            // The lookup may give no channel for an index; such entries are skipped.
            ChannelObjectDbase* channel = list->FindChannel(i, true);
            if (channel && channel->GetViewCount() == 0)
                channels.append(channel->GetId());
        }
    }
    return channels;
}

}  // namespace

CResourcesManagement::CResourcesManagement(CMainFrame* frame)
    : DialogBase(frame, kHelpTopic), m_frame(frame) {
    // Gathering every category's records can take a moment: the wait cursor shows meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so the one set above needs exactly one restore; the guard does
    // it however the constructor is left.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    setWindowTitle(QStringLiteral("Resources Management"));
    auto* grid = new QGridLayout(this);
    auto* globalLabel = AddControl(IDC_GLOBAL_LABEL, new QLabel(QStringLiteral("&Global resources"), this));
    auto* assignedLabel =
        AddControl(IDC_ASSIGNED_LABEL, new QLabel(QStringLiteral("&Assigned resources"), this));
    m_pCategories = AddControl(IDC_CATEGORY_TABS, new QTabBar(this));
    // The lambda reads m_pGlobal through this when a drag starts, long after the assignment here
    // is complete.
    m_pGlobal =
        AddControl(IDC_GLOBAL_LIST, MakeList(new ResourceList(this, [this] { StartDrag(m_pGlobal); })));
    m_pPages = AddControl(IDC_PAGE_TABS, new QTabBar(this));
    m_pAssigned =
        AddControl(IDC_ASSIGNED_LIST, MakeList(new ResourceList(this, [this] { StartDrag(m_pAssigned); })));
    for (QTabBar* tabs : {m_pCategories, m_pPages}) {
        tabs->setExpanding(false);
        tabs->setUsesScrollButtons(true);
    }
    globalLabel->setBuddy(m_pGlobal);
    assignedLabel->setBuddy(m_pAssigned);
    auto* remove = AddControl(IDC_REMOVE, new QPushButton(QStringLiteral("&Remove"), this));
    auto* ok = AddControl(IDOK, new QPushButton(QStringLiteral("&OK"), this));
    auto* cancel = AddControl(IDCANCEL, new QPushButton(QStringLiteral("&Cancel"), this));
    // In a dialog a focused auto-default button takes over the Enter key. Turning that off here
    // keeps Enter on OK unless another button is pressed directly.
    remove->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    grid->addWidget(globalLabel, 0, 0);
    grid->addWidget(m_pCategories, 1, 0);
    grid->addWidget(m_pGlobal, 2, 0);
    grid->addWidget(assignedLabel, 0, 1);
    grid->addWidget(m_pPages, 1, 1);
    grid->addWidget(m_pAssigned, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(Units().rect(0, 0, 420, 220).size());

    connect(remove, &QPushButton::clicked, this, &CResourcesManagement::OnRemove);
    connect(ok, &QPushButton::clicked, this, &CResourcesManagement::accept);
    connect(cancel, &QPushButton::clicked, this, &CResourcesManagement::reject);
    connect(m_pCategories, &QTabBar::currentChanged, this, &CResourcesManagement::FillGlobalList);
    connect(m_pPages, &QTabBar::currentChanged, this, &CResourcesManagement::FillAssignedList);
    connect(m_pAssigned, &QTreeWidget::itemSelectionChanged, this, &CResourcesManagement::UpdateRemoveButton);
    // Key presses go to the list widget itself, but Qt delivers drags over a scroll area to its
    // viewport, so the two need separate filters.
    m_pGlobal->installEventFilter(this);
    m_pAssigned->installEventFilter(this);
    // Drops land on the assigned list and on the page tabs.
    for (QWidget* target :
         {static_cast<QWidget*>(m_pAssigned->viewport()), static_cast<QWidget*>(m_pPages)}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

    // Global tabs: the categories with a name, fire amplifiers only when enabled.
    int generalIoInUse = 0;
    for (int category = 0; category < kResourceCategoryCount; ++category) {
        if (category == kFireAmpCategory && g_FireAmpButtonsEnabled != 1)
            continue;
        const QString name = ResourceDbase::GetCategoryName(category);
        if (name.isEmpty())
            continue;
        QList<PageObjectDbase*> records;
        // The index runs until GetRecordAt returns null; records that are absent or disabled are
        // passed over without ending the scan.
        for (int i = 0; PageObjectDbase* record = g_resourceDbase.GetRecordAt(category, i); ++i) {
            if (!record->IsPresent() || !record->IsEnabled())
                continue;
            records.append(record);
            if (category == kGeneralIoCategory) {
                m_assignment.SetPointUses(record->GetId(), record->GetViewCount());
                // Counts points, not views: a point with three views adds 1 here, while its three
                // uses are stored on the line before.
                generalIoInUse += record->GetViewCount() > 0 ? 1 : 0;
            }
        }
        // List and tab are appended together, so a tab position indexes m_categories even after a
        // skip. If categories 0 to 6 all have names and 7 is left out, a category 8 would sit at
        // tab 7.
        m_categories.append(records);
        // The first tab added becomes current and would emit currentChanged; with signals blocked,
        // the lists are filled once, by the calls at the end.
        const QSignalBlocker block(m_pCategories);
        m_pCategories->addTab(name);
    }
    // The points-in-use count starts from the points that have views.
    ResourceAssignment counted(generalIoInUse);
    // The total is a constructor argument known only after the scan, so a second object is built
    // and the uses are copied over. This has to precede the AddPage calls, because the old object
    // is replaced whole.
    for (int i = 0; i < ResourceAssignment::kGeneralIoRecords; ++i)
        counted.SetPointUses(i, m_assignment.PointUses(i));
    m_assignment = counted;

    // Page tabs: the document's pages, the Toolbar, the Miscellaneous Window.
    if (g_pConsoleDoc && !g_pConsoleDoc->Pages().isEmpty()) {
        QList<ResourcePage*> pages;
        for (TabPage* page : g_pConsoleDoc->Pages())
            pages.append(page);
        // Taken before the dock pages are appended, so tabs below this count are document pages.
        // With three of them and both dock pages present, the Toolbar is tab 3 and the
        // Miscellaneous Window tab 4.
        m_nDocPageCount = static_cast<int>(pages.size());
        if (m_frame) {
            for (int which : {1, 0}) {
                if (auto* page = dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(which))) {
                    if (which == 1)
                        m_toolbarTab = static_cast<int>(pages.size());
                    pages.append(page);
                }
            }
        }
        const QSignalBlocker block(m_pPages);
        // One pass fills m_assignment, m_pages and the tab bar, which keeps a single tab index
        // valid for all three. The later removal and placing passes depend on that.
        for (int tab = 0; tab < pages.size(); ++tab) {
            ResourcePage* page = pages[tab];
            QList<PageObjectDbase*> records;
            for (PageObject* object : page->Objects()) {
                if (PageObjectDbase* record =
                        g_resourceDbase.GetRecord(object->GetObjectType(), object->GetObjectId()))
                    records.append(record);
            }
            m_assignment.AddPage(records, tab == m_toolbarTab);
            m_pages.append(page);
            m_pPages->addTab(shell::EscapeMnemonics(page->GetName()));
        }
    } else {
        // Without document pages there is nothing to assign to, so the dialog can be looked at and
        // cancelled but not accepted with OK.
        ok->setEnabled(false);
    }
    FillGlobalList(0);
    FillAssignedList(0);
    shell::MoveFocus(m_pGlobal);
}

int CResourcesManagement::DoModal() {
    return RunModal(g_pResourcesManagement);
}

void CResourcesManagement::FillGlobalList(int tab) {
    Fill(m_pGlobal, m_categories.value(tab));
}

// A tab outside the assignment's pages, such as -1 from an empty tab bar, gives an empty list and
// therefore a disabled Remove button.
void CResourcesManagement::FillAssignedList(int tab) {
    Fill(m_pAssigned,
         tab >= 0 && tab < m_assignment.PageCount() ? m_assignment.Records(tab) : QList<PageObjectDbase*>());
    UpdateRemoveButton();
}

void CResourcesManagement::UpdateRemoveButton() {
    control(IDC_REMOVE)->setEnabled(!m_pAssigned->selectedItems().isEmpty());
}

// A negative count stands for the clipboard size: with three records copied, -1 shows 3. A count
// of 0 is shown as 0, which a paste that added nothing needs.
void CResourcesManagement::ShowCountStatus(int stringId, int count) {
    const int shown = count < 0 ? static_cast<int>(m_clipboard.size()) : count;
    if (m_frame)
        m_frame->SetMessageText(QStringLiteral("%1 ").arg(shown) + resources::LoadString(stringId));
}

QList<PageObjectDbase*> CResourcesManagement::SelectedRecords(QTreeWidget* list) const {
    QList<PageObjectDbase*> records;
    // Going through the items from the top gives the records in displayed order, which
    // selectedItems does not promise.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            records.append(RecordOf(list->topLevelItem(i)));
    }
    return records;
}

void CResourcesManagement::CopySelectedGlobal() {
    m_clipboard = SelectedRecords(m_pGlobal);
    ShowCountStatus(IDS_ELEMENTS_COPIED, -1);
}

void CResourcesManagement::CopySelectedAssigned() {
    m_clipboard = SelectedRecords(m_pAssigned);
    ShowCountStatus(IDS_ELEMENTS_COPIED, -1);
}

void CResourcesManagement::PasteToAssigned() {
    if (m_nDocPageCount == 0)
        return;
    if (m_clipboard.isEmpty()) {
        QApplication::beep();
        return;
    }
    // The clipboard is kept, so the same records can be pasted on another page as well. The status
    // shows the number Paste returned rather than the clipboard size.
    const int added = m_assignment.Paste(m_pPages->currentIndex(), m_clipboard);
    FillAssignedList(m_pPages->currentIndex());
    ShowCountStatus(IDS_ELEMENTS_PASTED, added);
}

// The count shown is the clipboard size, so the selection has to be copied before this is called,
// as OnRemove does. The list is refilled only after the loop, since refilling drops the selection
// the loop started from.
void CResourcesManagement::RemoveSelectedAssigned(int stringId) {
    ShowCountStatus(stringId, -1);
    // Each item carries its record: a channel and an I/O point of the same name stay apart.
    for (PageObjectDbase* record : SelectedRecords(m_pAssigned))
        m_assignment.Remove(m_pPages->currentIndex(), record);
    FillAssignedList(m_pPages->currentIndex());
}

void CResourcesManagement::OnRemove() {
    CopySelectedAssigned();
    RemoveSelectedAssigned(IDS_ELEMENTS_CUT);
    // Emptying the list disables the Remove button that may have been clicked, so the focus goes
    // back to the list.
    shell::MoveFocus(m_pAssigned);
    UpdateRemoveButton();
}

// True means the key is used up. Editing keys return true even when layout changes are not
// allowed, or the tree's own select-all and copy would act on them; switching tabs needs no
// permission.
bool CResourcesManagement::HandleKey(QTreeWidget* list, int key, Qt::KeyboardModifiers modifiers) {
    const bool allowed = g_bAllowLayoutReconfig != 0;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (ctrl &&
        (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        const int step =
            (key == Qt::Key_Backtab || key == Qt::Key_PageUp || (modifiers & Qt::ShiftModifier)) ? -1 : 1;
        QTabBar* tabs = list == m_pGlobal ? m_pCategories : m_pPages;
        // Clamped rather than wrapped: with four tabs and the last one current, a step of 1 gives
        // 4, which is cut back to 3.
        tabs->setCurrentIndex(qBound(0, tabs->currentIndex() + step, tabs->count() - 1));
        return true;
    }
    if (key == Qt::Key_Delete && !ctrl) {
        if (allowed) {
            if (list == m_pGlobal) {
                if (m_frame)
                    m_frame->SetMessageText(IDS_CANNOT_DO_THAT);
                QApplication::beep();
            } else {
                OnRemove();
            }
        }
        return true;
    }
    if (!ctrl)
        return false;
    switch (key) {
        case Qt::Key_A:
            if (allowed)
                list->selectAll();
            return true;
        case Qt::Key_C:
            if (allowed)
                list == m_pGlobal ? CopySelectedGlobal() : CopySelectedAssigned();
            return true;
        case Qt::Key_V:
            if (allowed && list == m_pAssigned)
                PasteToAssigned();
            return true;
        case Qt::Key_X:
            // Global resources cannot be cut, so in that list the key only copies; in the assigned
            // list it does the same as the Remove button.
            if (allowed)
                list == m_pGlobal ? CopySelectedGlobal() : OnRemove();
            return true;
        default:
            return false;
    }
}

// The position is in the target's own coordinates. Over the tab bar it picks the tab under the
// pointer, or -1 beside the tabs; over the list the current page is meant.
int CResourcesManagement::DropTab(QWidget* target, QPoint pos) const {
    if (target == m_pPages)
        return m_pPages->tabAt(pos);
    return m_pPages->currentIndex();
}

bool CResourcesManagement::CanDropOnAssigned(QWidget* target, QPoint pos) const {
    return !m_clipboard.isEmpty() && m_assignment.CanDrop(DropTab(target, pos), m_clipboard);
}

void CResourcesManagement::DropAt(QWidget* target, QPoint pos) {
    if (target == m_pPages) {
        const int tab = m_pPages->tabAt(pos);
        if (tab < 0)
            return;
        // Pasting goes to the current page, so the tab under the pointer has to become current
        // first.
        m_pPages->setCurrentIndex(tab);
    }
    PasteToAssigned();
}

void CResourcesManagement::StartDrag(QTreeWidget* list) {
    if (!g_bAllowLayoutReconfig)
        return;
    // The drag data is only a marker, so the selection must be on the clipboard before the drag
    // begins. This replaces whatever was copied earlier.
    list == m_pGlobal ? CopySelectedGlobal() : CopySelectedAssigned();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDragFormat), QByteArray("1"));
    // Nothing follows the drag here; the drop (in it) pasted what it carried.
    (void)RunSessionDrag(list, mime);
}

bool CResourcesManagement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pPages || watched == m_pAssigned->viewport()) {
        auto* target = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                const bool ours = drag->mimeData()->hasFormat(QString::fromLatin1(kDragFormat));
                // Entering is accepted on the format alone, because Qt sends no move events to a
                // widget that refused the enter. Each move then decides for its own position.
                if (ours && (event->type() == QEvent::DragEnter ||
                             CanDropOnAssigned(target, drag->position().toPoint()))) {
                    drag->setDropAction(Qt::MoveAction);
                    drag->accept();
                } else {
                    drag->ignore();
                }
                // Stops the event here, so the tree's own drag handling cannot overrule the
                // answer.
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (drop->mimeData()->hasFormat(QString::fromLatin1(kDragFormat))) {
                    DropAt(target, drop->position().toPoint());
                    drop->setDropAction(Qt::MoveAction);
                    drop->accept();
                }
                return true;
            }
            default:
                break;
        }
    }
    if ((watched == m_pGlobal || watched == m_pAssigned) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(static_cast<QTreeWidget*>(watched), key->key(), key->modifiers()))
            return true;
    }
    return DialogBase::eventFilter(watched, event);
}

bool CResourcesManagement::event(QEvent* event) {
    if (WindowMessage* message = WindowMessage::from(event)) {
        const unsigned id = message->message();
        if (id == WM_LIVEUPDATE_ADDED || id == WM_LIVEUPDATE_REMOVED || id == WM_LIVEUPDATE_CHANGED) {
            message->setResult(1);
            OnLiveUpdate(static_cast<int>(message->wParam()));
            return true;
        }
    }
    return DialogBase::event(event);
}

void CResourcesManagement::OnLiveUpdate(int kind) {
    // A notice that arrives after the dialog ended (the session end closed it) is not shown.
    if (!IsLiveUpdateKindRelevant(kind) || g_pLiveUpdateNotice || !isVisible())
        return;
    MessageBoxDlg* box = ShowLiveUpdateNotice(this, control(IDOK)->isEnabled());
    g_pLiveUpdateNotice = box;
    const int result = box->DoModal();
    // Other code may have changed the global while the box was running, so it is cleared only if
    // it still points to this box.
    if (g_pLiveUpdateNotice == box)
        g_pLiveUpdateNotice = nullptr;
    DestroyMessageBox(box);
    // Yes applies the assignments made so far and anything else discards them; the dialog ends
    // either way.
    if (result == IDYES)
        accept();
    else
        reject();
}

// Compares each page's objects with its assignment. If the page shows A and B and the dialog was
// left with A and C, A is struck off and its object stays, B's object is destroyed, and C remains
// for ApplyAssignments.
void CResourcesManagement::RemoveUnassignedObjects(ShownResourceFlags* flags) {
    for (int tab = 0; tab < m_pages.size(); ++tab) {
        ResourcePage* page = m_pages[tab];
        if (!page)
            continue;
        // A copy, because RemoveObject changes the page's list during the loop.
        const QList<PageObject*> objects = page->Objects();
        for (PageObject* object : objects) {
            PageObjectDbase* record =
                g_resourceDbase.GetRecord(object->GetObjectType(), object->GetObjectId());
            if (!record)
                continue;
            if (m_assignment.Remove(tab, record))
                continue;  // still assigned: the object stays
            const int type = record->GetTypeCode();
            // The cast selects the overload that also destroys the object; the PageObject overload
            // would only take it off the list.
            page->RemoveObject(static_cast<shell::PageModelObject*>(object));
            MarkDocumentModified();
            // Checked after the object is gone: a record that still has a view somewhere needs no
            // further notice.
            if (record->GetViewCount() != 0)
                continue;
            if (type == RT_CHANNEL) {
                // A shown summary list that contains the channel still counts as showing it, so
                // its activity log entries are kept.
                if (!ShownInSummaryList(record->GetId())) {
                    flags->Mark(ShownResourceSet::Channel);
                    tavro::Link<console::ActLogEventsLink>().RemoveChannelEntries(record->GetId());
                }
            } else if (type == RT_SUMMARY_LIST) {
                // Channels seen only through this list lose their last display with it, so they
                // are treated like channels whose own view was removed.
                for (int channel : UnshownChannelsOf(record)) {
                    flags->Mark(ShownResourceSet::Channel);
                    tavro::Link<console::ActLogEventsLink>().RemoveChannelEntries(channel);
                }
            } else {
                flags->MarkType(type);
            }
            // A result of 0 means that no message belongs to this type and state.
            if (const int message = MessageWhenLastViewGone(type, FunctionState(record)))
                Msg(static_cast<std::uint8_t>(message)).Send();
        }
        if (tab == m_toolbarTab)
            page->RepackObjects();
    }
}

void CResourcesManagement::ApplyAssignments(ShownResourceFlags* flags) {
    const int grid = g_pPageScaler ? g_pPageScaler->GetGridSize() : PageCoordinateScaler::kDefaultGridSize;
    QPoint next;
    for (int tab = 0; tab < m_pages.size(); ++tab) {
        ResourcePage* page = m_pages[tab];
        if (!page)
            continue;
        // Placing works in millimetres at the page's zoom. Without a scaler the pixel sizes are
        // used unchanged.
        QSize pageMm = page->size();
        if (g_pPageScaler)
            g_pPageScaler->PixelsToMm(pageMm, page->GetZoom());
        // Placing starts at the page centre; the tab pages share one run.
        if (tab == 0 || tab >= m_nDocPageCount)
            next = QPoint(pageMm.width() / 2, pageMm.height() / 2);
        for (PageObjectDbase* record : m_assignment.Records(tab)) {
            // Checked again because a record may have been disabled or removed since the
            // constructor read it.
            if (!record->IsPresent() || !record->IsEnabled())
                continue;
            const int type = record->GetTypeCode();
            if (type == RT_HEADSET_SPLIT && g_FireAmpButtonsEnabled != 1)
                continue;
            PageObject* object = tavro::Link<PageObjectFactoryLink>().CreateForRecord(type, page, record);
            flags->MarkType(type);
            if (!object)
                continue;
            // Toolbar objects go through the dock page that owns the page and get no position
            // here, since RepackObjects lines them up at the end. If the parent is another kind of
            // widget, the plain AddObject is used.
            auto* toolbar =
                tab == m_toolbarTab ? qobject_cast<CDockPageObjToolBar*>(page->parentWidget()) : nullptr;
            if (toolbar)
                toolbar->AddDroppedObject(object, 0, 0);
            else
                page->AddObject(object);
            object->UpdateView(255);
            QSize objectMm = object->size();
            if (g_pPageScaler)
                g_pPageScaler->PixelsToMm(objectMm, page->GetZoom());
            const QPoint place = PlaceDiagonally(&next, objectMm, pageMm, grid);
            if (tab != m_toolbarTab) {
                object->SetLogicalPosition(place);
                object->raise();
                // Qt leaves a child hidden when it is created under a parent that is already
                // visible, so each new object has to be shown.
                object->show();
            }
            // A count of 1 means the object just created is the record's only view, so emergencies
            // are restored on first appearance and not for further copies.
            if (type == RT_CHANNEL && record->GetViewCount() == 1) {
                if (!ShownInSummaryList(record->GetId()))
                    tavro::Link<console::ActLogEventsLink>().RestoreChannelEmergencies(record->GetId());
                PostToMainWindow(WM_ACTLOGREQUEST, 0, 0);
            } else if (type == RT_SUMMARY_LIST && record->GetViewCount() == 1) {
                for (int channel : UnshownChannelsOf(record)) {
                    flags->Mark(ShownResourceSet::Channel);
                    tavro::Link<console::ActLogEventsLink>().RestoreChannelEmergencies(channel);
                }
            }
            page->update();
            MarkDocumentModified();
        }
    }
    // Repacked once after all additions, when the bar's full set of objects is known.
    if (m_toolbarTab >= 0 && m_pages.value(m_toolbarTab))
        m_pages[m_toolbarTab]->RepackObjects();
}

void CResourcesManagement::accept() {
    // The objects are placed from the first page's centre; the operator's page is shown again after.
    const QPointer<TabPage> shown = g_pConsoleDoc ? g_pConsoleDoc->GetCurrentPage() : nullptr;
    if (g_pConsoleDoc && !g_pConsoleDoc->Pages().isEmpty())
        g_pConsoleDoc->SetCurrentPage(g_pConsoleDoc->Pages().first());
    ShownResourceFlags flags;
    RemoveUnassignedObjects(&flags);
    ApplyAssignments(&flags);
    if (g_pConsoleDoc && shown && g_pConsoleDoc->Pages().contains(shown.data()))
        g_pConsoleDoc->SetCurrentPage(shown.data());
    if (g_pConsoleDoc && g_pConsoleDoc->GetCurrentPage())
        g_pConsoleDoc->GetCurrentPage()->show();
    // These messages wait until both passes are done, so a record moved from one page to another
    // already has its new object when its set is reported.
    for (ShownResourceSet set : flags.SendOrder()) {
        switch (set) {
            case ShownResourceSet::Channel:
                PcCopChannelBitsetMsg().Send();
                tavro::Link<console::PagingLink>().RevalidatePageList();
                break;
            case ShownResourceSet::Alarm:
                PcCopAlarmBitsetMsg().Send();
                break;
            case ShownResourceSet::CallDirector:
                CallDirMsg().Send();
                CallDirMsgToCab().Send();
                break;
            case ShownResourceSet::Phone:
                PcCopPhoneBitsetMsg().Send();
                tavro::Link<console::SpeedDialLink>().ValidateSelectedLine();
                tavro::Link<console::ConfigWindowsLink>().RefreshSpeedDialEntries();
                break;
            case ShownResourceSet::Intercom:
                PcCopIntercomBitsetMsg().Send();
                break;
            case ShownResourceSet::MultiSelect:
                PcCopMultiSelectBitsetMsg().Send();
                break;
            case ShownResourceSet::FireAmp:
                PcCopFireAmpBitSetMsg().Send();
                break;
            case ShownResourceSet::FireAmpMultiSelect:
                PcCopFireAmpMSELBitSetMsg().Send();
                break;
        }
    }
    // Comes last, so the dialog closes as accepted only after the pages are updated and the
    // messages sent.
    DialogBase::accept();
}

void RunResourcesManagement(CMainFrame* frame) {
    int result = 0;
    {
        // The inner block destroys the dialog before the frame updates its tab indicators and
        // status text.
        CResourcesManagement dialog(frame);
        result = dialog.DoModal();
    }
    if (result == QDialog::Accepted && frame)
        frame->OnUpdateTabIndicators();
    // Replaces the copy, cut or paste count left in the status text, after a cancel as well.
    if (frame)
        frame->SetMessageText(IDS_READY);
}

}  // namespace shell
