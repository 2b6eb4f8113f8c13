#include "dialogs/ui/channel_features_dlg.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "dialogs/ui/popup_drag.h"
#include "pageobjects/bitmap_button_look.h"
#include "pageobjects/ui/bitmap_resources.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

using dialogs::FeatureRowKind;
using dialogs::WinRect;

namespace {

constexpr int kTopBarSize = dialogs::kTopBarButtonSize;
constexpr int kRowHoldOffMs = 200;
constexpr ColorRef kFocusTextColour = 0xFF0000;  // blue, as COLORREF
constexpr int kRowFaceOffset = 0x0F;

int MenuItemsSize() {
    return g_MenuItemsSize <= 2 ? static_cast<int>(g_MenuItemsSize) : 0;
}

// The volume slider tells its owner when a slider action ends: a mouse button
// or key let go, a wheel step done (the end of a trackbar action).
class VolumeTrackbar : public QSlider {
public:
    VolumeTrackbar(std::function<void()> onEnd, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), m_onEnd(std::move(onEnd)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QSlider::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            m_onEnd();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        QSlider::keyReleaseEvent(event);
        // Only the keys that move the thumb end an action (not a Tab that brought the focus).
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                if (!event->isAutoRepeat())
                    m_onEnd();
                break;
            default:
                break;
        }
    }
    // Each wheel step that moves the thumb is an action of its own and sends its value.
    void wheelEvent(QWheelEvent* event) override {
        const int before = value();
        QSlider::wheelEvent(event);
        if (value() != before)
            m_onEnd();
    }

private:
    std::function<void()> m_onEnd;
};

}  // namespace

ChannelFeaturesDlg::ChannelFeaturesDlg(ChannelObjectDbase* record, const QPoint* anchor,
                                       const QRect* ownerRect, bool firstPlacement, QWidget* owner)
    : DialogBase(owner, kHelpTopic), m_pRecord(record), m_timers([this](unsigned id) { OnTimer(id); }) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Once opened, a press on the background drags the popup.
    new dialogs::PopupDrag(this, [this] { return m_bOpened != 0; });
    // A held row let go as the popup goes: its button reports no release of that press.
    m_press.SetOnLetGo([this] {
        if (auto* button = control<gen_cbutton>(m_press.PressedControl()))
            button->ForgetPress();
    });
    if (anchor)
        m_anchor = *anchor;
    if (firstPlacement && ownerRect) {
        m_ownerTopLeft = ownerRect->topLeft();
        m_bFirstPlacement = true;
    }
}

ChannelFeaturesDlg::~ChannelFeaturesDlg() {
    m_timers.KillAll();
    m_press.LetGo();
    // The rows go last to first, then the talkgroup list.
    for (int row = dialogs::kFeatureRowCount - 1; row >= 0; --row)
        delete std::exchange(m_rows[static_cast<std::size_t>(row)], nullptr);
    delete std::exchange(m_pTalkgroupList, nullptr);
    m_pRecord = nullptr;
}

int ChannelFeaturesDlg::GetChannelId() const {
    return m_pRecord ? m_pRecord->GetId() : -1;
}

CButtonST* ChannelFeaturesDlg::RowButton(int row) const {
    return row >= 0 && row < dialogs::kFeatureRowCount ? m_rows[static_cast<std::size_t>(row)] : nullptr;
}

bool ChannelFeaturesDlg::Create(int templateId, QWidget* owner) {
    if (!m_pRecord || templateId != IDD)
        return false;
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    OnInitDialog();
    return true;
}

// --- initialisation ------------------------------------------------------------------

