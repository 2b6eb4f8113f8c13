#pragma once
// The demonstration configurations the program ships ("default.dmo" and
// "all-resources.dmo"), as one table: for each file, its pages in order and on
// each page runs of page objects (a type code, a range of record ids, and the
// grid that places them). tavro_make_demo_configs builds the pages from this
// table with the real views and writes the files; a test checks that the
// committed files are what it writes.
//
// A type code belongs in the table only once the page-object factory has a
// view class for it; a new kind of view adds its runs here. A page name
// marks its tab mnemonic with "&", so a "&" shown on the tab is written "&&".

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <span>

namespace app {

// Where a run of objects stands: a tab page, or one of the two docking pages.
enum class DemoPlace { TabPage, MiscellaneousWindow, Toolbar };

// Records firstId..lastId of typeCode, in id order, placed left to right on a
// grid of columns per row from origin (page millimetres), pitch apart.
struct DemoObjectRun {
    DemoPlace place;
    const char* page;  // the tab page's name (nullptr on a docking page)
    int typeCode;
    int firstId;
    int lastId;
    int originX;
    int originY;
    int columns;
    int pitchX;
    int pitchY;
};

// A tab page shown at a zoom other than 100 percent.
struct DemoPageZoom {
    const char* page;
    int zoom;
};

struct DemoConfiguration {
    const char* fileName;
    std::span<const DemoObjectRun> runs;
    // The channels the summary list (type 134, id 0) holds, by channel id.
    std::span<const int> summaryChannels;
    std::span<const DemoPageZoom> zooms;
};

// Every shipped configuration, "default.dmo" first.
std::span<const DemoConfiguration> DemoConfigurations();
const DemoConfiguration* FindDemoConfiguration(const QString& fileName);

// The position of the index-th object (0 based) of a run, in page millimetres.
QPoint DemoObjectPosition(const DemoObjectRun& run, int index);

// The tab page names of a configuration in the order they appear.
QStringList DemoPageNames(const DemoConfiguration& configuration);

// The zoom percent of a tab page of the configuration (100 unless the table says otherwise).
int DemoPageZoomOf(const DemoConfiguration& configuration, const QString& page);

}  // namespace app
