#pragma once
// Type numbers of the console-to-back-end messages the records and the
// outgoing message classes send.

#include <cstdint>

inline constexpr std::uint8_t kPcCopSupervisory = 12;     // PCCOP_SUPERVISORY
inline constexpr std::uint8_t kPcCopBitset = 41;          // PCCOP_BITSET
inline constexpr std::uint8_t kPcCopChannelCommand = 42;  // PCCOP_CHANNEL_COMMAND
inline constexpr std::uint8_t kPcCopPatch = 54;           // PCCOP_PATCH
inline constexpr std::uint8_t kPcCabConfig = 192;         // PCCAB_CONFIG
inline constexpr std::uint8_t kPcCabCallDirector = 201;   // PCCAB_CALL_DIRECTOR