void ChannelFeaturesDlg::OnInitDialog() {
    m_pTitle = AddControl(IDC_TITLE, new QLabel(this), 2, 4, 77, 8);
    auto* volumeLabel = AddControl(
        IDC_VOLUME_LABEL, new QLabel(resources::LoadString(IDS_FEATURES_VOLUME), this), 2, 21, 24, 8);
    m_pVolumeSlider = AddControl(
        IDC_VOLUME_SLIDER,
        new VolumeTrackbar(
            [this] { OnHScroll(dialogs::SliderAction::EndTrack, m_pVolumeSlider->sliderPosition()); }, this),
        13, 31, 87, 17);
    m_pVolumeValue = AddControl(IDC_VOLUME_VALUE, new QLabel(QStringLiteral("15"), this), 2, 34, 10, 8);
    m_pScrollBar = AddControl(IDC_SCROLLBAR, new QScrollBar(Qt::Vertical, this), 90, 12, 10, 40);
    volumeLabel->setBuddy(m_pVolumeSlider);
    // The label keeps its whole text with wider fonts than the template's.
    volumeLabel->resize(std::max(volumeLabel->width(), volumeLabel->sizeHint().width()),
                        volumeLabel->height());
    m_pVolumeValue->setAlignment(Qt::AlignCenter);
    m_pVolumeSlider->setRange(0, 15);
    m_pVolumeSlider->setTickPosition(QSlider::NoTicks);
    m_pVolumeSlider->setFocusPolicy(Qt::StrongFocus);
    connect(m_pVolumeSlider, &QSlider::sliderMoved, this,
            [this](int position) { OnHScroll(dialogs::SliderAction::ThumbTrack, position); });
    connect(m_pVolumeSlider, &QSlider::sliderReleased, this,
            [this] { OnHScroll(dialogs::SliderAction::ThumbPosition, m_pVolumeSlider->sliderPosition()); });
    // A move while the thumb is not held comes from the wheel: a step like the keys'.
    connect(m_pVolumeSlider, &QSlider::actionTriggered, this, [this](int action) {
        const bool drag = action == QAbstractSlider::SliderMove && m_pVolumeSlider->isSliderDown();
        if (action != QAbstractSlider::SliderNoAction && !drag)
            OnHScroll(dialogs::SliderAction::Step, m_pVolumeSlider->sliderPosition());
    });
    m_pScrollBar->hide();
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &ChannelFeaturesDlg::OnScrollAction);
    connect(m_pScrollBar, &QScrollBar::sliderReleased, this, &ChannelFeaturesDlg::OnScrollReleased);

    ChannelObjectDbase& record = *m_pRecord;
    m_pTitle->setText(record.GetName());
    UpdateVolume();
    shell::MoveFocus(m_pVolumeValue);

    bool knownSignalling = true;
    const dialogs::FeatureRowSet present = dialogs::ComputeRows(record, &knownSignalling);
    if (!knownSignalling)
        shell::PostToMainWindow(WM_SHOWMESSAGEBOX, 0, IDS_UNKNOWN_SIGNALING_TYPE);

    const QFontMetrics metrics(font());
    int titleWidth = metrics.horizontalAdvance(record.GetName() + QLatin1Char('W'));
    m_pTitle->resize(titleWidth, m_pTitle->height());

    const int size = MenuItemsSize();
    int widest = 0;
    bool menuRow = false;
    bool ordinaryRow = false;
    for (int row = 0; row < dialogs::kFeatureRowCount; ++row) {
        // "Keep visible" is offered with the top bar always.
        if (!present.test(static_cast<std::size_t>(row)) && row != dialogs::kRowKeepVisible)
            continue;
        CButtonST* button = CreateRowButton(row);
        if (!button)
            continue;
        m_rows[static_cast<std::size_t>(row)] = button;
        SetRowPictures(row);
        const QString caption = row == dialogs::kRowTalkgroup ? m_widestTalkgroup
                                : row >= dialogs::kRowClose   ? QString()
                                                              : dialogs::FeatureRowCaption(record, row);
        button->setText(caption);
        button->SetTextLeftAligned(true, false);
        if (dialogs::IsRefreshedCheckRow(row))
            UpdateFeatureRow(row);
        if (row < dialogs::kScrollingRowCount)
            widest = std::max(widest, metrics.horizontalAdvance(button->text()));
        button->m_nOwnHoldOff = kRowHoldOffMs;
        if (row >= dialogs::kRowClose)
            titleWidth += kTopBarSize;
        menuRow = menuRow || dialogs::IsMenuRow(row);
        ordinaryRow = ordinaryRow || dialogs::IsOrdinaryRow(row);
    }

    const int arrow = menuRow ? CButtonST::ComboArrowSize().width() : 0;
    dialogs::FeatureLayoutInput in;
    for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
        in.rows.set(static_cast<std::size_t>(row), m_rows[static_cast<std::size_t>(row)] != nullptr);
    in.ordinaryRow = ordinaryRow;
    in.rowHeight = dialogs::FeatureRowHeight(size);
    in.rowWidth = dialogs::FeatureRowWidth(size, arrow, widest, titleWidth);
    in.sliderBottom = m_pVolumeSlider->geometry().y() + m_pVolumeSlider->height();
    in.workAreaHeight = WorkArea().height();
    in.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const dialogs::FeatureLayout layout = dialogs::LayOutFeatureRows(in);

    for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
        if (CButtonST* button = m_rows[static_cast<std::size_t>(row)])
            button->setGeometry(layout.rows[static_cast<std::size_t>(row)].toQRect());
    PlaceTalkgroupList();
    m_separators = layout.separators;
    m_rcRowArea = layout.rowArea;
    resize(layout.window);
    if (layout.scrolling) {
        m_bScrolling = 1;
        m_scroll = {layout.fullHeight, layout.visibleHeight};
        m_pScrollBar->setRange(0, m_scroll.Largest());
        m_pScrollBar->setPageStep(m_scroll.Page());
        m_pScrollBar->setSingleStep(1);
        m_pScrollBar->setValue(0);
        m_pScrollBar->setGeometry(m_rcRowArea.right + 2, m_rcRowArea.top, in.scrollBarWidth,
                                  layout.visibleHeight);
        m_pScrollBar->show();
        ScrollRows(false, true);
    }
    AlignTopBar();
    SetRowColors(false);

    m_rcWindow = {0, 0, layout.window.width(), layout.window.height()};
    FitToWorkArea();
    setGeometry(m_rcWindow.left, m_rcWindow.top, 5, 5);
    show();
    activateWindow();
    // The popup filters the input of its own windows (the key filter, the wheel
    // over the rows) and sees presses in other windows: they end its activation
    // also where no window manager moves the activation on a click.
    qApp->installEventFilter(this);
    m_timers.SetTimer(kAnimationTimer, kAnimationIntervalMs);
}

