#pragma once
// Recording fakes of the windows that the back-end's run-time messages reach:
// the activity log, the paging dialogs, the page history, speed dial, the patch
// windows, the system dialogs, and the computer's clock. For the dialogs an
// installed link means "the window exists", so a test installs only the ones it
// wants open (tavro::ScopedLink, or OpenAll()).
//
// Every call is recorded as text, in order, in `calls`: "format 3 NAME 4 5 6 7",
// "code 258 ABC 1", "inbound 4 0 1 4660 2", "manual answer 1 0 0",
// "manual status 2 text", "manual voice 0", "list answer 1 2 3 0", "list status 2
// text", "active button 65535", "list channel 7", "list voice 2 3", "press 258", "abort",
// "history channel 3 1", "history status 2", "history add ...", "history queue ...",
// "history 12h", "history 24h", "keypad keys", "keypad number", "validate line",
// "dialing 0", "speed status 280", "activation 3 1", "transmit 3 2", "patch message
// 3 459", "add 2 0 17", "remove 2 0 17", "states 2 0 17 1", "console 4", "channel 4
// 10", "channel all 10", "rac 2 4660", "t1 3 0 c0 c1 ...", "t3 1 0 ...", "sense 2 1",
// "actlog call 5 1", "actlog id 3 2", "actlog 12h", "actlog 24h", "restore 10",
// "remove entries 10", "actlog apply 0", "load speed dial", "refresh entries", "actlog
// clear", "actlog errors", "actlog emergencies", "history clear", "history errors",
// "list reset", "manual reset hide", "manual reset", "manual clear formats", "speed reset".

#include "console/actlog_link.h"
#include "console/paging_link.h"
#include "console/system_dialogs_link.h"
#include "foundation/link.h"
#include "foundation/system_clock.h"

