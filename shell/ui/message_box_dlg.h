#pragma once
// The console's own message box: fits itself to its text and is as wide as
// its caption needs (shell/ui/caption_width.h), shows one of five button sets
// and an icon, can end itself after a time, and stays in a list of open boxes
// so a logout or shutdown can end them all.
//
// Every caller follows the same order: create (CreateMessageBox...), DoModal,
// act on the result, DestroyMessageBox. Only the user-interface thread may do
// this; other threads post WM_SHOWMESSAGEBOX to the main window instead.

#include "platform/timers.h"
#include "shell/message_box_style.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QLabel;
class QPushButton;

class MessageBoxDlg : public shell::DialogBase {
    Q_OBJECT
public:
    // Lines of the text wider than this (dialog units, about 100 characters)
    // wrap at their blanks.
    static constexpr int kWrapWidthDu = 400;
    // Ids of the icon and text controls.
    static constexpr int IDC_ICON = 1172;
    static constexpr int IDC_TEXT = 1173;

    MessageBoxDlg(const QString& text, const QString& caption, quint32 style, quint32 autoCloseTime,
                  QWidget* parent);
    ~MessageBoxDlg() override;

    // Runs the box modally and returns 1 OK, 2 Cancel, 6 Yes, 7 No or 8 Close.
    // A queued test answer (msgbox::QueueAnswer) is returned without showing it.
    int DoModal();

    const QString& message() const { return m_csMessage; }
    const QString& caption() const { return m_csCaption; }
    quint32 boxStyle() const { return m_nStyle; }
    quint32 autoCloseTime() const { return m_nAutoCloseTime; }
    int timerId() const { return m_nTimerId; }
    // The button with id 1, 2, 6, 7 or 8 (control(id) also finds the icon and the text).
    QPushButton* button(int id) const;
    msgbox::IconKind iconKind() const { return msgbox::IconOf(m_nStyle); }
    bool hasCloseBox() const { return m_bCloseBox; }

protected:
    void accept() override;  // the framework's OK command
    void reject() override;  // Cancel button, Escape, the caption's close box
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnTimer(unsigned id);
    void OnNcDestroy();
    void FitToText();
    // The number of lines and the width of the widest in the text's font.
    void MeasureText(int* lines, int* widest) const;
    // The widest text the screen leaves room for, with the text's margins.
    int ScreenTextWidth(int textLeft) const;
    void LayoutOk();
    void LayoutOkCancel();
    void LayoutYesNo();
    void LayoutYesNoCancel();
    void LayoutClose();
    void SetIcon();
    void Place();
    void RemoveCloseBox();
    void Focus(int id);

    QPushButton* m_pYes;
    QPushButton* m_pNo;
    QLabel* m_pIcon;
    QLabel* m_pText;
    QPushButton* m_pCancel;
    QPushButton* m_pOk;
    QPushButton* m_pClose;
    QString m_csCaption;
    QString m_csMessage;
    quint32 m_nStyle;
    quint32 m_nAutoCloseTime;
    int m_nTimerId = -1;
    bool m_bCloseBox = true;
    platform::TimerTable m_timers;
};

// Every box created and not yet destroyed, newest first.
extern QList<MessageBoxDlg*> g_openMessageBoxes;
// Running auto-close timers.
extern int g_nMessageBoxTimers;
// The open live-update notice, set and cleared by the dialogs that show it.
extern MessageBoxDlg* g_pLiveUpdateNotice;

// The title every box has unless a caption is given.
inline constexpr char kMessageBoxTitle[] = "Tavro Veyra Dispatch Console";

// Creates a box (not shown yet) and puts it at the head of g_openMessageBoxes.
// Without a parent one is chosen: the About box or login dialog during login,
// the active window, the newest open box, the topmost dialog, the main window.
MessageBoxDlg* CreateMessageBox(const QString& text, const QString& caption, quint32 style,
                                quint32 autoCloseTime = 0, QWidget* parent = nullptr);
// The text is string textId (empty when there is none).
MessageBoxDlg* CreateMessageBoxFromId(int textId, const QString& caption, quint32 style,
                                      quint32 autoCloseTime = 0, QWidget* parent = nullptr);
// The text is string idA, a line feed, then string idB.
MessageBoxDlg* CreateMessageBoxFromIds(int idA, int idB, const QString& caption, quint32 style,
                                       quint32 autoCloseTime = 0, QWidget* parent = nullptr);
// Removes the box from the list and deletes it (a box not in the list is left
// alone); the main window leaves one level of modal state when nothing modal is left.
void DestroyMessageBox(MessageBoxDlg* box);
// Ends every running box with 2 (Cancel); callers still destroy their own.
void CloseAllMessageBoxes();
// The notice for a live configuration update while an editing dialog is open.
MessageBoxDlg* ShowLiveUpdateNotice(QWidget* parent, bool askKeepChanges);

namespace shell {
// Deletes any box left in the list and zeroes the counters (tests).
void ResetMessageBoxes();
}  // namespace shell
