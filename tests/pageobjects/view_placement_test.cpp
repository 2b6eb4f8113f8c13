#include "pageobjects/view_placement.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/stdiofileex.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using pageobjects::FormatPlacementLine;
using pageobjects::FormatSectionHeader;
using pageobjects::ParsePlacementLine;
using pageobjects::Placement;
using pageobjects::ReadPlacement;
using pageobjects::WritePlacement;

namespace {

constexpr int kAlarmType = 157;

class ViewPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        for (int id : {3, 7})
            g_resourceDbase.FindRecord(kAlarmType, id)->SetPresent(1);
        g_resourceDbase.FindRecord(kAlarmType, 4)->SetPresent(0);
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    testsupport::TempDir m_dir;
};

QByteArray utf16(const char* text) {
    QByteArray out("\xFF\xFE", 2);
    for (const char* p = text; *p; ++p)
        out.append(*p).append('\0');
    return out;
}

}  // namespace

TEST(PlacementLine, ScansThreeIntegersAsTheConfigurationAlwaysDid) {
    const struct {
        const char* line;
        std::optional<Placement> expected;
    } cases[] = {
        {"3 120 46", Placement{3, {120, 46}}},
        {"  3\t120   46  trailing text", Placement{3, {120, 46}}},
        {"-1 -20 +5", Placement{-1, {-20, 5}}},
        {"0x1F 010 0", Placement{31, {8, 0}}},  // hexadecimal and octal, as %i reads them
        {"0x 5 6", std::nullopt},               // "0" then "x" is no number
        {"3 120", std::nullopt},
        {"", std::nullopt},
        {"a 1 2", std::nullopt},
        {"3,120,46", std::nullopt},
        {"3 120 99999999999", std::nullopt},  // does not fit an int
        {"2147483647 -2147483648 0", Placement{2147483647, {-2147483647 - 1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePlacementLine(QString::fromLatin1(c.line)), c.expected) << c.line;
}

TEST(PlacementLine, FormatsTheHeaderAndTheLine) {
    EXPECT_EQ(FormatSectionHeader("[DB_ALARM_0 - %i]\n", 250), "[DB_ALARM_0 - 250]\n");
    EXPECT_EQ(FormatPlacementLine({3, {120, 46}}), "3 120 46\n");
    EXPECT_EQ(FormatPlacementLine({0, {-4, 0}}), "0 -4 0\n");
}

// Written to a real configuration file (UTF-16, CR LF) and read back.
TEST_F(ViewPlacement, RoundTripsThroughTheConfigurationFile) {
    const QString path = m_dir.file("console.cfg");
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        WritePlacement(writer, FormatSectionHeader("[DB_ALARM_0 - %i]\n", 250), {3, {120, 46}});
        WritePlacement(writer, FormatSectionHeader("[DB_ALARM_0 - %i]\n", 250), {7, {0, 5}});
        EXPECT_FALSE(writer.Failed());
    }
    EXPECT_EQ(testsupport::readFile(path),
              utf16("[DB_ALARM_0 - 250]\r\n3 120 46\r\n[DB_ALARM_0 - 250]\r\n7 0 5\r\n"));

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    StdioFileLineReader reader(file);
    QString header;
    ASSERT_TRUE(reader.ReadString(header));
    EXPECT_EQ(header, "[DB_ALARM_0 - 250]");
    Placement placement;
    EXPECT_EQ(ReadPlacement(reader, kAlarmType, &placement), g_resourceDbase.GetRecord(kAlarmType, 3));
    EXPECT_EQ(placement, (Placement{3, {120, 46}}));
    ASSERT_TRUE(reader.ReadString(header));
    EXPECT_EQ(ReadPlacement(reader, kAlarmType, &placement), g_resourceDbase.GetRecord(kAlarmType, 7));
    EXPECT_EQ(placement.positionMm, QPoint(0, 5));
    EXPECT_EQ(ReadPlacement(reader, kAlarmType, &placement), nullptr);  // end of the file
}

TEST_F(ViewPlacement, LinesNamingNoPresentRecordBindNothing) {
    const struct {
        const char* what;
        QString line;
        int type;
    } cases[] = {
        {"two numbers", "3 120", kAlarmType},
        {"record not present", "4 120 46", kAlarmType},
        {"no such record", "999 120 46", kAlarmType},
        {"another type", "3 120 46", 158},
        {"beyond 16 bits (would wrap to 3)", "65539 120 46", kAlarmType},
        {"negative", "-1 120 46", kAlarmType},
        // Only 79 characters are read: the third number lies beyond them.
        {"line too long", "3" + QString(76, QLatin1Char(' ')) + "1 2", kAlarmType},
    };
    for (const auto& c : cases) {
        StringListLineReader reader({c.line});
        EXPECT_EQ(ReadPlacement(reader, c.type), nullptr) << c.what;
    }
    StringListLineReader fits({"3" + QString(75, QLatin1Char(' ')) + "1 2"});
    EXPECT_NE(ReadPlacement(fits, kAlarmType), nullptr);
}
