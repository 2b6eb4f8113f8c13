#pragma once
// The widgets of the Indicators page's preview of a channel control: the
// pictures of the title area and of the buttons, and the 13 indicator
// positions. A position shows an indicator picture (or the empty-position
// picture), can carry the blinking drop highlight, and passes presses and
// pointer moves to its page, which decides about drags.

#include "pageobjects/ui/picture.h"

#include <QtWidgets/QFrame>

class ChannelIndicatorsPage;

namespace dialogs {

class IndicatorPositionStatic : public QFrame {
    Q_OBJECT
public:
    IndicatorPositionStatic(ChannelIndicatorsPage* page, int position);

    int position() const { return m_nPosition; }
    // The picture shown; idle: the position holds no indicator.
    void SetIndicator(const pageobjects::Picture& picture, bool idle);
    const pageobjects::Picture& picture() const { return m_picture; }
    bool IsIdle() const { return m_bIdle; }
    // The drop highlight (a focus rectangle over the client area).
    void SetHighlight(bool drawn);
    bool IsHighlighted() const { return m_bHighlight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ChannelIndicatorsPage* m_pPage;
    int m_nPosition;
    pageobjects::Picture m_picture;
    bool m_bIdle = true;
    bool m_bHighlight = false;
};

// The title area or the buttons of a channel control, drawn in the control's colours.
class IndicatorPreviewPicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Title, Buttons };
    IndicatorPreviewPicture(Kind kind, QWidget* parent);
    // The title shows a third text row.
    void SetThreeRows(bool threeRows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    bool m_bThreeRows = false;
};

}  // namespace dialogs
