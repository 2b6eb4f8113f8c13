/*
 * Implements a dock widget with its own caption strip, an inside widget for the contents, and a
 * size negotiation that reports to the main window. The place of the bar (floating, or docked at a
 * side or at the top or bottom) decides the strip's look, the minimum size and the mode flags, so
 * a change of place runs through OnTopLevelChanged, which renews them together. A resize flows
 * from resizeEvent to LayoutContents and then, for a visible bar, into CalcDynamicLayout, which
 * commits the new length. Subclasses hook in by overriding LayoutContents, CalcDynamicLayout,
 * RecalcControlBarFrame and Sizes.
 */
#include "shell/ui/docklet.h"

#include "shell/dock_toolbar_layout.h"
#include "shell/ui/session_loops.h"
#include "shell/window_message.h"

#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace CslCmn {

namespace {

// The stand-in for the stock variable-pitch font of the title.
QFont TitleFont() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

}  // namespace

DockletTitleBar::DockletTitleBar(QWidget* parent) : QWidget(parent) {
    setFont(TitleFont());
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dockletCloseButton"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    // Stays hidden until the look is the floating caption and closing is allowed; SetLook and
    // SetCloseShown both test the two conditions.
    close->hide();
    connect(close, &QToolButton::clicked, this, &DockletTitleBar::closeClicked);
    m_closeButton = close;
}

int DockletTitleBar::GetTitleHeight() const {
    // The 5 pixels are two above the text, one blank row below it and the two rows of the etched
    // line: a 15 pixel font gives a strip of 20.
    return QFontMetrics(font()).height() + 5;
}

bool DockletTitleBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Returning true keeps QWidget::event from showing a tip for the strip itself; the ignored
        // event goes on to the parent widget.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void DockletTitleBar::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void DockletTitleBar::SetLook(Look look) {
    if (m_look == look)
        return;
    m_look = look;
    m_closeButton->setVisible(m_look == Look::FloatingCaption && m_closeShown);
    // The height hint depends on the look, 7 pixels for the gripper and the title height
    // otherwise, so the dock widget's layout has to ask again.
    updateGeometry();
    update();
}

void DockletTitleBar::SetCloseShown(bool shown) {
    m_closeShown = shown;
    m_closeButton->setVisible(m_look == Look::FloatingCaption && m_closeShown);
}

QSize DockletTitleBar::sizeHint() const {
    // A width of 0 keeps the strip from asking for any room along the bar.
    return {0, m_look == Look::Gripper ? kGripperHeight : GetTitleHeight()};
}

void DockletTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceCloseButton();
}

void DockletTitleBar::PlaceCloseButton() {
    // A square two pixels from the right edge: in a strip of 200 by 20 the side is 16, at x 182
    // and y 2. The lower bound of 8 keeps the size positive in a very thin strip.
    const int side = std::max(height() - 4, 8);
    m_closeButton->setGeometry(width() - side - 2, (height() - side) / 2, side, side);
}

void DockletTitleBar::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    painter.fillRect(r, pal.color(QPalette::Button));
    if (m_look == Look::Gripper) {
        // Two etched lines along the band: the place to take the bar by.
        for (int y : {1, 4}) {
            // A light row with a dark one under it makes an etched line; the pairs fill rows 1 to
            // 2 and 4 to 5 of the 7, leaving rows 0, 3 and 6 in the face colour.
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(2, y, r.width() - 3, y);
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawLine(2, y + 1, r.width() - 3, y + 1);
        }
        return;
    }
    // An etched line at the bottom.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(0, r.height() - 2, r.width() - 1, r.height() - 2);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
    painter.setPen(pal.color(QPalette::ButtonText));
    // drawText takes the baseline, so the ascent is added to place the top of the text 2 pixels
    // down.
    painter.drawText(QPoint(4, 2 + QFontMetrics(font()).ascent()), m_caption);
}

