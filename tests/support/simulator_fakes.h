#pragma once
// Recording fakes of the simulator's links (foundation/link.h): the main
// window that receives the sense records, and the paging dialogs.

#include "foundation/link.h"
#include "simulator/sense_state.h"
#include "simulator/sim_paging_link.h"

#include <QtCore/QByteArray>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The main window's sense records, in order.
class RecordingSenseStates : public ::TavroDemoCOPSimulator::SimulatorFrameLink {
public:
    void PostLinkExpressData(const QByteArray& record) override { posted.push_back(record); }
    std::vector<QByteArray> posted;
};

// The paging dialogs: present or not, their paging states, the demo data loaded
// ("formats", "codes").
class RecordingSimPaging : public ::TavroDemoCOPSimulator::SimPagingLink {
public:
    bool HasManualPageDialog() const override { return present; }
    void LoadDemoPagingFormats() override { calls.push_back("formats"); }
    void LoadDemoCustomCodes() override { calls.push_back("codes"); }
    int ManualPagingState() const override { return manual; }
    int PageListPagingState() const override { return list; }
    void SetManualPagingStatus(int kind, const QString& text) override {
        statuses.push_back("manual " + std::to_string(kind) + " " + text.toStdString());
    }
    void SetPageListPagingStatus(int kind, const QString& text) override {
        statuses.push_back("list " + std::to_string(kind) + " " + text.toStdString());
    }
    bool IsCustomCodeUsed(int index) const override { return customCodes.count(index) != 0; }
    QString GetCustomCode(int index) const override {
        auto it = customCodes.find(index);
        return it == customCodes.end() ? QString() : QString::fromStdString(it->second);
    }
    int GetCustomCodeOption(int) const override { return customOption; }
    int GetFormatOption(int) const override { return formatOption; }

    bool present = true;
    int manual = 0;
    int list = 0;
    std::vector<std::string> calls;
    std::vector<std::string> statuses;  // "manual|list <kind> <text>"
    std::map<int, std::string> customCodes;
    int customOption = 0;
    int formatOption = 0;
};

}  // namespace testsupport
