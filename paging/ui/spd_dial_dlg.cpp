/*
 * Keeps a modeless window of speed dial entries grouped in tabs, loads and saves them as one file,
 * and dials the chosen one. A load starts a walk over the file whose messages reach event()
 * through a mailbox; tabs are added as they come, while rows wait on their tab until the walk is
 * over and FillPendingRows inserts them together. After that the list rows are the dialog's own
 * record: editing changes rows, and saving reads them back. An entry with an alias also takes a
 * button slot, kept in step with the resource database. A serial number, raised by each load and
 * each reset, tells a load that had to wait whether the lists are still its own.
 */
#include "paging/ui/spd_dial_dlg.h"

#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/line_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/atomic_file.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/line_keypad_link.h"
#include "paging/paging_globals.h"
#include "paging/ui/spd_dial_editors.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/shell_globals.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/loading_config.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/session_windows.h"
#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

using namespace paging;

namespace {

// Marks a keypad position that has not been chosen yet. OnKeypad compares against it and then
// picks a place beside this window.
const QPoint kNoPosition(INT_MAX, INT_MAX);
// The load status when the file was not read: another loading dialog was up, or
// the wait for the walk was ended from outside (the end of a session).
constexpr int kLoadNotRead = 3;
// The strip along the right-hand edge that narrowing cuts off, in pixels.
constexpr int kStripMargin = 8;

}  // namespace

// Receives one walk's messages on the user-interface thread and hands them to
// the dialog until it is closed; closing drops those still queued. It may be
// closed while it hands one over, so it goes later.
class SpdDialWalkMailbox final : public QObject {
public:
    // The mailbox is not made a child of the dialog, so Qt does not delete it with the dialog:
    // whoever creates one must end it with Close.
    explicit SpdDialWalkMailbox(QObject* dialog) : m_dialog(dialog) {}
    void Close() {
        m_dialog = nullptr;
        // This must come before deleteLater: removing the posted events of an object also removes
        // a deferred delete already queued for it, and the mailbox would then stay in memory.
        QCoreApplication::removePostedEvents(this);
        deleteLater();
    }
    bool event(QEvent* event) override {
        if (shell::WindowMessage::from(event))
            return m_dialog && QCoreApplication::sendEvent(m_dialog, event);
        // Other events must still reach the base class, which among them carries out the deferred
        // delete that Close asked for.
        return QObject::event(event);
    }

private:
    QObject* m_dialog;
};

// The tab owns its list although the list is also a child widget of the dialog. Deleting a child
// takes it out of its parent's list of children, so the dialog's own destruction does not meet it
// again.
CTabData::~CTabData() {
    delete m_pList;
}

