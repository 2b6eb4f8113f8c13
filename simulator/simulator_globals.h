#pragma once
// Constant texts of the demo back-end simulator.

#include <QtCore/QString>

// Talk-group and zone names of a simulated channel's display text.
inline constexpr const char* g_simTalkgroupNames[8] = {"Police", "Sherriff", "State", "FBI",
                                                       "Fire",   "SWAT",     "Depot", "Logistics"};
inline constexpr const char* g_simZoneNames[3] = {"Z1", "Z2", "Z3"};

// Length of a simulated display text.
inline constexpr int kSimDisplayTextLength = 16;

// Zone name, two blanks and talk-group name, cut or padded with blanks to 16
// characters; zone 0-2, talk group 0-7. Empty for an index out of range.
QString SimZoneTalkgroupText(int zone, int talkgroup);

#include <array>
#include <cstdint>

// The line table of each of the 16 line pools: 64 telephone line numbers each.
inline constexpr int kSimLinePoolCount = 16;
inline constexpr int kSimLinePoolSize = 64;
extern std::array<std::array<int, kSimLinePoolSize>, kSimLinePoolCount> g_simLinePools;

// Process-wide switches of the simulated back-end; a new simulator does not
// reset them except where its objects say so (all-mute object, general I/O).
extern std::uint8_t g_simAllMuteOn;  // 1 while the simulated all-mute is on
extern std::uint8_t g_simSafetyOn;   // 1 while the simulated safety is on

// Test reset: every line-pool entry and both switches 0.
void ResetSimulatorGlobals();
