#pragma once
// Runs a simulator handler so that its failure (a payload too short for what
// the handler reads, or any other exception) is logged and goes no further:
// no exception ever leaves the simulator into the console or the event loop.

#include "foundation/syserrx.h"

#include <QtCore/QString>

#include <exception>

namespace TavroDemoCOPSimulator {

// Returns false when the call failed (and was logged with what).
template <class F>
bool RunGuarded(const QString& what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        TAVRO_LOG(QStringLiteral("Simulator: %1 stopped: %2").arg(what, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        TAVRO_LOG(QStringLiteral("Simulator: %1 stopped by an unknown failure").arg(what));
    }
    return false;
}

}  // namespace TavroDemoCOPSimulator
