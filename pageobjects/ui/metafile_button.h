#pragma once
// MetafileButton: the 3-D push button that shows a picture of the picture store.
// Presses, releases, focus changes and the hold-off are those of HoldOffButton.

#include "pageobjects/ui/hold_off_button.h"
#include "pageobjects/ui/picture.h"

class MetafileButton : public HoldOffButton {
    Q_OBJECT

public:
    explicit MetafileButton(bool ownState, QWidget* parent = nullptr);

    // Shows picture on the face (the empty picture leaves the face blank).
    void SetPicture(const pageobjects::Picture& picture);
    const pageobjects::Picture& GetPicture() const { return m_hPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    pageobjects::Picture m_hPicture;
};
