/*
 * Translates a function button's label code into a resource type and id by searching a table of
 * code ranges.
 */
#include "console/fb_label_codes.h"

#include "console/resource_types.h"

namespace console {
namespace {

// A run of codes first..last naming the records typeCode, firstId + (code - first).
struct CodeRange {
    int first;
    int last;
    int typeCode;
    // Id of the run's first code; later codes count up from it. In the run 33 to 42, which starts
    // at id 1, code 35 gives id 3.
    int firstId;
};

// The runs do not overlap, so their order does not affect the result. Codes 48 and 51 belong to no
// run.
constexpr CodeRange kRanges[] = {
    {0, 31, RT_ALARM, 0},
    {32, 32, RT_ALL_MUTE, 0},
    {33, 42, RT_APB, 1},
    {43, 43, RT_BASE_ICOM, 0},
    {44, 44, RT_CALL_DIRECTOR, 0},
    {45, 45, RT_COMMON_TRANSMIT, 0},
    {46, 46, RT_FLASH, 0},
    {47, 47, RT_HOLD, 0},
    {49, 49, RT_MANUAL_PAGE, 0},
    {50, 50, RT_MONITOR, 0},
    {52, 62, RT_MSEL, 0},
    {63, 63, RT_PAGE_LIST, 0},
    {64, 74, RT_PATCH, 0},
    {75, 75, RT_PHONE_ASSIST, 0},
    {76, 76, RT_PHONE_ICOM, 0},
    {77, 77, RT_RADIO_ASSIST, 0},
    {78, 78, RT_RELEASE, 0},
    {79, 79, RT_RING, 0},
    {80, 80, RT_SAFETY, 0},
    {81, 81, RT_SUPERVISORY, 0},
    {82, 82, RT_HEADSET_SPLIT, 0},
    {83, 98, RT_PP_MSEL, 0},
    {99, 114, RT_PP_APB, 0},
    {115, 118, RT_FIRE_AMP_MSEL, 0},
    {119, 122, RT_FIRE_AMP_APB, 0},
    {123, 123, RT_FIRE_AMP_UNSEL, 0},
    {124, 124, RT_DIAL_LIST, 0},
    {125, 132, RT_ALERT, 0},
};

}  // namespace

bool FunctionButtonOfLabelCode(int code, LabelledButton* button) {
    for (const CodeRange& range : kRanges) {
        if (code >= range.first && code <= range.last) {
            *button = {range.typeCode, range.firstId + (code - range.first)};
            return true;
        }
    }
    // Reached for 48, 51, negative codes and those above 132; the caller's button is left
    // unchanged.
    return false;
}

}  // namespace console
