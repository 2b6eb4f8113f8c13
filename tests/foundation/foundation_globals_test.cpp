#include "foundation/foundation_globals.h"
#include "foundation/console_folders.h"
#include "platform/registry_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using platform::RegistryStore;
using platform::RegStatus;
using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {
class FoundationGlobals : public ::testing::Test {
protected:
    void SetUp() override { ResetFoundationGlobals(); }
    void TearDown() override { ResetFoundationGlobals(); }

    void setName(const char* valueName, const QString& value) {
        ASSERT_EQ(RegistryStore(m_dir.file("registry")).writeString(kDemoUsersKey, valueName, value),
                  RegStatus::Ok);
    }

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("xdg").toLocal8Bit()};
};
}  // namespace

TEST_F(FoundationGlobals, StartValuesAndReset) {
    EXPECT_EQ(g_demoUserName, "BRISKHOLLOWS");
    EXPECT_EQ(g_superUserName, "QUARTZFENWAY");
    for (QString* text : {&g_csUserName, &g_csConfigFileName, &g_CopSoftwareVersion, &g_DatabaseRevision,
                          &g_CabSoftwareVersion, &g_CabHardwareVersion})
        EXPECT_TRUE(text->isEmpty());

    g_csUserName = "OPERATOR";
    g_CabHardwareVersion = "UNKNOWN         ";
    ASSERT_TRUE(SetDemoUserName("ABCDEFGHIJKL"));
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), ".");
    EXPECT_EQ(GetConsoleFolder(kFolderIniFiles), m_dir.file("xdg") + "/Halvane/Tavro Veyra Demo/Ini");

    ResetFoundationGlobals();
    EXPECT_TRUE(g_csUserName.isEmpty());
    EXPECT_TRUE(g_CabHardwareVersion.isEmpty());
    EXPECT_EQ(g_demoUserName, "BRISKHOLLOWS");
    // The folders run their set-up again after a reset.
    setName(kDemoUserNameValue, "UNUSEDBYTHIS");  // creates the store
    ASSERT_EQ(RegistryStore(m_dir.file("registry")).writeString(kExePathKey, {}, "/opt/x"), RegStatus::Ok);
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), "/opt/x");
}

TEST_F(FoundationGlobals, DemoUserNamesAreTwelveUpperCaseLetters) {
    for (const char* bad : {"", "ABCDEFGHIJK", "ABCDEFGHIJKLM", "abcdefghijkl", "ABCDEFGHIJK1",
                            "ABCDEFGHIJK ", "ABCDEFGHIJK\u00c4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SetDemoUserName(QString::fromUtf8(bad)));
        EXPECT_FALSE(SetSuperUserName(QString::fromUtf8(bad)));
    }
    EXPECT_EQ(g_demoUserName, "BRISKHOLLOWS");
    EXPECT_EQ(g_superUserName, "QUARTZFENWAY");
    EXPECT_TRUE(SetSuperUserName("ZZZZZZZZZZZZ"));
    EXPECT_EQ(g_superUserName, "ZZZZZZZZZZZZ");
    EXPECT_EQ(g_demoUserName, "BRISKHOLLOWS");
}

TEST_F(FoundationGlobals, DemoUserNamesLoadFromTheRegistryStore) {
    LoadDemoUserNames();  // no store: defaults stay
    EXPECT_EQ(g_demoUserName, "BRISKHOLLOWS");
    EXPECT_EQ(g_superUserName, "QUARTZFENWAY");

    setName(kDemoUserNameValue, "NORTHHARBOUR");
    setName(kSuperUserNameValue, "lowercase!!!");  // refused, default kept
    LoadDemoUserNames();
    EXPECT_EQ(g_demoUserName, "NORTHHARBOUR");
    EXPECT_EQ(g_superUserName, "QUARTZFENWAY");

    ASSERT_TRUE(testsupport::writeFile(m_dir.file("registry"), "damaged\n"));
    ASSERT_TRUE(SetDemoUserName("KEEPTHISNAME"));
    LoadDemoUserNames();
    EXPECT_EQ(g_demoUserName, "KEEPTHISNAME");
}
