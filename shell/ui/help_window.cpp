#include "shell/ui/help_window.h"

#include "shell/help_topics.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/session_windows.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace shell {
namespace {

// The help's page: its text is selected with the mouse and copied as in any
// browser, but never dragged: a text widget's own drag runs a loop of Qt's
// (QDrag::exec) that the session's end could not end. A press inside the
// selection, where that drag would start, places the cursor at its release as
// a click does; its moves neither drag nor select.
class HelpTextBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_pressInSelection = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
                             InSelection(event->position().toPoint());
        QTextBrowser::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_pressInSelection && (event->buttons() & Qt::LeftButton)) {
            event->accept();
            return;
        }
        QTextBrowser::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_pressInSelection = false;
        QTextBrowser::mouseReleaseEvent(event);
    }

private:
    bool InSelection(QPoint at) const {
        const QTextCursor selection = textCursor();
        if (!selection.hasSelection())
            return false;
        const int position = cursorForPosition(at).position();
        return position >= selection.selectionStart() && position <= selection.selectionEnd();
    }

    bool m_pressInSelection = false;
};

}  // namespace

// A dialog-type window of its parent: the window manager keeps it above the
// frame (a plain window would fall behind it at the frame's next click).
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromLatin1(kMessageBoxTitle) + QStringLiteral(" - Help"));
    m_browser = new HelpTextBrowser(this);
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::OnAnchorClicked);
    // The caption names the page shown.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(QString::fromLatin1(kMessageBoxTitle) + QStringLiteral(" - Help") +
                       (title.isEmpty() ? QString() : QStringLiteral(": ") + title));
    });

    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this,
            [this] { ShowPage(m_folder, QLatin1String(kHelpContentsPage)); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(560, 480);
    // A window of the session: the pages it shows are the session's, and it
    // closes with the session's other windows.
    JoinSessionWindow(this, [](QWidget* window) { window->close(); });
}

bool HelpWindow::ShowPage(const QString& folder, const QString& page) {
    const QFileInfo file(QDir(folder).filePath(page));
    if (page.isEmpty() || !file.isFile() || !file.isReadable())
        return false;
    m_folder = folder;
    m_browser->setSearchPaths({folder});
    m_browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString HelpWindow::CurrentPage() const {
    return QFileInfo(m_browser->source().toLocalFile()).fileName();
}

void HelpWindow::OnAnchorClicked(const QUrl& url) {
    // Only a page of the help folder, by its plain name.
    if (url.isRelative() && !url.path().contains(QLatin1Char('/')) && !url.path().isEmpty()) {
        ShowPage(m_folder, url.path());
        return;
    }
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        if (QDir(file.absolutePath()) == QDir(m_folder))
            ShowPage(m_folder, file.fileName());
        return;
    }
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());
}

}  // namespace shell
