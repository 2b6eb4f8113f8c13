#pragma once
// The console's help window: the HTML pages of the help folder (see
// shell/help_topics.h) in a browser with a contents link, back and forward.
// Links between the pages stay inside the folder; other links are not followed.

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

class QKeyEvent;
class QTextBrowser;

namespace shell {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows page (a file name) of folder; false, with the window unchanged,
    // when the page cannot be read.
    bool ShowPage(const QString& folder, const QString& page);
    // The page shown (file name), empty before the first.
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return m_browser; }

protected:
    // Escape closes the window, as it closes the console's popups.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAnchorClicked(const QUrl& url);

    QTextBrowser* m_browser;
    QString m_folder;
};

}  // namespace shell
