#pragma once
// The texts and lights the main frame shows about the back-end link: the
// link-sense level from the link's express data (15 indicators on the status
// bar) and the error-counter text of the error pane.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <optional>

namespace shell {

constexpr int kLinkSenseIndicatorCount = 15;
constexpr int kLinkSenseMaxLevel = 15;

// The level 0-15 that express data reports, or -1 when it reports none
// (bit 7 of byte 0 clear, or fewer than 3 bytes).
int LinkSenseLevelFromExpress(const QByteArray& buffer);

// Which indicators a level switches on: 0 to level-1 on, the rest off.
// No value for a level outside 0-15: the indicators stay as they are.
std::optional<std::array<bool, kLinkSenseIndicatorCount>> LinkSenseLedStates(int level);

// "ERR." with " NTK: " and the network count and "  IF: " and the interface
// count, each only when nonzero; empty when both are zero.
QString ErrorCountersText(int networkErrors, int interfaceErrors);
// The same for the counters the keypad-LEDs message keeps.
QString ErrorCountersText();

}  // namespace shell