// Builds the controls at the full width, cuts the width back where editing is not allowed, resets
// the lists and only then makes the dialog known to others.
SpdDialDlg::SpdDialDlg(QWidget* parent)
    : DialogBase(parent, kHelpTopic), m_ptKeypad(kNoPosition), m_ptSharedKeypad(kNoPosition) {
    setWindowTitle(resources::LoadString(IDS_SPD_CAPTION));
    setModal(false);
    SetTemplateSize(330, 212);
    // The editing strip: 135 pixels on the right-hand side.
    const int fullWidth = width();
    setFixedWidth(fullWidth + kSpdNarrowing);
    const int stripLeft = fullWidth + kStripMargin;
    // With 135 pixels to share, a margin of 8 on both sides leaves 135 - 16 = 119 for the groups,
    // and the buttons, set in by 8 more on each side, are 103 wide.
    const int stripWidth = kSpdNarrowing - 2 * kStripMargin;
    auto button = [this](int id, int textId, int x, int y, int w, int h) {
        auto* b = AddControl(id, new QPushButton(resources::LoadString(textId), this), x, y, w, h);
        // In a dialog, an auto-default button takes over Enter while it has the focus. With this
        // off, the default button set below (Dial) keeps it.
        b->setAutoDefault(false);
        return b;
    };
    auto group = [this](int id, int textId, int x, int y, int w, int h) {
        auto* box = AddControl(id, new QGroupBox(resources::LoadString(textId), this), x, y, w, h);
        // The box goes beneath its siblings, so that it does not cover the controls that stand
        // inside its frame.
        box->lower();
        return box;
    };
    // A control of the strip: placed in pixels across, dialog units down.
    auto inStrip = [&](QWidget* widget, int xOffset, int widthPx, int yDu, int heightDu) {
        widget->setGeometry(stripLeft + xOffset, Units().y(yDu), widthPx, Units().y(heightDu));
    };

    // In tab order.
    m_pTabCtrl = AddControl(IDC_TABS, new QTabBar(this), 7, 7, 316, 14);
    m_pTabCtrl->setExpanding(false);
    m_pTabCtrl->setUsesScrollButtons(true);
    m_pTabCtrl->setFocusPolicy(Qt::StrongFocus);
    m_pTemplateList = AddControl(IDC_LIST, new ExCListCtrl(this), 7, 21, 316, 130);
    // This rectangle is reused as the geometry of each tab's list and as the base for column
    // widths, so that changing tabs does not move or resize anything.
    m_listRect = m_pTemplateList->geometry();

    group(IDC_STATUS_GROUP, IDS_SPD_STATUS_GROUP, 7, 157, 230, 32);
    m_pStatus = AddControl(IDC_STATUS, new QLineEdit(this), 13, 169, 170, 13);
    m_pStatus->setReadOnly(true);
    button(IDC_CLEAR, IDS_SPD_CLEAR, 187, 168, 44, 14);
    auto* dial = button(IDC_DIAL, IDS_SPD_DIAL, 245, 157, 78, 14);
    dial->setDefault(true);
    button(IDC_KEYPAD, IDS_SPD_KEYPAD, 245, 175, 78, 14);
    button(IDC_CLOSE, IDS_SPD_CLOSE, 245, 193, 78, 14);

    // The position and size of 0, 0, 1, 1 given to the strip's controls are placeholders; inStrip
    // sets the real geometry straight afterwards.
    auto* tabGroup = group(IDC_TAB_GROUP, IDS_SPD_TAB_GROUP, 0, 0, 1, 1);
    inStrip(tabGroup, 0, stripWidth, 21, 66);
    auto* tabInsert = button(IDC_TAB_INSERT, IDS_SPD_INSERT, 0, 0, 1, 1);
    inStrip(tabInsert, 8, stripWidth - 16, 33, 14);
    auto* tabEdit = button(IDC_TAB_EDIT, IDS_SPD_EDIT, 0, 0, 1, 1);
    inStrip(tabEdit, 8, stripWidth - 16, 50, 14);
    auto* tabDelete = button(IDC_TAB_DELETE, IDS_SPD_DELETE, 0, 0, 1, 1);
    inStrip(tabDelete, 8, stripWidth - 16, 67, 14);
    auto* entryGroup = group(IDC_ENTRY_GROUP, IDS_SPD_ENTRY_GROUP, 0, 0, 1, 1);
    inStrip(entryGroup, 0, stripWidth, 91, 66);
    auto* entryInsert = button(IDC_ENTRY_INSERT, IDS_SPD_INSERT, 0, 0, 1, 1);
    inStrip(entryInsert, 8, stripWidth - 16, 103, 14);
    auto* entryEdit = button(IDC_ENTRY_EDIT, IDS_SPD_EDIT, 0, 0, 1, 1);
    inStrip(entryEdit, 8, stripWidth - 16, 120, 14);
    auto* entryDelete = button(IDC_ENTRY_DELETE, IDS_SPD_DELETE, 0, 0, 1, 1);
    inStrip(entryDelete, 8, stripWidth - 16, 137, 14);
    auto* save = button(IDC_SAVE, IDS_SPD_SAVE, 0, 0, 1, 1);
    inStrip(save, 8, stripWidth - 16, 193, 14);
    // The groups' mnemonics reach their buttons.
    for (QWidget* tabButton : {tabInsert, tabEdit, tabDelete})
        shell::MoveIntoGroup(tabButton, tabGroup);
    for (QWidget* entryButton : {entryInsert, entryEdit, entryDelete})
        shell::MoveIntoGroup(entryButton, entryGroup);

    connect(m_pTabCtrl, &QTabBar::currentChanged, this, &SpdDialDlg::OnTabChanged);
    connect(tabInsert, &QPushButton::clicked, this, &SpdDialDlg::OnTabInsert);
    connect(tabEdit, &QPushButton::clicked, this, &SpdDialDlg::OnTabEdit);
    connect(tabDelete, &QPushButton::clicked, this, &SpdDialDlg::OnTabDelete);
    connect(entryInsert, &QPushButton::clicked, this, &SpdDialDlg::OnEntryInsert);
    connect(entryEdit, &QPushButton::clicked, this, &SpdDialDlg::OnEntryEdit);
    connect(entryDelete, &QPushButton::clicked, this, &SpdDialDlg::OnEntryDelete);
    connect(dial, &QPushButton::clicked, this, &SpdDialDlg::OnDial);
    connect(Button(IDC_KEYPAD), &QPushButton::clicked, this, &SpdDialDlg::OnKeypad);
    connect(Button(IDC_CLEAR), &QPushButton::clicked, this, [this] { m_pStatus->clear(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveSpeedDialFile(true); });
    // Close goes through reject and not directly to OnClose, because reject is where the lists are
    // written first.
    connect(Button(IDC_CLOSE), &QPushButton::clicked, this, &SpdDialDlg::reject);

    // OnInitDialog: the narrowed layout, the template list, the button slots.
    if (!g_bAllowLayoutReconfig) {
        setFixedWidth(width() - kSpdNarrowing);
        m_bNarrowed = true;
    }
    m_pTemplateList->SetToolTipsEnabled(g_ShowTooltips != 0);
    m_pTemplateList->SetNotifyMessage(WM_SPEEDDIAL_LIST_NOTIFY);
    m_pTemplateList->setControlId(IDC_LIST);
    m_pTemplateList->setRootIsDecorated(false);
    InsertColumns(m_pTemplateList);
    // Brings the members to their starting values by the same path as the end of a session. It
    // works on the tab bar and the template list, so both must exist by now.
    ResetList();
    m_buttonSlots.fill(0);
    // The tab keys are the dialog's whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    UpdateButtons();

    // Done last: anyone who reaches the dialog through the global pointer or the link finds its
    // controls already built.
    g_pSpdDialDlg = this;
    tavro::InstallLink<console::SpeedDialLink>(this);
}

// The link goes first, so that nobody is led to a dialog that is half gone. EndWalk is needed here
// because the mailbox holds a plain pointer to this dialog. The global pointer is cleared only if
// it still names this object and not another one.
SpdDialDlg::~SpdDialDlg() {
    tavro::UninstallLink<console::SpeedDialLink>(this);
    EndWalk();
    delete m_pKeypad.data();
    if (g_pSpdDialDlg == this)
        g_pSpdDialDlg = nullptr;
}

QPushButton* SpdDialDlg::Button(int id) const {
    return control<QPushButton>(id);
}

// Returns null for an index outside the tabs, including the -1 that the tab bar reports when it is
// empty, so callers test the pointer and not the index.
CTabData* SpdDialDlg::Tab(int index) const {
    return index >= 0 && index < TabCount() ? m_tabs[static_cast<std::size_t>(index)].get() : nullptr;
}

// The template list stands in whenever no tab is current, so the result can be used without a null
// check.
ExCListCtrl* SpdDialDlg::ShownList() const {
    return m_pCurrentTab ? m_pCurrentTab->m_pList : m_pTemplateList;
}

// ---- Showing

bool SpdDialDlg::ShowCentered(bool show) {
    // Read before the change, since it is both the result and the test for a real opening: showing
    // a window that is already open leaves the focus where it is.
    const bool wasVisible = isVisible();
    // Centred on the frame the first time, clear of the other open windows.
    if (show)
        shell::PlaceModeless(this);
    setVisible(show);
    // Opened, it starts on the shown tab's entries, as a tab shown in it does: the
    // arrow keys choose an entry and Enter dials it.
    if (show && !wasVisible && m_pCurrentTab && m_pCurrentTab->m_pList->GetItemCount() > 0)
        shell::MoveFocus(m_pCurrentTab->m_pList);
    return wasVisible;
}

// Brings an open window back into reach. The layout is updated first, because it can change the
// width and the position that the following steps measure.
void SpdDialDlg::BringIntoWorkArea() {
    UpdateEditLayout();
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    // The centre of the frame may lie on no screen at all, for instance after a monitor was
    // unplugged; the primary screen is used then.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        // Each direction is corrected on its own and only if it sticks out. With a work area from
        // 0 to 1919, a frame 400 wide whose right edge is at 2000 moves to 1520 through 1919.
        if (frame.left() < area.left())
            frame.moveLeft(area.left());
        else if (frame.right() > area.right())
            frame.moveRight(area.right());
        if (frame.top() < area.top())
            frame.moveTop(area.top());
        else if (frame.bottom() > area.bottom())
            frame.moveBottom(area.bottom());
        move(frame.topLeft());
    }
    UpdateButtons();
    raise();
    activateWindow();
}

