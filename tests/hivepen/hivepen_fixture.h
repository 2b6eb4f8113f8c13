#pragma once
// A temporary folder with the store file at etc/registry, and hivepen run on it.

#include "platform/registry_store.h"
#include "tests/hivepen/hivepen_runner.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

namespace hivepentest {

class HivepenTest : public ::testing::Test {
protected:
    QString store() const { return m_dir.file("etc/registry"); }
    QByteArray storeBytes() const { return testsupport::readFile(store()); }

    // Runs hivepen on store() and returns its exit code; it must print nothing.
    int hivepen(const QList<QByteArray>& args) { return check(runHivepen(args, store())); }

    static int check(const HivepenRun& run) {
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
        return run.exitCode;
    }
    // The names in a folder, hidden ones included: nothing may be left behind.
    static QStringList listing(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    testsupport::TempDir m_dir;
};

}  // namespace hivepentest
