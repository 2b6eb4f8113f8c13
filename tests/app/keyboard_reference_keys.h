#pragma once
// The keys of the keyboard reference that the console's own code handles (not
// a menu's or a dialog control's mnemonic): each is sent to its window in the
// logged-in program as the user presses it, and only a key whose effect shows
// goes into the reference; one whose effect does not show fails the test. And
// the steps of the shortcut dialog, each also done with real keys and clicks.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace shell {
class CMainFrame;
class CConsoleDoc;
}  // namespace shell
namespace testsupport {
class RecordingBackEnd;
}

namespace keyboardref {

// A key, where it works and what it does there.
struct CheckedKey {
    QString where;
    QString key;
    QString effect;
};

class CheckedKeys {
public:
    // Sends every key to its window (the dispatcher logged in with
    // "default.dmo", the layout unlocked) and keeps each whose effect showed.
    void Check(shell::CMainFrame* frame, shell::CConsoleDoc* doc, testsupport::RecordingBackEnd& spy);
    // How the shortcut dialog (menuPath) gives a command a key, as checked.
    QString ShortcutDialogText(const QString& menuPath) const;
    // The reference's part on these keys.
    QString Text() const;

private:
    void Keep(bool shown, const CheckedKey& key, const char* failure);
    void CheckPages();
    void CheckChannel();
    void CheckHelp();
    void CheckShortcutDialog();
    void CheckResources();
    void CheckChannelSheet();
    void CheckManualPage();
    void CheckCallerId();

    shell::CMainFrame* m_frame = nullptr;
    shell::CConsoleDoc* m_doc = nullptr;
    testsupport::RecordingBackEnd* m_spy = nullptr;
    std::vector<CheckedKey> m_keys;
    QStringList m_shortcutSteps;
};

}  // namespace keyboardref
