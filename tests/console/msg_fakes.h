#pragma once
// Recording fakes of the message path's neighbours and a fixture that installs
// them over clean console globals.

#include "console/login_dialog_link.h"
#include "console/msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testsupport {

// A back-end that records every message Msg::Send hands it, and may answer.
class RecordingBackEnd : public MsgBackEnd {
public:
    struct Sent {
        std::uint8_t type;
        QByteArray payload;
    };
    void ReceiveFromPc(const Msg& message) override {
        sent.push_back({message.Type(), message.Payload()});
        if (answer)
            answer(message);
    }
    std::vector<Sent> sent;
    // Called inside Send, after recording: the place for the back-end's answers.
    std::function<void(const Msg&)> answer;
};

// The open login dialog: counts progress steps and records status texts.
class RecordingLoginDialog : public console::LoginDialogLink {
public:
    void StepProgress() override { ++steps; }
    void SetStatusText(int stringId) override { statusTexts.push_back(stringId); }
    int steps = 0;
    std::vector<int> statusTexts;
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