// Adds or removes the strip's width when the permission no longer matches m_bNarrowed. That flag
// records what the window looks like now, so repeated calls do not widen or narrow it twice.
void SpdDialDlg::UpdateEditLayout() {
    bool changed = false;
    if (g_bAllowLayoutReconfig && m_bNarrowed) {
        setFixedWidth(width() + kSpdNarrowing);
        m_bNarrowed = false;
        changed = true;
    } else if (!g_bAllowLayoutReconfig && !m_bNarrowed) {
        setFixedWidth(width() - kSpdNarrowing);
        m_bNarrowed = true;
        changed = true;
    }
    if (changed && isVisible()) {
        // A changed width shifts the middle of the window, so a visible one is centred on its
        // owner again. A hidden one gets its place from ShowCentered when it is shown.
        if (QWidget* owner = parentWidget())
            move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    UpdateButtons();
    if (QWidget* main = shell::MainWindow())
        main->update();
}

void SpdDialDlg::reject() {
    // Close writes the lists unless they came from a damaged file that could not
    // be copied aside (they hold only what was read); Save writes in any case.
    if (m_bSavesOnClose)
        SaveSpeedDialFile(true);
    OnClose();
}

// Hides the window without destroying it. The tabs, rows and button slots remain, and DialEntry
// works from them whether or not the window is visible.
void SpdDialDlg::OnClose() {
    ShowCentered(false);
    UpdateButtons();
}

// Ends this session's use of the dialog while keeping the object. ResetList writes the lists, if
// they may be written, before it empties them.
void SpdDialDlg::ResetAndHide() {
    // An editor still open ends first: its command then finds no tab to change.
    shell::EndSessionDialogsInside(this);
    // The line keypad holds a line record of this session, which the next login replaces.
    delete m_pKeypad.data();
    m_pKeypad = nullptr;
    ResetList();
    ShowCentered(false);
}

// ---- Keys

bool SpdDialDlg::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Tab and Ctrl+Page Down select the next tab, Ctrl+Shift+Tab and Ctrl+Page Up
    // the previous one, before the control with the focus sees the key.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only these three modifiers count, and the comparison below is exact: Ctrl+Alt+Tab is
        // left alone, while a Page Down from the numeric keypad, which carries a modifier of its
        // own, still works.
        const int mods =
            (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)).toInt();
        const bool ctrl = mods == Qt::KeyboardModifiers(Qt::ControlModifier).toInt();
        const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier).toInt();
        int step = 0;
        if (ctrl && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_PageDown))
            step = 1;
        else if (ctrlShift && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab))
            step = -1;
        else if (ctrl && key->key() == Qt::Key_PageUp)
            step = -1;
        if (step != 0) {
            SwitchTab(step);
            // The key is used up even when SwitchTab finds no further tab, so it does not go on to
            // move the focus or scroll the list.
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

// ---- Window messages

bool SpdDialDlg::event(QEvent* event) {
    if (shell::WindowMessage* message = shell::WindowMessage::from(event)) {
        const auto w = message->wParam();
        const auto l = message->lParam();
        switch (message->message()) {
            case WM_SPEEDDIAL_TAB_LOADED:
                // The message carries only an index into the table filled from the file, so the
                // range and the presence of the tab are checked before its name is read.
                if (w >= 0 && w < kSpdMaxTabs && g_spdDialFileTabs[static_cast<std::size_t>(w)].present)
                    AddTab(g_spdDialFileTabs[static_cast<std::size_t>(w)].name);
                message->setResult(1);
                return true;
            case WM_SPEEDDIAL_ENTRY_LOADED:
                // The first parameter is the tab's index in the file's table and the second names
                // the slot within it. The entry goes to the current tab, which is why the messages
                // must arrive in order: AddTab makes each new tab current, and the entries that
                // follow land there.
                if (w >= 0 && w < kSpdMaxTabs) {
                    const SpdDialEntryData* slot =
                        g_spdDialFileTabs[static_cast<std::size_t>(w)].FindSlot(static_cast<int>(l));
                    if (slot && slot->inUse)
                        AddEntry(SpdDialEntryData(*slot));
                }
                message->setResult(1);
                return true;
            case WM_SPEEDDIAL_LIST_NOTIFY:
                UpdateButtons();
                message->setResult(1);
                return true;
            case WM_POPUPCLOSED:
                OnPopupClosed(l);
                message->setResult(0);
                return true;
            case WM_LIVEUPDATE_ADDED:
            case WM_LIVEUPDATE_REMOVED:
            case WM_LIVEUPDATE_CHANGED:
                // A live update may have changed the state of a circuit that some row names, so
                // all rows are looked at again.
                RefreshAllEntries();
                message->setResult(1);
                return true;
            default:
                break;
        }
    }
    return DialogBase::event(event);
}

// ---- Loading and saving

void SpdDialDlg::LoadSpeedDialFile() {
    // A walk still running belongs to a load this one replaces.
    EndWalk();
    // Remembered here and compared after the wait: the wait runs an event loop, in which a reset
    // or another load can raise the member.
    const unsigned serial = ++m_nLoadSerial;
    m_bLoaded = false;
    m_bSavesOnClose = false;
    m_csDamagedCopy.clear();
    if (isVisible())
        ShowCentered(false);
    // The old tabs go before anything is read, and m_bSavesOnClose is already false, so a load
    // that fails cannot lead to an empty list being written over the file on Close.
    DeleteAllTabs();
    g_resourceDbase.RemoveAllSpeedDialButtons();
    // Every slot is free again: a button the new file no longer names is no longer taken.
    m_buttonSlots.fill(0);
    m_ptKeypad = kNoPosition;
    const QString path = SpeedDialFilePath();
    // Noted before reading, because the result decides later whether a failed load means a damaged
    // file or simply that there is none yet.
    const bool present = QFileInfo::exists(path);
    if (g_pLoadingConfig) {
        // Another loading dialog is up: the file is not read now, so it stays as it is.
        m_nLoadStatus = kLoadNotRead;
    } else {
        // The walk posts to its own mailbox and not to the dialog. Messages of an abandoned walk
        // can then be dropped together, without touching those of a later one.
        auto* mailbox = new SpdDialWalkMailbox(this);
        m_pWalkMailbox = mailbox;
        m_pWalk = std::make_shared<SpeedDialWalk>([mailbox](unsigned message, int wParam, int lParam) {
            shell::PostWindowMessage(mailbox, message, wParam, lParam);
        });
        m_nLoadStatus = m_pWalk->Reader().Load(path);
    }
    if (m_nLoadStatus == 0) {
        // Starts as not read, so a walk that is stopped leaves that value in place. The job holds
        // shared ownership of the status and the walk, so both last as long as the job does.
        auto status = std::make_shared<std::atomic_int>(kLoadNotRead);
        QWidget* parent = FindTopmostDialog();
        if (!parent)
            parent = shell::MainWindow();
        auto* loading = new shell::LoadingConfig(
            IDS_LOADING_SPEED_DIAL,
            [walk = m_pWalk, status] {
                switch (walk->Run()) {
                    case SpeedDialWalk::Result::Read:
                        status->store(0);
                        break;
                    case SpeedDialWalk::Result::Refused:
                        status->store(2);
                        break;
                    case SpeedDialWalk::Result::Stopped:
                        break;
                }
            },
            parent);
        // The wait cursor belongs to this thread: it is set around the walk from here.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // From here until the wait ends, AddEntry stores rows on their tab and does not touch the
        // lists.
        m_bFilling = true;
        const shell::SessionTicket session;
        const int waited = loading->DoModal();
        QGuiApplication::restoreOverrideCursor();
        delete loading;
        // Nothing of this object may be changed on this path, not even m_bFilling or the walk:
        // ResetList has cleared them, or a later load has set its own.
        if (session.Ended() || serial != m_nLoadSerial) {
            // The end of the session (or a later load) came during the wait and
            // has reset the lists: they are its own now.
            return;
        }
        m_bFilling = false;
        // A wait ended from outside did not read the file (its walk is stopped below).
        m_nLoadStatus = waited == 1 ? status->load() : kLoadNotRead;
        // Must follow the clearing of m_bFilling and the loading status, and come before the first
        // rows are selected below, since it leaves the last row of each tab selected.
        FillPendingRows();
    }
    EndWalk();
    // No file yet (a first run) is an empty list that loaded; a file not read
    // is neither damaged nor written over by Close or the logout (Save writes).
    m_bLoaded = m_nLoadStatus == 0 || (!present && m_nLoadStatus != kLoadNotRead);
    // Close may write if the file was read whole or did not exist. A damaged file gets this
    // permission further down, and only once a copy of it has been kept.
    m_bSavesOnClose = m_bLoaded;
    if (m_nLoadStatus == kLoadNotRead) {
        syserr::Log(
            __FILE__, __LINE__,
            QStringLiteral("Speed dial: %1 was not read (another load was running); it stays as it is")
                .arg(path));
    } else if (!m_bLoaded) {
        // A damaged file is kept aside once, so that the operator's edits can be
        // saved over it as usual without losing what could not be read.
        m_csDamagedCopy = KeepDamagedFileAside(path);
        m_bSavesOnClose = !m_csDamagedCopy.isEmpty();
        syserr::Log(__FILE__, __LINE__,
                    m_bSavesOnClose
                        ? QStringLiteral("Speed dial: %1 could not be read whole; its content is kept in %2")
                              .arg(path, m_csDamagedCopy)
                        : QStringLiteral("Speed dial: %1 could not be read whole nor copied aside; only Save "
                                         "replaces it")
                              .arg(path));
    }
    if (m_nLoadStatus == 0) {
        for (const auto& tab : m_tabs) {
            if (tab->m_pList->GetItemCount() > 0)
                tab->m_pList->SetSelectedRow(0);
        }
    }
    // The walk left the last tab current. If there is just one tab its index is 0 already and no
    // change is signalled, so ShowTab is also called directly; with no tabs it shows the template
    // list.
    m_pTabCtrl->setCurrentIndex(TabCount() > 0 ? 0 : -1);
    ShowTab(0);
    UpdateButtons();
}

void SpdDialDlg::EndWalk() {
    // The walk is stopped before its mailbox is closed, because the walk's callback posts to that
    // mailbox through a plain pointer.
    if (m_pWalk)
        m_pWalk->Stop();
    m_pWalk.reset();
    // The member is cleared before Close runs, so a further call of EndWalk finds nothing left to
    // close.
    if (m_pWalkMailbox)
        std::exchange(m_pWalkMailbox, nullptr)->Close();
}

// Writes the tabs in the order of the tab bar and the rows in the order of the lists, and returns
// whether the file was written. A failure is reported to the operator here, so callers need not do
// it.
bool SpdDialDlg::SaveSpeedDialFile(bool tellOperator) {
    XMLSpeedDialList writer;
    writer.StartDocument();
    for (const auto& tab : m_tabs) {
        // Each tab is written from the root again; otherwise the second tab would end up inside
        // the first.
        writer.GoToRoot();
        writer.WriteTab(tab->m_csName);
        for (int row = 0; row < tab->m_pList->GetItemCount(); ++row) {
            const SpdDialEntryData e = RowEntry(row, tab->m_nIndex);
            writer.WriteEntry(e.name, e.number, e.circuitType, e.circuitNumber, e.address, e.alias, e.button);
            // Steps back from the entry just written, so that the next one becomes its sibling and
            // not its child.
            writer.GoToParent();
        }
    }
    // For this writer a value other than 0 means success.
    if (writer.Save(SpeedDialFilePath()) != 0) {
        // The file now holds what the lists hold, so Close may write from here on, even if the
        // load had forbidden it.
        m_bSavesOnClose = true;
        if (!m_csDamagedCopy.isEmpty()) {
            // Taken out of the member at once, so the operator is told about the kept copy a
            // single time and later saves stay quiet.
            const QString copy = std::exchange(m_csDamagedCopy, QString());
            syserr::Log(__FILE__, __LINE__,
                        QStringLiteral("Speed dial: %1 replaced; the content it had is kept in %2")
                            .arg(SpeedDialFilePath(), copy));
            if (tellOperator) {
                MessageBoxDlg* told =
                    CreateMessageBox(resources::LoadString(IDS_SPD_DAMAGED_FILE_KEPT).arg(copy), QString(),
                                     MBX_ICONINFO, 0, this);
                told->DoModal();
                DestroyMessageBox(told);
            }
        }
        return true;
    }
    MessageBoxDlg* box = CreateMessageBoxFromIds(IDS_ERROR_CAPTION, IDS_SPEED_DIAL_FILE_ERROR, QString(),
                                                 MBX_ICONSTOP, 0, this);
    box->DoModal();
    DestroyMessageBox(box);
    return false;
}

// Returns the dialog to its state before a load. Saving has to come first, because it reads the
// rows that DeleteAllTabs destroys.
void SpdDialDlg::ResetList() {
    if (m_bSavesOnClose)
        SaveSpeedDialFile();
    // A load waiting for its walk finds on its return that the lists were reset.
    EndWalk();
    ++m_nLoadSerial;
    m_bFilling = false;
    g_DialListColumnWidths = kSpdDefaultColumnWidths;
    m_bDialing = false;
    m_bLoaded = false;
    m_bSavesOnClose = false;
    m_csDamagedCopy.clear();
    m_nEntryCount = 0;
    DeleteAllTabs();
}

void SpdDialDlg::DeleteAllTabs() {
    // Removing tabs makes the bar signal a new current tab each time. With the flag set
    // OnTabChanged ignores that; otherwise ShowTab would run while the bar and m_tabs disagree.
    m_bChangingTabs = true;
    while (m_pTabCtrl->count() > 0)
        m_pTabCtrl->removeTab(0);
    m_bChangingTabs = false;
    // Cleared before the tabs are destroyed, since it points into m_tabs without owning anything.
    m_pCurrentTab = nullptr;
    m_tabs.clear();
    m_nEntryCount = 0;
    m_pTemplateList->show();
    ApplyColumnWidths(-1);
}

// ---- Tabs and rows

void SpdDialDlg::InsertColumns(ExCListCtrl* list) {
    const int headings[kSpdColumnCount] = {IDS_FILE_LIST_NAME, IDS_SPD_COLUMN_NUMBER, IDS_SPD_COLUMN_CIRCUIT,
                                           IDS_SPD_COLUMN_ADDRESS, IDS_SPD_COLUMN_ALIAS};
    for (int n = 0; n < kSpdColumnCount; ++n)
        list->InsertColumn(
            n, resources::LoadString(headings[n]),
            ColumnPixels(g_DialListColumnWidths[static_cast<std::size_t>(n)], m_listRect.width()));
}

// Keeps each tab's stored index and its list's control id equal to its position. It must run after
// every insertion or removal, because rows are addressed by that index.
void SpdDialDlg::RenumberTabs() {
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->m_nIndex = static_cast<int>(i);
        m_tabs[i]->m_pList->setControlId(static_cast<int>(i));
    }
}

