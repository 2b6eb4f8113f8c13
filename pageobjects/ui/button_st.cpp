#include "pageobjects/ui/button_st.h"

#include "pageobjects/ui/bitmap_resources.h"
#include "resources/menu_resources.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/session_loops.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

using pageobjects::BitmapButtonLook;

namespace {

// The tip text broken into lines no wider than the tip's maximum width.
QString WrapTipText(const QString& text) {
    const QFontMetrics fm(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, QToolTip::font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(CButtonST::kTipMaxWidth);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines.append(QString());
    }
    return lines.join(u'\n');
}

}  // namespace

CButtonST::CButtonST(bool ownState, unsigned style, QWidget* parent) : HoldOffButton(ownState, parent) {
    // The creation style: bit 2 makes a check box, both low bits an auto check
    // box, the default push-button type a default button.
    const unsigned type = style & 0x1F;
    m_bCheckBox = (type & BS_CHECKBOX) != 0;
    m_bAutoCheck = type == BS_AUTOCHECKBOX;
    m_bDefaultButton = type == BS_DEFPUSHBUTTON;
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    SetDefaultColors(false);
    connect(this, &QAbstractButton::clicked, this, &CButtonST::OnClicked);
}

CButtonST::~CButtonST() = default;

void CButtonST::Repaint(bool repaint) {
    if (repaint)
        update();
}

// --- pictures -------------------------------------------------------------------

int CButtonST::SetBitmaps(unsigned idIn, ColorRef transparentIn, unsigned idOut, ColorRef transparentOut) {
    const QImage in = idIn ? pageobjects::LoadBitmapResource(idIn) : QImage();
    const QImage out = idOut ? pageobjects::LoadBitmapResource(idOut) : QImage();
    // A missing resource is no bitmap, so the button shows no picture.
    return SetBitmapHandles(in.isNull() ? nullptr : &in, transparentIn, out.isNull() ? nullptr : &out,
                            transparentOut);
}

int CButtonST::MakeImage(const QImage& bitmap, ColorRef transparent, Image* out) {
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0)
        return BTNST_INVALIDRESOURCE;
    const QImage mask = pageobjects::MakeTransparencyMask(bitmap, transparent);
    if (mask.isNull())
        return BTNST_FAILEDMASK;
    out->mask = mask;
    out->drawn = pageobjects::ApplyTransparencyMask(bitmap, mask);
    out->transparent = transparent;
    return out->drawn.isNull() ? BTNST_FAILEDMASK : BTNST_OK;
}

int CButtonST::SetBitmapHandles(const QImage* in, ColorRef transparentIn, const QImage* out,
                                ColorRef transparentOut) {
    ReleaseImages();
    if (in) {
        int result = MakeImage(*in, transparentIn, &m_imgIn);
        if (result == BTNST_OK && out)
            result = MakeImage(*out, transparentOut, &m_imgOut);
        if (result != BTNST_OK) {
            ReleaseImages();
            return result;
        }
    }
    update();
    return BTNST_OK;
}

void CButtonST::ReleaseImages() {
    m_imgIn = {};
    m_imgOut = {};
}

// --- colours --------------------------------------------------------------------

int CButtonST::SetColor(int index, ColorRef colour, bool repaint) {
    if (index < 0 || index >= pageobjects::kBitmapButtonColourCount)
        return BTNST_INVALIDINDEX;
    m_colours[static_cast<size_t>(index)] = colour;
    Repaint(repaint);
    return BTNST_OK;
}

ColorRef CButtonST::GetColor(int index) const {
    return index >= 0 && index < pageobjects::kBitmapButtonColourCount ? m_colours[static_cast<size_t>(index)]
                                                                       : 0;
}

void CButtonST::SetDefaultColors(bool repaint) {
    const ColorRef face = shell::FromQColor(QApplication::palette().color(QPalette::Button));
    const ColorRef text = shell::FromQColor(QApplication::palette().color(QPalette::ButtonText));
    for (int i = 0; i < pageobjects::kBitmapButtonColourCount; ++i)
        m_colours[static_cast<size_t>(i)] = i % 2 == 0 ? face : text;
    Repaint(repaint);
}

// --- flags, check state, menu, tool tip -------------------------------------------

int CButtonST::SetCheck(bool check, bool repaint) {
    if (m_bCheckBox) {
        m_nCheckState = check ? 1 : 0;
        Repaint(repaint);
    }
    return BTNST_OK;
}

