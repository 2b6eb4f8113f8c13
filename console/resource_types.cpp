/*
 * Sorts type codes into the record lists of the resource database. CategoryOfType names the
 * single-purpose lists itself and hands every other code to IsFunctionButtonType, so a new
 * function button needs a case only in the latter.
 */
#include "console/resource_types.h"

bool IsFunctionButtonType(int typeCode) {
    switch (typeCode) {
        case RT_ALERT:
        case RT_ALL_MUTE:
        case RT_BASE_ICOM:
        case RT_COMMON_TRANSMIT:
        case RT_DIAL_LIST:
        case RT_PAGE_LIST:
        case RT_HOLD:
        case RT_MANUAL_PAGE:
        case RT_PUBLIC_ADDRESS:
        case RT_RELEASE:
        case RT_PATCH:
        case RT_RING:
        case RT_FLASH:
        case RT_MONITOR:
        case RT_SAFETY:
        case RT_SUPERVISORY:
        case RT_PHONE_ICOM:
        case RT_ALARM:
        case RT_APB:
        case RT_MSEL:
        case RT_PHONE_ASSIST:
        case RT_RADIO_ASSIST:
        case RT_CALL_DIRECTOR:
        case RT_HEADSET_SPLIT:
        case RT_PP_APB:
        case RT_PP_MSEL:
        case RT_FIRE_AMP_MSEL:
        case RT_FIRE_AMP_APB:
        case RT_FIRE_AMP_UNSEL:
            return true;
        default:
            return false;
    }
}

// The result is a list index only when it is not negative, so test for -1 before using it. For
// example 172 gives list 7, 173 falls through to the function buttons and gives 3, and 101 gives
// -1.
int CategoryOfType(int typeCode) {
    switch (typeCode) {
        case RT_CHANNEL:
            return RC_CHANNEL;
        case RT_GENERAL_IO:
            return RC_GENERAL_IO;
        case RT_PHONE_LINE:
        // Both line types share one list, so an id alone does not tell their records apart; the
        // type code is needed too.
        case RT_ICOM_LINE:
            return RC_LINE;
        case RT_PAGE_BUTTON:
            return RC_PAGE_BUTTON;
        case RT_SUMMARY_LIST:
        case RT_RECEIVER_LIST:
            return RC_LIST;
        case RT_SPEED_DIAL_BUTTON:
            return RC_SPEED_DIAL;
        case RT_FIRE_AMP:
            return RC_FIRE_AMP;
        default:
            return IsFunctionButtonType(typeCode) ? RC_FUNCTION_BUTTON : -1;
    }
}
