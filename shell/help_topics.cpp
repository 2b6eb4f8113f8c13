#include "shell/help_topics.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/language_library.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace shell {
namespace {

struct HelpIdRange {
    int first;
    int last;
    int topic;
};

constexpr HelpIdRange kHelpIds[] = {
    {93, 93, 93},                                   // the window with id 93
    {kMenuBarHelpId, kMenuBarHelpId, 16},           // the menu bar
    {kPageViewHelpId, kPageViewHelpId, 16},         // the page view
    {140, 140, 105},                                // speed-dial dialog
    {141, 141, 47},                                 // manual-paging dialog
    {142, 142, 49},                                 // page-list dialog
    {148, 148, 71},                                 // patch window
    {158, 158, 35},                                 // non-visible resources dialog
    {196, 196, 80},                                 // caller-ID dialog
    {998, 998, 107},                                // mobile-radio keypad popup
    {1005, 1005, 108},                              // Trevi keypad dialog
    {1006, 1006, 106},                              // telephone-line keypad popup
    {1015, 1015, 18},                               // page history list
    {kPageHistoryHelpId, kPageHistoryHelpId, 18},   // page history bar
    {1304, 1308, 1},                                // activity log lists and buttons
    {1311, 1313, 1},                                // activity log buttons
    {kActLogWindowHelpId, kActLogWindowHelpId, 1},  // activity log bar
    {kStatusBarHelpId, kStatusBarHelpId, 91},       // status bar
    {kToolbarHelpId, kToolbarHelpId, 89},           // Toolbar
    {kMiscWindowHelpId, kMiscWindowHelpId, 15},     // Miscellaneous Window
};

// The non-client area of a window (WM_NCHITTEST codes folded into the data word).
constexpr unsigned kNonClientFirst = 0x40000;
constexpr unsigned kNonClientLast = 0x4FFFF;
// The demo dialog's own context help.
constexpr unsigned kDemoDialogId = 386;

}  // namespace

int GetHelpTopicForId(int id, int defaultTopic) {
    for (const HelpIdRange& row : kHelpIds) {
        if (id >= row.first && id <= row.last)
            return row.topic;
    }
    return defaultTopic;
}

bool IsDockingWindowId(int id) {
    return (id >= kToolbarHelpId && id <= kPageHistoryHelpId) || id == kPageViewHelpId;
}

int GetHelpTopicForChain(const std::vector<int>& controlIds, int defaultTopic) {
    if (controlIds.empty())
        return defaultTopic;
    if (const int own = GetHelpTopicForId(controlIds.front(), 0); own != 0)
        return own;
    for (std::size_t i = 1; i < controlIds.size(); ++i) {
        if (IsDockingWindowId(controlIds[i])) {
            const int topic = GetHelpTopicForId(controlIds[i], 0);
            return topic != 0 ? topic : defaultTopic;
        }
    }
    return defaultTopic;
}

int WinHelpTopic(unsigned data, unsigned command, const std::function<int()>& dockUnderCursor) {
    if ((data == 0 && command == 0) || ((data & 0xFFFF) == kDemoDialogId && command != 0))
        return 0;
    int id = 0;
    if (data >= kNonClientFirst && data <= kNonClientLast)
        id = dockUnderCursor ? dockUnderCursor() : 0;
    else
        id = static_cast<int>(data & 0xFFFF);
    return GetHelpTopicForId(id, kDefaultHelpTopic);
}

const std::vector<int>& HelpTopicNumbers() {
    // The topics the windows and dialogs of the console ask for.
    static const std::vector<int> topics{1,  15, 16, 18, 19, 21, 23, 24, 30,  33,  35,  46,  47,  49,  51,
                                         55, 59, 60, 61, 62, 63, 70, 71, 73,  74,  75,  76,  77,  79,  80,
                                         83, 88, 89, 91, 93, 95, 97, 99, 101, 103, 105, 106, 107, 108, 188};
    return topics;
}

QString HelpTopicPage(int topic) {
    return QStringLiteral("topic%1.html").arg(topic);
}

QString HelpFileLocator::Path(int activeLanguage, const QString& programFolder,
                              const QString& languageFolder) {
    const QString name = resources::LoadString(IDS_HELP_FILE_NAME);
    const QString own = QDir(programFolder).filePath(name);
    if (activeLanguage == kLocaleEnglishUs || m_bFallBack)
        return own;
    const QString localised =
        QDir(languageFolder)
            .filePath(LanguageFileName(quint16(activeLanguage), name, QLatin1String(kHelpFileSuffix)));
    if (!QFileInfo(QDir(localised).filePath(QLatin1String(kHelpContentsPage))).isReadable()) {
        m_bFallBack = true;
        return own;
    }
    return localised;
}

}  // namespace shell
