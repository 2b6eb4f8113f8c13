#pragma once
// The summary list's rules that need no window: the state a row carries in
// its hidden columns, the colours and status pictures drawn from it, the
// emergency search of Ctrl+N / Ctrl+P, what a channel change code does to
// the list and its features popup, the column widths and hit areas, and the
// view's eight-integer placement line.

#include "console/console_state.h"  // ColorRef
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <span>

class ChannelObjectDbase;

namespace pageobjects {

// Columns of a row: three shown, seven hidden ones that carry the row's state as "%i".
enum SummaryColumn {
    kSummaryColName = 0,
    kSummaryColCaller = 1,
    kSummaryColStatus = 2,
    kSummaryColReceive = 3,
    kSummaryColTransmit = 4,
    kSummaryColPatch = 5,
    kSummaryColAvailability = 6,
    kSummaryColEmergency = 7,
    kSummaryColSelected = 8,
    kSummaryColPopupOpen = 9,
    kSummaryColumnCount = 10
};
inline constexpr int kSummaryShownColumns = 3;
// Widths of the shown columns before any are stored.
inline constexpr std::array<int, kSummaryShownColumns> kSummaryDefaultWidths = {100, 70, 120};
// The size of the view after every re-layout, in millimetres.
inline constexpr int kSummaryListWidthMm = 80;
inline constexpr int kSummaryListHeightMm = 56;

// The smallest width a divider drag may give a shown column (25, 25, 120); 0 for the others.
int SummaryColumnMinimumWidth(int column);

// Availability (hidden column 6).
enum SummaryAvailability { kSummaryOperational = 0, kSummaryDisabledHere = 1, kSummaryDown = 2 };

// The texts of a row's cells, columns 0-8 (column 9 belongs to the view's popup).
struct SummaryRowCells {
    QString name;
    QString caller;
    int receive = 0;
    int transmit = 0;
    int patch = 0;
    int availability = kSummaryOperational;
    int emergency = 0;
    int selected = 0;
};
SummaryRowCells SummaryRowCellsOf(const ChannelObjectDbase& channel);
// The texts of the hidden columns as the list stores them.
QString SummaryCellText(int value);
// A hidden column's text read back as the drawing code reads it (not a number: 0).
int SummaryCellValue(const QString& text);

// The state a row's drawing reads back from its hidden columns.
struct SummaryRowState {
    int receive = 0;
    int transmit = 0;
    int patch = 0;
    int availability = 0;
    int emergency = 0;
    int selected = 0;
    int popupOpen = 0;
};

// Colours of one cell: even rows 0xD7FAFA, odd 0xFFFFFF, 0xC8E1E1 while the
// row's popup is open, text black; the name cell by availability, emergency
// state and selection (grey text for a channel that is not operational).
struct SummaryCellColours {
    ColorRef text = 0;
    ColorRef background = 0;
    friend bool operator==(const SummaryCellColours&, const SummaryCellColours&) = default;
};
inline constexpr ColorRef kSummaryEvenRowColour = 0xD7FAFA;
inline constexpr ColorRef kSummaryOddRowColour = 0xFFFFFF;
inline constexpr ColorRef kSummaryPopupRowColour = 0xC8E1E1;
inline constexpr ColorRef kSummaryRed = 0x0000FF;
inline constexpr ColorRef kSummaryAzure = 0xFF8000;
SummaryCellColours SummaryCellColoursOf(int row, int column, const SummaryRowState& state, ColorRef greyText);

// The four pictures of the Status cell: receive, transmit, patch, availability.
std::array<PageObjectPictureId, 4> SummaryStatusPictures(const SummaryRowState& state);
// Left and right edges of the four pictures, from the cell's left edge (already shifted 10 px left).
inline constexpr std::array<std::array<int, 2>, 4> kSummaryPictureSpans = {
    {{0, 30}, {35, 65}, {70, 90}, {95, 125}}};
inline constexpr int kSummaryPictureShift = 10;

// Where a shown cell draws its text (column 0 or 1), from the cell's left edge
// and width: 4 pixels in from its left, 2 from its right, and the caller
// cell's text ends as far before the Status pictures, which cover the end of
// that cell. A text wider than the span is drawn elided.
struct SummaryTextSpan {
    int left = 0;
    int width = 0;
    friend bool operator==(const SummaryTextSpan&, const SummaryTextSpan&) = default;
};
SummaryTextSpan SummaryCellTextSpan(int column, int cellLeft, int cellWidth);

// The row Ctrl+N (forward) or Ctrl+P finds from the cursor row: the next row
// whose emergency state is 1 or 2, wrapping around and stopping before the
// cursor row; -1 when there is none (the key then goes on).
int FindEmergencyRow(std::span<const int> emergencyStates, int cursor, bool forward);

// What a channel change code does.
struct SummaryChannelAction {
    enum Kind {
        kNothing,
        kState,           // refresh the row's receive, transmit and patch cells
        kFeatureRow,      // refresh a row of the features popup showing the channel
        kStateAndRow,     // both, the row's cells first
        kVolume,          // refresh the volume of that popup
        kRow,             // refresh the name, caller, availability, emergency and selection cells
        kRowAndState,     // kRow, then kState
        kClosePopups,     // close the popups (code 58)
        kCloseAndRefresh  // kClosePopups, then kRowAndState (code 62)
    };
    Kind kind = kNothing;
    int featureRow = -1;
    friend bool operator==(const SummaryChannelAction&, const SummaryChannelAction&) = default;
};
SummaryChannelAction SummaryChannelChange(int changeCode);

// Column hit areas and the widths stored for the configuration file.
struct SummaryColumnAreas {
    std::array<int, kSummaryShownColumns> left{};
    std::array<int, kSummaryShownColumns> width{};
};
// Areas from the cell edges of the second row when they are known (left edge
// of the caller cell, caller and status cells: [left1, right1, left2, right2]),
// else side by side with the stored widths, all from clientLeft.
SummaryColumnAreas SummaryAreasOf(int clientLeft, const std::optional<std::array<int, 4>>& secondRow,
                                  const std::array<int, kSummaryShownColumns>& storedWidths);
// Replaces each stored width that differs from its area's width; the number replaced.
int StoreSummaryWidths(const SummaryColumnAreas& areas, std::array<int, kSummaryShownColumns>& storedWidths);

// The placement line: record id, x, y in millimetres, x + width and y + height
// in pixels, the widths of columns 0-2.
struct SummaryListPlacement {
    int objectId = 0;
    int x = 0;
    int y = 0;
    int right = 0;
    int bottom = 0;
    std::array<int, kSummaryShownColumns> widths = kSummaryDefaultWidths;
    friend bool operator==(const SummaryListPlacement&, const SummaryListPlacement&) = default;
};
// "%i %i %i %i %i %i %i %i\n".
QString FormatSummaryListPlacement(const SummaryListPlacement& placement);
// Nothing unless the line holds eight numbers (scanned like "%i").
std::optional<SummaryListPlacement> ParseSummaryListPlacement(const QString& line);

}  // namespace pageobjects