void SpdDialDlg::AddTab(const QString& name) {
    // A new tab goes right after the current one. An empty bar reports -1, so the first tab gets
    // index 0; as each new tab becomes current, the next gets 1, then 2, and the file's order is
    // kept.
    const int index = m_pTabCtrl->currentIndex() + 1;
    auto tab = std::make_unique<CTabData>();
    tab->m_csName = name;
    auto* list = new ExCListCtrl(this);
    // The list sorts its rows itself, so a row does not stay at the position asked for; code that
    // inserts must use the position it gets back.
    list->SetInsertOrder(ListCtrl::InsertOrder::SortAscending);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setRootIsDecorated(false);
    list->header()->setSectionsClickable(false);
    list->setGeometry(m_listRect);
    list->SetToolTipsEnabled(g_ShowTooltips != 0);
    list->SetNotifyMessage(WM_SPEEDDIAL_LIST_NOTIFY);
    InsertColumns(list);
    list->hide();
    list->installEventFilter(this);
    // In the tab order after the tab bar, where the template list stands.
    QWidget::setTabOrder(m_pTabCtrl, list);
    tab->m_pList = list;
    // The tab is in m_tabs before the bar knows of it, so that ShowTab below finds it under the
    // same index.
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    RenumberTabs();
    m_bChangingTabs = true;
    // Shown as it is: an "&" in the name (from the file) is no mnemonic mark.
    m_pTabCtrl->insertTab(index, shell::EscapeMnemonics(name));
    m_pTabCtrl->setCurrentIndex(index);
    m_bChangingTabs = false;
    ShowTab(index);
    UpdateButtons();
}

