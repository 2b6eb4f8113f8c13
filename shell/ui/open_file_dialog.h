#pragma once
// OpenFileDialog: the console's own dialog for opening and saving its
// configuration files. It lists the files of one folder with one extension
// (names shown in lower case), lets the operator pick or type a name and
// returns the full path of the file on disk; it cannot leave the folder.

#include "shell/file_dialog_names.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QString>

#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell {

class OpenFileDialog : public DialogBase {
    Q_OBJECT
public:
    enum {
        IDC_FILE_LIST = 1202,
        IDC_FILE_NAME = 1203,
        IDC_VIEW_LIST = 1206,
        IDC_VIEW_REPORT = 1207,
        IDC_AVAILABLE_LABEL = 1550,
        IDC_NAME_LABEL = 1551,
    };
    static constexpr int kOpenHelpTopic = 46;
    static constexpr int kSaveHelpTopic = 60;

    OpenFileDialog(const QString& folder, const QString& extension, int iconId, const QString& fileName,
                   bool openMode, QWidget* parent);
    // Runs modally (published in g_pOpenFileDialog); IDOK (1) or IDCANCEL (2).
    int DoModal();
    // The chosen name as shown (lower case).
    const QString& GetFileName() const { return m_fileName; }
    // The folder + "/" + the chosen file's name on disk.
    QString GetFullPath() const;
    // Escape and the caption's close end the dialog as Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();
    void OnViewMode();
    void OnFileNameChanged();
    void OnSelectionCheck();
    void OnFileListDblClk();
    void OnFileListColumnClick();
    void FillList();
    void SelectEditText();
    int AskBox(const QString& text, const QString& caption, unsigned style);

    QString m_folder;
    QString m_extension;
    int m_iconId;
    QString m_fileName;
    bool m_bOpenMode;
    bool m_bInitDone = false;
    bool m_bDescending = false;
    std::vector<ListedFile> m_files;
    QLineEdit* m_pEdit = nullptr;
    QTreeWidget* m_pList = nullptr;
    QPushButton* m_pOK = nullptr;
};

}  // namespace shell
