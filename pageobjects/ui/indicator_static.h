#pragma once
// IndicatorStatic: a sunken frame that shows one picture stretched inside it,
// for the indicator positions of the page objects. Clicks go through it to the
// page object below.

#include "pageobjects/ui/picture.h"

#include <QtWidgets/QFrame>

class IndicatorStatic : public QFrame {
    Q_OBJECT

public:
    explicit IndicatorStatic(QWidget* parent = nullptr);

    // The picture shown (the empty picture: the frame stays empty).
    void SetPicture(const pageobjects::Picture& picture);
    const pageobjects::Picture& GetPicture() const { return m_picture; }
    // Off (the default): the picture fills the frame. On: it keeps its own
    // proportions, as large as fits and centred.
    void SetKeepProportions(bool keep);
    bool KeepsProportions() const { return m_keepProportions; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    pageobjects::Picture m_picture;
    bool m_keepProportions = false;
};
