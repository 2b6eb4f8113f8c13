#pragma once
// The line keypad popup of a telephone line, as the line view reaches it (a
// link, foundation/link.h). Until a keypad is installed nothing opens.

#include <QtCore/QPoint>
#include <QtCore/QRect>

class QWidget;
class TelephoneObjectDbase;

namespace pageobjects {

class LineKeypadLink {
public:
    virtual ~LineKeypadLink() = default;
    // Opens the keypad of line beside owner (ownerRect: its window rectangle
    // on the screen) at *position, which firstPlacement says was just chosen.
    // The keypad reports its closing to owner with WM_POPUPCLOSED; the owner
    // destroys the returned window. Null when no keypad was opened.
    virtual QWidget* OpenLineKeypad(TelephoneObjectDbase* line, QPoint* position, const QRect& ownerRect,
                                    bool firstPlacement, QWidget* owner) {
        (void)line, (void)position, (void)ownerRect, (void)firstPlacement, (void)owner;
        return nullptr;
    }
    // The flash, release and hold keys of an open keypad follow their buttons.
    virtual void UpdateFunctionKeys(QWidget* keypad) { (void)keypad; }
    // The number display of an open keypad follows the line's dialled digits.
    virtual void UpdateNumberDisplay(QWidget* keypad) { (void)keypad; }
};

}  // namespace pageobjects
