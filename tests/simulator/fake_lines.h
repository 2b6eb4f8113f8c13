#pragma once
// A stand-in for the simulator's telephone lines and a recorder of its replies.

#include "simulator/dtmf_services.h"

#include <QtCore/QByteArray>

#include <map>
#include <set>
#include <vector>

namespace simtest {

struct FakeLines final : ::TavroDemoCOPSimulator::TelephoneLineQuery {
    int lineInUse = -1;
    std::map<int, int> states;  // line -> state; absent lines are idle (0)
    std::set<int> hidden;
    std::set<int> inPatch;

    int LineInUse() const override { return lineInUse; }
    int LineState(int line) const override {
        auto it = states.find(line);
        return it == states.end() ? 0 : it->second;
    }
    bool IsLineRecordHidden(int line) const override { return hidden.count(line) != 0; }
    bool IsLineInPatch(int line) const override { return inPatch.count(line) != 0; }
};

struct Reply {
    qint64 atMs;
    int type;
    QByteArray payload;
    friend bool operator==(const Reply&, const Reply&) = default;
};

}  // namespace simtest
