#include "pageobjects/call_director_rules.h"

#include "pageobjects/channel_view_rules.h"  // kNoPicture

namespace pageobjects {

CallDirLayoutRects CallDirLayout(const GdiRect& inner) {
    CallDirLayoutRects r{};
    const GdiRect& I = inner;
    const int W = I.width();
    const int H = I.height();
    r[kCallDirRectInner] = I;
    r[kCallDirRectButton] = {I.left + W / 3 + 4, I.top + H * 10 / 24, I.right - 2, I.bottom - 2};
    // The label's bottom is a height, not an offset from the top (as the line views draw it).
    r[kCallDirRectLabel] = {I.left, I.top, I.right, H * 6 / 24};
    const int h = r[kCallDirRectLabel].height();
    GdiRect second = r[kCallDirRectLabel].translated(0, h);
    second.bottom -= h / 3;
    r[kCallDirRectSecondBand] = second;
    r[kCallDirRectTitle] = I;
    r[kCallDirRectTitle].bottom = r[kCallDirRectLabel].bottom;
    const int top = r[kCallDirRectButton].top;
    const int left = I.left + 2;
    const int right = I.right + ((I.left - I.right) * 2) / 3;
    const int q = (I.bottom - 2 - top) / 2;
    r[kCallDirRectOffHookIndicator] = {left, top, right, I.bottom - 2 - q};
    r[kCallDirRectPatchIndicator] = {left, top + q, right, I.bottom - 2};
    return r;
}

PictureChange CallDirButtonPicture(int transmitState) {
    switch (transmitState) {
        case 0:
            return PIC_txdirect;
        case 1:
            return PIC_txdirtx;
        case 2:
            return PIC_txdirerr;
        default:
            return std::nullopt;
    }
}

PageObjectPictureId CallDirPatchIndicator(int membership) {
    // The line views' patch pictures, without their "busy" (1), which a call director never has.
    return membership == 1 ? kNoPicture : PatchIndicator(membership);
}

PageObjectPictureId CallDirOffHookIndicator(int offHookFlag) {
    return offHookFlag != 0 ? PIC_offhook : kNoPicture;
}

}  // namespace pageobjects
