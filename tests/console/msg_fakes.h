#pragma once
// A fixture for the message path: clean console globals and a recording
// back-end; the login dialog (tests/support's fake) opens on request.

#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace testsupport {

// Resets the console globals, installs a recording back-end, and removes every
// installed neighbour again at the end. The login dialog is not open unless a
// test calls OpenLoginDialog().
class MsgPathTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void OpenLoginDialog() { tavro::InstallLink<console::LoginDialogLink>(&login); }

    RecordingBackEnd backEnd;
    RecordingLoginDialog login;

private:
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&backEnd};
    tavro::ScopedLink<console::LoginDialogLink> m_loginLink{nullptr};
};

// A byte array from a list of byte values.
QByteArray Bytes(std::initializer_list<int> values);

}  // namespace testsupport
