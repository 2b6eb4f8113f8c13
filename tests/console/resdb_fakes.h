#pragma once
// The fixture of the resource database tests: every test starts with an empty
// database and the recording fakes of tests/support installed.

#include "console/msg.h"
#include "foundation/link.h"
#include "tests/console/msg_fakes.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <initializer_list>

namespace resdbtest {

using testsupport::RecordingBackEnd;
using testsupport::SentMsg;
using ViewCall = testsupport::ViewUpdate;
using testsupport::HostCall;

// Empty database, general I/O points reset, the back-end, view refresh, page
// objects and message boxes recorded (the main window exists).
class ResdbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The default records, as the login creates them.
    void CreateDefaults();
    // Makes the record present (and enabled) and gives it a view.
    static void Show(int typeCode, int id);

    RecordingBackEnd backEnd;
    testsupport::RecordingViews views;
    testsupport::RecordingMainFrame frame;
    testsupport::RecordingMessageBoxes boxes;

private:
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&backEnd};
    tavro::ScopedLink<console::ViewRefreshSink> m_viewsLink{&views};
    tavro::ScopedLink<console::RecordViewHost> m_hostLink{&frame};
    tavro::ScopedLink<console::MessageBoxService> m_boxesLink{&boxes};
};

// The same byte builder as the message tests', so files using both namespaces agree.
using testsupport::Bytes;

}  // namespace resdbtest
