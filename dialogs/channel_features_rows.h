#pragma once
// The rows of the channel features popup, window-free: which rows a channel
// offers, their captions and pictures, and the geometry of the popup (row
// metrics, layout, placement on the work area, whole-row scrolling and the
// opening animation).
//
// A row is known by its number 0-53: rows 0-49 form the scrolling list in
// number order, rows 50-53 the top bar (close, back to the default position,
// switch to the keypad, keep visible).

#include "console/console_state.h"  // ColorRef
#include "shell/win_rect.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <bitset>
#include <vector>

class ChannelObjectDbase;

namespace dialogs {

using shell::WinRect;

inline constexpr int kFeatureRowCount = 54;
inline constexpr int kScrollingRowCount = 50;  // rows 0-49; 50-53 are the top bar

enum FeatureRow : int {
    kRowUnitIdQueue = 0,
    kRowDisplaySize = 1,
    kRowFrequency = 2,
    kRowSite = 3,
    kRowPrivateLine = 4,
    kRowClearCoded = 5,
    kRowEncryptionMode = 6,
    kRowKeySelected = 7,
    kRowRepeatDisable = 8,
    kRowTakeover = 9,
    kRowWildcard1 = 10,
    kRowWildcard2 = 11,
    kRowAuxIo1 = 12,
    kRowAuxIo2 = 13,
    kRowMuteR2 = 14,
    kRowFirstFunctionKey = 15,
    kRowLastSoftKey = 23,
    kRowLastFunctionKey = 32,
    kRowScrollUp = 33,
    kRowScrollDown = 34,
    kRowSelect = 35,
    kRowMenuHome = 36,
    kRowPhonePatchInhibit = 37,
    kRowScanControl = 38,
    kRowAutoKey = 39,
    kRowKeyIndex = 40,
    kRowCallMode = 41,
    kRowTalkgroup = 42,
    kRowGroupCallArea = 43,
    kRowGroupCallModifier = 44,
    kRowPrivateId = 45,
    kRowCallAlertStatus = 46,
    kRowExitActiveService = 47,
    kRowMarkerTone = 48,
    kRowPatchState = 49,
    kRowClose = 50,
    kRowDefaultPosition = 51,
    kRowSwitchToKeypad = 52,
    kRowKeepVisible = 53,
};

// The talkgroup list beside row 42's label.
inline constexpr int kTalkgroupListId = 1697;

enum class FeatureRowKind {
    Push,          // push button
    CheckBox,      // the owner sets the check state; drawn pressed while checked
    Label,         // disabled, keeps its enabled look, no tab stop
    AutoCheckBox,  // toggles itself
};

struct FeatureRowInfo {
    int controlId;
    int captionId;  // string id of the fixed caption (0: built from the channel)
    int tipId;      // string id of the tool tip (top bar), 0 for none
    int menuId;     // popup menu of the row, 0 for none
    FeatureRowKind kind;
};

// The row's fixed facts; row must be 0-53.
const FeatureRowInfo& FeatureRowAt(int row);
// The row of a control id; -1 when it is no row's.
int FeatureRowOfControl(int controlId);
// Rows 0-7, 41 and 46 open a popup menu.
bool IsMenuRow(int row);
// A row other than 0, 1, 42 and 49-53: its presence puts a gap before row 49.
bool IsOrdinaryRow(int row);
// The check-box rows refreshed once at creation: 8-11, 14-23, 37-40, 43-45, 48.
bool IsRefreshedCheckRow(int row);

using FeatureRowSet = std::bitset<kFeatureRowCount>;

// The rows the popup offers for record's current interface: a row is present
// when its value is neither 0xFFFF nor 0xFFFE and its bit is set in the
// interface's feature-menu mask ("always" rows need no bit); row 48 is also
// left out at 254 and 255. Row 53 is not part of any set. knownSignalling
// (when given) tells whether the signalling type was one of 0-6; for any other
// only the common rows remain.
FeatureRowSet ComputeRows(const ChannelObjectDbase& record, bool* knownSignalling = nullptr);

// The popup shows menu rows: the unit-ID queue is not empty, or the mask has a
// menu row's bit of the signalling type (0-3: bits 0, 1, 4, 5, 6; 4: 0, 1;
// 5: 0, 1, 4, 14, 17; 6: 0, 4, 17, 18).
bool HasMenuRows(const ChannelObjectDbase& record);

// ---- Captions

// The function-key row's caption for a mobile type 0-4: K[j] or "[" + S[i] + "] " + K[j],
// a name missing from the lists reading as empty. Empty for a blank cell (the row
// is not offered for that type) and for rows outside 15-32.
QString FunctionKeyCaption(int mobileType, int row, const QStringList& keys, const QStringList& softKeys);
// The row's cell for the mobile type is not blank.
bool IsFunctionKeyOffered(int mobileType, int row);
// The row's cell carries a soft-key name (it shows a lamp).
bool IsSoftKeyRow(int mobileType, int row);

QString MarkerToneCaption(const ChannelObjectDbase& record);
QString PatchStateCaption(int patchState);
// Every row's caption except row 42's (the widest talkgroup name) and the top bar's (none).
QString FeatureRowCaption(const ChannelObjectDbase& record, int row);

// ---- Pictures

// Bitmap ids of a row's picture pair at the menu-items size (0 small, 1 medium,
// 2 large; anything else reads as small): in shows while pressed, checked or
// hovered, out (0: none) otherwise.
struct RowPictureIds {
    unsigned in = 0;
    unsigned out = 0;
    bool operator==(const RowPictureIds&) const = default;
};
RowPictureIds FeatureRowPictures(const ChannelObjectDbase& record, int row, int size);

// The picture cell of the rows at a size: 17 x 23, 26 x 28 or 36 x 36.
QSize RowPictureSize(int size);

// ---- Geometry

inline constexpr int kTopBarButtonSize = 27;

// A row is the picture's height + 4 high.
int FeatureRowHeight(int size);
// Picture width + drop-down mark + widest caption + 30, at least the title width T.
int FeatureRowWidth(int size, int arrowWidth, int widestCaption, int titleWidth);

struct Separator {
    int y = 0;
    bool inRowArea = false;  // scrolls with the rows
    bool operator==(const Separator&) const = default;
};

struct FeatureLayoutInput {
    std::bitset<kScrollingRowCount> rows;  // created rows 0-49
    bool ordinaryRow = false;              // an ordinary row was created
    int rowHeight = 0;
    int rowWidth = 0;
    int sliderBottom = 0;    // client y of the volume slider's bottom edge
    int workAreaHeight = 0;  // of the monitor nearest to the popup
    int scrollBarWidth = 0;  // the system's vertical scroll bar
};

struct FeatureLayout {
    std::array<WinRect, kScrollingRowCount> rows{};  // client coordinates; empty where absent
    std::vector<Separator> separators;
    WinRect rowArea;  // the visible part of the row list
    QSize window;     // the popup's final size
    bool scrolling = false;
    int fullHeight = 0;     // H: the row area's height before shortening
    int visibleHeight = 0;  // V
};

// Places rows 0-49 below the slider, with the gaps and separators after rows 0
// and 1 and before row 49, and caps the height at two thirds of the work area,
// ending at the last fully visible row.
FeatureLayout LayOutFeatureRows(const FeatureLayoutInput& in);

// The popup's rectangle with its top-left corner at anchor, kept on the work
// area. On a first placement a popup that overflows the right edge opens left
// of its owner instead (when the owner's left edge is on the work area), and
// firstPlacement is cleared.
WinRect FitToWorkArea(const WinRect& window, QPoint anchor, const WinRect& workArea, QPoint ownerTopLeft,
                      bool* firstPlacement);

// The rows around the visible part of the row area (empty rectangles where none).
struct ReferenceRows {
    WinRect above;   // the last row above the fully visible ones
    WinRect first;   // the first fully visible row
    WinRect second;  // the second fully visible row
    WinRect last;    // the last fully visible row
    WinRect below;   // the first row after the fully visible ones
};
// rows: the created rows in order (client coordinates).
ReferenceRows FindReferenceRows(const std::vector<WinRect>& rows, const WinRect& area);
// The pixels the rows move for one line step: negative down, positive up, 0 at an end.
int LineScrollDelta(const ReferenceRows& refs, const WinRect& area, bool down);

// The scroll bar of the rows: range 0 to H with a page of V x V / H.
struct RowScrollBar {
    int fullHeight = 0;     // H
    int visibleHeight = 0;  // V
    int Page() const;
    int Largest() const;  // L: the largest thumb position
    // The scroll units of a row move of delta pixels (d x L / (H - V)).
    int UnitsOf(int delta) const;
};

// The window size after one tick of the opening animation: each side grows by
// one eighth of the final size + 1, clamped to the final size.
QSize AnimationStep(QSize current, QSize final);

// The row backgrounds: the face colour with each component moved by delta,
// saturating at 0 and 255.
ColorRef OffsetColour(ColorRef colour, int delta);

}  // namespace dialogs
