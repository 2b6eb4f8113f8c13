#pragma once
// Recording fakes of the simulator's links (foundation/link.h): the main
// window that receives the sense records, and the paging dialogs.

#include "foundation/link.h"
#include "simulator/sense_state.h"
#include "simulator/sim_paging_link.h"

#include <QtCore/QByteArray>

#include <string>
#include <vector>

namespace testsupport {

// The main window's sense records, in order.
class RecordingSenseStates : public TavroDemoCOPSimulator::SimulatorFrameLink {
public:
    void PostLinkExpressData(const QByteArray& record) override { posted.push_back(record); }
    std::vector<QByteArray> posted;
};

// The paging dialogs: present or not, their paging states, the demo data loaded
// ("formats", "codes").
class RecordingSimPaging : public TavroDemoCOPSimulator::SimPagingLink {
public:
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

}  // namespace testsupport
