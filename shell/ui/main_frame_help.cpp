// The main frame's context help: the topic of a window, F1, WM_HELPTOPIC and
// Help Topics, all shown in the console's help window. A help folder or a page
// that is missing is told once per session.
#include "foundation/console_folders.h"
#include "resources/string_ids.h"
#include "shell/help_topics.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenuBar>

#include <vector>

namespace shell {

int CMainFrame::HelpControlId(const QWidget* widget) const {
    if (!widget)
        return 0;
    if (widget == menuBar())
        return kMenuBarHelpId;
    if (widget == centralWidget())
        return kPageViewHelpId;
    if (widget == m_statusBar)
        return kStatusBarHelpId;
    for (const DockWindowInfo& row : DockWindowTable()) {
        if (widget == m_docks[row.kind])
            return row.controlId;
    }
    // Windows of other libraries carry their control id as a property.
    const QVariant id = widget->property("controlId");
    return id.isValid() ? id.toInt() : 0;
}

int CMainFrame::GetDockingWindowId(const QWidget* window) const {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (const int id = HelpControlId(w); IsDockingWindowId(id))
            return id;
    }
    return 0;
}

int CMainFrame::GetHelpTopicForWindow(const QWidget* window, int defaultTopic) const {
    std::vector<int> chain;
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        chain.push_back(HelpControlId(w));
        if (w == this)
            break;
    }
    return GetHelpTopicForChain(chain, defaultTopic);
}

void CMainFrame::OnHelpInfo(QWidget* window, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier)
        return;
    OnHelpTopic(GetHelpTopicForWindow(window, kDefaultHelpTopic));
}

void CMainFrame::OnHelpTopic(int topic) {
    ShowHelp(GetHelpFilePath(), topic, false);
}

void CMainFrame::OnHelpTopics() {
    const int topic = GetHelpTopicForWindow(QApplication::focusWidget(), 0);
    ShowHelp(GetHelpFilePath(), topic, topic == 0);
}

void CMainFrame::WinHelp(unsigned helpData, unsigned command) {
    const int topic = WinHelpTopic(helpData, command, [this] {
        // The docking window of the floating frame under the cursor.
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        for (DockWindowKind kind : {kDockActLogWindow, kDockToolbar, kDockMiscWindow, kDockPageHistory}) {
            QDockWidget* dock = m_docks[kind];
            if (dock && dock->isFloating() && under && (under == dock || dock->isAncestorOf(under)))
                return DockWindowTable()[kind].controlId;
        }
        return 0;
    });
    OnHelpTopic(topic);
}

HelpWindow* CMainFrame::GetHelpWindow() const {
    return m_helpWindow.data();
}

QString CMainFrame::GetHelpFilePath() {
    return m_helpFile.Path(g_activeLanguageId, GetConsoleFolder(kFolderProgram),
                           GetConsoleFolder(kFolderLanguage));
}

bool CMainFrame::ShowHelp(const QString& path, int topic, bool contents) {
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    bool shown = !contents && topic != 0 && m_helpWindow->ShowPage(path, HelpTopicPage(topic));
    int failure = 0;
    if (!shown) {
        shown = m_helpWindow->ShowPage(path, QLatin1String(kHelpContentsPage));
        if (!shown)
            failure = ExchangeHelpFileErrorShown(1) ? 0 : IDS_HELP_FILE_ERROR;
        else if (!contents)
            failure = ExchangeHelpContextMissingShown(1) ? 0 : IDS_HELP_CONTEXT_MISSING;
    }
    if (shown) {
        m_helpWindow->show();
        m_helpWindow->raise();
        m_helpWindow->activateWindow();
    }
    if (failure) {
        MessageBoxDlg* box = CreateMessageBoxFromId(failure, QString(), MBX_OK, 0, this);
        box->DoModal();
        DestroyMessageBox(box);
    }
    return shown;
}

}  // namespace shell
