#pragma once
// The Indicators page without its window: the working record of one channel
// row (IndicatorLayoutEdit), which indicators a row's interface offers, the 13
// slots derived from the element positions, the drag and drop rules, copy and
// paste between rows, the layout of the preview, and applying a row on OK.
//
// Positions 0 and 1 (the call and transmit indicators) are fixed: they are
// neither dragged from nor dropped on. A position outside the 13 slots, as a
// configuration file may hold, names no slot: its element is listed as
// available and keeps that value until it is placed.

#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "dialogs/paste_check.h"
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ChannelObjectDbase;

// The working copy of one channel row's layout: display size, indicator
// layout flag and element positions, edited until OK.
struct IndicatorLayoutEdit {
    static constexpr int kSlotCount = CHAN_POS_COUNT;
    static constexpr int kEmpty = 255;

    std::uint8_t m_nInterface = 255;
    ChannelObjectDbase* m_pChannel = nullptr;
    int m_nDisplaySize = 2;
    int m_nIndicatorLayout = 0;
    // The element in each position; kEmpty for none. Derived from the positions.
    std::array<int, kSlotCount> m_slots{};
    // The position of each element (ChanIndicatorsEnum); CHAN_POS_NONE when not shown.
    std::array<ChanElementsPosAndSizesEnum, ChannelInterfaceData::kElementCount> m_positions{};

    IndicatorLayoutEdit() {
        m_slots.fill(kEmpty);
        m_positions.fill(CHAN_POS_NONE);
    }
    // The layout of interface n of channel as the record holds it.
    static IndicatorLayoutEdit FromRecord(ChannelObjectDbase* channel, int n);
};

namespace dialogs {

// Reads one name of the alias working copy: (channel, interface, kind, index).
using AliasReader =
    std::function<QString(const ChannelObjectDbase& channel, int iface, ChanAliasKind kind, int index)>;
// Reads the names from the channel record itself.
AliasReader RecordAliasReader();

struct OfferedIndicator {
    int element;
    QString caption;
};

// The indicators the row's interface offers, in the order of the available list,
// with their captions (text indicators: the interface's mobile key names).
std::vector<OfferedIndicator> OfferedIndicators(const IndicatorLayoutEdit& edit, const AliasReader& aliases);
// Whether the row's interface offers element.
bool IsOffered(const IndicatorLayoutEdit& edit, int element);

// Rebuilds the slots from the positions of the offered indicators and returns
// those that are not placed (the available list), in offer order. An offered
// element whose position names no slot, or whose slot another offered element
// already holds, is listed as available.
std::vector<OfferedIndicator> RefreshSlots(IndicatorLayoutEdit& edit,
                                           const std::vector<OfferedIndicator>& offered);

// The string id of element's caption; 0 for elements without a fixed caption.
int IndicatorCaptionId(int element);
// The store picture of element; kNoPicture for 3, 4, 21 and the text
// indicators (drawn from their soft-key name), idle for values above 53.
PageObjectPictureId IndicatorPictureId(int element);
// The soft-key text drawn for text indicator element on the row; empty when
// the interface is no mobile radio or the element names no soft key.
QString TextIndicatorName(const IndicatorLayoutEdit& edit, int element, const AliasReader& aliases);
inline bool IsTextIndicator(int element) {
    return element >= CHAN_IND_TEXT_1 && element <= CHAN_IND_TEXT_18;
}

// ---- Drag and drop

// Where a drag starts: the available list, or a position control (1357 + k).
inline constexpr int kDragFromList = 0;
inline constexpr int kFirstPositionControl = 1357;
inline constexpr int kLastPositionControl = kFirstPositionControl + CHAN_POS_COUNT - 1;
inline bool IsPositionControl(int id) {
    return id >= kFirstPositionControl && id <= kLastPositionControl;
}

// A position can start a drag when it is movable (2-12) and shows an indicator.
bool CanStartDragFromPosition(const IndicatorLayoutEdit& edit, int position);
// The drop target: the page itself (removal), or a position.
struct DropTargetRef {
    bool page = false;
    int position = -1;
};
// Page: only a drag from a position. Position: movable and free.
bool CanDropOn(const IndicatorLayoutEdit& edit, int origin, DropTargetRef target);
// Carries out a drop (the caller has checked CanDropOn and refreshes the slots
// afterwards). listElement is the list's selected element for a drag from the
// list, or -1. True when a position changed.
bool DropIndicator(IndicatorLayoutEdit& edit, int origin, DropTargetRef target, int listElement);

// ---- Copy and paste

// Partial: some placed elements are not offered by the destination.
struct IndicatorPastePlan {
    PasteCheck check = PasteCheck::Incompatible;
    IndicatorLayoutEdit result;  // the destination as it would be after the paste
};
// The source's layout fitted to the destination.
IndicatorPastePlan PlanPaste(const IndicatorLayoutEdit& source, const IndicatorLayoutEdit& destination);

// ---- Apply

// Writes the row into its channel record: display size, flag, the positions
// that differ, then the flag rule of the signalling type. A row whose interface
// is gone is skipped. True when the record changed; the caller marks the
// configuration modified and refreshes the channel's views.
bool ApplyIndicatorLayout(const IndicatorLayoutEdit& edit);

// ---- Preview geometry

// The preview's rectangles as the template places them, in page pixels.
struct IndicatorPreviewGeometry {
    std::array<QRect, CHAN_POS_COUNT> positions;
    QRect frame;
    QRect title;
    QRect buttons;
    int row2Height = 0;
    int row3Height = 0;
};
struct IndicatorPreviewLayout {
    IndicatorPreviewGeometry rects;
    std::array<bool, CHAN_POS_COUNT> shown{};
};
// The preview for a display size (rows beyond it hidden, the frame and the
// buttons moved up) and the indicator layout flag (a taller title, everything
// below it moved down).
IndicatorPreviewLayout LayOutPreview(const IndicatorPreviewGeometry& base, int displaySize,
                                     bool indicatorLayout);

}  // namespace dialogs
