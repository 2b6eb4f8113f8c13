/*
 * Builds a message box from a text, a caption and a style word, runs it modally and returns the id
 * of the answer. A caller creates the box with one of the free functions, which choose its owner
 * and list it, then calls DoModal, then DestroyMessageBox. Inside DoModal the box is measured,
 * given its buttons and placed before it is shown. Buttons, keys, the caption and the timer all
 * end it through done(). The list of open boxes and the count of running timers are shared by all
 * boxes.
 */
#include "shell/ui/message_box_dlg.h"

#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/caption_width.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_window.h"
#include "shell/ui/open_dialogs.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <limits>

// Newest first, as CreateMessageBox prepends. A box is listed from its creation until it is
// destroyed, also while it is not shown.
QList<MessageBoxDlg*> g_openMessageBoxes;
// Goes up when a box starts its auto-close timer and down when that timer is killed; the next
// timer id is derived from it.
int g_nMessageBoxTimers = 0;
MessageBoxDlg* g_pLiveUpdateNotice = nullptr;

namespace {

// A static text control shows "&&" as "&" and drops a single "&" (it marks a
// mnemonic), and ends a line once at a line feed with a carriage return beside
// it; QLabel shows text as it is.
QString staticDisplayText(const QString& message) {
    const QString text = msgbox::LineFeedsOnly(message);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and lets the character after it through, whatever it is: "&Yes" gives
        // "Yes" and "A && B" gives "A & B". A lone mark at the very end has nothing after it and
        // is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

}  // namespace

// Creates every button the box could need at its template place; OnInitDialog later hides those
// the style does not ask for. The constructor does not list the box, CreateMessageBox does.
MessageBoxDlg::MessageBoxDlg(const QString& text, const QString& caption, quint32 style,
                             quint32 autoCloseTime, QWidget* parent)
    : DialogBase(parent, 0),
      m_csCaption(caption),
      m_csMessage(text),
      m_nStyle(style),
      m_nAutoCloseTime(autoCloseTime),
      m_timers([this](unsigned id) { OnTimer(id); }) {
    // The template: 270 x 65 dialog units, buttons in one row, OK and Close at the top edge.
    setWindowTitle(QString::fromLatin1(kMessageBoxTitle));
    SetTemplateSize(270, 65);
    m_pYes = AddControl(IDYES, new QPushButton(tr("&Yes"), this), 35, 39, 60, 14);
    m_pNo = AddControl(IDNO, new QPushButton(tr("&No"), this), 105, 39, 60, 14);
    m_pCancel = AddControl(IDCANCEL, new QPushButton(tr("&Cancel"), this), 175, 39, 60, 14);
    m_pIcon = AddControl(IDC_ICON, new QLabel(this), 10, 11, 20, 20);
    m_pText = AddControl(IDC_TEXT, new QLabel(this), 41, 13, 218, 20);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setTextFormat(Qt::PlainText);
    m_pOk = AddControl(IDOK, new QPushButton(tr("&OK"), this), 105, 0, 60, 14);
    m_pClose = AddControl(IDCLOSE, new QPushButton(tr("&Close"), this), 146, 0, 60, 14);
    // Hidden from the start because only LayoutClose deals with this button; the other layouts
    // leave it alone.
    m_pClose->hide();
    for (QPushButton* b : {m_pYes, m_pNo, m_pCancel, m_pOk, m_pClose})
        b->setAutoDefault(true);
    // Y answers Yes, N No, as in a standard message box.
    SetPlainLetterMnemonics(true);

    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pYes, &QPushButton::clicked, this, [this] { done(IDYES); });
    connect(m_pNo, &QPushButton::clicked, this, [this] { done(IDNO); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { done(IDCLOSE); });
}

MessageBoxDlg::~MessageBoxDlg() {
    // A box deleted with its parent window must not stay listed.
    g_openMessageBoxes.removeAll(this);
    if (g_pLiveUpdateNotice == this)
        g_pLiveUpdateNotice = nullptr;
    // Covers a box deleted before OnNcDestroy ran. The count drops only if KillTimer reports a
    // kill, as in OnNcDestroy, because m_nTimerId keeps its value after the kill.
    if (m_nTimerId >= 0 && m_timers.KillTimer(static_cast<unsigned>(m_nTimerId)))
        --g_nMessageBoxTimers;
}

QPushButton* MessageBoxDlg::button(int id) const {
    return control<QPushButton>(id);
}

// Runs the box and returns its answer, but does not delete it. A queued answer is returned without
// initialising or showing the box; both ways record what was asked and answered.
int MessageBoxDlg::DoModal() {
    // A widget holding the mouse grab would keep receiving the clicks meant for the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    msgbox::AskedBox asked{m_csMessage, m_csCaption, m_nStyle, m_nAutoCloseTime, 0};
    if (const auto answer = msgbox::TakeQueuedAnswer()) {
        asked.result = *answer;
        msgbox::RecordAskedBox(asked);
        return *answer;
    }
    OnInitDialog();
    const int result = RunModal();
    OnNcDestroy();
    asked.result = result;
    msgbox::RecordAskedBox(asked);
    return result;
}

// The order matters: text and caption are set before FitToText measures them, the layouts start
// from the button places FitToText leaves, and Place needs the final size.
void MessageBoxDlg::OnInitDialog() {
    m_pText->setText(staticDisplayText(m_csMessage));
    // At the text's own font: the box's may differ (a style sheet, a font set for labels).
    m_pText->ensurePolished();
    if (!m_csCaption.isEmpty())
        setWindowTitle(m_csCaption);
    if (m_nAutoCloseTime != 0) {
        // The first timed box gets id 3000, one opened while it is still running gets 3001.
        m_nTimerId = 3000 + g_nMessageBoxTimers;
        m_timers.SetTimer(static_cast<unsigned>(m_nTimerId), m_nAutoCloseTime);
        ++g_nMessageBoxTimers;
    }
    if (!(m_nStyle & MBX_FIXEDSIZE))
        FitToText();
    switch (msgbox::ButtonSetOf(m_nStyle)) {
        case msgbox::ButtonSet::Ok:
            LayoutOk();
            break;
        case msgbox::ButtonSet::OkCancel:
            LayoutOkCancel();
            break;
        case msgbox::ButtonSet::YesNo:
            LayoutYesNo();
            break;
        case msgbox::ButtonSet::YesNoCancel:
            LayoutYesNoCancel();
            break;
        case msgbox::ButtonSet::Close:
            LayoutClose();
            break;
    }
    SetIcon();
    Place();
}

// Counts the lines of the text as displayed and finds the widest in pixels. An empty text counts
// as one line of width 0.
void MessageBoxDlg::MeasureText(int* lines, int* widest) const {
    // The widest line in the text's font, not the one with the most characters:
    // "WWW" is wider than "iiii".
    const QStringList parts = staticDisplayText(m_csMessage).split(u'\n');
    *lines = static_cast<int>(parts.size());
    *widest = 0;
    const QFontMetrics fm(m_pText->font());
    for (const QString& line : parts)
        *widest = std::max(*widest, fm.horizontalAdvance(line));
}

// Grows the box to its text and moves the button row down by the same amount. The reference
// button's right edge sets the least width, so a short text does not shrink the box below it.
void MessageBoxDlg::FitToText() {
    QPushButton* reference = (m_nStyle & 0x0008) ? m_pCancel : (m_nStyle & 0x0001) ? m_pYes : m_pNo;
    const QRect ref = reference->geometry();
    int lines = 0;
    int cx = 0;
    MeasureText(&lines, &cx);
    const int cy = QFontMetrics(m_pText->font()).height();
    const QRect text = m_pText->geometry();

    // A line wider than the wrap width wraps at its blanks; a word wider than
    // that widens the text to the word, up to what the screen leaves.
    const int wrapWidth = std::min(Units().x(kWrapWidthDu), ScreenTextWidth(text.x()));
    int needed = 0;
    if (cx > wrapWidth) {
        m_pText->setWordWrap(true);
        // With wrapping on, the minimum hint reflects the longest word. For a wrap width of 400
        // and screen room of 900, a word of 520 gives 520, one of 1200 gives 900 and one of 300
        // leaves 400.
        cx = std::max(wrapWidth, std::min(m_pText->minimumSizeHint().width(), ScreenTextWidth(text.x())));
        needed = m_pText->heightForWidth(cx) + cy;
    } else {
        // The label's own measure, should it round a pixel wider.
        cx = std::max(cx, m_pText->sizeHint().width());
        // One line more than the text has: two lines of 16 pixels ask for 48.
        needed = std::max(cy * (lines + 1), m_pText->sizeHint().height());
    }
    const int textRight = text.x() + cx;
    // As wide as the caption needs too, so that the window manager shows it whole.
    const int width = shell::WidthForCaption(std::max(textRight, ref.x() + ref.width()) + 20, windowTitle(),
                                             parentWidget());
    // The height only grows: a need of 48 against a label of 40 adds 8, a need of 30 adds nothing.
    const int dy = std::max(0, needed - text.height());
    setFixedSize(width, height() + dy);

    m_pText->setGeometry(text.x(), text.y(), cx, text.height() + dy);

    QRect no = m_pNo->geometry();
    // No goes to the middle and its neighbours 7/6 of a button width to either side, which leaves
    // a gap of a sixth. In a box 500 wide with buttons of 120, Yes starts at 50, No at 190 and
    // Cancel at 330.
    const int w = no.width();
    no.moveLeft(width / 2 - w / 2);
    no.translate(0, dy);
    m_pNo->setGeometry(no);
    m_pYes->setGeometry(no.translated(-(7 * w / 6), 0));
    m_pCancel->setGeometry(no.translated(7 * w / 6, 0));
}

int MessageBoxDlg::ScreenTextWidth(int textLeft) const {
    // The text's left margin on both sides.
    const int room = shell::WorkAreaWidth(parentWidget());
    // The largest int passes through unreduced, so that the screen then sets no limit in
    // FitToText. Otherwise a work area of 1000 with the text at 80 leaves 840.
    return room == std::numeric_limits<int>::max() ? room : std::max(0, room - 2 * textLeft);
}

void MessageBoxDlg::LayoutOk() {
    m_pOk->setGeometry(m_pNo->geometry());
    m_pYes->hide();
    m_pNo->hide();
    m_pCancel->hide();
    Focus(IDOK);
    RemoveCloseBox();
}

void MessageBoxDlg::LayoutOkCancel() {
    const QRect no = m_pNo->geometry();
    // Half the spacing of the three-button row, so the pair stands centred with the same gap:
    // buttons of 120 move 70 each way, 140 apart.
    const int offset = 7 * no.width() / 12;
    m_pOk->setGeometry(no.translated(-offset, 0));
    m_pCancel->setGeometry(no.translated(offset, 0));
    m_pYes->hide();
    m_pNo->hide();
    Focus(msgbox::FocusedButtonOf(m_nStyle));
}

void MessageBoxDlg::LayoutYesNo() {
    const QRect no = m_pNo->geometry();
    const int offset = 7 * no.width() / 12;
    m_pYes->setGeometry(no.translated(-offset, 0));
    m_pNo->setGeometry(no.translated(offset, 0));
    m_pOk->hide();
    m_pCancel->hide();
    Focus(msgbox::FocusedButtonOf(m_nStyle));
}

void MessageBoxDlg::LayoutYesNoCancel() {
    // The three buttons already stand where the template or FitToText put them.
    m_pOk->hide();
    Focus(msgbox::FocusedButtonOf(m_nStyle));
}

void MessageBoxDlg::LayoutClose() {
    m_pClose->setGeometry(m_pNo->geometry());
    m_pClose->show();
    m_pOk->hide();
    m_pYes->hide();
    m_pNo->hide();
    m_pCancel->hide();
    Focus(IDCLOSE);
    RemoveCloseBox();
}

// Makes the button both the default one and the focused one, so Enter and Space give the same
// answer.
void MessageBoxDlg::Focus(int id) {
    QPushButton* b = button(id);
    b->setDefault(true);
    shell::MoveFocus(b);
}

void MessageBoxDlg::RemoveCloseBox() {
    m_bCloseBox = false;
    // Changing the window flags hides a widget in Qt, so this has to happen before the box is
    // shown. closeEvent checks m_bCloseBox as well, since a close request can also arrive by other
    // ways than the caption.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~Qt::WindowCloseButtonHint);
}

void MessageBoxDlg::SetIcon() {
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxWarning;
    switch (iconKind()) {
        case msgbox::IconKind::Warning:
            pixmap = QStyle::SP_MessageBoxWarning;
            break;
        case msgbox::IconKind::Stop:
            pixmap = QStyle::SP_MessageBoxCritical;
            break;
        case msgbox::IconKind::Question:
            pixmap = QStyle::SP_MessageBoxQuestion;
            break;
        case msgbox::IconKind::Info:
            pixmap = QStyle::SP_MessageBoxInformation;
            break;
    }
    // The icon is square, so the smaller side of the label decides its size.
    const int size = std::min(m_pIcon->width(), m_pIcon->height());
    m_pIcon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    QApplication::beep();
}

// Centres the box on the main window's stored rectangle while that window is minimised, even if
// the box has another parent; otherwise on its parent's window, or on the primary screen without a
// parent.
void MessageBoxDlg::Place() {
    QWidget* main = shell::MainWindow();
    QRect box(QPoint(0, 0), size());
    if (main && main->isMinimized()) {
        box.moveCenter(shell::RectBeforeMinimise().center());
        QScreen* screen = QGuiApplication::screenAt(box.center());
        // The stored centre may lie on no present screen, for instance after a monitor was
        // removed.
        if (!screen)
            screen = main->screen();
        const QRect work = screen ? screen->availableGeometry() : QRect();
        if (work.isValid()) {
            if (box.left() < work.left())
                box.moveLeft(work.left());
            if (box.top() < work.top())
                box.moveTop(work.top());
            // With a work area ending at 1919, a box 300 wide whose left edge is at 1750 would end
            // at 2049; it is moved back to start at 1620.
            if (box.right() > work.right())
                box.moveRight(work.right());
            if (box.bottom() > work.bottom())
                box.moveBottom(work.bottom());
        }
    } else if (QWidget* parent = parentWidget()) {
        box.moveCenter(parent->window()->frameGeometry().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        box.moveCenter(screen->availableGeometry().center());
    }
    move(box.topLeft());
}

void MessageBoxDlg::accept() {
    OnOK();
}

void MessageBoxDlg::reject() {
    // QDialog calls this for Escape and for closing by the caption, so both give the result that
    // the style assigns to Cancel.
    OnCancel();
}

void MessageBoxDlg::OnOK() {
    done(IDOK);
}

void MessageBoxDlg::OnCancel() {
    done(msgbox::CancelResultOf(m_nStyle));
}

void MessageBoxDlg::closeEvent(QCloseEvent* event) {
    // Without the caption's close box the window cannot be closed from the caption.
    if (!m_bCloseBox) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void MessageBoxDlg::OnTimer(unsigned id) {
    // The timer starts before the box is shown and is killed only after the modal loop, so a tick
    // may find the box invisible; such a tick must not end it.
    if (static_cast<int>(id) != m_nTimerId || !isVisible())
        return;
    done(msgbox::AutoCloseResultOf(m_nStyle));
}

// Runs when the modal loop has ended, while the box object still exists. Killing the timer here
// keeps it from ticking until the caller destroys the box.
void MessageBoxDlg::OnNcDestroy() {
    if (m_nTimerId >= 0 && m_timers.KillTimer(static_cast<unsigned>(m_nTimerId)))
        --g_nMessageBoxTimers;
    // Repaint what the box covered.
    if (QWidget* main = shell::MainWindow()) {
        for (QDockWidget* dock : main->findChildren<QDockWidget*>())
            dock->update();
        main->update();
    }
}

MessageBoxDlg* CreateMessageBox(const QString& text, const QString& caption, quint32 style,
                                quint32 autoCloseTime, QWidget* parent) {
    // Without a given parent the owner is sought in this order: the About box or login dialog
    // during a login, the active window, the newest open box, the topmost dialog, the main window.
    if (!parent) {
        if (g_pLoginDialog)
            parent = g_pAboutDlg ? static_cast<QWidget*>(g_pAboutDlg) : g_pLoginDialog;
        else if (QWidget* active = QApplication::activeWindow())
            parent = active;
        else if (!g_openMessageBoxes.isEmpty())
            parent = g_openMessageBoxes.first();
        else if (QWidget* top = FindTopmostDialog())
            parent = top;
        else
            parent = shell::MainWindow();
    }
    auto* box = new MessageBoxDlg(text, caption, style, autoCloseTime, parent);
    g_openMessageBoxes.prepend(box);
    return box;
}

MessageBoxDlg* CreateMessageBoxFromId(int textId, const QString& caption, quint32 style,
                                      quint32 autoCloseTime, QWidget* parent) {
    return CreateMessageBox(resources::LoadString(textId), caption, style, autoCloseTime, parent);
}

MessageBoxDlg* CreateMessageBoxFromIds(int idA, int idB, const QString& caption, quint32 style,
                                       quint32 autoCloseTime, QWidget* parent) {
    return CreateMessageBox(resources::LoadString(idA) + u'\n' + resources::LoadString(idB), caption, style,
                            autoCloseTime, parent);
}

void DestroyMessageBox(MessageBoxDlg* box) {
    // The pointer is only compared until it is found in the list: a box that was deleted along
    // with its parent has unlisted itself and is not touched again.
    const qsizetype index = g_openMessageBoxes.indexOf(box);
    if (index >= 0) {
        g_openMessageBoxes.removeAt(index);
        delete box;
    }
    // Once no box and no other dialog is left, one level of the modal state is released, also when
    // the box itself was already gone. At a count of 2 the main window therefore stays disabled.
    if (g_openMessageBoxes.isEmpty() && !FindTopmostDialog() && shell::MainWindow() &&
        shell::ModalStateCount() != 0)
        shell::EndModalState();
}

void CloseAllMessageBoxes() {
    // Works on a copy, because ending a box can change the list. The membership test comes first
    // so that a box deleted meanwhile is not dereferenced.
    const QList<MessageBoxDlg*> boxes = g_openMessageBoxes;
    for (MessageBoxDlg* box : boxes) {
        // Ends the box with IDCANCEL whatever its style says about cancelling. It stays listed
        // until DestroyMessageBox.
        if (g_openMessageBoxes.contains(box) && box->isVisible())
            box->done(IDCANCEL);
    }
}

MessageBoxDlg* ShowLiveUpdateNotice(QWidget* parent, bool askKeepChanges) {
    QString text = resources::LoadString(IDS_LIVE_UPDATE_CLOSE_DIALOG);
    quint32 style = 0x0101;
    if (askKeepChanges) {
        text += resources::LoadString(IDS_LIVE_UPDATE_KEEP_CHANGES);
        style = 0x2404;
    }
    // The box is only created here; the caller runs and destroys it.
    return CreateMessageBox(text, resources::LoadString(IDS_LIVE_UPDATE_CAPTION), style, 0, parent);
}

namespace shell {

void ResetMessageBoxes() {
    // Deleting a box also deletes boxes it is the parent of, and these unlist themselves, so the
    // list is looked at afresh on every turn.
    while (!g_openMessageBoxes.isEmpty())
        delete g_openMessageBoxes.takeFirst();
    g_nMessageBoxTimers = 0;
    g_pLiveUpdateNotice = nullptr;
}

}  // namespace shell