int CButtonST::SetFlag(bool* flag, bool on, bool repaint) {
    *flag = on;
    Repaint(repaint);
    return BTNST_OK;
}

int CButtonST::SetComboArrowMark(bool on, bool repaint) {
    return SetFlag(&m_bComboArrow, on, repaint);
}

int CButtonST::SetTextLeftAligned(bool on, bool repaint) {
    return SetFlag(&m_bTextLeftAligned, on, repaint);
}

int CButtonST::SetKeepEnabledLook(bool on, bool repaint) {
    return SetFlag(&m_bKeepEnabledLook, on, repaint);
}

void CButtonST::SetButtonStyle(unsigned style, bool repaint) {
    const unsigned type = style & 0x1F;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        m_bDefaultButton = type == BS_DEFPUSHBUTTON;
    Repaint(repaint);
}

int CButtonST::SetMenu(int menuId, QObject* owner, bool repaint) {
    m_hPopupMenu.reset();
    m_hMenuOwnerWnd = nullptr;
    m_bPopupShown = false;
    int result = BTNST_OK;
    if (menuId != 0) {
        if (const auto* items = resources::FindMenuResource(menuId)) {
            m_hPopupMenu = std::make_unique<QMenu>();
            for (const resources::MenuItemResource& item : *items)
                m_hPopupMenu->addAction(item.text)->setData(item.commandId);
            m_hMenuOwnerWnd = owner;
        } else {
            result = BTNST_INVALIDRESOURCE;
        }
    }
    Repaint(repaint);
    return result;
}

void CButtonST::SetTooltipText(const QString& text, bool activate) {
    if (text.isNull())
        return;
    if (!m_tipHasTool) {
        m_tipHasTool = true;
        m_tipRect = rect();
    }
    m_tipText = text;
    m_tipActive = activate;
}

// --- clicks, hover, focus ------------------------------------------------------------

void CButtonST::OnClicked() {
    if (m_bAutoCheck) {
        m_nCheckState = m_nCheckState ? 0 : 1;
        update();
        return;
    }
    if (!m_hPopupMenu)
        return;
    m_bPopupShown = true;
    repaint();
    // The menu opens at the button's bottom-left corner and runs until it closes.
    // A session that ended meanwhile may have taken the button with its page.
    const shell::SessionMenuAnswer answer =
        shell::RunSessionMenu(this, *m_hPopupMenu, mapToGlobal(QPoint(0, height())));
    if (!answer.cameBack)
        return;
    const QAction* chosen = answer.chosen;
    m_bPopupShown = false;
    update();
    if (chosen && m_hMenuOwnerWnd)
        shell::PostWindowMessage(m_hMenuOwnerWnd, WM_COMMAND, chosen->data().toInt(), 0);
}

void CButtonST::TrackHover(const QPoint& pos, Qt::MouseButtons buttons) {
    if ((buttons & Qt::LeftButton) && !m_bHovered)
        return;
    if (rect().contains(pos) && QApplication::activeWindow() != nullptr) {
        if (!m_bHovered) {
            m_bHovered = true;
            update();
        }
    } else {
        EndHover();
    }
}

void CButtonST::EndHover() {
    if (m_bHovered) {
        m_bHovered = false;
        update();
    }
}

void CButtonST::mouseMoveEvent(QMouseEvent* event) {
    HoldOffButton::mouseMoveEvent(event);
    TrackHover(event->position().toPoint(), event->buttons());
}

void CButtonST::enterEvent(QEnterEvent* event) {
    HoldOffButton::enterEvent(event);
    TrackHover(event->position().toPoint(), QApplication::mouseButtons());
}

void CButtonST::leaveEvent(QEvent* event) {
    HoldOffButton::leaveEvent(event);
    EndHover();
}

void CButtonST::hideEvent(QHideEvent* event) {
    HoldOffButton::hideEvent(event);
    EndHover();
}

void CButtonST::focusOutEvent(QFocusEvent* event) {
    if (!isEnabled())
        m_lostFocusByDisable = true;
    HoldOffButton::focusOutEvent(event);
    EndHover();
}

void CButtonST::keyPressEvent(QKeyEvent* event) {
    // Enter clicks the focused button, as a dialog does with its push buttons.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    HoldOffButton::keyPressEvent(event);
}

