#pragma once
// A stand-in for the paging dialogs as the simulator sees them, installed for
// its lifetime.

#include "simulator/sim_paging_link.h"

#include <map>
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

}  // namespace simtest
