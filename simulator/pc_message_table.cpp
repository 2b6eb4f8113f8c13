/*
 * Turns a sparse list of known message types into a table with one rule for each possible type
 * number. The list is expanded into a 256-element array at compile time, and the lookup only
 * indexes that array. Since the array is constant, lookups share no changing state and need no
 * setup call.
 */
#include "simulator/pc_message_table.h"

#include <array>

namespace TavroDemoCOPSimulator {

namespace {

using H = PcMessageHandling;

// One row of the list. The type is stored as a plain number beside its name as text, so nothing
// here ties a row to the PCCOP constants used in the switch; the two have to be kept in step by
// hand.
struct Entry {
    std::uint8_t type;
    H handling;
    int minLength;
    const char* name;
};

// The types the simulator reacts to; every other number is ignored.
constexpr Entry kEntries[] = {
    {1, H::Handled, 1, "PCCOP_ALARM"},
    {2, H::Handled, 2, "PCCOP_ALERT"},
    {3, H::Handled, 0, "PCCOP_ALL_MUTE"},
    {4, H::Handled, 1, "PCCOP_BASE_INTERCOM"},
    {5, H::Handled, 0, "PCCOP_RING"},
    {6, H::Handled, 1, "PCCOP_COMMON_TRANSMIT"},
    {7, H::Handled, 1, "PCCOP_MONITOR"},
    {8, H::Handled, 0, "PCCOP_HOLD"},
    {9, H::Handled, 0, "PCCOP_RELEASE"},
    {10, H::Handled, 0, "PCCOP_FLASH"},
    {11, H::Handled, 0, "PCCOP_SAFETY"},
    {12, H::Handled, 0, "PCCOP_SUPERVISORY"},
    {13, H::Handled, 1, "PCCOP_PHONE_ICOM"},
    {14, H::Handled, 1, "PCCOP_PUBLIC_ADDRESS"},
    {27, H::Handled, 0, "PCCOP_LOGOUT"},
    {28, H::Handled, 12, "PCCOP_LOGIN"},
    {31, H::Handled, 1, "PCCOP_INTERCOM_SELECT"},
    {32, H::Handled, 2, "PCCOP_TELEPHONE"},
    {34, H::Handled, 1, "PCCOP_ENABLE_DISABLE"},
    {36, H::Handled, 1, "PCCOP_CURRENT_RAC_REQUEST"},
    {37, H::Handled, 3, "PCCOP_ENTER_RAC"},
    {40, H::Handled, 2, "PCCOP_GENERAL_IO"},
    {41, H::Handled, 1, "PCCOP_BITSET"},
    {42, H::Handled, 2, "PCCOP_CHANNEL_COMMAND"},
    {45, H::Handled, 1, "PCCOP_RADIO_ASSIST"},
    {46, H::Handled, 1, "PCCOP_PHONE_ASSIST"},
    {47, H::Handled, 1, "PCCOP_CALL_DIRECTOR"},
    {51, H::Handled, 21, "PCCOP_MANUAL_PAGE"},
    {52, H::Handled, 0, "PCCOP_PAGE_ABORT"},
    {54, H::Handled, 1, "PCCOP_PATCH"},
    {58, H::Handled, 4, "PCCOP_EMERGENCY_ACO"},
    {59, H::Handled, 1, "PCCOP_MSEL"},
    {60, H::Handled, 2, "PCCOP_MSEL_TX"},
    {66, H::Handled, 0, "PCCOP_PAGE_START"},
    {67, H::Handled, 2, "PCCOP_PAGE_BUTTON"},
    {68, H::Handled, 0, "PCCOP_SPEED_DIAL"},
    {69, H::Handled, 0, "PCCOP_RECEIVER_CELL"},
    {71, H::Handled, 1, "PCCOP_PP_MSEL"},
    {72, H::Handled, 2, "PCCOP_PP_APB"},
    {75, H::Handled, 3, "PCCOP_CHANNEL_FEATURE"},
};

// Starts from default rules, which are Ignored with length 0 and no name, and overwrites the
// listed ones. Type 14 gets its row, while 15 has none and stays Ignored. If a type were listed
// twice, the later row would win without a warning.
constexpr std::array<PcMessageRule, 256> BuildRules() {
    std::array<PcMessageRule, 256> rules{};
    for (const Entry& e : kEntries)
        rules[e.type] = PcMessageRule{e.handling, e.minLength, e.name};
    return rules;
}

constexpr std::array<PcMessageRule, 256> kRules = BuildRules();

}  // namespace

// An 8-bit type cannot exceed 255, so the index needs no range check.
PcMessageRule PcMessageRuleOf(std::uint8_t type) {
    return kRules[type];
}

}  // namespace TavroDemoCOPSimulator