#include <QtCore/QDateTime>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingWindows : public console::ActLogEventsLink,
                         public console::PageHistoryLink,
                         public console::SpeedDialLink,
                         public console::PatchWindowLink,
                         public console::EnableDisableDlgLink,
                         public console::EnterRacDlgLink,
                         public console::SystemPrefsLink {
public:
    static std::string N(int n) { return std::to_string(n); }
    static std::string S(const QString& text) { return text.toStdString(); }
    void Add(std::string text) { calls.push_back(std::move(text)); }

    // The activity log: answers callDetectFlag and showOnChannel; keeps every event.
    bool OnCallDetect(int channel, int event, const QDateTime& received) override {
        Add("actlog call " + N(channel) + " " + N(event));
        callTimes.push_back(received);
        return callDetectFlag;
    }
    bool OnCallerIdDetect(const ActLogCallerIdEvent& event, const QDateTime& received) override {
        Add("actlog id " + N(event.m_nChannel) + " " + N(event.m_nKind));
        events.push_back({event, received});
        return showOnChannel;
    }
    void ShowTimesIn12Hours() override { Add("actlog 12h"); }
    void ShowTimesIn24Hours() override { Add("actlog 24h"); }
    void RestoreChannelEmergencies(int channel) override { Add("restore " + N(channel)); }
    void RemoveChannelEntries(int channel) override { Add("remove entries " + N(channel)); }
    void ApplySettings(int sortMode) override { Add("actlog apply " + N(sortMode)); }
    void ClearAll() override { Add("actlog clear"); }
    void ResetLogFileErrorShown() override { Add("actlog errors"); }
    void ClearStoredEmergencies() override { Add("actlog emergencies"); }

    // The manual paging and page-list dialogs share method names: each is a member object.
    struct ManualPage : console::ManualPageLink {
        explicit ManualPage(RecordingWindows* owner) : w(owner) {}
        void SetPagingFormat(int format, const QString& name, int kind, int subKind, int value,
                             int option) override {
            w->Add("format " + N(format) + " " + S(name) + " " + N(kind) + " " + N(subKind) + " " + N(value) +
                   " " + N(option));
        }
        void SetCustomCode(int codeIndex, const QString& code, int option) override {
            w->Add("code " + N(codeIndex) + " " + S(code) + " " + N(option));
        }
        void OnLastInboundId(int channel, int byte1, int idFormat, int unitId, int frequency) override {
            w->Add("inbound " + N(channel) + " " + N(byte1) + " " + N(idFormat) + " " + N(unitId) + " " +
                   N(frequency));
        }
        void OnManualPageAnswer(int result, int position, int moreFlag) override {
            w->Add("manual answer " + N(result) + " " + N(position) + " " + N(moreFlag));
        }
        void SetPagingStatus(int status, const QString& text) override {
            w->Add("manual status " + N(status) + " " + S(text));
        }
        void OnVoiceAnnotationAnswer(int position) override { w->Add("manual voice " + N(position)); }
        void ResetAndHide() override { w->Add("manual reset hide"); }
        void ResetDialog() override { w->Add("manual reset"); }
        void ClearFormatsAndReset() override { w->Add("manual clear formats"); }
        int GetPagingState() const override { return w->manualPagingState; }
        bool IsBusy() const override { return w->manualPagingState != 0; }
        RecordingWindows* w;
    };
    struct PageList : console::PageListLink {
        explicit PageList(RecordingWindows* owner) : w(owner) {}
        void OnPageAnswer(int result, int stackPosition, int entryPosition, int moreFlag) override {
            w->Add("list answer " + N(result) + " " + N(stackPosition) + " " + N(entryPosition) + " " +
                   N(moreFlag));
        }
        void SetPagingStatus(int status, const QString& text) override {
            w->Add("list status " + N(status) + " " + S(text));
        }
        void SetActivePageButton(int button) override {
            w->Add("active button " + N(button));
            w->activePageButton = button;
        }
        void OnSelectedChannelAnswer(int channel) override { w->Add("list channel " + N(channel)); }
        void OnVoiceAnnotationAnswer(int stackPosition, int entryPosition) override {
            w->Add("list voice " + N(stackPosition) + " " + N(entryPosition));
        }
        void PressPageButton(int button) override { w->Add("press " + N(button)); }
        void ResetAndHide() override { w->Add("list reset"); }
        int GetActivePageButton() const override { return w->activePageButton; }
        int GetPagingState() const override { return w->listPagingState; }
        bool IsPageButtonValid(int slot) const override {
            return slot >= 0 && slot < console::kPageButtonSlots && w->validPageButtons.count(slot) != 0;
        }
        void Abort() override { w->Add("abort"); }
        RecordingWindows* w;
    };
    ManualPage manualPage{this};
    PageList pageList{this};

    // Page history: `history` holds the rows, newest first.
    bool LatestRecord(console::PageHistRecord* record) const override {
        if (history.empty())
            return false;
        *record = history.front();
        return true;
    }
    void SetLatestChannel(const console::PageHistRecord& record) override {
        Add("history channel " + N(record.channel) + " " + N(record.frequency));
    }
    void SetLatestStatus(int status) override { Add("history status " + N(status)); }
    void AddPageRecord(const console::PageHistRecord& record) override {
        Add("history add " + Row(record));
        history.insert(history.begin(), record);
    }
    void QueueLogRecord(const console::PageHistRecord& record) override {
        Add("history queue " + Row(record));
    }
    void ConvertTimesTo12Hour() override { Add("history 12h"); }
    void ConvertTimesTo24Hour() override { Add("history 24h"); }
    void ClearHistory() override { Add("history clear"); }
    void ResetLogFileErrors() override { Add("history errors"); }
    static std::string Row(const console::PageHistRecord& r) {
        return S(r.typeText) + "/" + S(r.formatText) + "/" + S(r.codeText) + "/" + N(r.channel) + "/" +
               N(r.frequency) + "/" + N(r.status) + "/" + N(r.voiceAnnotation);
    }

    // Speed dial.
    bool IsVisible() const override { return speedDialVisible; }
    void RefreshKeypadFunctionKeys() override { Add("keypad keys"); }
    void RefreshKeypadNumber() override { Add("keypad number"); }
    void ValidateSelectedLine() override { Add("validate line"); }
    void SetDialing(int flag) override { Add("dialing " + N(flag)); }
    void SetStatusText(int stringId) override { Add("speed status " + N(stringId)); }
    void LoadSpeedDialFile() override { Add("load speed dial"); }
    void RefreshAllEntries() override { Add("refresh entries"); }
    void ResetAndHide() override { Add("speed reset"); }

    // Patch windows: those in `patches` exist (and have their window); members are kept.
    bool PatchExists(int patch) const override { return patches.count(patch) != 0; }
    bool PatchHasWindow(int patch) const override { return PatchExists(patch); }
    void SetActivationState(int patch, int state) override { Add("activation " + N(patch) + " " + N(state)); }
    void SetTransmitState(int patch, int state) override { Add("transmit " + N(patch) + " " + N(state)); }
    void ShowMessage(int patch, int stringId) override {
        Add("patch message " + N(patch) + " " + N(stringId));
    }
    int FindMember(int patch, int memberType, int id) const override {
        return members.count({patch, memberType, id}) ? 0 : -1;
    }
    void AddMembers(int patch, int memberType, const QByteArray& ids) override {
        for (char id : ids) {
            members.insert({patch, memberType, static_cast<std::uint8_t>(id)});
            Add("add " + N(patch) + " " + N(memberType) + " " + N(static_cast<std::uint8_t>(id)));
        }
    }
    void RemoveMembers(int patch, int memberType, const QByteArray& ids) override {
        for (char id : ids) {
            members.erase({patch, memberType, static_cast<std::uint8_t>(id)});
            Add("remove " + N(patch) + " " + N(memberType) + " " + N(static_cast<std::uint8_t>(id)));
        }
    }
    void SetMemberStates(int patch, int memberType, const QByteArray& ids, int state) override {
        for (char id : ids)
            Add("states " + N(patch) + " " + N(memberType) + " " + N(static_cast<std::uint8_t>(id)) + " " +
                N(state));
    }

    // System dialogs.
    void OnConsoleStateChanged(int console) override { Add("console " + N(console)); }
    void OnChannelStateChanged(int console, int channel) override {
        Add("channel " + N(console) + " " + N(channel));
    }
    void OnChannelStateChangedAllConsoles(int channel) override { Add("channel all " + N(channel)); }
    void OnCurrentRAC(int channel, int rac) override { Add("rac " + N(channel) + " " + N(rac)); }
    void ShowFrameStatus(int frame, int alarmStatus, const std::array<int, 9>& counters) override {
        std::string text = "t1 " + N(frame) + " " + N(alarmStatus);
        for (int c : counters)
            text += " " + N(c);
        Add(text);
    }
    void ShowT3Status(int link, int alarmStatus, const std::array<int, 10>& counters) override {
        std::string text = "t3 " + N(link) + " " + N(alarmStatus);
        for (int c : counters)
            text += " " + N(c);
        Add(text);
    }
    void SetSenseIndicator(console::SenseIndicator indicator, int value) override {
        Add("sense " + N(indicator) + " " + N(value));
    }

    std::vector<std::string> calls;
    std::vector<std::pair<ActLogCallerIdEvent, QDateTime>> events;
    std::vector<QDateTime> callTimes;
    std::vector<console::PageHistRecord> history;
    std::set<int> patches;
    // The page list: the button whose page runs, the slots with a valid entry, the paging states.
    int activePageButton = console::kNoPageButton;
    std::set<int> validPageButtons;
    int listPagingState = 0;
    int manualPagingState = 0;
    std::set<std::tuple<int, int, int>> members;
    bool callDetectFlag = false;
    bool showOnChannel = true;
    bool speedDialVisible = true;
};

