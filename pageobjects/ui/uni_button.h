#pragma once
// CUniButton: a push button of any shape. Its window is cut to a pixel region
// (a piece of an ellipse, a triangle), so clicks outside the shape go to the
// window below; its face is a flat colour per state with a 3-D edge that
// follows the outline, and it shows a picture or, without one, its caption.
// The five state faces are rendered once per colour or shape change and then
// only copied. Presses, releases, focus changes and the optional hold-off are
// reported to the parent as by every HoldOffButton; a hovered face shows while
// the mouse is over the button and a window of the program is active (or
// always, with SetTrackAlways).
//
// Typical use:
//   auto* b = new CUniButton(true, parent);
//   b->Create(tr("Mute"), 0, 0, region, 2, 2, face, pressed, hover, face);
//   b->SetPicture(picture);

#include "console/console_state.h"  // ColorRef
#include "pageobjects/span_region.h"
#include "pageobjects/ui/hold_off_button.h"
#include "pageobjects/ui/picture.h"
#include "pageobjects/uni_button_look.h"

#include <QtGui/QImage>

#include <array>

class QPainter;

class CUniButton : public HoldOffButton {
    Q_OBJECT

public:
    // ownState: own hold-off state, or the shared transmit lock.
    explicit CUniButton(bool ownState, QWidget* parent = nullptr);
    ~CUniButton() override;

    // Stores the edge width and the state colours (focus: the normal colour,
    // darker), then CreateWithRegion. The region is in the parent's coordinates
    // moved by (x, y); the caller keeps its own region.
    bool Create(const QString& caption, int x, int y, const pageobjects::SpanRegion& region, int controlId,
                int edgeWidth, ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled);
    // Takes a copy of the region moved to the origin as the button's shape; the
    // window stands over the region's bounding box moved by (x, y).
    bool CreateWithRegion(const QString& caption, int x, int y, const pageobjects::SpanRegion& region,
                          int controlId);
    // A new shape, in the parent's coordinates: the window moves onto the
    // region's bounding box and is cut to it.
    void SetButtonRegion(const pageobjects::SpanRegion& region);
    // The shape, in the button's own coordinates.
    const pageobjects::SpanRegion& ButtonRegion() const { return m_hRegion; }

    // The picture played on the face (the empty picture: the caption is drawn).
    void SetPicture(const pageobjects::Picture& picture);
    const pageobjects::Picture& GetPicture() const { return m_hPicture; }
    void SetStateColours(ColorRef normal, ColorRef pressed, ColorRef hover, ColorRef disabled);
    const pageobjects::UniButtonColours& StateColours() const { return m_colours; }
    int EdgeWidth() const { return m_nEdgeWidth; }
    // Hover shows even while no window of the program is active.
    void SetTrackAlways(bool trackAlways) { m_bTrackAlways = trackAlways; }

    bool OnPress() override;
    bool OnRelease() override;

    // Shown as hovered; changed by mouse moves over the button unless it is pushed.
    void SetHover(bool hover);
    bool IsHovered() const { return m_bHover; }
    // A press was reported and its release not yet (hover is frozen meanwhile).
    bool IsPushed() const { return m_bPushed; }
    // The mouse at point (button coordinates) is over this button, and the
    // program has an active window or hover is tracked always.
    bool IsMouseOver(const QPoint& point) const;
    // The state face that a drawing shows now.
    pageobjects::UniButtonState CurrentState() const;
    // How often the state faces were rendered (they are rendered once per change).
    int RenderCount() const { return m_renderCount; }
    // The state faces are drawn and kept (only while the button is shown).
    bool HoldsFaces() const { return !m_bStale; }

protected:
    // Draws the 3-D edge of the shape on a state face.
    virtual void DrawRegionFrame(QPainter& painter, const pageobjects::SpanRegion& region, bool pressed);
    // Where the picture is played inside the face rectangle r; the base keeps r.
    virtual pageobjects::GdiRect AdjustContentRect(const pageobjects::GdiRect& r) const { return r; }
    // Fills the bands of shape in the system colours of the frame.
    void FillBands(QPainter& painter, const pageobjects::SpanRegion& shape,
                   const std::vector<pageobjects::EdgeBand>& bands) const;

    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TakeRegion(const pageobjects::SpanRegion& region);
    void BuildStateBitmaps();
    QImage RenderStateBitmap(ColorRef colour, bool enabled, bool pressed);
    void DrawCaption(QPainter& painter, bool enabled, bool pressed) const;

    int m_nEdgeWidth = 1;
    pageobjects::UniButtonColours m_colours;
    std::array<QImage, pageobjects::kUniButtonStateCount> m_stateBitmaps;
    int m_nCentreX = 0;
    int m_nCentreY = 0;
    bool m_bPushed = false;
    bool m_bHover = false;
    pageobjects::SpanRegion m_hRegion;
    bool m_bStale = true;
    pageobjects::Picture m_hPicture;
    bool m_bTrackAlways = false;
    int m_renderCount = 0;
};
