// The zone and talk-group display text of a simulated channel.
#include "simulator/simulator_globals.h"

#include <iterator>

QString SimZoneTalkgroupText(int zone, int talkgroup) {
    if (zone < 0 || zone >= int(std::size(g_simZoneNames)) || talkgroup < 0 ||
        talkgroup >= int(std::size(g_simTalkgroupNames)))
        return QString();
    const QString text = QLatin1String(g_simZoneNames[zone]) + QLatin1String("  ") +
                         QLatin1String(g_simTalkgroupNames[talkgroup]);
    // The last argument cuts longer texts as well as padding short ones: "Z2  Logistics" has 13
    // characters and gets three blanks.
    return text.leftJustified(kSimDisplayTextLength, QLatin1Char(' '), true);
}

std::array<std::array<int, kSimLinePoolSize>, kSimLinePoolCount> g_simLinePools{};
std::uint8_t g_simAllMuteOn = 0;
std::uint8_t g_simSafetyOn = 0;

// Changes the variables alone: channels already muted stay muted and running timers go on.
void ResetSimulatorGlobals() {
    g_simLinePools = {};
    g_simAllMuteOn = 0;
    g_simSafetyOn = 0;
}
