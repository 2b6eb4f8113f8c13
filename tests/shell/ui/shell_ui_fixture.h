#pragma once
// A clean shell for each widget test: no boxes, dialogs or main window left
// over, a manual timer clock, an empty answer queue.

#include <gtest/gtest.h>

#include "tests/support/manual_scheduler.h"

#include <memory>

class ShellUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<testsupport::ManualTimerScheduler> clock;
};
