#pragma once
// The recording paging dialogs, installed for the fake's lifetime.

#include "foundation/link.h"
#include "tests/support/simulator_fakes.h"

namespace simtest {

class FakePaging : public testsupport::RecordingSimPaging {
private:
    tavro::ScopedLink<::TavroDemoCOPSimulator::SimPagingLink> m_installed{this};
};

}  // namespace simtest
