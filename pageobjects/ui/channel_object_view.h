#pragma once
// ChannelObjectView: the channel control, the page object of one radio channel
// (a channel record, type code 100, configuration section 150).
//
// From top to bottom it shows a title area with up to three rows of text (the
// channel's name and display lines), a grid of up to 13 indicator positions that
// each show one picture, and the transmit and mute buttons (with an up and a
// down button while the channel's up/down function is set) cut from one ellipse.
// Its frame band and title follow the channel's selection and emergency; a
// channel that cannot be operated shows its name under a cross.
//
// The layout comes from the channel's current interface (display size,
// indicator layout flag, up/down function, element layout) and is recomputed by
// change code 255. Record changes arrive as change codes through UpdateView;
// button presses and releases arrive as the buttons' reports.

#include "console/console_state.h"  // ColorRef
#include "pageobjects/channel_layout.h"
#include "pageobjects/channel_title.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/page_object_pictures.h"
#include "pageobjects/ui/nubra_page_object.h"
#include "pageobjects/ui/uni_button.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>

#include <array>
#include <climits>
#include <memory>
#include <vector>

class ChannelObjectDbase;
class ChannelInterfaceData;
class IndicatorStatic;

class ChannelObjectView : public NubraPageObject {
    Q_OBJECT

public:
    // A button of the channel control: its edge and its picture's place follow
    // the control's button layout (two halves of the ellipse, or four pieces).
    class ChannelUniButton : public CUniButton {
    public:
        ChannelUniButton(bool ownState, ChannelObjectView* view);

    protected:
        void DrawRegionFrame(QPainter& painter, const pageobjects::SpanRegion& region, bool pressed) override;
        pageobjects::GdiRect AdjustContentRect(const pageobjects::GdiRect& r) const override;

    private:
        // The control is bound and shows two buttons.
        bool TwoButtons() const;
    };

    static constexpr int kTypeCode = 100;
    static constexpr int kSectionKind = 150;
    // The transmit button shares the transmit lock; the others have their own.
    static constexpr int kTransmitHoldOffMs = 300;
    static constexpr int kButtonHoldOffMs = 200;
    static constexpr int kEdgeWidth = 2;
    static constexpr ColorRef kPressedFace = MakeColorRef(156, 175, 194);

    // The configuration loader's form: the record is bound by LoadLayout.
    explicit ChannelObjectView(QWidget* parentPage);
    // The Resources Management form: bound to record at once (counted as a view).
    ChannelObjectView(QWidget* parentPage, ChannelObjectDbase* record);
    ~ChannelObjectView() override;

    // The bound channel record, or null.
    ChannelObjectDbase* Channel() const;
    // The up/down function of the channel's current interface (none while unbound).
    int UpDownFunction() const;

    // Section 150: reads the placement line, which binds the channel and places
    // the control; false for any other section or when no present channel is named.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    int SectionId() const override { return kSectionKind; }

    // After creation, a zoom change or a move: Layout(false).
    void RecalcLayout() override;
    // The whole geometry from the channel's current interface: size, rectangles,
    // up and down buttons, tool tips, indicator statics (rebuilt with
    // recreateStatics, else only moved) and button regions. Nothing while unbound.
    void Layout(bool recreateStatics);

    // Applies one change code of the channel (nothing while unbound): 255 lays
    // the control out again and refreshes everything, 57 redraws the title; the
    // indicator and button codes go to ApplyChangeCode.
    void UpdateView(int changeCode) override;
    // Rebuilds the title texts, the tag texts of the control and its buttons,
    // and the face drawn behind the indicators; repaints when the face changed.
    void DrawTitle();

    // The parts, for the owner's input handling (null where not created).
    ChannelUniButton* TransmitButton() const { return m_pTransmitButton; }
    ChannelUniButton* MuteButton() const { return m_pMuteButton; }
    ChannelUniButton* UpButton() const { return m_pUpButton; }
    ChannelUniButton* DownButton() const { return m_pDownButton; }
    IndicatorStatic* IndicatorStaticAt(int position) const;
    const pageobjects::ChannelLayoutRects& LayoutRects() const { return m_LayoutRects; }
    const pageobjects::ChannelTitleTexts& TitleTexts() const { return m_titleTexts; }
    // The control id of the button last reported pressed; 0 none.
    int PressedButton() const { return HeldButton(); }
    // The open features popup and keypad windows (null when none).
    QWidget* FeaturesPopup() const { return m_pFeaturesPopup; }
    // True while the drawn face is kept (only while the control is shown).
    bool HoldsFace() const { return !m_face.isNull(); }
    QWidget* KeypadPopup() const { return m_pKeypad; }
    // Where the next popup of this control opens: the shared position while
    // UNIQUE_CHAN_DLG_LOCATION is on, else the control's own.
    QPoint* PopupPosition();

    // Selects the channel, or opens its popup when one was asked for (by a
    // click on the indicator area, Shift+F10 or the context-menu key).
    // Nothing without a record or while the channel is not operational.
    void Activate() override;
    // Asks for the popup (true) or the selection (false) on the next Activate.
    void SetPopupRequested(bool popup) { m_bPopupRequested = popup; }
    bool IsPopupRequested() const { return m_bPopupRequested; }
    bool IsReopenPending() const { return m_bReopenPopup; }

    // A popup reported its closing (WM_POPUPCLOSED): the popup kind follows the
    // reopen flags, the position is remembered, and the popup opens again when
    // asked to.
    void OnPopupClosed(unsigned flags, qintptr position);
    // A child lost the focus: a button held down is released (its release is sent).
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;
    // The keyboard focus rests on the transmit button.
    void FocusChild() override;

