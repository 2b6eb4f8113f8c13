#pragma once
// Window-free rules of the voting-receiver list view (type code 135): how many
// receivers stand in a row, the rows built from the record's channels, the
// status pictures and row colours, the cell cursor, the enable rules of the
// Force Vote and Disable buttons, the tab order, the receiver-cell message,
// the view's parts and its placement line in the configuration file.

#include "console/console_state.h"  // ColorRef
#include "console/view_refresh.h"
#include "pageobjects/gdi_rect.h"
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace pageobjects {

// The change codes of the receiver list record. The record's senders use
// RECVLIST_UPD_REFRESH (channels added or removed, cells configured) and
// RECVLIST_UPD_CELL_STATE with the cell index (a cell's status received).
enum ReceiverListUpdateCode : int {
    RECVLIST_UPD_BACKGROUND = 0,
    RECVLIST_UPD_TITLE = 1,
    RECVLIST_UPD_LABEL = 2,
    RECVLIST_UPD_REFRESH = 3,
    RECVLIST_UPD_CELL = 6,  // one cell's name and status (extra: the cell)
    RECVLIST_UPD_CELL_STATE = console::kUpdReceiverCell,
    RECVLIST_UPD_ALL = 255,
};

// The view's configuration file section.
inline constexpr int kReceiverListSectionKind = 1050;

// The view's size in millimetres at zoom 100: wider with more than one receiver per row.
inline constexpr int kReceiverListWidthMm = 80;
inline constexpr int kReceiverListWideWidthMm = 120;
inline constexpr int kReceiverListHeightMm = 56;

// String ids of the view.
inline constexpr int kReceiverChannelHeading = 319;  // "Channel"
inline constexpr int kReceiverHeading = 320;         // "Receiver"
inline constexpr int kReceiverStatusHeading = 321;   // "Status"
inline constexpr int kReceiverCursorToolTip = 322;   // "Click to select (Arrows)"
inline constexpr int kReceiverForceVoteText = 286;   // "Force vote the receiver"
inline constexpr int kReceiverDisableText = 287;     // "Enables / Disables the receiver"

// Columns: 0 the channel, then per receiver k (0-2) its name in 2k + 1 and its
// picture in 2k + 2; the hidden columns 7-9 hold the statuses as text.
inline constexpr int kReceiverShownColumns = 7;
inline constexpr int kReceiverListColumns = 10;
inline constexpr int kMaxReceiversPerRow = 3;
inline constexpr int ReceiverNameColumn(int k) {
    return 2 * k + 1;
}
inline constexpr int ReceiverPictureColumn(int k) {
    return 2 * k + 2;
}
inline constexpr int ReceiverStatusTextColumn(int k) {
    return kReceiverShownColumns + k;
}
// The last receiver column the cursor may stand on.
inline constexpr int LastReceiverColumn(int perRow) {
    return 2 * perRow - 1;
}

// Receiver statuses with a meaning of their own.
inline constexpr int kReceiverIoFailed = 0;
inline constexpr int kReceiverNoCell = 6;
// The highest receiver position a cell can have in its channel's list.
inline constexpr int kMaxReceiverListPosition = 63;

// Receivers per row for the setting RECEIVER_COLUMN: 2 or 3, any other value 1.
int ReceiversPerRow(std::uint32_t setting);

// --- columns -----------------------------------------------------------------------

using ReceiverColumnWidths = std::array<int, kReceiverShownColumns>;
// The widths before any are stored: 100, 100, 50 and the hidden pairs 0.
ReceiverColumnWidths DefaultReceiverColumnWidths();
// The widths of the pairs that perRow shows (a stored 0 becomes 100 and 50) and
// hides (0).
void ApplyReceiversPerRow(ReceiverColumnWidths& widths, int perRow);
// Whether the receiver pair of column (3-6) is shown with perRow; columns 0-2 always are.
bool ReceiverColumnShown(int column, int perRow);
// The narrowest a column may be dragged: 25 for the channel and names, 35 for
// the pictures, 0 for a hidden pair; nothing for the hidden status columns
// (they are never resized).
std::optional<int> ReceiverColumnMinWidth(int column, int perRow);

// --- rows --------------------------------------------------------------------------

// A channel of the record as the list shows it: its cells by position on its
// current interface (-1 where no cell is).
struct ReceiverListChannel {
    int id = 0;
    QString name;
    std::vector<int> cells;
};

// One row: the channel, the position of the row's first receiver and the
// cells of its receivers (count of them; -1 in the others).
struct ReceiverListRow {
    int channel = 0;
    QString channelName;
    int firstPosition = 0;
    int count = 0;
    std::array<int, kMaxReceiversPerRow> cells{-1, -1, -1};
    friend bool operator==(const ReceiverListRow&, const ReceiverListRow&) = default;
};

// The item data of a row: the first position in the high 16 bits, the channel in the low.
std::uintptr_t ReceiverRowItemData(int firstPosition, int channel);
int ReceiverRowChannel(std::uintptr_t itemData);
int ReceiverRowFirstPosition(std::uintptr_t itemData);

// The rows of the channels, in the list's order (by channel name, case folded,
// a channel's rows together and in receiver order): a channel with n > 0
// receivers takes (n - 1) / perRow + 1 rows, one with none takes none.
std::vector<ReceiverListRow> BuildReceiverRows(std::span<const ReceiverListChannel> channels, int perRow);

// Where the receiver at position of channel stands: the first row whose item
// data names the channel and whose first position p has p <= position < p + perRow,
// and the receiver's place k in it (position - p).
struct ReceiverPlace {
    int row = 0;
    int k = 0;
    friend bool operator==(const ReceiverPlace&, const ReceiverPlace&) = default;
};
std::optional<ReceiverPlace> FindReceiverPlace(std::span<const std::uintptr_t> rowItemData, int channel,
                                               int position, int perRow);

// --- pictures and colours ----------------------------------------------------------

// The picture of a receiver status, and how far left of the status cell it is drawn.
struct ReceiverStatusLook {
    PageObjectPictureId picture = PIC_idle;
    int shiftLeft = 0;
    friend bool operator==(const ReceiverStatusLook&, const ReceiverStatusLook&) = default;
};
ReceiverStatusLook ReceiverStatusPicture(int status);
// The status behind receiver k's status text: an empty text counts as "no
// cell" for the first receiver and draws nothing for the others.
std::optional<int> ReceiverStatusFromText(const QString& text, int k);
// The picture's rectangle in a status cell: the cell cut to 30 pixels wide
// from its left edge, moved shiftLeft pixels left.
GdiRect ReceiverPictureRect(const GdiRect& cell, int shiftLeft);

// Row backgrounds (even rows first); the text is black; the cursor cell takes
// the system's highlight colours.
inline constexpr ColorRef kReceiverEvenRowColour = 0xD7FAFA;
inline constexpr ColorRef kReceiverOddRowColour = 0xFFFFFF;
inline constexpr ColorRef kReceiverTextColour = 0x000000;
ColorRef ReceiverRowBackground(int row);

// --- cell cursor -------------------------------------------------------------------

struct ReceiverCursor {
    int row = 0;
    int column = 1;
    friend bool operator==(const ReceiverCursor&, const ReceiverCursor&) = default;
};

// What the cursor sees of the list.
struct ReceiverGrid {
    int rows = 0;
    int perRow = 1;
    std::function<bool(int row, int column)> hasName;
};

enum class ReceiverCursorKey { Left, Right, Up, Down };

// The cursor after an arrow key; nothing when it does not move.
std::optional<ReceiverCursor> CursorAfterKey(const ReceiverCursor& cursor, ReceiverCursorKey key,
                                             const ReceiverGrid& grid);
// The cursor after a click on (row, column): a named receiver cell that is
// shown and not the cursor's; nothing otherwise.
std::optional<ReceiverCursor> CursorAfterClick(const ReceiverCursor& cursor, int row, int column,
                                               const ReceiverGrid& grid);
// Whether the cursor may be set to (row, column): the row exists and the
// column lies in 1 .. the last receiver column.
bool CursorCanBeSet(int row, int column, const ReceiverGrid& grid);

// The cursor notice's value (the list's WM_RECEIVERLISTCLICK lParam): the
// channel in bits 0-15 and the receiver position under the cursor in bits
// 16-23; kReceiverNoRowNotice when the cursor row is no row of the list.
inline constexpr std::intptr_t kReceiverNoRowNotice = 0xFFFFFF;
std::intptr_t ReceiverCursorNotice(std::optional<std::uintptr_t> cursorRowItemData, int cursorColumn);
// The channel and position of a notice; nothing for values from 0x1000000 up.
struct ReceiverNotice {
    int channel = 0;
    int position = 0;
    friend bool operator==(const ReceiverNotice&, const ReceiverNotice&) = default;
};
std::optional<ReceiverNotice> DecodeReceiverNotice(std::intptr_t value);

// --- buttons -----------------------------------------------------------------------

enum class ReceiverButtonChange { Enable, Disable, Keep };

// Force Vote: disabled without the cell's permission; enabled for statuses 3-6;
// otherwise disabled unless the button is held down (then unchanged).
ReceiverButtonChange ForceVoteButtonChange(bool allowed, int status, bool pushed);
// Disable: the same with statuses 1-6.
ReceiverButtonChange DisableButtonChange(bool allowed, int status, bool pushed);

// Where Tab and Shift+Tab lead inside the view.
enum class ReceiverTabStop { List, ForceVote, Disable, View };
ReceiverTabStop NextReceiverTabStop(ReceiverTabStop from, bool backwards, bool buttonsPresent,
                                    bool forceVoteEnabled, bool disableEnabled);

// --- the receiver-cell message -----------------------------------------------------

enum ReceiverCellAction : int {
    kReceiverActionForceVote = 0,
    kReceiverActionDisable = 1,
};
// [cell high byte, cell low byte, action, 0 pressed / 1 released]; nothing for
// a cell outside 0-511.
std::optional<QByteArray> ReceiverCellPayload(int cell, int action, bool pressed);

// --- layout ------------------------------------------------------------------------

enum ReceiverListRect : int {
    kRecvRectInner = 0,
    kRecvRectTitle = 1,
    kRecvRectLabel = 2,
    kRecvRectList = 3,
    kRecvRectForceVote = 4,
    kRecvRectDisable = 5,
    kRecvRectUnused = 6,
    kRecvRectCount = 7,
};
using ReceiverListRects = std::array<GdiRect, kRecvRectCount>;

// The parts from the inner client rectangle: the title band over the top
// tenth, the two buttons (a fifth of the height high, five quarters of that
// wide) in the bottom left corner, the list between them.
ReceiverListRects ReceiverListLayout(const GdiRect& inner);
// After the view was resized to inner: the title band and list follow the
// right edge, the buttons keep their size at the bottom, the list fills the rest.
ReceiverListRects ReceiverListResized(ReceiverListRects rects, const GdiRect& inner);
// The smallest size the operator may drag the view to. frame: window size
// minus inner size.
QSize ReceiverListMinimumSize(QSize frame, int buttonWidth, int buttonHeight, int channelColumnWidth,
                              int headerHeight, int titleHeight);

// --- configuration file ------------------------------------------------------------

// The placement line: object id, x and y (millimetres), x + window width and
// y + window height (pixels), the widths of columns 0-6.
struct ReceiverListPlacement {
    int objectNumber = 0;
    QPoint positionMm;
    QPoint farCorner;  // x + width, y + height
    ReceiverColumnWidths widths{};
    friend bool operator==(const ReceiverListPlacement&, const ReceiverListPlacement&) = default;
};

// What a scanned line gave: the numbers read ("%i" each, up to twelve) and the
// placement with the numbers read filled in.
struct ScannedReceiverPlacement {
    int numbersRead = 0;
    ReceiverListPlacement placement;
    // The line names a record and a position (three numbers or more).
    bool HasPosition() const { return numbersRead >= 3; }
    // The window size it gives: the two corner numbers read and the size positive.
    std::optional<QSize> WindowSize() const;
    // The column widths it gives (all seven read), each cut to 0 .. 4096.
    std::optional<ReceiverColumnWidths> Widths() const;
};
ScannedReceiverPlacement ScanReceiverListPlacement(const QString& line);
QString FormatReceiverListPlacement(const ReceiverListPlacement& placement);

}  // namespace pageobjects