void CButtonST::changeEvent(QEvent* event) {
    HoldOffButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A disabled button keeps no focus: the toolkit has moved it on to the
        // next control; when there was none, the parent takes it.
        if (m_lostFocusByDisable && QApplication::focusWidget() == nullptr)
            if (QWidget* parent = parentWidget())
                shell::MoveFocus(parent, Qt::TabFocusReason);
        m_lostFocusByDisable = false;
        EndHover();
    }
}

bool CButtonST::event(QEvent* event) {
    // The window's deactivation reaches its children as WindowDeactivate.
    if (event->type() == QEvent::WindowDeactivate)
        EndHover();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_tipActive && !m_tipText.isEmpty() && m_tipRect.contains(help->pos()))
            QToolTip::showText(help->globalPos(), WrapTipText(m_tipText), this, m_tipRect);
        else
            QToolTip::hideText();
        return true;
    }
    return HoldOffButton::event(event);
}

// --- drawing ------------------------------------------------------------------------

QSize CButtonST::ComboArrowSize() {
    return QSize(11, 6);
}

BitmapButtonLook CButtonST::CurrentLook() const {
    pageobjects::BitmapButtonState state;
    state.hovered = m_bHovered;
    state.selected = isDown();
    state.focused = hasFocus();
    state.disabled = !isEnabled();
    state.keepEnabledLook = m_bKeepEnabledLook;
    state.checkBox = m_bCheckBox;
    state.checked = m_nCheckState != 0;
    state.popupShown = m_hPopupMenu && m_bPopupShown;
    state.hasOutImage = !m_imgOut.isNull();
    return pageobjects::WorkOutBitmapButtonLook(state);
}

void CButtonST::DrawBackground(QPainter& painter, const QRect& r, const BitmapButtonLook& look) {
    painter.fillRect(r, shell::ToQColor(GetColor(look.faceColour)));
}

void CButtonST::DrawBorder(QPainter& painter, const QRect& r, const BitmapButtonLook& look) {
    if (look.border == BitmapButtonLook::Border::None)
        return;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const bool sunken = look.border == BitmapButtonLook::Border::Sunken;
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    painter.setPen(sunken ? shadow : highlight);
    painter.drawLine(l, b, l, t);
    painter.drawLine(l, t, rt, t);
    painter.setPen(sunken ? highlight : shadow);
    painter.drawLine(rt, t, rt, b);
    painter.drawLine(rt, b, l, b);
}

void CButtonST::DrawImage(QPainter& painter, const BitmapButtonLook& look, const QRect& r, QRect* text) {
    const Image& image = look.showInImage || m_imgOut.isNull() ? m_imgIn : m_imgOut;
    const QSize arrow = m_bComboArrow ? ComboArrowSize() : QSize();
    const pageobjects::BitmapButtonLayout layout = pageobjects::PlaceBitmapButtonParts(
        r, image.drawn.size(), !this->text().isEmpty(), arrow, look.shift);
    painter.drawImage(layout.image.topLeft(), image.drawn);
    if (m_bComboArrow) {
        // The drop-down mark: a small downward triangle in the button text colour.
        const QRect a = layout.arrow;
        const QPolygon triangle(
            {a.topLeft(), QPoint(a.right(), a.top()), QPoint(a.center().x(), a.bottom())});
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::ButtonText));
        painter.drawPolygon(triangle);
        painter.restore();
    }
    // The caption's room starts after the picture (not shifted: the caption moves itself).
    text->setLeft(layout.text.left() - look.shift);
}

void CButtonST::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const BitmapButtonLook look = CurrentLook();

    DrawBackground(painter, r, look);
    DrawBorder(painter, r, look);

    QRect room = r;
    if (!m_imgIn.isNull())
        DrawImage(painter, look, r, &room);

    const QString caption = text();
    if (caption.isEmpty())
        return;
    room.translate(look.shift, look.shift);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;
    painter.setFont(font());
    const QSize measured = painter.fontMetrics().boundingRect(room, flags, caption).size();
    const QRect at = pageobjects::PlaceBitmapButtonCaption(room, measured, m_bTextLeftAligned);
    if (look.disabled) {
        // Embossed: a highlight copy one pixel down and right, the shadow at its place.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(at.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(at, flags, caption);
    } else {
        painter.setPen(shell::ToQColor(GetColor(look.textColour)));
        painter.drawText(at, flags, caption);
    }
}
