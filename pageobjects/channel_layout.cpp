/*
 * Divides a channel control's client area into title rows, indicator cells and button shapes.
 * ComputeChannelLayout fills the rectangle array from the top down, each part starting from the
 * bottom of the one above. CutButtonRegions then takes that same array, splits its button area in
 * two and cuts the shapes from an ellipse, so it must run after the layout and once for each fresh
 * array. The display size, clamped to 0 to 2, decides how many indicator rows there are and which
 * positions count as shown.
 */
#include "pageobjects/channel_layout.h"

#include "pageobjects/focus_frame.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pageobjects {

int ClampDisplaySize(int displaySize) {
    return std::clamp(displaySize, 0, 2);
}

QSize ChannelControlSizeMm(int displaySize, bool indicatorLayout) {
    return QSize(40, 40 + 8 * ClampDisplaySize(displaySize) + (indicatorLayout ? 4 : 0));
}

int ChannelTitleHeightMm(bool indicatorLayout) {
    return indicatorLayout ? 20 : 14;
}

namespace {

// Row r of the title area: from top, h high, with its two halves after it.
void SetTitleRow(ChannelLayoutRects& rects, int row, int top, int bottom) {
    // Left and right come from kRectTitle, which must therefore be set before the first row.
    GdiRect r = rects[kRectTitle];
    r.top = top;
    r.bottom = bottom;
    rects[static_cast<std::size_t>(row)] = r;
    GdiRect upper = r, lower = r;
    // The halves overlap by two pixels around the middle: a row from 0 to 20 gives 0 to 11 and 9
    // to 20.
    upper.bottom = r.top + r.height() / 2 + 1;
    lower.top = r.top + r.height() / 2 - 1;
    rects[static_cast<std::size_t>(UpperHalf(row))] = upper;
    rects[static_cast<std::size_t>(LowerHalf(row))] = lower;
}

GdiRect MovedRightByWidth(const GdiRect& r) {
    return r.translated(r.width(), 0);
}

GdiRect MovedDownByHeightPlusOne(const GdiRect& r) {
    return r.translated(0, r.height() + 1);
}

}  // namespace

ChannelLayoutRects ComputeChannelLayout(QSize client, int titleHeight, int displaySize,
                                        bool indicatorLayout) {
    displaySize = ClampDisplaySize(displaySize);
    ChannelLayoutRects rects{};
    rects[kRectInner] = GdiRect::fromQRect(InnerClientRect(client));
    const GdiRect content = rects[kRectInner].shrunk(3);
    rects[kRectContent] = content;
    GdiRect title = content;
    title.bottom = title.top + titleHeight;
    rects[kRectTitle] = title;

    // Title rows: two, or three with the flag; the last row of three keeps the
    // title's bottom.
    const int rows = indicatorLayout ? 3 : 2;
    // The division drops the remainder: a title 50 high in three rows gives 16, 16 and 18, while
    // 15 in two rows gives 7 and 7 with one line left over.
    const int h = title.height() / rows;
    SetTitleRow(rects, kRectTitleRow1, title.top, title.top + h);
    const int row2Top = rects[kRectTitleRow1].bottom;
    SetTitleRow(rects, kRectTitleRow2, row2Top, row2Top + h);
    if (indicatorLayout)
        SetTitleRow(rects, kRectTitleRow3, rects[kRectTitleRow2].bottom, title.bottom);

    // Indicator cells: five columns of width W / 5 rounded so that they end
    // exactly at the content's right edge.
    const int L = content.left;
    const int W = content.width();
    const int y0 = title.bottom + 1;
    const float f = static_cast<float>(W) / 5.0f;
    // b is 0 only for a content less than 3 pixels wide. Otherwise the first cell is rounded up
    // and d narrows every second one to make up for it. With L 0 and W 103, f is 20.6, x1 and cw
    // are 21, and the widths come out as 21, 20, 21, 20, 21.
    const int b = f >= 0.5f ? 1 : 0;
    const int x1 = static_cast<int>(static_cast<float>(L) + f + static_cast<float>(b));
    const int cw = x1 - L;
    const int d = b == 1 ? -1 : 1;

    const GdiRect a{x1, y0, x1 + cw + d, y0 + cw};
    GdiRect middle = MovedRightByWidth(a);
    middle.right += b;
    GdiRect fourth = MovedRightByWidth(middle);
    fourth.right += d;
    GdiRect fifth = MovedRightByWidth(fourth);
    fifth.right = content.right;

    // The first row has three positions over the five columns: left covers two, middle one and
    // right two. In the example above they run 0 to 41, 41 to 62 and 62 to 103.
    rects[CHAN_POS_ROW1_LEFT] = {L, y0, x1 + cw + d, y0 + cw};
    rects[CHAN_POS_ROW1_MIDDLE] = middle;
    GdiRect right = fourth;
    right.right = content.right;
    rects[CHAN_POS_ROW1_RIGHT] = right;

    GdiRect buttons = content;
    // With size 0 the cells of rows 2 and 3 keep their initial value; IsPositionShown answers
    // false for them.
    if (displaySize == 0) {
        buttons.top = rects[CHAN_POS_ROW1_LEFT].bottom + 1;
    } else {
        // The single cells of row 1, not its merged positions, are copied down so that the columns
        // line up. The loop needs the five positions of a row to be consecutive in the enum.
        const std::array<GdiRect, 5> row1Cells{GdiRect{L, y0, x1, y0 + cw}, a, middle, fourth, fifth};
        for (int c = 0; c < 5; ++c) {
            const GdiRect cell = MovedDownByHeightPlusOne(row1Cells[static_cast<std::size_t>(c)]);
            rects[static_cast<std::size_t>(CHAN_POS_ROW2_1 + c)] = cell;
            if (displaySize == 2)
                rects[static_cast<std::size_t>(CHAN_POS_ROW3_1 + c)] = MovedDownByHeightPlusOne(cell);
        }
        const int lastRow = displaySize == 1 ? CHAN_POS_ROW2_1 : CHAN_POS_ROW3_1;
        buttons.top = rects[static_cast<std::size_t>(lastRow)].bottom + 1;
    }
    rects[kRectButtons] = buttons;
    return rects;
}

