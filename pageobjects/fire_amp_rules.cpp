#include "pageobjects/fire_amp_rules.h"

#include "console/io_records.h"
#include "pageobjects/channel_view_rules.h"  // kNoPicture

namespace pageobjects {

FireAmpLayoutRects FireAmpLayout(const GdiRect& inner) {
    FireAmpLayoutRects r{};
    r[kFireAmpRectInner] = inner;
    // The title band's bottom is half the height, taken as a coordinate.
    GdiRect title = inner;
    title.bottom = inner.height() / 2;
    r[kFireAmpRectTitle] = title.shrunk(3);
    GdiRect lower = inner;
    lower.top = r[kFireAmpRectTitle].bottom;
    lower = lower.shrunk(3);
    const int d = static_cast<quint16>(lower.width() / 3);
    r[kFireAmpRectFirstIndicator] = {lower.left, lower.top, lower.left + d, lower.bottom};
    const int second = r[kFireAmpRectFirstIndicator].right;
    r[kFireAmpRectSecondIndicator] = {second, lower.top, second + d, lower.bottom};
    r[kFireAmpRectThirdIndicator] = {r[kFireAmpRectSecondIndicator].right, lower.top, lower.right,
                                     lower.bottom};
    return r;
}

bool FireAmpAvailable(const FireAmpObjectDbase& amp) {
    return amp.AvailableFlag() == 1;
}

bool FireAmpSelected(const FireAmpObjectDbase& amp) {
    return FireAmpAvailable(amp) && amp.SelectedFlag() == 1;
}

PictureChange FireAmpIndicator(const FireAmpObjectDbase& amp, int n) {
    if (!FireAmpAvailable(amp))
        return kNoPicture;
    switch (n) {
        case 0:
            switch (amp.CallState()) {
                case 0:
                    return kNoPicture;
                case 1:
                    return PIC_call_ind;
                case 2:
                    return PIC_callbusy;
                default:
                    return std::nullopt;
            }
        case 1:
            switch (amp.SecondState()) {
                case 0:
                    return kNoPicture;
                case 1:
                    return PIC_callbusy;
                default:
                    return std::nullopt;
            }
        case 2:
            switch (amp.TransmitState()) {
                case 0:
                    return kNoPicture;
                case 1:
                    return PIC_tx;
                case 2:
                    return PIC_tx_busy;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

FireAmpCross FireAmpCrossLines(const GdiRect& inner) {
    const GdiRect red = inner.shrunk(3);
    const GdiRect silver = red.translated(2, 2);
    auto diagonals = [](const GdiRect& r) {
        return std::array<FireAmpCrossLine, 2>{
            FireAmpCrossLine{{r.left, r.top}, {r.right, r.bottom}},
            FireAmpCrossLine{{r.right, r.top}, {r.left, r.bottom}},
        };
    };
    return {diagonals(silver), diagonals(red)};
}

std::optional<QByteArray> FireAmpSelectPayload(const FireAmpObjectDbase& amp) {
    if (!FireAmpAvailable(amp))
        return std::nullopt;
    QByteArray payload(3, '\0');
    payload[1] = static_cast<char>(amp.GetId() & 0xFF);
    payload[2] = static_cast<char>(amp.SelectedFlag() == 0 ? 1 : 0);
    return payload;
}

}  // namespace pageobjects
