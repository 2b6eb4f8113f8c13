#pragma once
// "Welcome to the Tavro Veyra Dispatch Console": takes the user name and
// password, starts a fresh demonstration back-end and sends the login request.
// While open it shows the back-end's connection and configuration progress. On
// acceptance it loads the configuration file the user used last, or offers the
// configuration files to choose from. Results: 1 logged in, 2 exit, 12021 ended
// by the end-of-login sequence.

#include "console/login_dialog_link.h"
#include "shell/ui/dialog_base.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class LoginDialog : public shell::DialogBase, public console::LoginDialogLink {
    Q_OBJECT
public:
    static constexpr int IDC_ERROR_COUNTERS = 1210;
    static constexpr int IDC_PASSWORD = 1037;
    static constexpr int IDC_USER_NAME = 1036;
    static constexpr int IDC_PROGRESS = 1003;
    static constexpr int IDC_STATUS = 1208;
    static constexpr int IDC_FRAME = 1002;
    static constexpr int IDC_FILE_LIST = 1004;
    static constexpr int IDC_LOGIN = 1;
    static constexpr int IDC_EXIT = 2;
    static constexpr int IDC_KEYBOARD = 1005;
    static constexpr int IDC_ABOUT = 1006;
    static constexpr int kHelpTopic = 70;
    static constexpr int kMaxUserName = 12;
    static constexpr int kMaxPassword = 64;
    static constexpr int kMinPassword = 6;
    static constexpr int kResultLoggedIn = 1;
    static constexpr int kResultExit = 2;
    static constexpr int kResultEndOfLogin = 12021;

    explicit LoginDialog(QWidget* parent = nullptr);
    ~LoginDialog() override;

    // Runs the dialog modally, published in g_pLoginDialog and as the core's
    // login dialog while it runs.
    int DoModal();

    int focusField() const { return m_nFocusField; }
    bool downloading() const { return m_bDownloading != 0; }
    bool chooser() const { return m_bChooser != 0; }
    const QString& chosenFile() const { return m_csChosenFile; }

    // console::LoginDialogLink
    void StepProgress() override;
    void SetStatusText(int stringId) override;
    void OnBeginConfig() override;
    void StartProgress(int count) override;
    void ResetProgress() override;
    void OnEndConfig() override;
    void AutoLogin() override;
    void OnPasswordAcceptance(int result, int userLevel) override;

    void UpdateErrorCounters() override;
    void UpdateControls();
    void OnOK();
    void OnCancel();
    void OnKeyboardKey(int kind, int value);
    void OnKeyboard();

    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void OnNameOrPasswordChanged();
    void FillFileList(bool show);
    void CheckFileSelection();
    // The row with the focus becomes the selection (the first row when none has
    // it), then the selection is checked.
    void SelectFocusedFile();
    void OnFileDoubleClicked();
    void OnAbout();
    void SetStatus(const QString& text);
    void SetLoginText(int stringId);
    void SetExitText(int stringId);
    void NotifySupervisory(bool supervisor);
    QLineEdit* FocusEdit() const;
    void Centre();

    QLabel* m_pErrorCounters = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pUserName = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pStatus = nullptr;
    QTreeWidget* m_pFileList = nullptr;
    QPushButton* m_pLogin = nullptr;
    QPushButton* m_pExit = nullptr;
    QPushButton* m_pKeyboard = nullptr;
    QPushButton* m_pAbout = nullptr;

    int m_nFocusField = IDC_USER_NAME;
    QString m_csChosenFile;
    int m_bChooser = 1;
    int m_bDownloading = 0;
};