CButtonST* ChannelFeaturesDlg::CreateRowButton(int row) {
    const dialogs::FeatureRowInfo& info = dialogs::FeatureRowAt(row);
    unsigned style = CButtonST::BS_PUSHBUTTON;
    if (info.kind == FeatureRowKind::CheckBox)
        style = CButtonST::BS_CHECKBOX;
    else if (info.kind == FeatureRowKind::AutoCheckBox)
        style = CButtonST::BS_AUTOCHECKBOX;
    auto* button = new CButtonST(true, style, this);
    button->setControlId(info.controlId);
    AddControl(info.controlId, button);
    if (info.kind == FeatureRowKind::Label) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        button->SetKeepEnabledLook(true, false);
    }
    if (info.tipId != 0)
        button->SetTooltipText(resources::LoadString(info.tipId));
    if (info.menuId != 0) {
        button->SetComboArrowMark(true, false);
        button->SetMenu(info.menuId, this, false);
        if (QMenu* menu = button->Menu()) {
            connect(menu, &QMenu::aboutToShow, this, [this, row] { OnInitMenuPopup(row); });
            connect(menu, &QMenu::aboutToHide, this, [this] {
                m_nOpenMenuRow = dialogs::kNoMenuRow;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (isVisible() && !m_bCloseSent)
                            activateWindow();
                    },
                    Qt::QueuedConnection);
            });
        }
    }
    if (row >= dialogs::kRowClose) {
        button->resize(kTopBarSize, kTopBarSize);
        connect(button, &QAbstractButton::clicked, this, [this, row] { OnCommand(row); });
    } else {
        connect(button, &QAbstractButton::clicked, this, [this, row] { OnRowClicked(row); });
    }
    button->show();
    if (row == dialogs::kRowTalkgroup) {
        m_pTalkgroupList = new ExCComboBox(this);
        m_pTalkgroupList->SetOrderedByData(true);
        AddControl(dialogs::kTalkgroupListId, m_pTalkgroupList);
        connect(m_pTalkgroupList, &QComboBox::activated, this, [this] { OnTalkgroupSelected(); });
        RefillTalkgroupList();
        m_pTalkgroupList->show();
    }
    return button;
}

