#pragma once
// Recording fakes of the console's links (foundation/link.h), one of each: the
// view refresh, the main window's roles, message boxes, the paging, activity-log
// and configuration windows, the login and supervisor-access dialogs. Install
// them with tavro::ScopedLink (or tavro::InstallLink); the back-end's fake is in
// recording_back_end.h.

#include "console/actlog_link.h"
#include "console/config_windows_link.h"
#include "console/login_dialog_link.h"
#include "console/main_frame_link.h"
#include "console/message_box_service.h"
#include "console/paging_link.h"
#include "console/record_views.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

#include <QtCore/QString>

#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ViewUpdate {
    int index, typeCode, changeCode, extra;
    bool operator==(const ViewUpdate&) const = default;
};

// The view refresh: every UpdateViews call, in order.
class RecordingViews : public console::ViewRefreshSink {
public:
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override {
        calls.push_back({index, typeCode, changeCode, extra});
    }
    std::vector<ViewUpdate> calls;
};

struct HostCall {
    char kind;  // 'R' remove, 'I' invalidate
    int index, typeCode;
    bool operator==(const HostCall&) const = default;
};

// The main window in every role the console reaches it in. Page objects removed
// and repainted go to objectCalls; everything else to calls, as text: "set 21
// 5000", "kill 21", "tabs", "channel views 7", "invalidate page", "close menus",
// "force logout 1 0", "error counters", "call detect 3 text type 1", "call clear
// 3", "call activity 3", "status 0 text", "message text". SetTimer answers timersWork.
class RecordingMainFrame : public console::RecordViewHost,
                           public console::FrameTimerLink,
                           public console::ForcedLogoutLink,
                           public console::ErrorPaneLink,
                           public console::CallDisplayLink,
                           public console::StatusBarLink {
public:
    void RemovePageObjects(int index, int typeCode) override {
        objectCalls.push_back({'R', index, typeCode});
    }
    void InvalidatePageObjects(int index, int typeCode) override {
        objectCalls.push_back({'I', index, typeCode});
    }
    void InvalidateCurrentPage() override { calls.push_back("invalidate page"); }
    void RefreshChannelViews(int channel) override {
        calls.push_back("channel views " + std::to_string(channel));
    }
    void OnUpdateTabIndicators() override { calls.push_back("tabs"); }

    bool SetTimer(unsigned id, unsigned elapseMs) override {
        calls.push_back("set " + std::to_string(id) + " " + std::to_string(elapseMs));
        return timersWork;
    }
    void KillTimer(unsigned id) override { calls.push_back("kill " + std::to_string(id)); }

    void CloseOpenMenus() override { calls.push_back("close menus"); }
    void PostForceLogout(int offerLogoutDialog, int fullReset) override {
        calls.push_back("force logout " + std::to_string(offerLogoutDialog) + " " +
                        std::to_string(fullReset));
    }

    void UpdateErrorCountersText() override { calls.push_back("error counters"); }

    void SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText,
                              bool keepHeld) override {
        calls.push_back("call detect " + std::to_string(channel) + " " + callText.toStdString() + " " +
                        callTypeText.toStdString() + " " + std::to_string(keepHeld ? 1 : 0));
    }
    void ClearChannelCallDetect(int channel) override {
        calls.push_back("call clear " + std::to_string(channel));
    }
    void ShowChannelCallActivity(const ActLogCallerIdEvent& event) override {
        calls.push_back("call activity " + std::to_string(event.m_nChannel));
    }

    void SetStatusText(const QString& text, bool beep) override {
        calls.push_back("status " + std::to_string(beep ? 1 : 0) + " " + text.toStdString());
    }
    void SetMessageString(const QString& text) override { calls.push_back("message " + text.toStdString()); }

    std::vector<std::string> calls;
    std::vector<HostCall> objectCalls;
    bool timersWork = true;
};