Docklet::Docklet(int titleBarId, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_titleBarId(titleBarId) {
    m_sizes.horzDock = QSize(300, 70);
    m_sizes.vertDock = QSize(150, 300);
    m_sizes.floating = QSize(200, 150);
    m_sizes.mruWidth = m_sizes.floating.width();
    m_pInside = new QWidget(this);
    m_pInside->setObjectName(QStringLiteral("inside"));
    setWidget(m_pInside);
    // Presses the strip leaves alone go on to the bar, which is dragged by it.
    m_pTitleBar = new DockletTitleBar(this);
    m_pTitleBar->setObjectName(QStringLiteral("dockletTitle"));
    m_pTitleBar->setProperty("controlId", titleBarId);
    setTitleBarWidget(m_pTitleBar);
    connect(m_pTitleBar, &DockletTitleBar::closeClicked, this, [this] { close(); });
    connect(this, &QDockWidget::topLevelChanged, this, &Docklet::OnTopLevelChanged);
    connect(this, &QDockWidget::featuresChanged, this, [this] { UpdateTitleLook(); });
    connect(this, &QDockWidget::windowTitleChanged, this, [this]() { UpdateTitle(); });
    // Needs the strip created above, which UpdateTitleLook uses without a null check.
    UpdateTitleLook();
    ApplyMinimumSize();
    UpdateTitle();
}

Docklet::~Docklet() = default;

void Docklet::SetMinimumSizes(int dockedWidth, int dockedHeight, int floatingWidth, int floatingHeight) {
    m_minimums = DockletMinimumSizes{dockedWidth, dockedHeight, floatingWidth, floatingHeight};
    ApplyMinimumSize();
}

// Floating and docked bars have separate minimums, so this runs again whenever the place or the
// numbers change.
void Docklet::ApplyMinimumSize() {
    if (isFloating())
        setMinimumSize(m_minimums.floatingWidth, m_minimums.floatingHeight);
    else
        setMinimumSize(m_minimums.dockedWidth, m_minimums.dockedHeight);
}

void Docklet::ShowTitle(bool show) {
    m_bTitleShown = show;
    UpdateTitleLook();
    LayoutContents();
}

void Docklet::UpdateTitleLook() {
    using Look = DockletTitleBar::Look;
    // Floating wins over the title flag, which matters again once the bar is docked.
    m_pTitleBar->SetLook(isFloating() ? Look::FloatingCaption : m_bTitleShown ? Look::Title : Look::Gripper);
    m_pTitleBar->SetCloseShown(features().testFlag(QDockWidget::DockWidgetClosable));
}

int Docklet::GetTitleHeight() const {
    return m_pTitleBar ? m_pTitleBar->GetTitleHeight() : 0;
}

void Docklet::UpdateTitle() {
    // The caption strip shows it: the title while docked, the floating frame's caption.
    if (m_pTitleBar)
        m_pTitleBar->SetCaption(windowTitle());
}

QRect Docklet::InsideRect() const {
    // In the inside's own coordinates, starting at (0, 0), so it fits only widgets that are
    // children of the inside.
    return m_pInside->rect();
}

bool Docklet::eventFilter(QObject* watched, QEvent* event) {
    // The inside can change size while the bar does not, for example when the strip's look changes
    // its height; the content then has to follow.
    if (watched == m_pInside && m_pContent && event->type() == QEvent::Resize)
        LayoutContents();
    return QDockWidget::eventFilter(watched, event);
}

void Docklet::SetContent(QWidget* content) {
    // The former content is deleted, but setting the same widget again keeps it. A null content
    // just empties the bar.
    if (m_pContent != content)
        delete m_pContent.data();
    m_pContent = content;
    if (m_pContent)
        m_pInside->installEventFilter(this);
    if (content) {
        // setParent hides the widget, hence the show after it.
        content->setParent(m_pInside);
        content->show();
    }
    LayoutContents();
}

void Docklet::LayoutContents() {
    // The caption strip stands above the inside, in the bar's title place.
    if (m_pContent)
        m_pContent->setGeometry(InsideRect());
}

unsigned Docklet::CurrentMode() const {
    // A floating bar carries no dock flag: 200 by 150 counts as horizontal, 150 by 200 gives 0.
    if (isFloating())
        return width() >= height() ? ::LM_HORZ : 0u;
    const auto* frame = qobject_cast<const QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area =
        frame ? frame->dockWidgetArea(const_cast<Docklet*>(this)) : Qt::TopDockWidgetArea;
    // Anything but the left or right area, including a parent that is not a QMainWindow, counts as
    // docked horizontally.
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        return LM_VERTDOCK;
    return LM_HORZDOCK | ::LM_HORZ;
}

QSize Docklet::CalcDynamicLayout(int length, unsigned mode) {
    // Qualified with the namespace, because the member of the same name hides the free function.
    const DynamicLayoutResult result = CslCmn::CalcDynamicLayout(Sizes(), m_minimums, length, mode);
    if (result.postResized)
        shell::PostToMainWindow(WM_DOCKLETRESIZED, 0, 0);
    return result.size;
}

void Docklet::OnCommand(int id) {
    // The notice goes out before the change. setFloating then leads to OnTopLevelChanged, which
    // posts the same notice again.
    if (id == ID_ALLOW_DOCKING) {
        shell::PostToMainWindow(WM_DOCKLETCHANGED, 1, 0);
        setFloating(!isFloating());
    } else if (id == ID_HIDE) {
        shell::PostToMainWindow(WM_DOCKLETCHANGED, 2, 0);
        hide();
    }
}

bool Docklet::OnDockStateChanged() {
    // isHidden tells whether the bar itself was hidden, not whether it can be seen: a bar in a
    // minimized main window still counts as shown and is hidden here.
    setVisible(isHidden());
    shell::PostToMainWindow(WM_DOCKLETCHANGED, 2, 0);
    return !isHidden();
}

void Docklet::RecalcControlBarFrame() {
    if (isFloating())
        resize(Sizes().floating);
    else
        updateGeometry();
}

QSize Docklet::sizeHint() const {
    const unsigned mode = CurrentMode();
    // Sizes is virtual and not const; going through it lets a subclass supply sizes kept
    // elsewhere.
    const DockletSizes& sizes = const_cast<Docklet*>(this)->Sizes();
    if (mode & LM_HORZDOCK)
        return sizes.horzDock;
    if (mode & LM_VERTDOCK)
        return sizes.vertDock;
    return sizes.floating;
}

QMenu* Docklet::CreateBarMenu() {
    auto* menu = new QMenu(this);
    QAction* allowDocking = menu->addAction(tr("Allow Docking"));
    allowDocking->setCheckable(true);
    // The menu is built anew for each request, so the check mark shows the place at that moment.
    allowDocking->setChecked(!isFloating());
    connect(allowDocking, &QAction::triggered, this, [this]() { OnCommand(ID_ALLOW_DOCKING); });
    QAction* hideBar = menu->addAction(tr("Hide"));
    connect(hideBar, &QAction::triggered, this, [this]() { OnCommand(ID_HIDE); });
    return menu;
}

void Docklet::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is a child of the bar and goes with it if the bar is destroyed while the menu runs.
    // The guarded pointer is then null and the delete does nothing.
    const QPointer<QMenu> menu(CreateBarMenu());
    // Its items act as they are chosen; a session that ended meanwhile closed it.
    (void)shell::RunSessionMenu(this, *menu, event->globalPos());
    delete menu.data();
}

