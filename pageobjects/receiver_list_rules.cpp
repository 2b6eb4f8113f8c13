/*
 * Works out what a receiver list shows and how it reacts, without touching a window: the functions
 * take plain values and return results for the caller to apply. Channels are cut into rows of one
 * to three receivers, and each row is known by an item-data number packing its channel and first
 * position. That number links the parts: the place search and the cursor notice both unpack it.
 * Column 0 stands alone, followed by pairs of an odd name column and an even picture column, which
 * the width, cursor and notice arithmetic relies on.
 */
#include "pageobjects/receiver_list_rules.h"

#include "foundation/c_scan.h"
#include "pageobjects/dialog_control_rules.h"

#include <algorithm>

namespace pageobjects {
namespace {

constexpr int kReceiverCellCount = 512;
constexpr int kPictureWidth = 30;
constexpr int kCallIndicatorShift = 5;
constexpr int kMaxStoredWidth = 4096;
// Five leading numbers plus seven column widths. The scan array, its loop and the width indexing
// from 5 depend on this sum.
constexpr int kPlacementNumbers = 12;

}  // namespace

int ReceiversPerRow(std::uint32_t setting) {
    // Anything other than 2 or 3, including 0, falls back to one receiver per row.
    return setting == 2 || setting == 3 ? static_cast<int>(setting) : 1;
}

// --- columns -----------------------------------------------------------------------

ReceiverColumnWidths DefaultReceiverColumnWidths() {
    return {100, 100, 50, 0, 0, 0, 0};
}

void ApplyReceiversPerRow(ReceiverColumnWidths& widths, int perRow) {
    // Starts at 1 because the first receiver's columns are shown at every setting. A shown column
    // keeps a width it already has and gets a default only when it is 0.
    for (int k = 1; k < kMaxReceiversPerRow; ++k) {
        int& name = widths[static_cast<std::size_t>(ReceiverNameColumn(k))];
        int& picture = widths[static_cast<std::size_t>(ReceiverPictureColumn(k))];
        if (k < perRow) {
            if (name == 0)
                name = 100;
            if (picture == 0)
                picture = 50;
        } else {
            // Zeroing drops the earlier width, so a pair that is hidden and later shown again
            // starts from the defaults.
            name = 0;
            picture = 0;
        }
    }
}

bool ReceiverColumnShown(int column, int perRow) {
    if (column < 0 || column >= kReceiverShownColumns)
        return false;
    // Maps a column to its receiver index: with two per row, column 4 gives (4 - 1) / 2 = 1 and is
    // shown, while column 5 gives 2 and is hidden.
    return column <= 2 || (column - 1) / 2 < perRow;
}

std::optional<int> ReceiverColumnMinWidth(int column, int perRow) {
    if (column < 0 || column >= kReceiverShownColumns)
        return std::nullopt;
    // A hidden column gets minimum 0 so that it can stay collapsed; no value at all means the
    // column does not exist.
    if (!ReceiverColumnShown(column, perRow))
        return 0;
    return column % 2 == 0 && column != 0 ? 35 : 25;
}

// --- rows --------------------------------------------------------------------------

std::uintptr_t ReceiverRowItemData(int firstPosition, int channel) {
    // First position in bits 16 to 31, channel in bits 0 to 15: position 2 of channel 7 becomes
    // 0x00020007. The masks keep a negative or large value from spilling into the other half.
    return (static_cast<std::uintptr_t>(firstPosition & 0xFFFF) << 16) |
           static_cast<std::uintptr_t>(channel & 0xFFFF);
}

int ReceiverRowChannel(std::uintptr_t itemData) {
    return static_cast<int>(itemData & 0xFFFF);
}

int ReceiverRowFirstPosition(std::uintptr_t itemData) {
    return static_cast<int>((itemData >> 16) & 0xFFFF);
}

// Builds each channel's rows as one block and inserts it by name, ignoring case. Channels without
// cells produce no row.
std::vector<ReceiverListRow> BuildReceiverRows(std::span<const ReceiverListChannel> channels, int perRow) {
    // A step of 0 would never end the loop below, and one above the maximum could overrun the
    // row's cell array.
    perRow = std::clamp(perRow, 1, kMaxReceiversPerRow);
    std::vector<ReceiverListRow> rows;
    for (const ReceiverListChannel& channel : channels) {
        const int n = static_cast<int>(channel.cells.size());
        if (n <= 0)
            continue;
        // A sorted list puts a new row behind every row whose name is not greater.
        auto at = rows.begin();
        // Passing equal names as well keeps channels of the same name in their input order and
        // never splits another channel's block.
        while (at != rows.end() && CompareTextNoCase(at->channelName, channel.name) <= 0)
            ++at;
        std::vector<ReceiverListRow> own;
        // Five cells at two per row give rows starting at 0, 2 and 4, with counts 2, 2 and 1.
        for (int first = 0; first < n; first += perRow) {
            ReceiverListRow row;
            row.channel = channel.id;
            row.channelName = channel.name;
            row.firstPosition = first;
            row.count = std::min(perRow, n - first);
            for (int k = 0; k < row.count; ++k)
                row.cells[static_cast<std::size_t>(k)] = channel.cells[static_cast<std::size_t>(first + k)];
            own.push_back(std::move(row));
        }
        rows.insert(at, own.begin(), own.end());
    }
    return rows;
}

// Needs the same perRow the rows were built with, since the item data holds only where a row
// starts. At two per row, position 3 matches the row starting at 2 and yields offset 1.
std::optional<ReceiverPlace> FindReceiverPlace(std::span<const std::uintptr_t> rowItemData, int channel,
                                               int position, int perRow) {
    for (std::size_t row = 0; row < rowItemData.size(); ++row) {
        const std::uintptr_t data = rowItemData[row];
        // The stored channel was cut to 16 bits, so the wanted one must be cut the same way before
        // comparing.
        if (ReceiverRowChannel(data) != (channel & 0xFFFF))
            continue;
        const int first = ReceiverRowFirstPosition(data);
        if (first <= position && position < first + perRow)
            return ReceiverPlace{static_cast<int>(row), position - first};
    }
    return std::nullopt;
}

// --- pictures and colours ----------------------------------------------------------

ReceiverStatusLook ReceiverStatusPicture(int status) {
    switch (status) {
        case 0:
            return {PIC_iofailed, 0};
        case 1:
            return {PIC_disabled, 0};
        case 2:
            return {PIC_failed, 0};
        case 3:
            return {PIC_forcevoterx, 0};
        case 4:
            return {PIC_voterx, 0};
        case 5:
            return {PIC_call_ind, kCallIndicatorShift};
        default:
            return {PIC_idle, 0};
    }
}

std::optional<int> ReceiverStatusFromText(const QString& text, int k) {
    // Empty text counts as "no cell" only for the row's first receiver; for later ones there is no
    // status at all. Text that is not a number also becomes "no cell".
    if (text.isEmpty())
        return k == 0 ? std::optional<int>(kReceiverNoCell) : std::nullopt;
    bool ok = false;
    const int status = text.toInt(&ok);
    return ok ? status : kReceiverNoCell;
}

GdiRect ReceiverPictureRect(const GdiRect& cell, int shiftLeft) {
    GdiRect rect = cell;
    // At most 30 wide, narrower in a narrow cell, and never negative. The shift then moves both
    // edges, so the width stays and the picture may start left of the cell.
    rect.right = rect.left + std::min(kPictureWidth, std::max(cell.width(), 0));
    return rect.translated(-shiftLeft, 0);
}

ColorRef ReceiverRowBackground(int row) {
    return row % 2 == 0 ? kReceiverEvenRowColour : kReceiverOddRowColour;
}

// --- cell cursor -------------------------------------------------------------------

namespace {

bool isRow(const ReceiverGrid& grid, int row) {
    return row >= 0 && row < grid.rows;
}

bool named(const ReceiverGrid& grid, int row, int column) {
    // The row is checked first, so the callback is asked only about existing rows. A grid without
    // a callback has no named cells.
    return isRow(grid, row) && grid.hasName && grid.hasName(row, column);
}

std::optional<ReceiverCursor> moved(const ReceiverCursor& from, ReceiverCursor to) {
    // No value means the cursor stays put, so callers can tell a real move from a key or click
    // without effect.
    return to == from ? std::nullopt : std::optional<ReceiverCursor>(to);
}

}  // namespace

// Left and Right step two columns, from name to name, and stop at an unnamed cell instead of
// jumping over it. Up and Down change the row and may slide left to find a name.
std::optional<ReceiverCursor> CursorAfterKey(const ReceiverCursor& cursor, ReceiverCursorKey key,
                                             const ReceiverGrid& grid) {
    const int last = LastReceiverColumn(grid.perRow);
    ReceiverCursor next = cursor;
    switch (key) {
        case ReceiverCursorKey::Left:
            if (grid.perRow <= 1)
                return std::nullopt;
            // At the edges the column is pinned to the first or last one without asking for a
            // name.
            if (cursor.column - 2 < 1)
                next.column = 1;
            else if (named(grid, cursor.row, cursor.column - 2))
                next.column = cursor.column - 2;
            return moved(cursor, next);
        case ReceiverCursorKey::Right:
            if (grid.perRow <= 1)
                return std::nullopt;
            if (cursor.column + 2 > last)
                next.column = last;
            else if (named(grid, cursor.row, cursor.column + 2))
                next.column = cursor.column + 2;
            return moved(cursor, next);
        case ReceiverCursorKey::Up:
        case ReceiverCursorKey::Down: {
            next.row = cursor.row + (key == ReceiverCursorKey::Up ? -1 : 1);
            if (!isRow(grid, next.row))
                return std::nullopt;
            // An empty cell in the new row: the nearest named receiver to the left.
            while (next.column > 1 && !named(grid, next.row, next.column))
                next.column -= 2;
            // Stepping back from an even column can reach 0, which is not a receiver column.
            next.column = std::max(next.column, 1);
            return moved(cursor, next);
        }
    }
    return std::nullopt;
}

std::optional<ReceiverCursor> CursorAfterClick(const ReceiverCursor& cursor, int row, int column,
                                               const ReceiverGrid& grid) {
    // Only odd columns, the names, take the cursor; clicks on pictures and on column 0 are
    // ignored.
    if (column < 1 || column % 2 == 0 || column > LastReceiverColumn(grid.perRow))
        return std::nullopt;
    if (!named(grid, row, column))
        return std::nullopt;
    return moved(cursor, ReceiverCursor{row, column});
}

bool CursorCanBeSet(int row, int column, const ReceiverGrid& grid) {
    // A looser test than for a click: picture columns and unnamed cells pass, only the ranges
    // count.
    return isRow(grid, row) && column > 0 && column <= LastReceiverColumn(grid.perRow);
}

std::intptr_t ReceiverCursorNotice(std::optional<std::uintptr_t> cursorRowItemData, int cursorColumn) {
    if (!cursorRowItemData)
        return kReceiverNoRowNotice;
    // The row's first position plus the receiver's index in the row: first position 2 and column 3
    // give 3. Only eight bits of it are sent, so positions 0 to 255 survive the round trip.
    const int position = ReceiverRowFirstPosition(*cursorRowItemData) + (cursorColumn - 1) / 2;
    return static_cast<std::intptr_t>(ReceiverRowChannel(*cursorRowItemData)) |
           (static_cast<std::intptr_t>(position & 0xFF) << 16);
}

std::optional<ReceiverNotice> DecodeReceiverNotice(std::intptr_t value) {
    // A valid notice fits in 24 bits: 16 for the channel and 8 for the position.
    if (value < 0 || value >= 0x1000000)
        return std::nullopt;
    return ReceiverNotice{static_cast<int>(value & 0xFFFF), static_cast<int>((value >> 16) & 0xFF)};
}

// --- buttons -----------------------------------------------------------------------

ReceiverButtonChange ForceVoteButtonChange(bool allowed, int status, bool pushed) {
    // Permission comes first and disables even a pushed button. Otherwise a pushed button is left
    // as it is when the status no longer fits, so it is not disabled while held in.
    if (!allowed)
        return ReceiverButtonChange::Disable;
    if (status >= 3 && status <= 6)
        return ReceiverButtonChange::Enable;
    return pushed ? ReceiverButtonChange::Keep : ReceiverButtonChange::Disable;
}

ReceiverButtonChange DisableButtonChange(bool allowed, int status, bool pushed) {
    if (!allowed)
        return ReceiverButtonChange::Disable;
    // Same rule as for force vote, but the range also takes in statuses 1 and 2.
    if (status >= 1 && status <= 6)
        return ReceiverButtonChange::Enable;
    return pushed ? ReceiverButtonChange::Keep : ReceiverButtonChange::Disable;
}

// Forward the order is list, force vote, disable, view and back to the list, passing over disabled
// buttons. The view leads to the list in both directions.
ReceiverTabStop NextReceiverTabStop(ReceiverTabStop from, bool backwards, bool buttonsPresent,
                                    bool forceVoteEnabled, bool disableEnabled) {
    using S = ReceiverTabStop;
    if (!buttonsPresent)
        return S::List;
    switch (from) {
        case S::List:
            if (backwards)
                return S::View;
            return forceVoteEnabled ? S::ForceVote : disableEnabled ? S::Disable : S::View;
        case S::ForceVote:
            if (backwards)
                return S::List;
            return disableEnabled ? S::Disable : S::View;
        case S::Disable:
            if (backwards)
                return forceVoteEnabled ? S::ForceVote : S::List;
            return S::View;
        case S::View:
            return S::List;
    }
    return S::List;
}

// --- the receiver-cell message -----------------------------------------------------

std::optional<QByteArray> ReceiverCellPayload(int cell, int action, bool pressed) {
    // Four bytes follow: the cell number with its high byte first, the action, then 0 for a press
    // or 1 for a release. Cell 300 is sent as 0x01 0x2C.
    if (cell < 0 || cell >= kReceiverCellCount)
        return std::nullopt;
    QByteArray payload;
    payload.append(static_cast<char>((cell >> 8) & 0xFF));
    payload.append(static_cast<char>(cell & 0xFF));
    payload.append(static_cast<char>(action));
    payload.append(static_cast<char>(pressed ? 0 : 1));
    return payload;
}

// --- layout ------------------------------------------------------------------------

ReceiverListRects ReceiverListLayout(const GdiRect& inner) {
    // For an inner area from 0 to 200 in height, the label ends at 20, the buttons are 40 high and
    // 50 wide and span 150 to 190, and the list gets 30 to 140.
    ReceiverListRects r{};
    r[kRecvRectInner] = inner;
    GdiRect label = inner;
    label.bottom = inner.bottom - 9 * inner.height() / 10;
    r[kRecvRectLabel] = label;
    r[kRecvRectTitle] = label;
    const int g = inner.height() / 5;
    const int buttonWidth = 5 * g / 4;
    GdiRect forceVote;
    forceVote.left = inner.left + 10;
    forceVote.bottom = inner.bottom - 10;
    forceVote.right = forceVote.left + buttonWidth;
    forceVote.top = forceVote.bottom - g;
    r[kRecvRectForceVote] = forceVote;
    r[kRecvRectDisable] = forceVote.translated(buttonWidth + 10, 0);
    r[kRecvRectList] = GdiRect{inner.left + 10, label.bottom + 10, inner.right - 10, forceVote.top - 10};
    return r;
}

// Moves only right and bottom edges, so the buttons keep their size and the label its height. The
// inner area must keep its top left corner, because left and top edges are not recalculated.
ReceiverListRects ReceiverListResized(ReceiverListRects r, const GdiRect& inner) {
    r[kRecvRectInner] = inner;
    r[kRecvRectLabel].right = inner.right;
    r[kRecvRectTitle].right = inner.right;
    GdiRect& forceVote = r[kRecvRectForceVote];
    // Must be read before the bottom edge changes, or the button would change its height.
    const int height = forceVote.height();
    forceVote.bottom = inner.bottom - 10;
    forceVote.top = forceVote.bottom - height;
    r[kRecvRectDisable].top = forceVote.top;
    r[kRecvRectDisable].bottom = forceVote.bottom;
    r[kRecvRectList].bottom = forceVote.top - 10;
    r[kRecvRectList].right = inner.right - 10;
    return r;
}

QSize ReceiverListMinimumSize(QSize frame, int buttonWidth, int buttonHeight, int channelColumnWidth,
                              int headerHeight, int titleHeight) {
    // Whichever is wider: two buttons with a gap of 10, or the channel column with a margin of 10
    // on both sides. The 30 in the height covers the three vertical gaps of the layout.
    const int width = frame.width() + std::max(2 * buttonWidth + 10, channelColumnWidth + 20);
    const int height = 3 * headerHeight + titleHeight + buttonHeight + frame.height() + 30;
    return {width, height};
}

// --- configuration file ------------------------------------------------------------

std::optional<QSize> ScannedReceiverPlacement::WindowSize() const {
    // The far corner's last coordinate is the fifth number; with fewer, the size would be computed
    // from zeros.
    if (numbersRead < 5)
        return std::nullopt;
    const QSize size(placement.farCorner.x() - placement.positionMm.x(),
                     placement.farCorner.y() - placement.positionMm.y());
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

std::optional<ReceiverColumnWidths> ScannedReceiverPlacement::Widths() const {
    // All widths or none: a line that breaks off among them gives no widths. Complete ones are
    // limited to 0 to 4096 here, while the scanned placement keeps the raw values.
    if (numbersRead < kPlacementNumbers)
        return std::nullopt;
    ReceiverColumnWidths widths = placement.widths;
    for (int& w : widths)
        w = std::clamp(w, 0, kMaxStoredWidth);
    return widths;
}

ScannedReceiverPlacement ScanReceiverListPlacement(const QString& line) {
    std::array<int, kPlacementNumbers> numbers{};
    int read = 0;
    qsizetype pos = 0;
    while (read < kPlacementNumbers) {
        bool saturated = false;
        const std::optional<int> value = cscan::ScanInt(line, &pos, &saturated);
        // Stops at the first number that is missing or out of range. That one is not counted, and
        // it and all later fields stay 0, so numbersRead must be checked before the fields are
        // used.
        if (!value || saturated)
            break;
        numbers[static_cast<std::size_t>(read++)] = *value;
    }
    ScannedReceiverPlacement scanned;
    scanned.numbersRead = read;
    ReceiverListPlacement& p = scanned.placement;
    p.objectNumber = numbers[0];
    p.positionMm = QPoint(numbers[1], numbers[2]);
    p.farCorner = QPoint(numbers[3], numbers[4]);
    for (std::size_t c = 0; c < p.widths.size(); ++c)
        p.widths[c] = numbers[5 + c];
    return scanned;
}

// Writes the numbers in the order the scan reads them; a change to one needs the same change in
// the other.
QString FormatReceiverListPlacement(const ReceiverListPlacement& p) {
    QString line = QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(p.objectNumber)
                       .arg(p.positionMm.x())
                       .arg(p.positionMm.y())
                       .arg(p.farCorner.x())
                       .arg(p.farCorner.y());
    for (int w : p.widths)
        line += QLatin1Char(' ') + QString::number(w);
    return line + QLatin1Char('\n');
}

}  // namespace pageobjects
