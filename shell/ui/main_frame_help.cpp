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
#include "shell/ui/modeless_placement.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenuBar>

#include <vector>

namespace shell {
namespace {

// What's This?: the next click on the frame or one of its docking windows asks
// for the help of what was clicked; Escape or a click elsewhere ends the mode.
class ContextHelpMode : public QObject {
public:
    static constexpr char kName[] = "contextHelpMode";

    explicit ContextHelpMode(CMainFrame* frame) : QObject(frame), m_frame(frame) {
        setObjectName(QLatin1String(kName));
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    }
    ~ContextHelpMode() override {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    void End() {
        qApp->removeEventFilter(this);
        setObjectName(QString());  // the mode is over for the frame at once
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                    End();
                return true;
            case QEvent::MouseButtonPress: {
                // The press reaches the window system's window before the widget.
                auto* widget = qobject_cast<QWidget*>(watched);
                if (!widget)
                    return false;
                QPointer<CMainFrame> frame = m_frame;
                End();
                if (frame && widget && frame->IsHelpWindowOf(widget))
                    frame->WinHelp(static_cast<unsigned>(frame->ContextHelpId(widget)), 1);
                return true;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return watched->isWidgetType();
            default:
                return false;
        }
    }

private:
    CMainFrame* m_frame;
};

}  // namespace

void CMainFrame::OnContextHelp() {
    if (!findChild<QObject*>(QLatin1String(ContextHelpMode::kName), Qt::FindDirectChildrenOnly))
        new ContextHelpMode(this);
}

void CMainFrame::EndContextHelp() {
    // The mode is the frame's only child of its name.
    if (QObject* mode =
            findChild<QObject*>(QLatin1String(ContextHelpMode::kName), Qt::FindDirectChildrenOnly))
        static_cast<ContextHelpMode*>(mode)->End();
}

int CMainFrame::ContextHelpId(const QWidget* widget) const {
    // The first window on the way up that the help knows by an id.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const int id = HelpControlId(w))
            return id;
    }
    return 0;
}

int CMainFrame::HelpControlId(const QWidget* widget) const {
    if (!widget)
        return 0;
    if (widget == menuWidget())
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
        // Centred on the frame the first time, clear of the other open windows.
        PlaceModeless(m_helpWindow);
        m_helpWindow->show();
        // Asked from a modal dialog (F1, its caption's help button), the window
        // belongs to that dialog while it runs: it stands above it and takes
        // input, instead of opening behind it, blocked, until the dialog ends.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* owner = modal && modal != m_helpWindow ? modal->window() : this;
        if (QWindow* handle = m_helpWindow->windowHandle(); handle && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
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