namespace {
// The button regions of a button area [L, R) x [T, B) whose halves are
// leftWidth and rightWidth wide.
ChannelButtonRegions CutButtonShapes(int L, int R, int T, int B, int leftWidth, int rightWidth,
                                     bool fourButtons);
}  // namespace

// Changes rects: kRectButtons shrinks to the left half and kRectButtonsRight receives the rest. A
// second call on the same array would start from the shrunken half.
ChannelButtonRegions CutButtonRegions(ChannelLayoutRects& rects, bool fourButtons) {
    const GdiRect& content = rects[kRectContent];
    const int L = content.left;
    const int R = content.right;
    const int W = content.width();
    const int T = rects[kRectButtons].top;
    const int B = rects[kRectButtons].bottom;

    GdiRect& left = rects[kRectButtons];
    // An odd width gives the left half the extra pixel: 101 becomes 51 and 50.
    left.right -= W / 2;
    GdiRect right = MovedRightByWidth(left);
    right.right = R;
    rects[kRectButtonsRight] = right;
    const int leftWidth = left.width();
    const int rightWidth = right.width();

    // The channel controls of a page share a few sizes: the regions of each
    // size are cut once (the last few sizes are kept, per thread).
    struct Cut {
        std::array<int, 7> key;
        ChannelButtonRegions regions;
    };
    thread_local std::vector<Cut> cuts;
    // The key holds every argument of CutButtonShapes; a further argument must join it, or a wrong
    // shape would be returned from the cache.
    const std::array<int, 7> key{L, R, T, B, leftWidth, rightWidth, fourButtons ? 1 : 0};
    for (const Cut& cut : cuts) {
        if (cut.key == key)
            return cut.regions;
    }
    constexpr std::size_t kSizesKept = 8;
    // The entry added first is dropped, however recently it was used, since a hit does not reorder
    // the list. Callers hold copies, so dropping one does not affect them.
    if (cuts.size() >= kSizesKept)
        cuts.erase(cuts.begin());
    cuts.push_back({key, CutButtonShapes(L, R, T, B, leftWidth, rightWidth, fourButtons)});
    return cuts.back().regions;
}

