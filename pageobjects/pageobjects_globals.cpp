/*
 * Holds the press state and the transmit lock, and resets them together with other shared values.
 */
#include "pageobjects/pageobjects_globals.h"

#include "pageobjects/general_io_rules.h"

int g_pageObjectPressState = 0;
int g_transmitButtonReady = 1;
int g_transmitButtonHoldOff = 0;

namespace pageobjects {

void ResetPageObjectGlobals() {
    // Keep these three values equal to the initialisers above.
    g_pageObjectPressState = 0;
    g_transmitButtonReady = 1;
    g_transmitButtonHoldOff = 0;
    ResetSharedPopupPositions();
    g_shownGeneralIoCount = 0;
}

}  // namespace pageobjects
