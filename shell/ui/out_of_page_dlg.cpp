/*
 * Shows which page objects are out of sight, one tab per page, and can move them back.
 * CollectPages turns the live pages into plain descriptions, from which BuildOutOfPageTabs makes
 * the tabs and PlanHiddenObjectMoves the moves. Two pairs must stay in step by index: m_tabs with
 * the tab bar, and the page pointers with their descriptions. Rebuilding blocks the tab bar's
 * signals, so SelectFirstTab fills the name list itself. The dialog lives on the heap, is found
 * through g_pOutOfPageDlg and deletes itself when closed.
 */
#include "shell/ui/out_of_page_dlg.h"

#include "console/console_state.h"
#include "console/page_object_dbase.h"
#include "foundation/link.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"

#include <QtGui/QScreen>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace shell {
namespace {

OutOfPagePage Describe(ResourcePage* page, const QRect& area) {
    OutOfPagePage described;
    described.name = page->GetName();
    described.area = WinRect::fromQRect(area);
    // An object without a record still gets an entry, with an empty name: skipping it would shift
    // the indexes by which MoveHiddenObjectsIntoView finds objects again.
    for (PageObject* object : page->Objects()) {
        const PageObjectDbase* record = object->GetRecord();
        described.objects.push_back(
            {record ? record->GetName() : QString(), WinRect::fromQRect(object->geometry())});
    }
    return described;
}

}  // namespace

OutOfPageDlg::OutOfPageDlg(CMainFrame* frame) : DialogBase(frame, kHelpTopic), m_frame(frame) {
    setWindowTitle(QStringLiteral("Non visible resources"));
    SetTemplateSize(245, 154);
    m_pTabs = AddControl(IDC_TABS, new QTabBar(this), 7, 7, 231, 15);
    m_pTabs->setExpanding(false);
    m_pTabs->setUsesScrollButtons(true);
    m_pList = AddControl(IDC_NAMES, new QListWidget(this), 7, 22, 231, 104);
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    m_pList->setSortingEnabled(true);
    auto* makeVisible =
        AddControl(IDC_MAKE_ALL_VISIBLE, new QPushButton(QStringLiteral("&Make all resources visible"), this),
                   7, 133, 118, 14);
    auto* refresh =
        AddControl(IDC_REFRESH, new QPushButton(QStringLiteral("&Refresh"), this), 131, 133, 50, 14);
    auto* close = AddControl(IDCANCEL, new QPushButton(QStringLiteral("&Close"), this), 188, 133, 50, 14);
    // With autoDefault off, these buttons do not take over as the default when focused, so Close
    // keeps that role.
    makeVisible->setAutoDefault(false);
    refresh->setAutoDefault(false);
    close->setDefault(true);
    connect(m_pTabs, &QTabBar::currentChanged, this, &OutOfPageDlg::FillList);
    connect(makeVisible, &QPushButton::clicked, this, &OutOfPageDlg::OnMakeAllVisible);
    connect(refresh, &QPushButton::clicked, this, &OutOfPageDlg::OnRefresh);
    connect(close, &QPushButton::clicked, this, &OutOfPageDlg::reject);

    BuildTabs();
    SelectFirstTab();
    EnableMakeAllVisible();
    shell::MoveFocus(close);
}

OutOfPageDlg::~OutOfPageDlg() {
    // Clears the global only if it still points here, so destroying this dialog cannot unpublish
    // another one.
    if (g_pOutOfPageDlg == this)
        g_pOutOfPageDlg = nullptr;
}

void OutOfPageDlg::reject() {
    QDialog::reject();
    // Deletion waits for the event loop because reject can run inside a signal from the dialog's
    // own Close button.
    deleteLater();
}

// Reads the flag at the moment of the call, so it has to be called again whenever
// g_bAllowLayoutReconfig changes.
void OutOfPageDlg::EnableMakeAllVisible() {
    control(IDC_MAKE_ALL_VISIBLE)->setEnabled(g_bAllowLayoutReconfig != 0);
}