namespace {
ChannelButtonRegions CutButtonShapes(int L, int R, int T, int B, int leftWidth, int rightWidth,
                                     bool fourButtons) {
    const int W = R - L;
    const GdiRect area{L, T, R, B};
    const SpanRegion areaRegion = SpanRegion::FromRect(area);
    const SpanRegion ellipse = SpanRegion::FromEllipse(area);
    ChannelButtonRegions regions;
    if (!fourButtons) {
        // Each half is what remains after the area, moved over the other half, is taken away. Both
        // cuts fall at L + leftWidth because the two widths add up to W, so the halves neither
        // overlap nor leave a gap.
        regions.mute = ellipse.Subtracted(areaRegion.Translated(leftWidth, 0));
        regions.transmit = ellipse.Subtracted(areaRegion.Translated(-rightWidth, 0));
        return regions;
    }

    // Two triangles meeting at the crossing of their diagonals. X is taken as a
    // client coordinate as it is, without the content's left edge added.
    const int X = W * 75 / 100;
    // The point order makes the outline cross itself, giving one triangle on the top edge and one
    // on the bottom. With L 0 and W 200 it spans 0 to 150 and moves by 25, which centres it.
    const SpanRegion hourglass =
        SpanRegion::FromPolygon({QPoint(L, T), QPoint(X, B), QPoint(L, B), QPoint(X, T)})
            .Translated(W * 125 / 1000, 0)
            .Intersected(ellipse);
    const int H = B - T;
    // Both cuts fall at B - H / 2, so an odd height gives up the extra line: 41 splits into 21 and
    // 20.
    regions.up = hourglass.Intersected(areaRegion.Translated(0, -(H / 2)));
    regions.down = hourglass.Intersected(areaRegion.Translated(0, H - H / 2));
    // The hourglass lies wholly inside the ellipse, so the exclusive or is the ellipse without it.
    const SpanRegion rest = ellipse.Xored(hourglass);
    // Mute and transmit meet three pixels left of the halves' border: with widths 51 and 50 and L
    // 0, at 48.
    regions.mute = rest.Intersected(areaRegion.Translated(-(rightWidth + 3), 0));
    regions.transmit = rest.Intersected(areaRegion.Translated(leftWidth - 3, 0));
    return regions;
}
}  // namespace

bool IsPositionShown(int position, int displaySize) {
    // Three positions in the first row and five in each further one; this relies on positions
    // being numbered row by row from 0.
    static constexpr std::array<int, 3> kPositions{3, 8, 13};
    return position >= 0 && position < kPositions[static_cast<std::size_t>(ClampDisplaySize(displaySize))];
}

std::bitset<CHAN_POS_COUNT> IndicatorStaticPositions(
    const std::array<ChanElementsPosAndSizesEnum, 58>& elementLayout, int displaySize) {
    std::bitset<CHAN_POS_COUNT> positions;
    for (ChanElementsPosAndSizesEnum p : elementLayout) {
        // The test comes before set, which throws for an index beyond the bitset. Elements sharing
        // a position set the same bit.
        if (p != CHAN_POS_NONE && IsPositionShown(p, displaySize))
            positions.set(p);
    }
    return positions;
}

// Each pair gives the increasing, next or scroll-up text first. Any other function yields nullopt,
// so the result must be tested before use.
std::optional<UpDownToolTipIds> UpDownToolTips(int upDownFunction) {
    switch (upDownFunction) {
        case UPDOWN_VOLUME:
            return UpDownToolTipIds{IDS_INCREASE_VOLUME, IDS_DECREASE_VOLUME};
        case UPDOWN_FREQUENCY:
            return UpDownToolTipIds{IDS_NEXT_FREQUENCY, IDS_PREVIOUS_FREQUENCY};
        case UPDOWN_PRIVATE_LINE:
            return UpDownToolTipIds{IDS_NEXT_PRIVATE_LINE, IDS_PREVIOUS_PRIVATE_LINE};
        case UPDOWN_MOBILE_SCROLL:
            return UpDownToolTipIds{IDS_SCROLL_UP, IDS_SCROLL_DOWN};
        case UPDOWN_CKR:
            return UpDownToolTipIds{IDS_NEXT_CKR, IDS_PREVIOUS_CKR};
        case UPDOWN_MODE:
            return UpDownToolTipIds{IDS_NEXT_ENCRYPTION_MODE, IDS_PREVIOUS_ENCRYPTION_MODE};
        case UPDOWN_TALKGROUP:
            return UpDownToolTipIds{IDS_NEXT_TALKGROUP, IDS_PREVIOUS_TALKGROUP};
        default:
            return std::nullopt;
    }
}

}  // namespace pageobjects
