#pragma once
// A program folder of its own for picture tests: the registry store names a
// temporary folder as the program folder, so folder kind 2 is its "EMF" folder.

#include "foundation/console_folders.h"
#include "platform/registry_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConsoleFolders();
        ASSERT_EQ(
            platform::RegistryStore(m_dir.file("registry")).writeString(kExePathKey, {}, m_dir.file("prog")),
            platform::RegStatus::Ok);
        ASSERT_TRUE(QDir().mkpath(pictureFolder()));
    }
    void TearDown() override { ResetConsoleFolders(); }

    QString pictureFolder() const { return m_dir.file("prog/EMF"); }
    static QString committedPictures() {
        return testsupport::sourcePath(QStringLiteral("resources/pictures/svg"));
    }

    testsupport::TempDir m_dir;
    testsupport::EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
};
