#include "pageobjects/pageobjects_globals.h"

#include "pageobjects/general_io_rules.h"

#include <climits>

int g_pageObjectPressState = 0;
int g_transmitButtonReady = 1;
int g_transmitButtonHoldOff = 0;
QPoint g_ptSharedChannelPopup{INT_MAX, INT_MAX};
QPoint g_ptSharedPhonePopup{INT_MAX, INT_MAX};

namespace pageobjects {

void ResetPageObjectGlobals() {
    g_pageObjectPressState = 0;
    g_transmitButtonReady = 1;
    g_transmitButtonHoldOff = 0;
    g_ptSharedChannelPopup = QPoint(INT_MAX, INT_MAX);
    g_ptSharedPhonePopup = QPoint(INT_MAX, INT_MAX);
    g_shownGeneralIoCount = 0;
}

}  // namespace pageobjects
