#pragma once
// CButtonST: the flat bitmap button of the dialogs (the rows and top bar of the
// channel features popup, the keys of the keypads).
//
// It shows a picture with a transparent colour left of its caption (centred
// without a caption), paints its face in one of three colour sets (normal,
// hovered or pressed, focused), draws a 1-pixel 3-D border only while hovered or
// pressed, can act as a check box, can open a popup menu below itself (with a
// drop-down mark) whose command goes to a menu owner, and carries a tool tip.
// Presses, releases, focus changes and the optional hold-off are reported to
// the parent as by every HoldOffButton; the owner also hears clicked().
//
// Typical use:
//   auto* b = new CButtonST(true, CButtonST::BS_AUTOCHECKBOX, dialog);
//   b->setControlId(1417);
//   b->SetBitmaps(142, 0xFF00FF, 141, 0xFF00FF);
//   b->SetTooltipText(tr("Keep visible"));

#include "console/console_state.h"  // ColorRef
#include "pageobjects/bitmap_button_look.h"
#include "pageobjects/ui/hold_off_button.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <array>
#include <memory>

class QMenu;

class CButtonST : public HoldOffButton {
    Q_OBJECT

public:
    // Button types, as the creation style gives them.
    static constexpr unsigned BS_PUSHBUTTON = 0;
    static constexpr unsigned BS_DEFPUSHBUTTON = 1;
    static constexpr unsigned BS_CHECKBOX = 2;      // the owner sets the check state
    static constexpr unsigned BS_AUTOCHECKBOX = 3;  // a click toggles the check state

    // Return codes.
    static constexpr int BTNST_OK = 0;
    static constexpr int BTNST_INVALIDRESOURCE = 1;  // a bitmap is not valid / the menu cannot be loaded
    static constexpr int BTNST_FAILEDMASK = 2;       // a transparency mask could not be made
    static constexpr int BTNST_INVALIDINDEX = 3;     // a colour index above 5

    // ownState: own hold-off state (as every user passes) or the shared transmit lock.
    explicit CButtonST(bool ownState, unsigned style = BS_PUSHBUTTON, QWidget* parent = nullptr);
    ~CButtonST() override;

    // Pictures: the in picture shows while hovered, pressed or checked, the out
    // picture otherwise; without an out picture the in picture always shows.
    // Resource ids of 0 (or missing) leave that picture out.
    int SetBitmaps(unsigned idIn, ColorRef transparentIn, unsigned idOut = 0, ColorRef transparentOut = 0);
    // in == nullptr: no pictures at all (an out picture alone is ignored). A null
    // image is not a valid bitmap (1). The button keeps copies.
    int SetBitmapHandles(const QImage* in, ColorRef transparentIn, const QImage* out = nullptr,
                         ColorRef transparentOut = 0);
    bool HasImage() const { return !m_imgIn.isNull(); }

    // Colours by pageobjects::BitmapButtonColour index; 3 and nothing changed for an index above 5.
    int SetColor(int index, ColorRef colour, bool repaint = true);
    ColorRef GetColor(int index) const;
    // Faces in the system's button face, captions in its button text colour.
    void SetDefaultColors(bool repaint = true);

    // Null text: nothing. The tip covers the button's rectangle of the first call.
    void SetTooltipText(const QString& text, bool activate = true);
    QString TooltipText() const { return m_tipText; }
    bool IsTooltipActive() const { return m_tipActive; }
    // Tips wrap at this width.
    static constexpr int kTipMaxWidth = 400;

    // Menu resource menuId (0: none) opens below the button when it is clicked;
    // the chosen command is posted to owner as WM_COMMAND (wParam = command id).
    // 1 when there is no such menu (the button then has none). The owner may
    // prepare the menu when it opens through Menu()'s aboutToShow.
    int SetMenu(int menuId, QObject* owner, bool repaint = true);
    QMenu* Menu() const { return m_hPopupMenu.get(); }
    bool IsPopupShown() const { return m_bPopupShown; }

    // Check boxes only.
    int SetCheck(bool check, bool repaint = true);
    int GetCheck() const { return m_nCheckState; }

    int SetComboArrowMark(bool on, bool repaint = true);
    int SetTextLeftAligned(bool on, bool repaint = true);
    // A disabled button is drawn like an enabled one.
    int SetKeepEnabledLook(bool on, bool repaint = true);

    // A new push-button type makes it the default button or not.
    void SetButtonStyle(unsigned style, bool repaint = true);
    bool IsDefaultButton() const { return m_bDefaultButton; }
    bool IsCheckBox() const { return m_bCheckBox; }
    bool IsHovered() const { return m_bHovered; }

    // The drop-down mark's size (its width adds to a menu row's width).
    static QSize ComboArrowSize();
    // What the next paint shows (for owners that lay out rows, and tests).
    pageobjects::BitmapButtonLook CurrentLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

    virtual void DrawBackground(QPainter& painter, const QRect& r, const pageobjects::BitmapButtonLook& look);
    virtual void DrawBorder(QPainter& painter, const QRect& r, const pageobjects::BitmapButtonLook& look);

private:
    struct Image {
        QImage drawn;  // the bitmap with its transparent colour see-through
        QImage mask;   // 1 where the bitmap has its transparent colour
        ColorRef transparent = 0;
        bool isNull() const { return drawn.isNull(); }
    };

    void OnClicked();
    void Repaint(bool repaint);
    int SetFlag(bool* flag, bool on, bool repaint);
    void EndHover();
    void TrackHover(const QPoint& pos, Qt::MouseButtons buttons);
    void ReleaseImages();
    int MakeImage(const QImage& bitmap, ColorRef transparent, Image* out);
    void DrawImage(QPainter& painter, const pageobjects::BitmapButtonLook& look, const QRect& r, QRect* text);

    bool m_lostFocusByDisable = false;  // the focus left because the button was disabled
    bool m_bHovered = false;
    bool m_bDefaultButton = false;
    bool m_bCheckBox = false;
    bool m_bAutoCheck = false;
    std::array<ColorRef, pageobjects::kBitmapButtonColourCount> m_colours{};
    QPointer<QObject> m_hMenuOwnerWnd;
    bool m_bPopupShown = false;
    bool m_bTextLeftAligned = false;
    bool m_bComboArrow = false;
    bool m_bKeepEnabledLook = false;
    QString m_tipText;
    QRect m_tipRect;
    bool m_tipHasTool = false;
    bool m_tipActive = false;
    int m_nCheckState = 0;
    Image m_imgIn;
    Image m_imgOut;
    std::unique_ptr<QMenu> m_hPopupMenu;
};
