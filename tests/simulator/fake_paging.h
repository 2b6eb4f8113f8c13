#pragma once
// A stand-in for the paging dialogs as the simulator sees them, installed for
// its lifetime.

#include "simulator/sim_paging_link.h"

#include <string>
#include <vector>

namespace simtest {

class FakePaging : public TavroDemoCOPSimulator::SimPagingLink {
public:
    FakePaging() { TavroDemoCOPSimulator::SetSimPagingLink(this); }
    ~FakePaging() override { TavroDemoCOPSimulator::SetSimPagingLink(nullptr); }
    FakePaging(const FakePaging&) = delete;
    FakePaging& operator=(const FakePaging&) = delete;

    bool HasManualPageDialog() const override { return present; }
    void LoadDemoPagingFormats() override { calls.push_back("formats"); }
    void LoadDemoCustomCodes() override { calls.push_back("codes"); }
    int ManualPagingState() const override { return manual; }
    int PageListPagingState() const override { return list; }

    bool present = true;
    int manual = 0;
    int list = 0;
    std::vector<std::string> calls;
};

}  // namespace simtest
