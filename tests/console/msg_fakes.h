#pragma once
// Recording fakes of the message path's neighbours and a fixture that installs
// them over clean console globals.

#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "tests/support/recording_back_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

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
            console::SetLoginDialogLink(nullptr);
    }
    void OnPasswordAcceptance(int result, int userLevel) override {
        calls.push_back("accept " + std::to_string(result) + " " + std::to_string(userLevel));
    }
    int steps = 0;
    std::vector<int> statusTexts;
    std::vector<std::string> calls;
    bool closeOnLogin = false;
};

// Resets the console globals, installs a recording back-end, and removes every
// installed neighbour again at the end. The login dialog is not open unless a
// test calls OpenLoginDialog().
class MsgPathTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void OpenLoginDialog() { console::SetLoginDialogLink(&login); }

    RecordingBackEnd backEnd;
    RecordingLoginDialog login;
};

// A byte array from a list of byte values.
QByteArray Bytes(std::initializer_list<int> values);

}  // namespace testsupport
