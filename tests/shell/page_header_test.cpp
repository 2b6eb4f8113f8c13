/*
 * Checks the text form of page headers in both directions, on lines held in memory. A tab page has
 * its name on one line and the zoom on the next; a dockable page has NAME and ZOOM lines up to
 * [END HEADER], then its body. The writers also put out the section line, while the readers expect
 * it to be gone already, so the round trips drop the first line. A zoom value that can't be read
 * becomes 100, and a zoom of 0 is raised to the minimum and logged.
 */
#include "shell/page_header.h"
#include "resources/string_ids.h"
#include "shell/page_coordinate_scaler.h"
#include "tests/shell/log_capture.h"
#include "tests/support/test_support.h"

#include "resources/string_table.h"

#include <gtest/gtest.h>

namespace {

using namespace pageheader;

TEST(TabPageHeader, NameLineThenZoomScannedAsWordAndNumber) {
    const struct {
        QStringList lines;
        // nullopt means there was no line at all; an empty first line is an empty name.
        std::optional<QString> name;
        // The number is read after a first word of any text and may be hexadecimal: 0x50 gives 80.
        int zoom;
    } cases[] = {
        {{"Page 1", "ZOOM 150"}, QString("Page 1"), 150},
        {{"Dispatch", "ZOOM 0x50"}, QString("Dispatch"), 80},
        {{"Dispatch", "  ANY   75 trailing"}, QString("Dispatch"), 75},
        {{"Only a name"}, QString("Only a name"), 100},  // second line missing
        {{"P", "ZOOM"}, QString("P"), 100},              // no number
        {{"P", "ZOOM abc"}, QString("P"), 100},
        {{"P", ""}, QString("P"), 100},
        {{"", "ZOOM 80"}, QString(""), 80},
        {{}, std::nullopt, 100},                                // nothing to read
        {{"P", QString(81, u'W') + " 90"}, QString("P"), 100},  // the word stops at 80 characters
    };
    for (const auto& c : cases) {
        StringListLineReader file(c.lines);
        const TabPageHeader header = ReadTabPageHeader(file);
        EXPECT_EQ(header.name, c.name) << c.lines.join('|').toStdString();
        EXPECT_EQ(header.zoom, c.zoom) << c.lines.join('|').toStdString();
    }
}

TEST(TabPageHeader, ZoomZeroFromAFileIsClampedAndLogged) {
    StringListLineReader file({"P", "ZOOM 0"});
    TabPageHeader header;
    const QString log = CaptureSysErrLog([&] { header = ReadTabPageHeader(file); });
    EXPECT_EQ(header.zoom, PageCoordinateScaler::kMinZoom);
    EXPECT_TRUE(log.contains("Page zoom 0 out of range")) << log.toStdString();
}

TEST(TabPageHeader, WrittenHeaderReadsBack) {
    StringLineWriter out;
    WriteTabPageHeader(out, "Radio & Phone", 125);
    EXPECT_EQ(out.Text(), QString("[BEGIN_PAGE_0 - 0]\nRadio & Phone\nZOOM 125\n"));
    // The text ends in a newline, so split leaves an empty last string, which the two-line header
    // does not reach.
    QStringList lines = out.Text().split('\n');
    lines.removeFirst();  // the section head is read by the configuration reader
    StringListLineReader in(lines);
    const TabPageHeader header = ReadTabPageHeader(in);
    EXPECT_EQ(header.name, QString("Radio & Phone"));
    EXPECT_EQ(header.zoom, 125);
}

TEST(DockPageBlock, WrittenInTheConfigurationFilesLayout) {
    StringLineWriter out;
    // The callback writes the page's content between [END HEADER] and [END DOCKABLE PAGE]; with
    // nullptr, as below, the end line follows the header at once.
    WriteDockPage(out, DockPageSectionLine(DockPageKind::Toolbar), "ToolBar", 90,
                  [](TextLineWriter& file) { file.WriteString("[DB_ALARM_0 - 250]\n3 0 0\n"); });
    EXPECT_EQ(out.Text(), QString("[BEGIN_TOOLBAR_0 - 50]\nNAME ToolBar\nZOOM 90\n[END HEADER]\n"
                                  "[DB_ALARM_0 - 250]\n3 0 0\n[END DOCKABLE PAGE]\n\n"));
    StringLineWriter misc;
    WriteDockPage(misc, DockPageSectionLine(DockPageKind::MiscellaneousWindow), "Misc", 100, nullptr);
    EXPECT_EQ(misc.Text(), QString("[BEGIN_MISCELLANEOUS_WINDOW_0 - 25]\nNAME Misc\nZOOM 100\n[END HEADER]\n"
                                   "[END DOCKABLE PAGE]\n\n"));
}

TEST(DockPageHeader, KeysUpToEndHeader) {
    const struct {
        QStringList lines;
        std::optional<QString> name;
        // nullopt when no ZOOM line was read; a ZOOM line with a blank but no usable number gives
        // 100.
        std::optional<int> zoom;
        // The key is the text before the first blank and must match in case; a line without a
        // blank gives an empty key. An invalid key stops the reading, so in the SIZE case the ZOOM
        // line after it is not used.
        std::optional<QString> invalidKey;
        // False both after an invalid key and when the file ends early; invalidKey tells the two
        // apart.
        bool endFound;
        // Reading stops right behind [END HEADER], which leaves the first object line for the next
        // reader: 3 of 4 lines in the first case.
        qsizetype linesRead;
    } cases[] = {
        {{"NAME Misc Window", "ZOOM 150", "[END HEADER]", "[DB_ALARM_0 - 250]"},
         QString("Misc Window"),
         150,
         std::nullopt,
         true,
         3},
        {{"ZOOM ", "[END HEADER]"}, std::nullopt, 100, std::nullopt, true, 2},  // no value: 100
        {{"ZOOM x", "[END HEADER]"}, std::nullopt, 100, std::nullopt, true, 2},
        {{"ZOOM", "NAME X", "[END HEADER]"}, std::nullopt, std::nullopt, QString(""), false, 1},  // no blank
        {{"NAME A", "SIZE 4", "ZOOM 70", "[END HEADER]"},
         QString("A"),
         std::nullopt,
         QString("SIZE"),
         false,
         2},
        {{"name A", "[END HEADER]"}, std::nullopt, std::nullopt, QString("name"), false, 1},
        {{"NAME A", "[end header]"}, QString("A"), std::nullopt, QString("[end"), false, 2},
        {{"NAME A", "ZOOM 80"}, QString("A"), 80, std::nullopt, false, 2},  // file ends
        {{"NAME ", "[END HEADER]"}, QString(""), std::nullopt, std::nullopt, true, 2},
    };
    for (const auto& c : cases) {
        StringListLineReader file(c.lines);
        const DockPageHeader header = ReadDockPageHeader(file);
        const std::string what = c.lines.join('|').toStdString();
        EXPECT_EQ(header.name, c.name) << what;
        EXPECT_EQ(header.zoom, c.zoom) << what;
        EXPECT_EQ(header.invalidKey, c.invalidKey) << what;
        EXPECT_EQ(header.endFound, c.endFound) << what;
        EXPECT_EQ(file.LinesRead(), c.linesRead) << what;
    }
}

TEST(DockPageHeader, ZoomZeroFromAFileLoadsClamped) {
    StringListLineReader file({"NAME ToolBar", "ZOOM 0", "[END HEADER]"});
    DockPageHeader header;
    const QString log = CaptureSysErrLog([&] { header = ReadDockPageHeader(file); });
    EXPECT_EQ(header.zoom, PageCoordinateScaler::kMinZoom);
    EXPECT_TRUE(header.endFound);
    EXPECT_TRUE(log.contains("Page zoom 0 out of range")) << log.toStdString();
}

TEST(DockPageHeader, WrittenBlockReadsBack) {
    StringLineWriter out;
    // The two blanks in the name must survive, as the value is all the text after the first blank
    // of the line.
    WriteDockPage(out, DockPageSectionLine(DockPageKind::MiscellaneousWindow), "Misc  Window", 240, nullptr);
    QStringList lines = out.Text().split('\n');
    lines.removeFirst();
    StringListLineReader in(lines);
    const DockPageHeader header = ReadDockPageHeader(in);
    EXPECT_EQ(header.name, QString("Misc  Window"));
    EXPECT_EQ(header.zoom, 240);
    EXPECT_TRUE(header.endFound);
}

TEST(DockPageHeader, InvalidHeaderTextIsInTheStringTable) {
    EXPECT_EQ(resources::LoadString(IDS_INVALID_PAGE_HEADER), QString("Invalid Page Header !"));
}

}  // namespace
