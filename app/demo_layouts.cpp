#include "app/demo_layouts.h"

#include "console/resource_types.h"

#include <QtCore/QStringList>

namespace app {
namespace {

using P = DemoPlace;

// Grids, in page millimetres: a channel control is 40 wide and up to 60 high,
// a line view 24 (32 when widened) by 24, a general I/O view and the call
// director 24 by 16 or 24, a function button 16 by 16. A page of a 1280 by 1024
// screen, beside the Miscellaneous Window as a first run docks it, shows about
// 235 by 215 at a zoom of 100 (less under a window manager's frame): 5 channel
// controls across and 3 down, 6 line views or 8 general I/O views across. A page
// that holds more across is shown at a smaller zoom (kDefaultZooms, kAllResourcesZooms).
constexpr int kChanX = 42, kChanY = 62;
constexpr int kLineX = 34, kLineY = 26;
constexpr int kIoX = 26, kIoY = 26;
constexpr int kButton = 17;
// The Toolbar's buttons stand edge to edge from its start: a load re-packs them so.
constexpr int kBarButton = 16;
// The summary and receiver lists are 80 by 56 (the receiver list 120 wide with
// more than one receiver per row), one under the other in the Miscellaneous
// Window, which docks at the side of the pages.
constexpr int kListY = 58;
// Six channel controls across fit at 90 percent, eight line views at 85 and
// eleven general I/O views or sixteen function buttons at 80.
constexpr int kSixChannelsZoom = 90;
constexpr int kEightLinesZoom = 85;
constexpr int kWideRowZoom = 80;

// clang-format off
constexpr DemoObjectRun kDefault[] = {
    // place, page, type, first id, last id, origin x, origin y, columns, pitch x, pitch y
    {P::TabPage, "Police", RT_CHANNEL, 16, 32, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Fire & EMS", RT_CHANNEL, 0, 15, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Fire & EMS", RT_CHANNEL, 50, 50, 2 + 4 * kChanX, 2 + 2 * kChanY, 1, kChanX, kChanY},
    {P::TabPage, "Digital", RT_CHANNEL, 33, 46, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Mobile & Trevi", RT_CHANNEL, 47, 49, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Mobile & Trevi", RT_CHANNEL, 51, 56, 2, 2 + kChanY, 6, kChanX, kChanY},
    {P::TabPage, "Lines", RT_PHONE_LINE, 0, 15, 2, 2, 6, kLineX, kLineY},
    {P::TabPage, "Lines", RT_ICOM_LINE, 1, 16, 2, 2 + 3 * kLineY + 8, 6, kLineX, kLineY},
    {P::TabPage, "I/O", RT_GENERAL_IO, 0, 21, 2, 2, 8, kIoX, kIoY},
    {P::TabPage, "I/O", RT_CALL_DIRECTOR, 0, 0, 2, 2 + 3 * kIoY, 1, kIoX, kIoY},
    {P::Toolbar, nullptr, RT_ALL_MUTE, 0, 0, 0, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_COMMON_TRANSMIT, 0, 0, kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_MONITOR, 0, 0, 2 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_ALERT, 0, 3, 3 * kBarButton, 0, 4, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_HOLD, 0, 0, 7 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_RELEASE, 0, 0, 8 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_FLASH, 0, 0, 9 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_RING, 0, 0, 10 * kBarButton, 0, 1, kBarButton, kBarButton},
    // The supervisory button stays on the "Functions" page: the two page buttons fit a 1280-pixel window.
    {P::Toolbar, nullptr, RT_SAFETY, 0, 0, 11 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_PATCH, 1, 2, 12 * kBarButton, 0, 2, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_MANUAL_PAGE, 0, 0, 14 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_PAGE_LIST, 0, 0, 15 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_MSEL, 1, 1, 16 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_PAGE_BUTTON, 0, 1, 17 * kBarButton, 0, 2, kBarButton, kBarButton},
    {P::MiscellaneousWindow, nullptr, RT_SUMMARY_LIST, 0, 0, 2, 2, 1, kListY, kListY},
    {P::MiscellaneousWindow, nullptr, RT_RECEIVER_LIST, 0, 0, 2, 2 + kListY, 1, kListY, kListY},
};

// Every present demonstration resource: 8 pages of channel controls (the
// dispatch channels a second time on the last), 3 of lines, 6 of general I/O
// points (the call director under the last of them), 3 of function buttons,
// the Toolbar and both lists in the Miscellaneous Window: 20 pages, about 900 objects. The headset-split and
// fire-amplifier buttons and the fire amplifiers stay out: a load reads their
// sections only once the back-end's general configuration enables them, and
// the simulator never sends it. Page-button records exist only for the used
// slots of the page list: both Toolbars hold the two page buttons of the
// shipped pagelist.pag.
constexpr DemoObjectRun kAllResources[] = {
    {P::TabPage, "Channels 1", RT_CHANNEL, 0, 17, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 2", RT_CHANNEL, 18, 35, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 3", RT_CHANNEL, 36, 53, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 4", RT_CHANNEL, 54, 71, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 5", RT_CHANNEL, 72, 89, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 6", RT_CHANNEL, 90, 107, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 7", RT_CHANNEL, 108, 125, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 8", RT_CHANNEL, 126, 127, 2, 2, 6, kChanX, kChanY},
    {P::TabPage, "Channels 8", RT_CHANNEL, 16, 19, 2 + 2 * kChanX, 2, 4, kChanX, kChanY},
    {P::TabPage, "Channels 8", RT_CHANNEL, 20, 31, 2, 2 + kChanY, 6, kChanX, kChanY},
    {P::TabPage, "Telephone 1", RT_PHONE_LINE, 0, 63, 2, 2, 8, kLineX, kLineY},
    {P::TabPage, "Telephone 2", RT_PHONE_LINE, 64, 71, 2, 2, 8, kLineX, kLineY},
    {P::TabPage, "Intercom", RT_ICOM_LINE, 1, 35, 2, 2, 8, kLineX, kLineY},
    {P::TabPage, "I/O 1", RT_GENERAL_IO, 0, 87, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 2", RT_GENERAL_IO, 88, 175, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 3", RT_GENERAL_IO, 176, 263, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 4", RT_GENERAL_IO, 264, 351, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 5", RT_GENERAL_IO, 352, 439, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 6", RT_GENERAL_IO, 440, 511, 2, 2, 11, kIoX, kIoY},
    {P::TabPage, "I/O 6", RT_CALL_DIRECTOR, 0, 0, 2, 2 + 7 * kIoY, 1, kIoX, kIoY},
    {P::TabPage, "Alarms & Alerts", RT_ALARM, 0, 31, 2, 2, 16, kButton, kButton + 2},
    {P::TabPage, "Alarms & Alerts", RT_ALERT, 0, 7, 2, 2 + 3 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Alarms & Alerts", RT_PUBLIC_ADDRESS, 0, 3, 2, 2 + 4 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Patch & Select", RT_PATCH, 0, 10, 2, 2, 16, kButton, kButton + 2},
    {P::TabPage, "Patch & Select", RT_MSEL, 0, 10, 2, 2 + 1 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Patch & Select", RT_APB, 1, 10, 2, 2 + 2 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Patch & Select", RT_PP_MSEL, 0, 15, 2, 2 + 3 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Patch & Select", RT_PP_APB, 0, 15, 2, 2 + 4 * (kButton + 2), 16, kButton, kButton + 2},
    {P::TabPage, "Functions", RT_ALL_MUTE, 0, 0, 2, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_BASE_ICOM, 0, 0, 2 + 1 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_COMMON_TRANSMIT, 0, 0, 2 + 2 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_DIAL_LIST, 0, 0, 2 + 3 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_PAGE_LIST, 0, 0, 2 + 4 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_HOLD, 0, 0, 2 + 5 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_FLASH, 0, 0, 2 + 6 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_MANUAL_PAGE, 0, 0, 2 + 7 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_SAFETY, 0, 0, 2 + 8 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_SUPERVISORY, 0, 0, 2 + 9 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_PHONE_ICOM, 0, 0, 2 + 10 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_RELEASE, 0, 0, 2 + 11 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_RING, 0, 0, 2 + 12 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_MONITOR, 0, 0, 2 + 13 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_RADIO_ASSIST, 0, 0, 2 + 14 * kButton, 2, 1, kButton, kButton},
    {P::TabPage, "Functions", RT_PHONE_ASSIST, 0, 0, 2 + 15 * kButton, 2, 1, kButton, kButton},
    {P::Toolbar, nullptr, RT_ALL_MUTE, 0, 0, 0, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_COMMON_TRANSMIT, 0, 0, kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_MONITOR, 0, 0, 2 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_ALERT, 0, 3, 3 * kBarButton, 0, 4, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_HOLD, 0, 0, 7 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_RELEASE, 0, 0, 8 * kBarButton, 0, 1, kBarButton, kBarButton},
    {P::Toolbar, nullptr, RT_PAGE_BUTTON, 0, 1, 9 * kBarButton, 0, 2, kBarButton, kBarButton},
    {P::MiscellaneousWindow, nullptr, RT_SUMMARY_LIST, 0, 0, 2, 2, 1, kListY, kListY},
    {P::MiscellaneousWindow, nullptr, RT_RECEIVER_LIST, 0, 0, 2, 2 + kListY, 1, kListY, kListY},
};
// clang-format on

// The summary list of the everyday console follows the dispatch channels of
// "Police" and "Fire & EMS" that a dispatcher watches most; the largest one
// holds the first 32 channels.
constexpr int kDefaultSummary[] = {0, 1, 2, 3, 16, 17, 18, 19, 25, 26, 50};
constexpr int kAllResourcesSummary[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// The channel pages hold six controls across; the lines and general I/O of the
// everyday console fit at full size.
constexpr DemoPageZoom kDefaultZooms[] = {
    {"Police", kSixChannelsZoom},
    {"Fire & EMS", kSixChannelsZoom},
    {"Digital", kSixChannelsZoom},
    {"Mobile & Trevi", kSixChannelsZoom},
};
constexpr DemoPageZoom kAllResourcesZooms[] = {
    {"Channels 1", kSixChannelsZoom}, {"Channels 2", kSixChannelsZoom}, {"Channels 3", kSixChannelsZoom},
    {"Channels 4", kSixChannelsZoom}, {"Channels 5", kSixChannelsZoom}, {"Channels 6", kSixChannelsZoom},
    {"Channels 7", kSixChannelsZoom}, {"Channels 8", kSixChannelsZoom}, {"Telephone 1", kEightLinesZoom},
    {"Telephone 2", kEightLinesZoom}, {"Intercom", kEightLinesZoom},    {"I/O 1", kWideRowZoom},
    {"I/O 2", kWideRowZoom},          {"I/O 3", kWideRowZoom},          {"I/O 4", kWideRowZoom},
    {"I/O 5", kWideRowZoom},          {"I/O 6", kWideRowZoom},          {"Alarms & Alerts", kWideRowZoom},
    {"Patch & Select", kWideRowZoom}, {"Functions", kWideRowZoom},
};

constexpr DemoConfiguration kConfigurations[] = {
    {"default.dmo", kDefault, kDefaultSummary, kDefaultZooms},
    {"all-resources.dmo", kAllResources, kAllResourcesSummary, kAllResourcesZooms},
};

}  // namespace

std::span<const DemoConfiguration> DemoConfigurations() {
    return kConfigurations;
}

const DemoConfiguration* FindDemoConfiguration(const QString& fileName) {
    for (const DemoConfiguration& configuration : kConfigurations) {
        if (fileName == QLatin1String(configuration.fileName))
            return &configuration;
    }
    return nullptr;
}

QPoint DemoObjectPosition(const DemoObjectRun& run, int index) {
    const int columns = run.columns > 0 ? run.columns : 1;
    return QPoint(run.originX + (index % columns) * run.pitchX, run.originY + (index / columns) * run.pitchY);
}

QStringList DemoPageNames(const DemoConfiguration& configuration) {
    QStringList names;
    for (const DemoObjectRun& run : configuration.runs) {
        if (run.place == DemoPlace::TabPage && !names.contains(QLatin1String(run.page)))
            names << QString::fromUtf8(run.page);
    }
    return names;
}

int DemoPageZoomOf(const DemoConfiguration& configuration, const QString& page) {
    for (const DemoPageZoom& zoom : configuration.zooms) {
        if (page == QString::fromUtf8(zoom.page))
            return zoom.zoom;
    }
    return 100;
}

}  // namespace app
