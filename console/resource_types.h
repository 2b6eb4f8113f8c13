#pragma once
// Type codes and categories of the console's records.

// The record lists of the resource database.
enum ResourceCategory : int {
    RC_CHANNEL = 0,
    RC_GENERAL_IO = 1,
    RC_LINE = 2,
    RC_FUNCTION_BUTTON = 3,
    RC_PAGE_BUTTON = 4,
    RC_LIST = 5,
    RC_SPEED_DIAL = 6,
    RC_FIRE_AMP = 7,
};

inline constexpr int kResourceCategoryCount = 8;

// The type code of every record kind.
enum ResourceType : int {
    RT_CHANNEL = 100,
    RT_PHONE_LINE = 102,
    RT_ICOM_LINE = 103,
    RT_ALERT = 104,
    RT_ALL_MUTE = 105,
    RT_BASE_ICOM = 106,
    RT_COMMON_TRANSMIT = 108,
    RT_DIAL_LIST = 110,
    RT_PAGE_LIST = 114,
    RT_HOLD = 115,
    RT_MANUAL_PAGE = 119,
    RT_PUBLIC_ADDRESS = 120,
    RT_RELEASE = 122,
    RT_PATCH = 124,
    RT_SUMMARY_LIST = 134,
    RT_RECEIVER_LIST = 135,
    RT_RING = 151,
    RT_FLASH = 152,
    RT_MONITOR = 153,
    RT_SAFETY = 154,
    RT_SUPERVISORY = 155,
    RT_PHONE_ICOM = 156,
    RT_ALARM = 157,
    RT_GENERAL_IO = 158,
    RT_APB = 159,
    RT_MSEL = 160,
    RT_PHONE_ASSIST = 161,
    RT_RADIO_ASSIST = 162,
    RT_CALL_DIRECTOR = 163,
    RT_PAGE_BUTTON = 167,
    RT_SPEED_DIAL_BUTTON = 168,
    RT_HEADSET_SPLIT = 169,
    RT_PP_APB = 170,
    RT_PP_MSEL = 171,
    RT_FIRE_AMP = 172,
    RT_FIRE_AMP_MSEL = 173,
    RT_FIRE_AMP_APB = 174,
    RT_FIRE_AMP_UNSEL = 175,
};

// The category whose list holds records of this type code; -1 when no list holds it.
int CategoryOfType(int typeCode);

// True for the type codes the function-button list holds.
bool IsFunctionButtonType(int typeCode);
