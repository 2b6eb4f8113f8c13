#include "pageobjects/pageobjects_globals.h"

int g_pageObjectPressState = 0;
int g_transmitButtonReady = 1;
int g_transmitButtonHoldOff = 0;

namespace pageobjects {

void ResetPageObjectGlobals() {
    g_pageObjectPressState = 0;
    g_transmitButtonReady = 1;
    g_transmitButtonHoldOff = 0;
}

}  // namespace pageobjects
