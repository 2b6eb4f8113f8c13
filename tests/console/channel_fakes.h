#pragma once
// Recording fakes of the main frame, paging and activity-log links, and a
// fixture with the default records for the channel record and channel message tests.

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "tests/console/resdb_fakes.h"

#include <string>
#include <vector>

namespace chantest {

class RecordingMainFrame : public console::MainFrameLink {
public:
    bool SetTimer(unsigned id, unsigned elapseMs) override {
        calls.push_back("set " + std::to_string(id) + " " + std::to_string(elapseMs));
        return timersWork;
    }
    void KillTimer(unsigned id) override { calls.push_back("kill " + std::to_string(id)); }
    void OnUpdateTabIndicators() override { calls.push_back("tabs"); }
    void RefreshChannelViews(int channel) override {
        calls.push_back("channel views " + std::to_string(channel));
    }
    void InvalidateCurrentPage() override { calls.push_back("invalidate page"); }
    void CloseOpenMenus() override { calls.push_back("close menus"); }
    void PostForceLogout(int offerLogoutDialog, int fullReset) override {
        calls.push_back("force logout " + std::to_string(offerLogoutDialog) + " " +
                        std::to_string(fullReset));
    }
    std::vector<std::string> calls;
    bool timersWork = true;
};

class RecordingPaging : public console::PagingLink {
public:
    void RevalidatePageList() override { ++revalidations; }
    void FillFrequencyCombo() override { ++frequencyRefills; }
    int revalidations = 0;
    int frequencyRefills = 0;
};

class RecordingActLog : public console::ActLogLink {
public:
    void RefreshIfChannelShown(int channel) override { headerRefreshes.push_back(channel); }
    bool LookupCallerIdAlias(const QString& idType, const QString& id, int channel, QString* alias) override {
        lookups.push_back(idType + "/" + id + "/" + QString::number(channel));
        if (aliasFor.isEmpty())
            return false;
        *alias = aliasFor;
        return true;
    }
    std::vector<int> headerRefreshes;
    std::vector<QString> lookups;
    QString aliasFor;
};

// Default records, every link installed, configuration loaded (state 3).
class ChannelTest : public resdbtest::ResdbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The channel record id (present, enabled, enabled at this console, interface 0 up
    // and ready) with the signaling type.
    ChannelObjectDbase* Operational(int id, int signalingType = CHAN_SIG_TONE);
    static ChannelObjectDbase* Channel(int id);
    // Dispatches an incoming message.
    static void Dispatch(int type, std::initializer_list<int> payload);
    std::vector<resdbtest::ViewCall> Refreshes(int channel) const;

    RecordingMainFrame frame;
    RecordingPaging paging;
    RecordingActLog actLog;
};

// The view calls (channel, 100, code, -1) for the codes.
std::vector<resdbtest::ViewCall> ChannelCalls(int channel, std::initializer_list<int> codes);

}  // namespace chantest
