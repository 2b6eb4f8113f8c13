#include "pageobjects/general_io_rules.h"

#include "console/io_records.h"

int g_shownGeneralIoCount = 0;

namespace pageobjects {

namespace {

bool IsShortKind(int kind) {
    return kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 6;
}

}  // namespace

int GeneralIoHeightMm(int kind) {
    return IsShortKind(kind) ? 16 : 24;
}

GeneralIoLayoutRects GeneralIoLayout(int kind, const GdiRect& inner) {
    GeneralIoLayoutRects r{};
    const GdiRect& I = inner;
    const int W = I.width();
    const int H = I.height();
    r[kGenIoRectInner] = I;
    // The label of the short kinds takes the top quarter; the tall kinds' label
    // bottom is a height, not an offset from the top (kept as the views draw it).
    const GdiRect shortLabel{I.left, I.top, I.right, I.bottom - (H * 3) / 4};
    const GdiRect tallLabel{I.left, I.top, I.right, H * 6 / 24};
    const int halfRight = I.right - 4 - (W - 4) / 2;
    switch (kind) {
        case 0:
        case 1:
            r[kGenIoRectLabel] = r[kGenIoRectTitle] = shortLabel;
            r[kGenIoRectButton] = {I.left + 2, shortLabel.bottom + 1, I.right - 2, I.bottom - 2};
            break;
        case 2:
        case 3:
            r[kGenIoRectButton] = {I.left + 2, I.top + H * 10 / 24, I.right - 2, I.bottom - 2};
            r[kGenIoRectLabel] = r[kGenIoRectTitle] = tallLabel;
            r[kGenIoRectFirstIndicator] = {I.left + 2, tallLabel.bottom + 1, I.right - 2,
                                           r[kGenIoRectButton].top - 1};
            break;
        case 4:
        case 5:
        case 6:
            r[kGenIoRectLabel] = r[kGenIoRectTitle] = shortLabel;
            r[kGenIoRectFirstIndicator] = {I.left + 2, shortLabel.bottom + 4, I.right - 2, I.bottom - 4};
            if (kind == 6) {
                GdiRect& first = r[kGenIoRectFirstIndicator];
                first.right = halfRight;
                r[kGenIoRectSecondIndicator] = first.translated(first.width() + 2, 0);
            }
            break;
        case 7:
        case 8:
        case 9: {
            r[kGenIoRectButton] = {I.left + 2, I.top + H * 12 / 24, I.right - 2, I.bottom - 2};
            r[kGenIoRectLabel] = r[kGenIoRectTitle] = tallLabel;
            GdiRect& first = r[kGenIoRectFirstIndicator];
            first = {I.left + 2, tallLabel.bottom + 1, halfRight, r[kGenIoRectButton].top - 1};
            r[kGenIoRectSecondIndicator] = first.translated(first.width() + 2, 0);
            break;
        }
        default:
            break;
    }
    return r;
}

ShownPicture GeneralIoButtonPicture(const GeneralIOObjectDbase& point) {
    const int kind = point.m_nPointKind;
    if (kind >= 4 && kind <= 6)
        return std::nullopt;
    if (kind < 0 || kind > kMaxPointKind)
        return std::nullopt;
    if (point.m_nElementFlags[2] != 0)
        return PIC_genIOFail;
    const bool on = point.m_nElement2State != 0;
    const bool alt = point.m_nExtraValue != 0;
    struct Pair {
        PageObjectPictureId on, onAlt, off, offAlt;
    };
    static constexpr Pair kOutput{PIC_genouton, PIC_genouton_int, PIC_genotoff, PIC_genotoff_int};
    static constexpr Pair kForceVote{PIC_frcvot_v, PIC_frcvot_v_int, PIC_frcevote, PIC_frcevote_int};
    static constexpr Pair kEnable{PIC_vote_dis, PIC_vote_dis_int, PIC_vote_en, PIC_vote_en_int};
    const Pair& p = kind == 8 ? kForceVote : kind == 9 ? kEnable : kOutput;
    if (on)
        return alt ? p.onAlt : p.on;
    return alt ? p.offAlt : p.off;
}

ShownPicture GeneralIoFirstIndicator(const GeneralIOObjectDbase& point) {
    const int kind = point.m_nPointKind;
    if (kind < 2 || kind > kMaxPointKind)
        return std::nullopt;
    if (point.m_nElementFlags[0] != 0)
        return PIC_genIOFail;
    const bool on = point.m_nElement0State != 0;
    switch (kind) {
        case 2:
        case 4:
        case 6:
        case 7:
            return on ? PIC_in1on : PIC_in1off;
        case 3:
        case 5:
            return on ? ShownPicture(PIC_in1on) : std::nullopt;
        case 8:
            return on ? ShownPicture(PIC_rx) : std::nullopt;
        case 9:
            return on ? ShownPicture(PIC_fail) : std::nullopt;
        default:
            return std::nullopt;
    }
}

ShownPicture GeneralIoSecondIndicator(const GeneralIOObjectDbase& point) {
    const int kind = point.m_nPointKind;
    if (kind < 6 || kind > 8)
        return std::nullopt;
    if (point.m_nElementFlags[1] != 0)
        return PIC_genIOFail;
    const bool on = point.m_nElement1State != 0;
    if (kind == 8)
        return on ? ShownPicture(PIC_voted) : std::nullopt;
    return on ? PIC_in2on : PIC_in2off;
}

std::vector<GeneralIoTool> GeneralIoTools(int kind) {
    switch (kind) {
        case 0:
        case 1:
            return {{1, 397}, {0, 402}};
        case 2:
        case 3:
            return {{1, 398}, {2, 399}, {0, 402}};
        case 4:
        case 5:
            return {{1, 396}, {2, 399}};
        case 6:
            return {{1, 396}, {2, 400}, {3, 401}};
        case 7:
            return {{1, 398}, {2, 400}, {3, 401}, {0, 402}};
        case 8:
            return {{1, 403}, {2, 404}, {3, 405}, {0, 286}};
        case 9:
            return {{1, 403}, {2, 406}, {0, 287}};
        default:
            return {};
    }
}

std::optional<QByteArray> GeneralIoOutputPayload(std::uint16_t point, bool pressed) {
    if (point == kNoGeneralIoPoint)
        return std::nullopt;
    QByteArray payload(3, '\0');
    payload[0] = static_cast<char>(point >> 8);
    payload[1] = static_cast<char>(point & 0xFF);
    payload[2] = pressed ? 0 : 1;
    return payload;
}

}  // namespace pageobjects