// Rebuilds an entry from its row: the texts from the columns, the button and circuit from the
// packed item data. The circuit column is not read, since it holds display text only. A row or tab
// that does not exist gives a default entry.
SpdDialEntryData SpdDialDlg::RowEntry(int row, int tab) const {
    SpdDialEntryData e;
    const CTabData* tabData = Tab(tab);
    if (!tabData || row < 0 || row >= tabData->m_pList->GetItemCount())
        return e;
    const ExCListCtrl* list = tabData->m_pList;
    const auto item = static_cast<quint32>(list->GetItemData(row));
    e.name = list->GetItemText(row, kColName);
    e.number = list->GetItemText(row, kColNumber);
    e.address = list->GetItemText(row, kColAddress);
    e.alias = list->GetItemText(row, kColAlias);
    e.button = RowButton(item);
    e.circuitType = RowCircuitType(item);
    e.circuitNumber = RowCircuitNumber(item);
    e.inUse = 1;
    return e;
}

// Adds an entry to the current tab, both for the loading walk and for the editors, and takes or
// frees its button slot according to whether it has an alias.
void SpdDialDlg::AddEntry(const SpdDialEntryData& entry) {
    if (!m_pCurrentTab)
        return;
    if (m_bFilling) {
        // The row waits for the end of the walk; its button is taken now, in the file's order.
        SetButtonSlot(entry.button, !entry.alias.isEmpty(), entry.alias);
        m_pCurrentTab->m_pending.push_back(entry);
        ++m_nEntryCount;
        return;
    }
    ExCListCtrl* list = m_pCurrentTab->m_pList;
    // The count asks for the end of the list, but sorting may place the row elsewhere, so
    // everything after this uses the returned row.
    const int row = list->InsertItem(list->GetItemCount(), entry.name);
    if (row < 0)
        return;
    int button = entry.button;
    SetButtonSlot(button, !entry.alias.isEmpty(), entry.alias);
    // Without an alias the row holds no button. An entry with button 12 and an empty alias has
    // just freed slot 12 and is packed with -1, so the row cannot later be taken for the owner of
    // that slot.
    if (entry.alias.isEmpty())
        button = -1;
    list->SetItemData(row, PackRowData(button, entry.circuitType, entry.circuitNumber));
    list->SetItemText(row, kColNumber, entry.number);
    list->SetItemText(row, kColCircuit, CircuitText(entry.circuitType, entry.circuitNumber));
    list->SetItemText(row, kColAddress, entry.address);
    list->SetItemText(row, kColAlias, entry.alias);
    if (list->isVisible())
        shell::MoveFocus(list);
    list->SetSelectedRow(row);
    // Sets the circuit's text again from its present state, along with the row's colours and the
    // state of its button.
    RefreshEntry(row, m_pCurrentTab->m_nIndex);
    ++m_nEntryCount;
    UpdateButtons();
}