// The message boxes the records show and post.
// Message boxes recorded in order; a styled box answers from the queue, else OK (1).
class RecordingMessageBoxes : public console::MessageBoxService {
public:
    struct Box {
        QString text, caption;
        unsigned style = 0;  // 0 for the plain OK box
        bool operator==(const Box&) const = default;
    };
    void ShowMessageBox(const QString& text, const QString& caption) override {
        shown.push_back({text, caption, 0});
    }
    int ShowStyledMessageBox(const QString& text, unsigned style) override {
        shown.push_back({text, QString(), style});
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void PostMessageBoxFromId(int stringId) override { posted.push_back(stringId); }
    void PostMessageBoxText(const QString& text) override { postedTexts.push_back(text); }
    std::vector<Box> shown;
    std::vector<int> posted;
    std::vector<QString> postedTexts;
    std::deque<int> answers;
};

class RecordingPaging : public console::PagingLink {
public:
    void RevalidatePageList() override { ++revalidations; }
    void FillFrequencyCombo() override { ++frequencyRefills; }
    void LoadPageListFile() override { ++pageListLoads; }
    int revalidations = 0;
    int pageListLoads = 0;
    int frequencyRefills = 0;
};

// The activity log: header refreshes, and alias lookups answered with aliasFor
// (none while it is empty).
// The windows the function buttons open, as "speed dial", "page list",
// "manual page" and "patch <id>".
class RecordingPagingWindowsOpener : public console::PagingWindowsOpenerLink {
public:
    void ShowSpeedDialDialog() override { calls.push_back("speed dial"); }
    bool HasSpeedDialDialog() const override { return true; }
    void ShowPageListDialog() override { calls.push_back("page list"); }
    void ShowManualPageDialog() override { calls.push_back("manual page"); }
    void ShowPatchWindow(int patch) override { calls.push_back("patch " + std::to_string(patch)); }
    std::vector<std::string> calls;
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

// The open login dialog: counts progress steps, records status texts and, in
// order, the other calls ("begin", "progress 300", "reset", "end", "auto",
// "accept 1 2"). closeOnLogin: the dialog closes (uninstalls itself) when a
// login completes, as the real one does.
class RecordingLoginDialog : public console::LoginDialogLink {
public:
    void StepProgress() override { ++steps; }
    void SetStatusText(int stringId) override { statusTexts.push_back(stringId); }
    void OnBeginConfig() override { calls.push_back("begin"); }
    void StartProgress(int count) override { calls.push_back("progress " + std::to_string(count)); }
    void ResetProgress() override { calls.push_back("reset"); }
    void OnEndConfig() override { calls.push_back("end"); }
    void AutoLogin() override {
        calls.push_back("auto");
        if (closeOnLogin)
            tavro::UninstallLink<console::LoginDialogLink>(this);
    }
    void OnPasswordAcceptance(int result, int userLevel) override {
        calls.push_back("accept " + std::to_string(result) + " " + std::to_string(userLevel));
    }
    int steps = 0;
    std::vector<int> statusTexts;
    std::vector<std::string> calls;
    bool closeOnLogin = false;
};

class RecordingSupervisorAccess : public console::SupervisorAccessLink {
public:
    void OnAccessAnswer(bool levelAccepted, bool accessAccepted) override {
        answers.push_back({levelAccepted, accessAccepted});
    }
    std::vector<std::pair<bool, bool>> answers;
};

// "<prefix> <message in hex> <wParam> <lParam>"
inline std::string Post(const char* prefix, unsigned message, int wParam, int lParam) {
    char text[80];
    std::snprintf(text, sizeof text, "%s %x %d %d", prefix, message, wParam, lParam);
    return text;
}

// The configuration windows: the topmost dialog is set by the test; posts and
// calls are recorded as text ("top 847e 3 5", "page list 8480 11 5",
// "format 4", "code 258", "speed dial refresh", "patch names 11 5").
class RecordingConfigWindows : public console::ConfigWindowsLink {
public:
    console::TopDialog TopmostDialog() const override { return top; }
    void PostToTopmostDialog(unsigned message, int wParam, int lParam) override {
        calls.push_back(Post("top", message, wParam, lParam));
    }
    void PostToWindow(console::NoticeWindow window, unsigned message, int wParam, int lParam) override {
        const char* name = window == console::NoticeWindow::PageList     ? "page list"
                           : window == console::NoticeWindow::ManualPage ? "manual page"
                           : window == console::NoticeWindow::CallerId   ? "caller id"
                                                                         : "speed dial";
        calls.push_back(Post(name, message, wParam, lParam));
    }
    void RemovePagingFormat(int format) override { calls.push_back("format " + std::to_string(format)); }
    void RemoveCustomCode(int codeIndex) override { calls.push_back("code " + std::to_string(codeIndex)); }
    void RefreshSpeedDialEntries() override { calls.push_back("speed dial refresh"); }
    void UpdatePatchMemberNames(int kind, int index) override {
        calls.push_back("patch names " + std::to_string(kind) + " " + std::to_string(index));
    }

    console::TopDialog top = console::TopDialog::None;
    std::vector<std::string> calls;
};

}  // namespace testsupport
