#pragma once
// The on-screen keyboard for touch screens without a physical keyboard. A
// modeless dialog that turns each key press into a WM_KEYBOARDKEY message posted
// to the window that opened it; the owner decides what a key means.
//
// wParam of WM_KEYBOARDKEY: 1 character (lParam: the UTF-16 code unit),
// 2 Backspace, 3 TAB, 4 ENTER, 5 DEL, 6 the keyboard was closed by its user.

#include <QtWidgets/QDialog>

#include <map>

class QAbstractButton;

class KeyboardDlg : public QDialog {
    Q_OBJECT
public:
    // Message kinds (wParam) posted to the owner.
    static constexpr int kCharacter = 1;
    static constexpr int kBackspace = 2;
    static constexpr int kTab = 3;
    static constexpr int kEnter = 4;
    static constexpr int kDelete = 5;
    static constexpr int kClosed = 6;

    // Key ids.
    static constexpr int IDC_FIRST_TWO_CHAR = 1045;  // 1045-1065: keys with two characters
    static constexpr int IDC_LAST_TWO_CHAR = 1065;
    static constexpr int IDC_FIRST_LETTER = 1066;  // 1066-1091: the letters
    static constexpr int IDC_LAST_LETTER = 1091;
    static constexpr int IDC_BACKSPACE = 1092;
    static constexpr int IDC_TAB = 1093;
    static constexpr int IDC_CAPS_LOCK = 1094;
    static constexpr int IDC_ENTER = 1095;
    static constexpr int IDC_SHIFT_LEFT = 1096;
    static constexpr int IDC_SHIFT_RIGHT = 1097;
    static constexpr int IDC_SPACE = 1098;
    static constexpr int IDC_DELETE = 1099;
    static constexpr int IDC_CLOSE = 2;
    static constexpr int kHelpTopic = 55;

    // Opens the keyboard for owner, or returns the one already open (g_pKeyboardDlg).
    static KeyboardDlg* Open(QWidget* owner);

    explicit KeyboardDlg(QWidget* owner);
    ~KeyboardDlg() override;  // clears g_pKeyboardDlg

    QAbstractButton* button(int id) const;
    QWidget* owner() const { return m_pOwner; }
    bool shiftOn() const { return m_bShift; }
    bool capsLockOn() const { return m_bCapsLock; }

    // The character a character key sends in the current shift and caps-lock state.
    QChar CharacterOf(int id) const;

    // Close, Escape and the caption's close box: tells the owner, then goes away.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void CreateKeys();
    void OnKey(int id);
    void OnShift();
    void ClearShift();
    void Post(int kind, int value = 0);
    void PostHelp();

    bool m_bShift = false;
    bool m_bCapsLock = false;
    QWidget* m_pOwner;
    bool m_bCancelled = false;
    std::map<int, QAbstractButton*> m_keys;
};

// The one open keyboard, or nullptr.
extern KeyboardDlg* g_pKeyboardDlg;

// The owner closes the keyboard (no message 6 is posted); nothing when none is open.
void DestroyKeyboardDlg();