// Moves the rows held back during the walk into the lists, one insertion per tab. The slots and
// the entry count were dealt with in AddEntry and must not be counted again here.
void SpdDialDlg::FillPendingRows() {
    for (const auto& tab : m_tabs) {
        if (tab->m_pending.empty())
            continue;
        std::vector<ListCtrl::NewRow> rows;
        std::vector<bool> available;
        rows.reserve(tab->m_pending.size());
        available.reserve(tab->m_pending.size());
        for (const SpdDialEntryData& entry : tab->m_pending) {
            const int button = entry.alias.isEmpty() ? -1 : entry.button;
            const quint32 item = PackRowData(button, entry.circuitType, entry.circuitNumber);
            const CircuitState state = EntryCircuitState(RowCircuitType(item), RowCircuitNumber(item));
            rows.push_back({{entry.name, entry.number, state.text, entry.address, entry.alias}, item});
            available.push_back(state.available);
        }
        tab->m_pending.clear();
        ExCListCtrl* list = tab->m_pList;
        // Sorting decides where the rows end up: landed[i] is the row that rows[i] got. The
        // colours and the final selection therefore go through landed and not through i.
        const std::vector<int> landed = list->InsertItems(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ShowRowColours(list, landed[i], available[i]);
            UpdateButtonRecord(RowButton(static_cast<quint32>(rows[i].data)), available[i]);
        }
        // Each AddEntry selected its row: the row added last stays selected.
        list->SetSelectedRow(landed.back());
        list->viewport()->update();
    }
}

// Looks up the circuit's present state and passes it on to the three places that show it: the
// row's text, its colours and the record of its button.
void SpdDialDlg::RefreshEntry(int row, int tab) {
    CTabData* tabData = Tab(tab);
    if (!tabData || row < 0 || row >= tabData->m_pList->GetItemCount())
        return;
    ExCListCtrl* list = tabData->m_pList;
    const auto item = static_cast<quint32>(list->GetItemData(row));
    const CircuitState state = EntryCircuitState(RowCircuitType(item), RowCircuitNumber(item));
    list->SetItemText(row, kColCircuit, state.text);
    ShowRowColours(list, row, state.available);
    list->viewport()->update();
    UpdateButtonRecord(RowButton(item), state.available);
}

void SpdDialDlg::ShowRowColours(ExCListCtrl* list, int row, bool available) {
    if (available) {
        list->SetItemDefaultColors(row);
    } else {
        const QPalette& pal = list->palette();
        list->SetItemBackColor(row, shell::FromQColor(pal.color(QPalette::Inactive, QPalette::Midlight)));
        list->SetItemTextColor(row, shell::FromQColor(pal.color(QPalette::Disabled, QPalette::Text)));
    }
}

// Carries an entry's availability over to its function button. Rows without a button and buttons
// without a record are passed over.
void SpdDialDlg::UpdateButtonRecord(int button, bool available) {
    if (button < 0 || button >= kSpdButtonCount)
        return;
    auto* record = dynamic_cast<FBSpeedDialDb*>(g_resourceDbase.GetRecord(RT_SPEED_DIAL_BUTTON, button));
    if (!record)
        return;
    const int old = record->m_nState;
    // State 1 marks a button whose circuit is unavailable. Becoming available turns only a 1 back
    // into 0, so any other state the record holds at that moment is left as it is.
    if (!available)
        record->m_nState = 1;
    else if (record->m_nState == 1)
        record->m_nState = 0;
    // Views are told only of a real change, which keeps a refresh of all rows from redrawing every
    // button.
    if (record->m_nState != old)
        console::UpdateViews(button, RT_SPEED_DIAL_BUTTON, 3, -1);
}

void SpdDialDlg::RefreshAllEntries() {
    for (const auto& tab : m_tabs) {
        for (int row = 0; row < tab->m_pList->GetItemCount(); ++row)
            RefreshEntry(row, tab->m_nIndex);
    }
    UpdateButtons();
}

// Accepts a null tab and a row of -1 and answers false, so UpdateButtons can pass the selection on
// unchecked.
bool SpdDialDlg::RowAvailable(int row, CTabData* tab) const {
    if (!tab || row < 0 || row >= tab->m_pList->GetItemCount())
        return false;
    const auto item = static_cast<quint32>(tab->m_pList->GetItemData(row));
    return EntryCircuitState(RowCircuitType(item), RowCircuitNumber(item)).available;
}

void SpdDialDlg::Enable(int id, bool enabled) {
    QWidget* widget = control<QWidget>(id);
    // Controls already in the wanted state are left alone, so the frequent calls from
    // UpdateButtons do not disturb the focus.
    if (!widget || widget->isEnabled() == enabled)
        return;
    // A control never keeps the focus it loses with its enabling: Close takes it.
    if (!enabled && (widget->hasFocus() || !QApplication::focusWidget()))
        shell::MoveFocus(Button(IDC_CLOSE));
    widget->setEnabled(enabled);
}

// Collects the state that matters into one structure, lets SpdDialButtons decide, and applies the
// answer. Close and Clear are not among the controls set here, so Close can take the focus from a
// control being disabled.
void SpdDialDlg::UpdateButtons() {
    SpdDialButtonInput in;
    in.tabCurrent = m_pCurrentTab != nullptr;
    const int selected = m_pCurrentTab ? m_pCurrentTab->m_pList->GetSelectedRow() : -1;
    in.rowsInTab = m_pCurrentTab ? m_pCurrentTab->m_pList->GetItemCount() : 0;
    in.rowSelected = selected >= 0;
    in.rowAvailable = RowAvailable(selected, m_pCurrentTab);
    in.dialling = m_bDialing;
    in.tabCount = TabCount();
    in.totalEntries = m_nEntryCount;
    in.layoutAllowed = g_bAllowLayoutReconfig != 0;
    in.usableLine = FindUsableLine() != kNoLine;
    const SpdDialButtonStates s = SpdDialButtons(in);
    Enable(IDC_TAB_EDIT, s.tabEdit);
    Enable(IDC_TAB_DELETE, s.tabDelete);
    Enable(IDC_TAB_INSERT, s.tabInsert);
    Enable(IDC_ENTRY_DELETE, s.entryDelete);
    Enable(IDC_ENTRY_EDIT, s.entryEdit);
    Enable(IDC_DIAL, s.dial);
    Enable(IDC_ENTRY_INSERT, s.entryInsert);
    Enable(IDC_SAVE, s.save);
    Enable(IDC_KEYPAD, s.keypad);
}

void SpdDialDlg::OnTabChanged(int index) {
    // The flag is set while the code itself changes the bar; it then shows the right tab on its
    // own.
    if (m_bChangingTabs)
        return;
    ShowTab(index);
    UpdateButtons();
}

void SpdDialDlg::ShowTab(int index) {
    // The widths are read from the list that is still shown, before m_pCurrentTab changes. Applied
    // to the next list below, they make a column the operator dragged keep its width from tab to
    // tab.
    SaveColumnWidths();
    ShownList()->hide();
    m_pCurrentTab = nullptr;
    if (CTabData* tab = Tab(index)) {
        m_pCurrentTab = tab;
        ApplyColumnWidths(index);
        ExCListCtrl* list = tab->m_pList;
        list->show();
        if (list->GetItemCount() > 0) {
            if (isVisible())
                shell::MoveFocus(list);
            // A tab shown again keeps its selection; one without a selection starts on its first
            // row.
            int row = list->GetSelectedRow();
            if (row < 0)
                row = 0;
            list->SetSelectedRow(row);
            list->scrollToItem(list->topLevelItem(row));
        }
    } else {
        m_pTemplateList->show();
    }
    update();
}

