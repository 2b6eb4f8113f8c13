#pragma once
// Context help: which help topic a window or a dialog id stands for, and where
// the help pages are.
//
// The help "file" is a folder of HTML pages of our own: "index.html" is its
// default (contents) page and "topic<N>.html" the page of topic N. The folder
// carries the help file's name (string IDS_HELP_FILE_NAME) and stands in the
// program folder; a translated one stands in the Language folder under the name
// the language layer gives it.

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace shell {

// Ids of the windows the help knows by themselves.
inline constexpr int kMenuBarHelpId = 128;
inline constexpr int kPageViewHelpId = 0xE900;
inline constexpr int kStatusBarHelpId = 59393;
inline constexpr int kToolbarHelpId = 59428;
inline constexpr int kMiscWindowHelpId = 59429;
inline constexpr int kActLogWindowHelpId = 59430;
inline constexpr int kPageHistoryHelpId = 59431;
// The topic of F1 over a window that has none of its own.
inline constexpr int kDefaultHelpTopic = 188;

// The topic of a window or dialog id; defaultTopic for any other id.
int GetHelpTopicForId(int id, int defaultTopic);
// True for the ids that GetDockingWindowId stops at: the four docking windows and the page view.
bool IsDockingWindowId(int id);
// The topic of a window given the control ids of the window and its parents,
// the window's own first: its own topic, else that of the first docking window
// or page view it lies in, else defaultTopic (also when that topic is 0).
int GetHelpTopicForChain(const std::vector<int>& controlIds, int defaultTopic);
// The framework's context help (CMainFrame::WinHelp): the topic for data and
// command; dockUnderCursor gives the docking window of a floating frame under
// the cursor (0 when none), asked only for a non-client data value.
int WinHelpTopic(unsigned data, unsigned command, const std::function<int()>& dockUnderCursor);

// Every topic that has a page, ascending.
const std::vector<int>& HelpTopicNumbers();
inline constexpr char kHelpContentsPage[] = "index.html";
// "topic<N>.html".
QString HelpTopicPage(int topic);

// Where the help folder is for the active language. A translated folder that
// cannot be read switches to the program's own folder for the rest of the run.
class HelpFileLocator {
public:
    // The folder path for the language (1033: the program's own).
    QString Path(int activeLanguage, const QString& programFolder, const QString& languageFolder);
    bool FellBack() const { return m_bFallBack; }

private:
    bool m_bFallBack = false;
};

}  // namespace shell