void ChannelFeaturesDlg::SetRowPictures(int row) {
    CButtonST* button = RowButton(row);
    if (!button || !m_pRecord)
        return;
    const dialogs::RowPictureIds ids = dialogs::FeatureRowPictures(*m_pRecord, row, MenuItemsSize());
    if (ids.in == 0)
        button->SetBitmapHandles(nullptr, 0);
    else
        button->SetBitmaps(ids.in, pageobjects::kBitmapTransparentColour, ids.out,
                           pageobjects::kBitmapTransparentColour);
}

void ChannelFeaturesDlg::SetRowColors(bool defaults) {
    const ColorRef face = shell::FromQColor(QApplication::palette().color(QPalette::Button));
    for (CButtonST* button : m_rows) {
        if (!button)
            continue;
        if (defaults)
            button->SetDefaultColors(false);
        button->SetColor(pageobjects::kColourHoverFace, dialogs::OffsetColour(face, kRowFaceOffset), false);
        button->SetColor(pageobjects::kColourFocusFace, dialogs::OffsetColour(face, -kRowFaceOffset), false);
        button->SetColor(pageobjects::kColourFocusText, kFocusTextColour);
    }
}

void ChannelFeaturesDlg::PlaceTalkgroupList() {
    CButtonST* label = RowButton(dialogs::kRowTalkgroup);
    if (!label || !m_pTalkgroupList)
        return;
    const QRect r = label->geometry();
    const int x = dialogs::RowPictureSize(MenuItemsSize()).width() + 5;
    const int h = m_pTalkgroupList->sizeHint().height();
    m_pTalkgroupList->setGeometry(x, r.y() + (r.height() - h) / 2, std::max(r.right() + 1 - x, 1), h);
    m_pTalkgroupList->setVisible(!label->isHidden());
}

void ChannelFeaturesDlg::AlignTopBar() {
    int right = width() - 3;
    for (int row = dialogs::kRowClose; row <= dialogs::kRowKeepVisible; ++row) {
        if (CButtonST* button = RowButton(row)) {
            button->move(right - kTopBarSize, 0);
            right -= kTopBarSize;
        }
    }
    // A fixed separator 1 px below the top bar.
    m_separators.erase(
        std::remove_if(m_separators.begin(), m_separators.end(),
                       [](const dialogs::Separator& s) { return !s.inRowArea && s.y == kTopBarSize + 1; }),
        m_separators.end());
    m_separators.insert(m_separators.begin(), {kTopBarSize + 1, false});
    const QRect slider = m_pVolumeSlider->geometry();
    m_pVolumeSlider->setGeometry(slider.x(), slider.y(), std::max(width() - 8 - slider.x(), 1),
                                 slider.height());
}

QRect ChannelFeaturesDlg::WorkArea() const {
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen && parentWidget())
        screen = parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void ChannelFeaturesDlg::FitToWorkArea() {
    m_rcWindow = dialogs::FitToWorkArea(m_rcWindow, m_anchor, WinRect::fromQRect(WorkArea()), m_ownerTopLeft,
                                        &m_bFirstPlacement);
}

// --- animation, volume, rows -----------------------------------------------------------

void ChannelFeaturesDlg::OnTimer(unsigned id) {
    if (id == dialogs::kTalkgroupHoldOffTimer) {
        m_bTalkgroupHoldOff = false;
        m_timers.KillTimer(dialogs::kTalkgroupHoldOffTimer);
        return;
    }
    if (id != kAnimationTimer)
        return;
    const QSize final(m_rcWindow.width(), m_rcWindow.height());
    const QSize next = dialogs::AnimationStep(size(), final);
    setGeometry(QRect(geometry().topLeft(), next));
    update();
    if (next == final) {
        shell::MoveFocus(m_pVolumeSlider);
        m_timers.KillTimer(kAnimationTimer);
        m_bOpened = 1;
    }
}