// Stops at both ends and does not wrap: with three tabs, a step of 1 from index 2 is held at 2 and
// nothing happens. A real change runs through the bar's signal to OnTabChanged.
void SpdDialDlg::SwitchTab(int step) {
    if (TabCount() == 0)
        return;
    const int next = std::clamp(m_pTabCtrl->currentIndex() + step, 0, TabCount() - 1);
    if (next != m_pTabCtrl->currentIndex())
        m_pTabCtrl->setCurrentIndex(next);
}

// Widths are kept as shares of the list's width, in one table for all tabs; ApplyColumnWidths
// turns them back into pixels.
void SpdDialDlg::SaveColumnWidths() {
    const ExCListCtrl* list = ShownList();
    for (int n = 0; n < kSpdColumnCount; ++n)
        g_DialListColumnWidths[static_cast<std::size_t>(n)] =
            ColumnPercent(list->GetColumnWidth(n), m_listRect.width());
}

// A negative index means the template list. An index without a tab is ignored.
void SpdDialDlg::ApplyColumnWidths(int tab) {
    ExCListCtrl* list = tab < 0 ? m_pTemplateList : (Tab(tab) ? Tab(tab)->m_pList : nullptr);
    if (!list)
        return;
    for (int n = 0; n < kSpdColumnCount; ++n)
        list->SetColumnWidth(
            n, ColumnPixels(g_DialListColumnWidths[static_cast<std::size_t>(n)], m_listRect.width()));
}

void SpdDialDlg::ApplyColumnWidthsToCurrentTab() {
    ApplyColumnWidths(m_pCurrentTab ? m_pCurrentTab->m_nIndex : -1);
}

// ---- Button slots

int SpdDialDlg::FindFreeButtonSlot() const {
    // The lowest free slot is chosen, so a button freed by a deleted entry is offered again before
    // higher ones. The result is -1 when all are taken.
    for (int n = 0; n < kSpdButtonCount; ++n) {
        if (m_buttonSlots[static_cast<std::size_t>(n)] == 0)
            return n;
    }
    return -1;
}

bool SpdDialDlg::IsButtonSlotUsed(int button) const {
    return button >= 0 && button < kSpdButtonCount && m_buttonSlots[static_cast<std::size_t>(button)] != 0;
}

// The one place where a single slot is taken or freed. It changes the resource database and the
// slot table together, so that the two agree on which buttons exist.
void SpdDialDlg::SetButtonSlot(int button, bool used, const QString& alias) {
    if (static_cast<std::uint16_t>(button) >= kSpdButtonCount)
        return;
    if (used)
        g_resourceDbase.SetSpeedDialButton(button, alias);
    else
        g_resourceDbase.RemoveSpeedDialButton(button);
    m_buttonSlots[static_cast<std::size_t>(button)] = used ? 1 : 0;
}

// Searches all tabs for the row that holds a button. If none does, both results are -1, which
// DialEntry accepts and ignores.
bool SpdDialDlg::FindButton(int objectNumber, int& row, int& tab) const {
    for (const auto& tabData : m_tabs) {
        for (int r = 0; r < tabData->m_pList->GetItemCount(); ++r) {
            if (RowButton(static_cast<quint32>(tabData->m_pList->GetItemData(r))) == objectNumber) {
                row = r;
                tab = tabData->m_nIndex;
                return true;
            }
        }
    }
    row = -1;
    tab = -1;
    return false;
}

// ---- Dialling

void SpdDialDlg::DialEntry(int row, int tab) {
    // A button whose entry is gone names no row: nothing is dialled.
    const CTabData* tabData = Tab(tab);
    if (!tabData || row < 0 || row >= tabData->m_pList->GetItemCount())
        return;
    const QString number = tabData->m_pList->GetItemText(row, kColNumber);
    // A row without a number is left before the dialling flag is set; otherwise Dial would be
    // blocked although no request was sent.
    if (number.isEmpty())
        return;
    const auto item = static_cast<quint32>(tabData->m_pList->GetItemData(row));
    const QByteArray payload = SpeedDialPayload(RowCircuitType(item), RowCircuitNumber(item), number);
    // Set before the request goes out, so that OnDial refuses a second press until SetDialing(0)
    // is called.
    SetDialing(1);
    m_pStatus->clear();
    Msg(PCCOP_SPEED_DIAL, payload).Send();
}

void SpdDialDlg::SetDialing(int flag) {
    m_bDialing = flag != 0;
    UpdateButtons();
}

void SpdDialDlg::SetStatusText(int stringId) {
    // An id of 0 or less leaves the present text standing.
    if (stringId > 0)
        m_pStatus->setText(resources::LoadString(stringId));
}

void SpdDialDlg::OnDial() {
    if (!m_pCurrentTab || m_bDialing)
        return;
    DialEntry(m_pCurrentTab->m_pList->GetSelectedRow(), m_pCurrentTab->m_nIndex);
}

// ---- Line keypad

void SpdDialDlg::ValidateSelectedLine() {
    // A line that is still usable stays selected even if others have become available; a new one
    // is looked for only when it is lost.
    if (!IsUsableLine(m_nSelectedLine)) {
        m_nSelectedLine = FindUsableLine();
        // No line left for the keypad: it is asked to close (it reports back with WM_POPUPCLOSED).
        if (m_nSelectedLine == kNoLine && m_pKeypad)
            QMetaObject::invokeMethod(m_pKeypad.data(), &QWidget::close, Qt::QueuedConnection);
    }
    UpdateButtons();
}

void SpdDialDlg::RefreshKeypadFunctionKeys() {
    if (m_pKeypad)
        tavro::Link<pageobjects::LineKeypadLink>().UpdateFunctionKeys(m_pKeypad.data());
}

void SpdDialDlg::RefreshKeypadNumber() {
    if (m_pKeypad)
        tavro::Link<pageobjects::LineKeypadLink>().UpdateNumberDisplay(m_pKeypad.data());
}