// Appends to both vectors together, so entry i of the result describes entry i of pages. Although
// const, it switches the document to its first page.
std::vector<OutOfPagePage> OutOfPageDlg::CollectPages(std::vector<ResourcePage*>* pages) const {
    std::vector<OutOfPagePage> described;
    if (g_pConsoleDoc && !g_pConsoleDoc->Pages().isEmpty()) {
        // All tab pages share the view's area: the first one's serves for each.
        TabPage* first = g_pConsoleDoc->Pages().first();
        g_pConsoleDoc->SetCurrentPage(first);
        const QRect area = first->rect();
        for (TabPage* page : g_pConsoleDoc->Pages()) {
            described.push_back(Describe(page, area));
            pages->push_back(page);
        }
    }
    // m_frame is a QPointer and turns null once the frame is destroyed; the document's pages are
    // still returned then.
    if (!m_frame)
        return described;
    const struct {
        int which;
        DockWindowKind dock;
    } docks[] = {{0, kDockMiscWindow}, {1, kDockToolbar}};
    for (const auto& d : docks) {
        auto* page = dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(d.which));
        // Skipped before either vector grows, which keeps their indexes matched.
        if (!page)
            continue;
        QDockWidget* window = m_frame->DockWindow(d.dock);
        OutOfPagePage dockPage = Describe(page, page->rect());
        // A missing dock window counts as not shown, just like a closed one.
        dockPage.shown = window && window->isVisible();
        // The Toolbar packs its objects itself: they are never moved.
        dockPage.movable = d.dock == kDockMiscWindow;
        described.push_back(std::move(dockPage));
        pages->push_back(page);
    }
    return described;
}

// Appends to the tab bar and to m_tabs, so when refilling, ClearTabs must come first or the old
// tabs stay.
void OutOfPageDlg::BuildTabs() {
    std::vector<ResourcePage*> pages;
    std::vector<OutOfPageTab> tabs = BuildOutOfPageTabs(CollectPages(&pages));
    // The first addTab makes that tab current and would emit currentChanged before its entry is in
    // m_tabs.
    const QSignalBlocker block(m_pTabs);
    for (OutOfPageTab& tab : tabs) {
        m_pTabs->addTab(shell::EscapeMnemonics(tab.text));
        m_tabs.push_back(std::move(tab));
    }
}

void OutOfPageDlg::ClearTabs() {
    const QSignalBlocker block(m_pTabs);
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(m_pTabs->count() - 1);
    m_tabs.clear();
    m_pList->clear();
}

void OutOfPageDlg::SelectFirstTab() {
    if (m_tabs.empty())
        return;
    {
        const QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(0);
    }
    // The first tab is usually current already, and setCurrentIndex emits nothing for an unchanged
    // index, so the list is filled by a direct call.
    FillList(0);
}

void OutOfPageDlg::FillList(int tab) {
    m_pList->clear();
    // The range check covers the -1 that currentChanged passes when no tab is left.
    if (tab >= 0 && tab < TabCount())
        m_pList->addItems(m_tabs[tab].names);
}

void OutOfPageDlg::OnRefresh() {
    ClearTabs();
    BuildTabs();
    SelectFirstTab();
}

void OutOfPageDlg::MoveHiddenObjectsIntoView() {
    std::vector<ResourcePage*> pages;
    const std::vector<OutOfPagePage> described = CollectPages(&pages);
    for (const OutOfPageMove& move : PlanHiddenObjectMoves(described)) {
        // value() gives null for an index past the end, and such a move is skipped; move.page has
        // no such check and must be a valid index into pages.
        PageObject* object = pages[move.page]->Objects().value(move.object);
        if (!object)
            continue;
        object->SetLogicalPosition(move.mm);
        object->raise();
        object->show();
    }
}

void OutOfPageDlg::OnMakeAllVisible() {
    // Refreshing first means the count reflects the pages as they are now, so changes made since
    // the list was last filled are not taken for results of the move. Going from 3 tabs to 1, for
    // example, marks the configuration modified.
    OnRefresh();
    const int before = TabCount();
    ClearTabs();
    MoveHiddenObjectsIntoView();
    BuildTabs();
    SelectFirstTab();
    if (TabCount() != before)
        tavro::Link<ConsoleDocLink>().SetConfigModified(true);
}

void OpenOutOfPageDlg(CMainFrame* frame) {
    if (OutOfPageDlg* open = g_pOutOfPageDlg) {
        // Back into the work area of its screen, in front.
        if (QScreen* screen = open->screen()) {
            const QRect area = screen->availableGeometry();
            QRect place = open->frameGeometry();
            // With a work area from 0 to 1919 and a dialog 400 wide, the left edge is held between
            // 0 and 1519. If the dialog is wider than the area, qMax keeps the upper bound from
            // falling below the lower, and the dialog starts at the area's left edge.
            place.moveLeft(
                qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width())));
            place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height())));
            open->move(place.topLeft());
        }
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    g_pOutOfPageDlg = new OutOfPageDlg(frame);
    // Centred on the frame the first time, clear of the other open windows.
    ShowModeless(g_pOutOfPageDlg);
}

}  // namespace shell
