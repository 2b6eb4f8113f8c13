#include "pageobjects/line_view_rules.h"

#include "pageobjects/channel_view_rules.h"  // kNoPicture

namespace pageobjects {

PictureChange IntercomButtonPicture(int state) {
    switch (state) {
        case 0:
        case 5:
        case 7:
            return PIC_icom;
        case 1:
            return PIC_ringing;
        case 2:
        case 3:
        case 4:
        case 6:
            return PIC_telinuse;
        default:
            return std::nullopt;
    }
}

PictureChange TelephoneButtonPicture(bool present, bool failed, int state) {
    if (!present || failed)
        return PIC_genIOFail;
    switch (state) {
        case 0:
        case 5:
        case 8:
            return PIC_phone;
        case 1:
            return PIC_ringing;
        case 2:
        case 3:
        case 4:
            return PIC_telinuse;
        default:
            return std::nullopt;
    }
}

PictureChange IntercomStatusIndicator(int state) {
    switch (state) {
        case 0:
        case 3:
            return kNoPicture;
        case 4:
            return PIC_selfbusy;
        case 5:
        case 7:
            return PIC_hold;
        case 6:
            return PIC_holdcsl2;
        default:
            return std::nullopt;
    }
}

PictureChange TelephoneStatusIndicator(int state, bool heldElsewhere, bool activeElsewhere) {
    switch (state) {
        case 0:
            return heldElsewhere ? PIC_holdcsl2 : kNoPicture;
        case 3:
            if (activeElsewhere)
                return PIC_LineActiveOtherClse;
            return heldElsewhere ? PIC_holdcsl2 : kNoPicture;
        case 4:
            return PIC_selfbusy;
        case 5:
            return PIC_hold;
        case 8:
            return heldElsewhere ? PIC_holdcsl2 : PIC_selfbusy;
        default:
            return std::nullopt;
    }
}

PageObjectPictureId PatchIndicator(int membership) {
    static constexpr PageObjectPictureId kPatches[] = {PIC_patch1, PIC_patch2, PIC_patch3, PIC_patch4,
                                                       PIC_patch5, PIC_patch6, PIC_patch7, PIC_patch8,
                                                       PIC_patch9, PIC_patch10};
    if (membership == 1)
        return PIC_patchbsy;
    if (membership == 2)
        return PIC_patchW;
    if (membership >= 3 && membership <= 12)
        return kPatches[membership - 3];
    return kNoPicture;
}

int TelephoneButtonToolTip(int state) {
    switch (state) {
        case 0:
            return 656;  // "Click to make a call"
        case 1:
            return 657;  // "Click to answer the call"
        case 3:
            return 658;  // "Click to release the call"
        case 4:
            return 660;  // "Line is busy"
        case 5:
            return 659;  // "Click to take the call off hold"
        case 8:
            return 661;  // "Click to join the call"
        default:
            return kTelephoneToolTip;
    }
}

int LineViewWidthMm(bool telephone, bool enlargedIndicatorArea) {
    return telephone && enlargedIndicatorArea ? 32 : 24;
}

LineLayoutRects LineLayout(const GdiRect& inner, bool wide) {
    LineLayoutRects r{};
    const GdiRect& I = inner;
    const int W = I.width();
    const int H = I.height();
    r[kLineRectInner] = I;
    r[kLineRectButton] = {I.left + (wide ? W / 2 : W / 3) + 4, I.top + H * 10 / 24, I.right - 2,
                          I.bottom - 2};
    // The label's bottom is a height, not an offset from the top (kept as the views draw it).
    r[kLineRectLabel] = {I.left, I.top, I.right, H / 4};
    const int h = r[kLineRectLabel].height();
    r[kLineRectInfo] = {I.left, r[kLineRectLabel].top + h, I.right, r[kLineRectLabel].bottom + h - h / 3};
    r[kLineRectTitle] = I;
    r[kLineRectTitle].bottom = r[kLineRectInfo].bottom;
    const int buttonTop = r[kLineRectButton].top;
    const int columnRight = I.right + ((I.left - I.right) * (wide ? 3 : 2)) / (wide ? 4 : 3);
    const int q = (I.bottom - 2 - buttonTop) / 2;
    r[kLineRectFirstIndicator] = {I.left + 2, buttonTop, columnRight, I.bottom - 2 - q};
    r[kLineRectSecondIndicator] = {I.left + 2, buttonTop + q, columnRight, I.bottom - 2};
    return r;
}

}  // namespace pageobjects
