#pragma once
// The About box: who and what the console is, and the versions the back-end
// reported. A hidden pattern of seven left and right double-clicks flips the
// activity-log trace when "log_state.txt" in the current folder allows it.

#include "shell/ui/dialog_base.h"
#include "shell/ui/open_dialogs.h"

class CAboutDlg : public shell::DialogBase {
    Q_OBJECT
public:
    // Static controls, by id.
    static constexpr int IDC_CONSOLE_ID_LABEL = 1260;
    static constexpr int IDC_MASTER_SLAVE_LABEL = 1261;
    static constexpr int IDC_USER_NAME = 1031;
    static constexpr int IDC_CONSOLE_NUMBER = 1033;
    static constexpr int IDC_MASTER_SLAVE = 1034;
    static constexpr int IDC_DATABASE_REVISION = 1044;
    static constexpr int IDC_COP_VERSION = 1030;
    static constexpr int IDC_CONFIG_FILE = 1035;
    static constexpr int IDC_CAB_HARDWARE = 1037;
    static constexpr int IDC_CAB_SOFTWARE = 1038;
    static constexpr int kHelpTopic = 77;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // Runs the box modally, published in g_pAboutDlg while it runs.
    int DoModal() { return RunModal(g_pAboutDlg); }

    int doubleClickCount() const { return m_nDblClkCount; }

    // The double-click pattern (true: left button) and the text that "log_state.txt"
    // must hold in its first line for the pattern to flip the trace.
    static constexpr bool kTracePattern[7] = {true, true, false, true, false, false, true};
    static constexpr char kTraceActivation[] = "actlog=yes";

    void OnLButtonDblClk();
    void OnRButtonDblClk();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();
    void OnDoubleClick(bool left);
    void CheckTraceFile();

    int m_nDblClkCount = 0;
};

// Runs the About box modally over parent, published in g_pAboutDlg while it runs.
// Other code may end it meanwhile (done(1)).
void RunAboutBox(QWidget* parent);