void ChannelFeaturesDlg::UpdateVolume() {
    if (!m_pRecord || !m_pVolumeSlider)
        return;
    m_pVolumeValue->setText(QString::number(m_pRecord->GetVolume()));
    m_pVolumeSlider->setValue(m_pRecord->GetVolume());
}

void ChannelFeaturesDlg::RelayoutRows() {
    if (!m_pRecord || !m_bOpened || !isVisible())
        return;
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
        if (const CButtonST* button = m_rows[static_cast<std::size_t>(row)])
            widest = std::max(widest, metrics.horizontalAdvance(button->text()));
    int titleWidth = metrics.horizontalAdvance(m_pRecord->GetName() + QLatin1Char('W'));
    for (int row = dialogs::kRowClose; row <= dialogs::kRowKeepVisible; ++row)
        if (RowButton(row))
            titleWidth += kTopBarSize;
    const int arrow = dialogs::HasMenuRows(*m_pRecord) ? CButtonST::ComboArrowSize().width() : 0;
    const int rowWidth = dialogs::FeatureRowWidth(MenuItemsSize(), arrow, widest, titleWidth);
    for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
        if (CButtonST* button = m_rows[static_cast<std::size_t>(row)])
            button->resize(rowWidth, button->height());
    PlaceTalkgroupList();
    m_rcRowArea.right = m_rcRowArea.left + rowWidth;
    int windowWidth = rowWidth + 6;
    if (m_bScrolling) {
        m_pScrollBar->move(m_rcRowArea.right + 2, m_pScrollBar->y());
        windowWidth += m_pScrollBar->width() + 2;
    }
    m_rcWindow.right = m_rcWindow.left + windowWidth;
    resize(windowWidth, height());
    AlignTopBar();
    update();
}

void ChannelFeaturesDlg::OnCommand(int row) {
    switch (row) {
        case dialogs::kRowClose:
            QMetaObject::invokeMethod(
                this, [this] { close(); }, Qt::QueuedConnection);
            return;
        case dialogs::kRowDefaultPosition:
            OnBackToDefaultPosition();
            return;
        case dialogs::kRowSwitchToKeypad:
            OnSwitchToKeypad();
            return;
        default:
            return;
    }
}

void ChannelFeaturesDlg::OnBackToDefaultPosition() {
    QWidget* owner = parentWidget();
    if (!m_pRecord || !owner)
        return;
    update();
    const QPoint ownerTopLeft = owner->mapToGlobal(QPoint(0, 0));
    m_anchor = QPoint(ownerTopLeft.x() + owner->width(), ownerTopLeft.y());
    m_ownerTopLeft = ownerTopLeft;
    m_bFirstPlacement = true;
    FitToWorkArea();
    if (m_bOpened)
        setGeometry(m_rcWindow.toQRect());
    else
        move(m_rcWindow.left, m_rcWindow.top);
}

// --- closing -----------------------------------------------------------------------------

void ChannelFeaturesDlg::reject() {
    // Escape closes the popup the way its close button does.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void ChannelFeaturesDlg::closeEvent(QCloseEvent* event) {
    // The owner destroys the popup when it hears of the closing.
    event->ignore();
    OnClose();
}

void ChannelFeaturesDlg::OnClose() {
    QWidget* owner = parentWidget();
    if (!owner || !m_pRecord || m_bCloseSent)
        return;
    m_bCloseSent = true;
    // A row menu still open goes with the popup.
    for (CButtonST* button : m_rows)
        if (button && button->Menu() && button->Menu()->isVisible())
            button->Menu()->close();
    const QRect r = geometry();
    const unsigned flags = m_nReopenFlags | static_cast<unsigned>(GetChannelId());
    m_nReopenFlags = 0;
    shell::PostWindowMessage(
        owner, WM_POPUPCLOSED, static_cast<qintptr>(flags),
        static_cast<qintptr>((static_cast<quint32>(r.y()) << 16) | (static_cast<quint32>(r.x()) & 0xFFFF)));
}

