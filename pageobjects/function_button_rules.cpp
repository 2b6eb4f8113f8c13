#include "pageobjects/function_button_rules.h"

#include "console/resource_types.h"
#include "resources/string_table.h"

#include <utility>

namespace pageobjects {

namespace {

using Pic = std::optional<PageObjectPictureId>;

// The multi-select family: state 0 on/off, 2 on/on, 3 off/on, else off/off.
Pic MselPicture(int state) {
    switch (state) {
        case 0:
            return PIC_msonoff;
        case 2:
            return PIC_msonon;
        case 3:
            return PIC_msoffon;
        default:
            return PIC_msoffoff;
    }
}

// The all-points bulletin family: 1 transmit, 2 error, else idle.
Pic ApbPicture(int state) {
    return state == 1 ? PIC_tx : state == 2 ? PIC_txerr : PIC_tx_but;
}

// States 0, 1, 2 choose from three pictures; other states keep the picture.
Pic ThreeOrKeep(int state, PageObjectPictureId s0, PageObjectPictureId s1, PageObjectPictureId s2) {
    switch (state) {
        case 0:
            return s0;
        case 1:
            return s1;
        case 2:
            return s2;
        default:
            return std::nullopt;
    }
}

Pic PatchPicture(int state, int object) {
    // The numbered pictures are not contiguous in the store's list.
    static constexpr PageObjectPictureId kActive[] = {PIC_patchW, PIC_patch1, PIC_patch2, PIC_patch3,
                                                      PIC_patch4, PIC_patch5, PIC_patch6, PIC_patch7,
                                                      PIC_patch8, PIC_patch9, PIC_patch10};
    static constexpr PageObjectPictureId kIdle[] = {PIC_patchWg, PIC_patch1g, PIC_patch2g, PIC_patch3g,
                                                    PIC_patch4g, PIC_patch5g, PIC_patch6g, PIC_patch7g,
                                                    PIC_patch8g, PIC_patch9g, PIC_patch10g};
    const bool numbered = object >= 0 && object <= 10;
    if (state == 0)
        return numbered ? kIdle[object] : PIC_patchg;
    if (state == 1)
        return numbered ? kActive[object] : PIC_patch;
    return PIC_patchg;
}

}  // namespace

std::optional<PageObjectPictureId> FunctionButtonPicture(int typeCode, int state, int objectNumber) {
    switch (typeCode) {
        case RT_ALARM:
            return state == 0 || state == 2 ? PIC_AlarmActive : state == 3 ? PIC_AlarmMute : PIC_Alarm;
        case RT_ALERT:
            return state == 1 ? PIC_alerttx : state == 3 ? PIC_AlertVoice : PIC_alert;
        case RT_ALL_MUTE:
            return state == 0 ? PIC_allmuten : PIC_allmute;
        case RT_BASE_ICOM:
            return state == 0 ? PIC_baseicom : PIC_baseictx;
        case RT_RING:
            return state == 0 ? PIC_chime : PIC_chimeno;
        case RT_COMMON_TRANSMIT:
            return PIC_txcommon;
        case RT_MONITOR:
            return state == 0 ? PIC_monitor : PIC_monitorn;
        case RT_DIAL_LIST:
            return PIC_spddial;
        case RT_PAGE_LIST:
            return ThreeOrKeep(state, PIC_pagelist, PIC_Palitx, PIC_palitalk);
        case RT_HOLD:
            return state == 0 ? PIC_hold_d : PIC_hold;
        case RT_FLASH:
            return state == 0 ? PIC_hkflash : PIC_hkflshon;
        case RT_MANUAL_PAGE:
            return ThreeOrKeep(state, PIC_page, PIC_pagetx, PIC_pagetalk);
        case RT_SAFETY:
            return state == 0 ? PIC_Safety : PIC_SafetyOn;
        case RT_SUPERVISORY:
            return ThreeOrKeep(state, PIC_Supervisory, PIC_SupervisoryOn, PIC_SupervisoryDis);
        case RT_PHONE_ICOM:
            return state == 1 ? PIC_tx_PhoneIcom : state == 2 ? PIC_txerr_PhoneIcom : PIC_PhoneIcom;
        case RT_PUBLIC_ADDRESS:
            return state == 1 ? PIC_tx_PA : state == 2 ? PIC_tx_busy_PA : PIC_pa;
        case RT_RELEASE:
            return state == 0 ? PIC_relse_d : PIC_release;
        case RT_PATCH:
            return PatchPicture(state, objectNumber);
        case RT_RADIO_ASSIST:
            return ThreeOrKeep(state, PIC_radassoff, PIC_radasson, PIC_radasserr);
        case RT_PHONE_ASSIST:
            return ThreeOrKeep(state, PIC_phonassoff, PIC_phonasson, PIC_phonasserr);
        case RT_MSEL:
        case RT_FIRE_AMP_MSEL:
            return MselPicture(state);
        case RT_APB:
        case RT_PP_APB:
        case RT_FIRE_AMP_APB:
            return ApbPicture(state);
        case RT_PP_MSEL:
            switch (state) {
                case 1:
                    return PIC_msoffon;
                case 2:
                    return PIC_msonoff;
                case 3:
                    return PIC_msonon;
                case 4:
                    return PIC_HPmsonoff;
                case 5:
                    return PIC_HPmsonon;
                default:
                    return PIC_msoffoff;
            }
        case RT_HEADSET_SPLIT:
            return ThreeOrKeep(state, PIC_HeasSetSplit_Disable, PIC_HeasSetSplit_Active,
                               PIC_HeasSetSplit_Inactive);
        case RT_FIRE_AMP_UNSEL:
            return PIC_msoffoff;
        case RT_SPEED_DIAL_BUTTON:
            return ThreeOrKeep(state, PIC_SpdButtonEn, PIC_SpdButtonDis, PIC_SpdButtonErr);
        default:
            return std::nullopt;
    }
}

QString FunctionButtonToolTip(int typeCode, bool bound, int objectNumber, bool highPriority) {
    using resources::LoadString;
    switch (typeCode) {
        case RT_MSEL:
            return bound ? LoadString(objectNumber == 0 ? 440 : 439) : QString();
        case RT_PP_MSEL:
            return LoadString(highPriority ? 470 : 469);
        case RT_FIRE_AMP_MSEL:
        case RT_FIRE_AMP_APB:
            return bound ? LoadString(typeCode == RT_FIRE_AMP_MSEL ? 356 : 357)
                               .replace("%d", QString::number(objectNumber + 1))
                         : QString();
        default:
            break;
    }
    static constexpr std::pair<int, int> kTexts[] = {
        {RT_ALARM, 381},          {RT_ALERT, 192},         {RT_ALL_MUTE, 261},
        {RT_BASE_ICOM, 262},      {RT_RING, 263},          {RT_COMMON_TRANSMIT, 264},
        {RT_MONITOR, 378},        {RT_DIAL_LIST, 266},     {RT_PAGE_LIST, 281},
        {RT_HOLD, 272},           {RT_FLASH, 271},         {RT_MANUAL_PAGE, 278},
        {RT_SAFETY, 379},         {RT_SUPERVISORY, 380},   {RT_PHONE_ICOM, 277},
        {RT_PUBLIC_ADDRESS, 283}, {RT_RELEASE, 284},       {RT_PATCH, 282},
        {RT_RADIO_ASSIST, 387},   {RT_PHONE_ASSIST, 388},  {RT_APB, 441},
        {RT_PP_APB, 468},         {RT_HEADSET_SPLIT, 467}, {RT_FIRE_AMP_UNSEL, 358},
    };
    for (const auto& [type, id] : kTexts) {
        if (type == typeCode)
            return LoadString(id);
    }
    return LoadString(151);  // a single space
}

GdiRect FunctionButtonLabelRect(const GdiRect& inner) {
    GdiRect r = inner;
    r.bottom = r.bottom + (r.top - r.bottom) * 3 / 4;
    return r;
}

GdiRect FunctionButtonButtonRect(const GdiRect& inner, const GdiRect& label) {
    return {inner.left + 2, label.bottom, inner.right - 2, inner.bottom - 2};
}

}  // namespace pageobjects