void Docklet::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    LayoutContents();
    // A size the user gave the bar is committed along its length.
    if (m_bNegotiating || !isVisible())
        return;
    // A resize that happens during the negotiation still lays out the contents but does not start
    // a second negotiation.
    m_bNegotiating = true;
    const unsigned mode = CurrentMode();
    const int length = (mode & LM_VERTDOCK) ? height() : width();
    // A bar docked at the left as 150 by 300 commits its height 300, marked by LM_LENGTHY; one
    // docked at the top or floating commits its width.
    CalcDynamicLayout(length, mode | LM_COMMIT | ((mode & LM_VERTDOCK) ? LM_LENGTHY : 0u));
    m_bNegotiating = false;
}

void Docklet::OnTopLevelChanged(bool floating) {
    // The strip changes its look, not itself: a title bar widget set on a window
    // hides and shows the window again, which the window manager may answer by
    // leaving it unmapped (openbox now and then).
    Q_UNUSED(floating);
    // The look comes first because it sets the strip's height; the contents are laid out last.
    UpdateTitleLook();
    ApplyMinimumSize();
    UpdateTitle();
    LayoutContents();
    // Docking or undocking the bar changes the layout the main frame keeps.
    shell::PostToMainWindow(WM_DOCKLETCHANGED, 1, 0);
}

int Docklet::OnToolHitTest(const QPoint& pos) const {
    if (m_pTitleBar && m_pTitleBar->isVisible() &&
        m_pTitleBar->geometry().contains(m_pTitleBar->parentWidget()->mapFrom(this, pos)))
        return -1;
    return 0;
}

}  // namespace CslCmn
