#pragma once
// The base of the console's dialogs built in code.
//
// A dialog adds its controls by id, placed in dialog units (the coordinates of
// a dialog template) or left to a layout, and finds them again with control(id).
// A dialog with a help topic posts WM_HELPTOPIC with it to the main window on F1
// and on the caption's help button. A dialog that other code must find while it
// is open runs through RunModal(g_p...), which points the global at it while it
// runs and clears it when it ends or is deleted. Every modal run is a member of
// the console's session (shell/ui/session_windows.h): the session's end ends it.
// exec() and open() are hidden: a dialog runs modally through RunModal only. A
// dialog is a window of the session from its construction: one still shown
// modeless when the session ends is closed (its close button's way), and ended
// with EndWithSession(2) if it stays open.
//
// Its caption has the buttons of a dialog: the close button, and the help button
// when it has a help topic; never minimise or maximise (a minimised modal dialog
// would leave the console frozen behind it).
//
//     class CFooDlg : public shell::DialogBase {
//     public:
//         explicit CFooDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
//             SetTemplateSize(200, 80);
//             AddControl(IDC_NAME, new QLineEdit(this), 10, 10, 120, 12);
//         }
//         int DoModal() { return RunModal(g_pFooDlg); }
//     };

#include "shell/ui/dialog_units.h"
#include "shell/ui/session_windows.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <functional>
#include <map>

namespace shell {

class DialogBase : public QDialog {
    Q_OBJECT
public:
    ~DialogBase() override;

    // The control with id as a T; nullptr when there is none or it is no T.
    template <class T = QWidget>
    T* control(int id) const {
        return qobject_cast<T*>(FindControl(id));
    }
    // 0: the dialog has no help topic.
    int helpTopic() const { return m_helpTopic; }

    // The end of the session ends the dialog's modal run with result.
    virtual void EndWithSession(int result) { done(result); }

protected:
    DialogBase(QWidget* parent, int helpTopic);

    // The dialog's fixed size, in dialog units of its font.
    void SetTemplateSize(int widthDu, int heightDu);
    // Adds widget as control id at its place in dialog units.
    template <class T>
    T* AddControl(int id, T* widget, int xDu, int yDu, int widthDu, int heightDu) {
        widget->setGeometry(m_units.rect(xDu, yDu, widthDu, heightDu));
        RegisterControl(id, widget);
        return widget;
    }
    // Adds widget as control id; a layout places it.
    template <class T>
    T* AddControl(int id, T* widget) {
        RegisterControl(id, widget);
        return widget;
    }
    const DialogUnits& Units() const { return m_units; }

    // Runs the dialog modally and returns its result. openPointer (a g_p...
    // global) points to the dialog while it runs, and is cleared when the run
    // ends or the dialog is deleted during it.
    template <class P>
    int RunModal(P*& openPointer) {
        P* const published = static_cast<P*>(this);
        openPointer = published;
        m_unpublish = [&openPointer, published] {
            if (openPointer == published)
                openPointer = nullptr;
        };
        const QPointer<DialogBase> alive(this);
        const int result = RunModalInSession(*this, &openPointer, [alive] {
            if (alive && alive->m_unpublish)
                alive->m_unpublish();
        });
        if (openPointer == published)
            openPointer = nullptr;
        if (alive)
            m_unpublish = nullptr;
        return result;
    }
    // Runs the dialog modally; nothing is published.
    int RunModal() { return RunModalInSession(*this); }

    // WM_HELPTOPIC with the dialog's topic, posted to the main window.
    void PostHelpTopic() const;

    // A letter typed without Alt presses the shown, enabled button whose
    // mnemonic it is, as in a standard message box, while the focus is on a
    // button (nothing that takes typed characters). Alt+letter works anyway.
    void SetPlainLetterMnemonics(bool on) { m_plainLetterMnemonics = on; }

    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A modal run goes through RunModal, which makes it a member of the session.
    using QDialog::exec;
    using QDialog::open;

    QWidget* FindControl(int id) const;
    void RegisterControl(int id, QWidget* widget);
    // Presses the button whose mnemonic the key is; false when none is.
    bool PressMnemonicButton(const QKeyEvent* event);

    int m_helpTopic;
    DialogUnits m_units;
    std::map<int, QPointer<QWidget>> m_controls;
    std::function<void()> m_unpublish;
    bool m_plainLetterMnemonics = false;
};

// Gives window (a dialog, one of Qt's too) the caption buttons of a dialog: its
// title and close button, the help button when help is true, no minimise or
// maximise. Its other flags (Qt::Tool, frameless) stay.
void SetDialogTitleButtons(QWidget* window, bool help);

// Makes control, placed on its dialog or page, a child of the group box that
// frames it, where it stays on screen: a group's mnemonic moves the focus to the
// first control inside the group, and none of its siblings laid over it.
void MoveIntoGroup(QWidget* control, QWidget* group);

}  // namespace shell
