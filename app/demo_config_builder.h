#pragma once
// Builds the pages of a shipped demonstration configuration (app/demo_layouts.h)
// in the assembled program, with the real views made by the page-object
// factory, so that the document can write them as a configuration file.

#include "app/demo_layouts.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <array>
#include <cstdint>

namespace app {

class Program;

// The window placement every shipped file carries, so the files do not depend
// on the screen they were made on.
inline constexpr QRect kDemoWindowRect{0, 0, 1280, 1024};

// The speed-dial list's column widths every shipped file carries, in percent of
// the list (Name, Number, Circuit, Address, Alias): wide enough for "Selected",
// "Line Pool 1" and the shipped list's names at the dialog's own size.
inline constexpr std::array<std::uint8_t, 5> kDemoDialListWidths{24, 18, 16, 30, 12};

// The activity log's column widths in pixels every shipped file carries
// (Channel, Caller ID, Type, Time On, Time Off, Qualifier): at 96 dots per inch
// the Summary List's channel names, the demonstration calls' types and the
// 12-hour times fit, and the four columns shown at first fit the log's docking
// window beside its scroll bar.
inline constexpr std::array<std::uint16_t, 6> kDemoActivityLogWidths{96, 54, 85, 82, 82, 60};

// The Summary List's column widths in pixels every shipped file carries
// (Channel, Caller ID, Status): at 96 dots per inch its channel names fit, and
// a caller's alias of ten characters ("Chief Unit") beside the Status pictures,
// which cover the end of the caller column.
inline constexpr std::array<int, 3> kDemoSummaryListWidths{100, 80, 120};

// The records as a login to the demonstration back-end leaves them: the pages
// cleared, the full default set, then a new simulator, which writes its
// demonstration records, and the page-button records of the page list file
// in the page list folder.
void PrepareDemoRecords(Program& program);

// Replaces the document's pages with those of configuration and places the
// frame at kDemoWindowRect. False (with the reason in error) when a record of
// the table does not exist or no view class shows its type.
bool BuildDemoConfiguration(Program& program, const DemoConfiguration& configuration, QString* error);

// Writes configuration as the console saves it once it has loaded it: built
// and written (to a file beside path), read back through the document's load
// (which asks the back-end for the channels' state and settles the channel
// settings), then written to path. So a shipped file read and saved again
// comes out the same.
bool MakeDemoConfigurationFile(Program& program, const DemoConfiguration& configuration, const QString& path,
                               QString* error);

}  // namespace app