    // The up/down steps (dir: the button's control id, 3 up, 4 down); each
    // sends the new value, the record follows the back-end's answer.
    void VolumeUp();
    void VolumeDown();
    void StepFrequency(int dir);
    void StepPrivateLine(int dir);
    void StepTalkgroup(int dir);
    void StepMode(int dir);
    void StepCkr(int dir);

    // The tool-tip text shown at point (view coordinates): a button's, or the
    // title's or the indicator area's; empty elsewhere.
    QString ToolTipAt(const QPoint& point) const override;
    // The number of tools (areas and buttons) with a tool-tip text.
    int ToolCount() const { return static_cast<int>(m_tools.size()); }

protected:
    // The remembered screen position of this control's popup ((INT_MAX, INT_MAX): none yet).
    QPoint m_ptPopup{INT_MAX, INT_MAX};
    // The next activation opens the popup instead of selecting the channel.
    bool m_bPopupRequested = false;
    // Open the popup again when the one being closed reports back.
    bool m_bReopenPopup = false;

    // Change codes other than 255, 62 and 57: the indicators and button pictures.
    virtual void ApplyChangeCode(int changeCode);
    // A button reported its press or release (control id 1-4).
    virtual void OnButtonPressed(int id);
    virtual void OnButtonReleased(int id);

    // The picture steps: every indicator and button picture goes through these.
    // An indicator static shows picture id (kNoPicture, or an id whose picture
    // the store could not load: hidden); nothing for a position without a static.
    virtual void SetStaticPicture(int position, PageObjectPictureId id);
    // A text indicator shows the soft-key name's picture (blinking or steady).
    virtual void SetStaticTextPicture(int position, const QString& name, bool blink);
    virtual void SetButtonPicture(ChannelUniButton* button, PageObjectPictureId id);

    // Change codes 0-2, 5-20, 22-24 and 43-53: the indicator's picture.
    void UpdateIndicator(int changeCode);
    // Codes 25-33.
    void UpdateTextIndicator(int indicator);
    void UpdateMuteButtonPicture();
    void UpdateTransmitButtonPicture();
    void UpdateUpDownPictures();
    // Code 58: closes the open popups and arms their reopening.
    void ClosePopups();
    // The keyboard and mouse filter of the control and its buttons; true swallows event.
    bool PreTranslateMessage(QObject* target, QEvent* event);
    // Moves the focus from one button to the next (or previous) of the control, wrapping.
    bool MoveFocusAmongButtons(QObject* from, bool forward);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void CreateUpDownButtons();
    void UpdateToolTips();
    void PlaceIndicatorStatics(bool recreate);
    // The face behind the indicators and buttons: background, frame band,
    // title area, title texts and the cross.
    QPixmap RenderFace(const pageobjects::ChannelTitleState& state);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Initialize(ChannelObjectDbase* record);
    ChannelUniButton* CreateButton(bool ownState, int captionId, int controlId, int holdOffMs,
                                   PageObjectPictureId picture);
    // The creation colours from the system's button face.
    void ButtonColours(ColorRef* normal, ColorRef* hover) const;
    const ChannelInterfaceData* CurrentInterface() const;
    // The indicator static of element e of the current layout, or null.
    IndicatorStatic* ElementStatic(int element, int* position) const;
    // The features-popup refresh that follows change code (rows 25-33 before it).
    void UpdatePopupRow(int changeCode);
    // Brings the title texts, tag texts and face up to date; true when the face changed.
    bool RefreshFace();
    void RemoveTool(const QWidget* widget);
    // Draws a text in its title rectangle with a font fitted to it.
    void DrawTitleLine(QPainter& painter, const pageobjects::GdiRect& rect, const QString& text,
                       const QColor& colour, bool struckOut);

    ChannelUniButton* m_pTransmitButton = nullptr;
    ChannelUniButton* m_pMuteButton = nullptr;
    ChannelUniButton* m_pUpButton = nullptr;
    ChannelUniButton* m_pDownButton = nullptr;
    pageobjects::ChannelLayoutRects m_LayoutRects{};
    std::array<IndicatorStatic*, CHAN_POS_COUNT> m_IndicatorStatics{};
    QPointer<QWidget> m_pFeaturesPopup;
    QPointer<QWidget> m_pKeypad;
    // A left press on the control's own area is in progress.
    bool m_bClickStarted = false;

    // A tool of the tool tip: an area of the view (widget null) or a button.
    struct Tool {
        int id;  // 1 the title, 2 the indicator area, else 0
        QWidget* widget;
        pageobjects::GdiRect rect;
        QString text;
    };
    std::vector<Tool> m_tools;

    pageobjects::ChannelTitleTexts m_titleTexts;
    // The face as last drawn, and what it is drawn from.
    QPixmap m_face;
    struct FaceKey {
        std::vector<pageobjects::TitlePiece> pieces;
        pageobjects::ChannelColours colours{};
        bool operational = false;
        bool enabled = false;
        ColorRef indicatorBackground = 0;
        friend bool operator==(const FaceKey&, const FaceKey&) = default;
    };
    FaceKey m_faceKey;
    pageobjects::ChannelTitleState m_faceState;
    // The key is current (else the next refresh takes a new one).
    bool m_faceValid = false;
    // The face must be rendered again from the key before it is drawn.
    bool m_faceStale = true;
};
