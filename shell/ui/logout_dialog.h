#pragma once
// "Console Logout": confirms a logout and, when the configuration has unsaved
// changes, asks first whether to save them. In logout mode the operator answers
// "Are you sure you want to logout?"; in reset mode (the back-end forces the
// console back to the login) only the save question is asked and the dialog
// then closes itself.

#include "platform/timers.h"
#include "shell/ui/dialog_base.h"

class QLabel;

class LogoutDialog : public shell::DialogBase {
    Q_OBJECT
public:
    static constexpr int kResetMode = 0;
    static constexpr int kLogoutMode = 1;

    static constexpr int IDC_QUESTION_ICON = 1166;
    static constexpr int IDC_QUESTION_TEXT = 1175;
    static constexpr int IDC_YES = 1;
    static constexpr int IDC_NO = 2;
    static constexpr int IDC_SAVE_TEXT = 1167;
    static constexpr int IDC_SAVE_YES = 1110;
    static constexpr int IDC_SAVE_NO = 1111;
    static constexpr int IDC_SAVE_FRAME = 1170;
    static constexpr int IDC_SAVE_ICON = 1169;
    static constexpr int kPromptTimer = 2;
    static constexpr int kPromptDelayMs = 100;
    static constexpr int kHelpTopic = 33;

    LogoutDialog(QWidget* parent, int mode);
    ~LogoutDialog() override;

    // Runs the dialog modally, published in g_pLogoutDialog. 1: log out; 2: stay.
    int DoModal();

    bool answered() const { return m_bAnswered != 0; }
    int mode() const { return m_nMode; }

    void OnSaveAndLogout();
    void OnLogoutWithoutSave();
    void accept() override;  // Yes
    void reject() override;  // No, Escape, the caption's close box

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void Place();
    // Gives the question and the save text the room their texts need at the
    // font in use: each wraps at its width and grows down (a word wider than
    // its width widens it), and the buttons, the frame and the dialog follow.
    void FitTexts();
    // As wide as its caption needs (shell/ui/caption_width.h), within the work area.
    void FitToCaption();
    void ShowPrompt();
    void EndWithAnswer(bool saved);
    void OnTimer(unsigned id);

    QLabel* m_pSaveText = nullptr;
    int m_bAnswered = 1;
    int m_nMode;
    platform::TimerTable m_timers;
};
