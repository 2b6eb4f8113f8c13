#include "pageobjects/summary_list_rules.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/view_placement.h"

#include <algorithm>

namespace pageobjects {

int SummaryColumnMinimumWidth(int column) {
    switch (column) {
        case kSummaryColName:
        case kSummaryColCaller:
            return 25;
        case kSummaryColStatus:
            return 120;
        default:
            return 0;
    }
}

SummaryTextSpan SummaryCellTextSpan(int column, int cellLeft, int cellWidth) {
    constexpr int kTextLeftMargin = 4;
    constexpr int kTextRightMargin = 2;
    int right = cellLeft + cellWidth - kTextRightMargin;
    if (column == kSummaryColCaller)
        right -= kSummaryPictureShift;
    const int left = cellLeft + kTextLeftMargin;
    return {left, std::max(0, right - left)};
}

SummaryRowCells SummaryRowCellsOf(const ChannelObjectDbase& channel) {
    SummaryRowCells cells;
    const bool operational = channel.IsOperational();
    cells.name = channel.GetName();
    cells.caller = operational ? channel.GetCallerText() : QString();
    cells.receive = channel.m_nActivityState;
    cells.transmit = channel.m_nTransmitState;
    // A transmission ended by a time-out shows the transmit-error picture.
    if ((cells.transmit == 0 || cells.transmit == 3) &&
        (channel.m_nTxTimeoutWarning != 0 || channel.m_nTxTimeout != 0))
        cells.transmit = -1;
    cells.patch = channel.m_nPatchState;
    cells.availability = operational                         ? kSummaryOperational
                         : channel.IsEnabledAtConsole() != 1 ? kSummaryDisabledHere
                                                             : kSummaryDown;
    cells.emergency = channel.m_nEmergencyState;
    cells.selected = channel.m_nSelected;
    return cells;
}

QString SummaryCellText(int value) {
    return QString::number(value);
}

int SummaryCellValue(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

SummaryCellColours SummaryCellColoursOf(int row, int column, const SummaryRowState& state,
                                        ColorRef greyText) {
    SummaryCellColours c;
    c.text = 0x000000;
    c.background = state.popupOpen == 1 ? kSummaryPopupRowColour
                   : row % 2 == 0       ? kSummaryEvenRowColour
                                        : kSummaryOddRowColour;
    if (column != kSummaryColName)
        return c;
    const bool selected = state.selected == 1;
    if (state.availability != kSummaryOperational) {
        c.text = greyText;
    } else if (state.emergency == 1) {
        c.text = kSummaryRed;
        c.background = selected ? kSummaryAzure : 0xFFFFFF;
    } else if (state.emergency == 2) {
        c.background = kSummaryRed;
        c.text = selected ? kSummaryAzure : 0x000000;
    } else if (selected) {
        c.background = g_ColorSettings[CHAN_TITLE_SEL_COL];
        c.text = g_ColorSettings[CHAN_TEXT_SEL_COL];
    }
    return c;
}

std::array<PageObjectPictureId, 4> SummaryStatusPictures(const SummaryRowState& state) {
    if (state.availability == kSummaryDisabledHere || state.availability == kSummaryDown)
        return {PIC_idle, PIC_idle, PIC_idle,
                state.availability == kSummaryDisabledHere ? PIC_disabled : PIC_failed};
    std::array<PageObjectPictureId, 4> pictures{PIC_idle, PIC_idle, PIC_idle, PIC_idle};
    const int rx = state.receive;
    if (rx >= 1 && rx <= 10)
        pictures[0] = rx % 2 == 1 ? PIC_call_ind : PIC_callbusy;
    const int tx = state.transmit;
    if (tx == -1)
        pictures[1] = PIC_txerr;
    else if (tx == 1 || (tx >= 6 && tx <= 11))
        pictures[1] = PIC_tx;
    else if (tx == 2 || tx == 4 || tx == 5)
        pictures[1] = PIC_tx_busy;
    if (state.patch == 1)
        pictures[2] = PIC_patchbsy;
    else if (state.patch >= 2 && state.patch <= 12)
        pictures[2] = PIC_patch;
    return pictures;
}

int FindEmergencyRow(std::span<const int> emergencyStates, int cursor, bool forward) {
    const int count = static_cast<int>(emergencyStates.size());
    if (count == 0)
        return -1;
    // Without a cursor row the search covers every row from the top (or bottom).
    const int start = cursor >= 0 && cursor < count ? cursor : (forward ? count - 1 : 0);
    const int steps = cursor >= 0 && cursor < count ? count - 1 : count;
    for (int n = 1; n <= steps; ++n) {
        const int row = forward ? (start + n) % count : (start - n + count) % count;
        const int state = emergencyStates[static_cast<std::size_t>(row)];
        if (state == 1 || state == 2)
            return row;
    }
    return -1;
}

SummaryChannelAction SummaryChannelChange(int changeCode) {
    using A = SummaryChannelAction;
    switch (changeCode) {
        case CHAN_UPD_CALL_INDICATOR:
        case CHAN_UPD_TX_INDICATOR:
            return {A::kState, -1};
        case CHAN_UPD_PATCH:
            return {A::kStateAndRow, FeaturePopupRow(changeCode)};
        case CHAN_UPD_VOLUME:
            return {A::kVolume, -1};
        case CHAN_UPD_TITLE:
            return {A::kRow, -1};
        case CHAN_UPD_CLOSE_POPUPS:
            return {A::kClosePopups, -1};
        case CHAN_UPD_RESET:
            return {A::kCloseAndRefresh, -1};
        case CHAN_UPD_ALL:
            return {A::kRowAndState, -1};
        default:
            break;
    }
    if (const int row = FeaturePopupRow(changeCode); row >= 0)
        return {A::kFeatureRow, row};
    return {};
}

SummaryColumnAreas SummaryAreasOf(int clientLeft, const std::optional<std::array<int, 4>>& secondRow,
                                  const std::array<int, kSummaryShownColumns>& storedWidths) {
    SummaryColumnAreas areas;
    if (secondRow) {
        const auto& e = *secondRow;
        areas.left = {clientLeft, e[0], e[2]};
        areas.width = {e[0] - clientLeft, e[1] - e[0], e[3] - e[2]};
        return areas;
    }
    int left = clientLeft;
    for (int c = 0; c < kSummaryShownColumns; ++c) {
        areas.left[static_cast<std::size_t>(c)] = left;
        areas.width[static_cast<std::size_t>(c)] = storedWidths[static_cast<std::size_t>(c)];
        left += storedWidths[static_cast<std::size_t>(c)];
    }
    return areas;
}

int StoreSummaryWidths(const SummaryColumnAreas& areas, std::array<int, kSummaryShownColumns>& storedWidths) {
    int changed = 0;
    for (std::size_t c = 0; c < storedWidths.size(); ++c) {
        if (areas.width[c] != storedWidths[c]) {
            storedWidths[c] = areas.width[c];
            ++changed;
        }
    }
    return changed;
}

QString FormatSummaryListPlacement(const SummaryListPlacement& p) {
    return QString::asprintf("%i %i %i %i %i %i %i %i\n", p.objectId, p.x, p.y, p.right, p.bottom,
                             p.widths[0], p.widths[1], p.widths[2]);
}

std::optional<SummaryListPlacement> ParseSummaryListPlacement(const QString& line) {
    const auto numbers = ScanPlacementNumbers(line, 8);
    if (!numbers)
        return std::nullopt;
    const auto& n = *numbers;
    return SummaryListPlacement{n[0], n[1], n[2], n[3], n[4], {n[5], n[6], n[7]}};
}

}  // namespace pageobjects