void ChannelFeaturesDlg::OnDeactivated() {
    // A row's menu takes the activation while it is shown (and may leave none
    // behind where no window manager hands it back).
    for (CButtonST* button : m_rows)
        if (button && button->IsPopupShown())
            return;
    if (CButtonST* keep = RowButton(dialogs::kRowKeepVisible); keep && keep->GetCheck())
        return;
    // A held row closes the popup once it is released.
    if (m_press.State() != dialogs::RowPressState::kNone) {
        m_bCloseAfterRelease = 1;
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void ChannelFeaturesDlg::hideEvent(QHideEvent* event) {
    m_press.LetGo();
    HoldClickFocus();
    DialogBase::hideEvent(event);
}

void ChannelFeaturesDlg::changeEvent(QEvent* event) {
    DialogBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !QApplication::activePopupWidget())
        OnDeactivated();
    if (event->type() == QEvent::PaletteChange)
        SetRowColors(true);
}

bool ChannelFeaturesDlg::event(QEvent* event) {
    if (auto* message = shell::WindowMessage::from(event)) {
        const int id = static_cast<int>(message->wParam());
        switch (message->message()) {
            case WM_BUTTONPRESSED:
                OnButtonPressed(id);
                return true;
            case WM_BUTTONRELEASED:
                OnButtonReleased(id);
                return true;
            case WM_CHILDKILLFOCUS:
                OnChildKillFocus(id);
                return true;
            case WM_COMMAND:
                OnMenuCommand(id);
                return true;
            default:
                break;
        }
    }
    return DialogBase::event(event);
}

// --- painting and dragging ------------------------------------------------------------------

void ChannelFeaturesDlg::paintEvent(QPaintEvent* event) {
    DialogBase::paintEvent(event);
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const dialogs::ReferenceRows refs = FindReferenceRows();
    const int spanTop = refs.first.isEmpty() ? m_rcRowArea.top : refs.first.top;
    const int spanBottom = refs.last.isEmpty() ? m_rcRowArea.bottom : refs.last.bottom;
    for (auto it = m_separators.rbegin(); it != m_separators.rend(); ++it) {
        int left = 0, right = width();
        if (it->inRowArea) {
            if (it->y < spanTop || it->y >= spanBottom)
                continue;
            left = m_rcRowArea.left;
            right = m_rcRowArea.right;
        }
        painter.setPen(dark);
        painter.drawLine(left, it->y, right - 1, it->y);
        painter.setPen(light);
        painter.drawLine(left, it->y + 1, right - 1, it->y + 1);
    }
    // The modal frame.
    painter.setPen(light);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(dark);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

// --- scrolling -------------------------------------------------------------------------

dialogs::ReferenceRows ChannelFeaturesDlg::FindReferenceRows() const {
    std::vector<WinRect> rows;
    for (int row = 0; row < dialogs::kScrollingRowCount; ++row)
        if (const CButtonST* button = m_rows[static_cast<std::size_t>(row)])
            rows.push_back(WinRect::fromQRect(button->geometry()));
    return dialogs::FindReferenceRows(rows, m_rcRowArea);
}

void ChannelFeaturesDlg::StepScrollPosition(int delta) {
    m_nScrollPos = std::clamp(m_nScrollPos - m_scroll.UnitsOf(delta), 0, m_scroll.Largest());
}

int ChannelFeaturesDlg::ScrollRows(bool down, bool force) {
    const int d = dialogs::LineScrollDelta(FindReferenceRows(), m_rcRowArea, down);
    if (d == 0 && !force)
        return 0;
    for (int row = 0; row < dialogs::kScrollingRowCount; ++row) {
        CButtonST* button = m_rows[static_cast<std::size_t>(row)];
        if (!button)
            continue;
        button->move(button->x(), button->y() + d);
        // Rows above the area are hidden, and so are those below it, which
        // would otherwise show a sliver in the window's bottom margin.
        const bool visible =
            button->y() + button->height() > m_rcRowArea.top && button->y() < m_rcRowArea.bottom;
        if (force || visible == button->isHidden())
            button->setVisible(visible);
    }
    PlaceTalkgroupList();
    if (d != 0) {
        for (dialogs::Separator& s : m_separators)
            if (s.inRowArea)
                s.y += d;
        StepScrollPosition(d);
        update(m_rcRowArea.toQRect().adjusted(0, 0, 2, 0));
    }
    return d;
}

void ChannelFeaturesDlg::OnScrollAction(int action) {
    if (!m_bScrolling)
        return;
    const int largest = m_scroll.Largest();
    auto lineStep = [this, largest](bool down) {
        const int d = ScrollRows(down, false);
        if (d != 0) {
            const dialogs::ReferenceRows refs = FindReferenceRows();
            if (down && refs.below.isEmpty())
                m_nScrollPos = largest;
            else if (!down && refs.above.isEmpty())
                m_nScrollPos = 0;
        }
        return d;
    };
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
            lineStep(action == QAbstractSlider::SliderSingleStepAdd);
            break;
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub: {
            const bool down = action == QAbstractSlider::SliderPageStepAdd;
            const int start = m_nScrollPos;
            while (std::abs(m_nScrollPos - start) < m_scroll.Page() && lineStep(down) != 0) {
            }
            break;
        }
        case QAbstractSlider::SliderToMinimum:
            while (m_nScrollPos > 0 && lineStep(false) != 0) {
            }
            break;
        case QAbstractSlider::SliderToMaximum:
            while (m_nScrollPos < largest && lineStep(true) != 0) {
            }
            break;
        case QAbstractSlider::SliderMove: {
            // Thumb tracking: one row at a time towards the tracked position.
            const int tracked = m_pScrollBar->sliderPosition();
            const int nextDown =
                -m_scroll.UnitsOf(dialogs::LineScrollDelta(FindReferenceRows(), m_rcRowArea, true));
            if (tracked < m_nScrollPos)
                lineStep(false);
            else if (tracked >= m_nScrollPos + std::max(nextDown, 1) || tracked == largest)
                lineStep(true);
            return;  // the thumb follows the mouse until released
        }
        default:
            return;
    }
    m_pScrollBar->setSliderPosition(m_nScrollPos);
}

void ChannelFeaturesDlg::OnScrollReleased() {
    const dialogs::ReferenceRows refs = FindReferenceRows();
    if (refs.below.isEmpty())
        m_nScrollPos = m_scroll.Largest();
    else if (refs.above.isEmpty())
        m_nScrollPos = 0;
    m_pScrollBar->setValue(m_nScrollPos);
}

void ChannelFeaturesDlg::wheelEvent(QWheelEvent* event) {
    if (m_bScrolling && PressedRow() < 0) {
        const bool down = event->angleDelta().y() <= 0;
        OnScrollAction(down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    }
    event->accept();
}

bool ChannelFeaturesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (PreTranslateMessage(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible() &&
        static_cast<QWidget*>(watched)->window() != this && !QApplication::activePopupWidget()) {
        OnDeactivated();
        return false;
    }
    // The wheel over this popup's scroll bar or rows makes line steps like anywhere
    // else in it (another popup's filter answers for its own rows).
    if (event->type() == QEvent::Wheel &&
        (watched == m_pScrollBar || (qobject_cast<CButtonST*>(watched) != nullptr &&
                                     static_cast<QWidget*>(watched)->window() == this))) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void ChannelFeaturesDlg::keyPressEvent(QKeyEvent* event) {
    // Keys the focused row leaves page through the rows (not while a row is held).
    if (m_bScrolling && PressedRow() < 0) {
        switch (event->key()) {
            case Qt::Key_PageUp:
                OnScrollAction(QAbstractSlider::SliderPageStepSub);
                return;
            case Qt::Key_PageDown:
                OnScrollAction(QAbstractSlider::SliderPageStepAdd);
                return;
            case Qt::Key_Home:
                if (!event->isAutoRepeat())
                    OnScrollAction(QAbstractSlider::SliderToMinimum);
                return;
            case Qt::Key_End:
                if (!event->isAutoRepeat())
                    OnScrollAction(QAbstractSlider::SliderToMaximum);
                return;
            default:
                break;
        }
    }
    DialogBase::keyPressEvent(event);
}
