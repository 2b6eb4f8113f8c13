#pragma once
// Runs a piece of code with the system error log echoed to standard output
// and returns what it logged.

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <cstdio>
#include <functional>

inline QString CaptureSysErrLog(const std::function<void()>& body) {
    testsupport::EnvOverride log("SYSERRLOG", QByteArray("1"));
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    body();
    std::fflush(stdout);
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}