// Installs every window of a RecordingWindows (all open) until the end of its scope.
struct OpenWindows {
    explicit OpenWindows(RecordingWindows* w)
        : actLog(w),
          manual(&w->manualPage),
          list(&w->pageList),
          history(w),
          speedDial(w),
          patches(w),
          enableDisable(w),
          rac(w),
          prefs(w) {}
    tavro::ScopedLink<console::ActLogEventsLink> actLog;
    tavro::ScopedLink<console::ManualPageLink> manual;
    tavro::ScopedLink<console::PageListLink> list;
    tavro::ScopedLink<console::PageHistoryLink> history;
    tavro::ScopedLink<console::SpeedDialLink> speedDial;
    tavro::ScopedLink<console::PatchWindowLink> patches;
    tavro::ScopedLink<console::EnableDisableDlgLink> enableDisable;
    tavro::ScopedLink<console::EnterRacDlgLink> rac;
    tavro::ScopedLink<console::SystemPrefsLink> prefs;
};

// The computer's clock: records the times it is asked to set, answers `accepts`.
class RecordingClock : public foundation::SystemClock {
public:
    bool SetLocalTime(const QDateTime& localTime) override {
        set.push_back(localTime);
        return accepts;
    }
    std::vector<QDateTime> set;
    bool accepts = true;
};

}  // namespace testsupport