// Opens the line keypad, one at a time, on the selected line or, if that cannot be used, on
// another usable one. Without a line record nothing opens.
void SpdDialDlg::OnKeypad() {
    if (m_pKeypad)
        return;
    if (!IsUsableLine(m_nSelectedLine))
        m_nSelectedLine = FindUsableLine();
    auto* line =
        dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, m_nSelectedLine));
    if (!line)
        return;
    // The keypad works on one of two positions: this dialog's own, or a working copy of the one
    // shared by phone windows. The copy is taken from the global before opening and written back
    // afterwards.
    QPoint* position = &m_ptKeypad;
    if (g_UniquePhoneDlgLocation != 0) {
        m_ptSharedKeypad = g_ptSharedPhonePopup;
        position = &m_ptSharedKeypad;
    }
    const QRect window = frameGeometry();
    bool first = false;
    // The first time, the keypad is placed directly to the right of this window. QRect::right() is
    // the last column inside, so a frame ending at 800 puts it at 801.
    if (*position == kNoPosition) {
        *position = QPoint(window.right() + 1, window.top());
        first = true;
    }
    m_pKeypad =
        tavro::Link<pageobjects::LineKeypadLink>().OpenLineKeypad(line, position, window, first, this);
    if (g_UniquePhoneDlgLocation != 0)
        g_ptSharedPhonePopup = m_ptSharedKeypad;
}

void SpdDialDlg::OnPopupClosed(qintptr lParam) {
    delete m_pKeypad.data();
    m_pKeypad = nullptr;
    // The low 16 bits hold x and the next 16 hold y. Both are read as signed, since a monitor to
    // the left or above has negative coordinates: 0x0064FFF6 gives x = -10 and y = 100.
    const QPoint position(static_cast<std::int16_t>(lParam & 0xFFFF),
                          static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
    if (g_UniquePhoneDlgLocation != 0) {
        g_ptSharedPhonePopup = position;
        m_ptSharedKeypad = position;
    } else {
        m_ptKeypad = position;
    }
    // If a button has the focus it stays there; otherwise the focus comes back to this dialog now
    // that the keypad is gone.
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        shell::MoveFocus(this);
}

// ---- Editing

void SpdDialDlg::EndEditCommand(int buttonId) {
    // The states are worked out first, because the command may have disabled its own button. In
    // that case the focus stays where Enable moved it.
    UpdateButtons();
    if (QPushButton* b = Button(buttonId); b && b->isEnabled())
        shell::MoveFocus(b);
    update();
}

void SpdDialDlg::OnTabInsert() {
    auto* dialog = new SpdDialTabDlg(this, true);
    if (dialog->DoModal() == QDialog::Accepted)
        AddTab(dialog->m_csName);
    delete dialog;
    EndEditCommand(IDC_TAB_INSERT);
}

void SpdDialDlg::OnTabEdit() {
    if (!m_pCurrentTab)
        return;
    auto* dialog = new SpdDialTabDlg(this, false);
    dialog->m_csName = m_pCurrentTab->m_csName;
    // The current tab is tested again after DoModal, since the session can end while the editor is
    // open, and ResetList then clears it.
    if (dialog->DoModal() == QDialog::Accepted && m_pCurrentTab) {
        m_pCurrentTab->m_csName = dialog->m_csName;
        m_pTabCtrl->setTabText(m_pCurrentTab->m_nIndex, shell::EscapeMnemonics(dialog->m_csName));
    }
    delete dialog;
    EndEditCommand(IDC_TAB_EDIT);
}

void SpdDialDlg::OnTabDelete() {
    // Only an empty tab can be deleted. Its entries must be deleted first, which is also how their
    // button slots are freed.
    if (!m_pCurrentTab || m_pCurrentTab->m_pList->GetItemCount() > 0)
        return;
    const int index = m_pCurrentTab->m_nIndex;
    m_pCurrentTab->m_pList->hide();
    // Cleared before the erase: ShownList, which ShowTab uses below, would otherwise follow it to
    // a list that no longer exists.
    m_pCurrentTab = nullptr;
    m_bChangingTabs = true;
    m_pTabCtrl->removeTab(index);
    m_bChangingTabs = false;
    m_tabs.erase(m_tabs.begin() + index);
    RenumberTabs();
    // The tab that moved into the gap becomes current, or the new last one. Of three tabs,
    // deleting index 0 gives 0 and deleting index 2 gives min(2, 1) = 1; deleting the only tab
    // gives -1.
    const int next = std::min(index, TabCount() - 1);
    m_bChangingTabs = true;
    m_pTabCtrl->setCurrentIndex(next);
    m_bChangingTabs = false;
    if (next < 0) {
        m_pTemplateList->show();
        ApplyColumnWidths(-1);
    } else {
        ShowTab(next);
    }
    EndEditCommand(IDC_TAB_DELETE);
}

void SpdDialDlg::OnEntryInsert() {
    auto* dialog = new SpdDialEntryDlg(this, true, this);
    if (dialog->DoModal() == QDialog::Accepted && m_pCurrentTab)
        AddEntry(dialog->m_entry);
    delete dialog;
    EndEditCommand(IDC_ENTRY_INSERT);
}

void SpdDialDlg::OnEntryEdit() {
    if (!m_pCurrentTab)
        return;
    const int row = m_pCurrentTab->m_pList->GetSelectedRow();
    if (row < 0)
        return;
    auto* dialog = new SpdDialEntryDlg(this, false, this);
    // The editor starts from a copy of the row, so cancelling it leaves the list unchanged.
    dialog->m_entry = RowEntry(row, m_pCurrentTab->m_nIndex);
    if (dialog->DoModal() == QDialog::Accepted && m_pCurrentTab) {
        // The row's button slot stays set: AddEntry sets it again, or frees it when
        // the edited entry has no alias.
        m_pCurrentTab->m_pList->DeleteItem(row);
        // Balances the count that AddEntry raises again. The row is removed and added anew, not
        // changed in place, so that an edited name is sorted to its proper position.
        --m_nEntryCount;
        AddEntry(dialog->m_entry);
    }
    delete dialog;
    EndEditCommand(IDC_ENTRY_EDIT);
}

void SpdDialDlg::OnEntryDelete() {
    if (!m_pCurrentTab)
        return;
    ExCListCtrl* list = m_pCurrentTab->m_pList;
    const int row = list->GetSelectedRow();
    if (row < 0)
        return;
    // The button is read while the row still exists; after DeleteItem the same index may name
    // another entry.
    const int button = RowButton(static_cast<quint32>(list->GetItemData(row)));
    if (IsButtonSlotUsed(button))
        SetButtonSlot(button, false, QString());
    list->DeleteItem(row);
    --m_nEntryCount;
    // The selection stays at the same position so that several entries can be deleted in turn. Of
    // five rows, deleting row 1 selects the one that moved up to 1, and deleting row 4 selects row
    // 3.
    if (list->GetItemCount() > 0)
        list->SetSelectedRow(std::min(row, list->GetItemCount() - 1));
    EndEditCommand(IDC_ENTRY_DELETE);
}
