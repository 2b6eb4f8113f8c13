#pragma once
// CConsoleDoc: the console session and its pages. It makes the configuration
// present after a login, ends the session at logout, at a forced logout and at
// close (clearing the console and starting the login again), and tells the
// back-end of a session reset. It reads and writes configuration files through
// the window-free reader and writer (shell/config_file.h), giving them its
// pages; a name with no file behind it (the "empty configuration" entry) gives
// the empty configuration: one empty page.

#include "console/channels_in_use.h"
#include "shell/config_file.h"
#include "shell/console_doc_link.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_doc.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class CDockPageObjToolBar;

namespace shell {

class CConsoleDoc : public CMultiplePageDoc, public ConsoleDocLink {
public:
    // Publishes itself as g_pConsoleDoc; the program installs it as the document link.
    explicit CConsoleDoc(CMainFrame* frame);
    // The document with its page view in the middle of frame, as the program runs them.
    static std::unique_ptr<CConsoleDoc> CreateWithView(CMainFrame* frame);
    ~CConsoleDoc() override;
    CConsoleDoc(const CConsoleDoc&) = delete;
    CConsoleDoc& operator=(const CConsoleDoc&) = delete;

    // ConsoleDocLink
    void SetConfigModified(bool modified) override;
    bool IsConfigModified() const override { return m_bModified != 0; }
    bool LoadConfiguration(const QString& path) override;
    void SendSessionReset() override;
    // One end runs at a time: a call while one runs adds what it asks for to it
    // (a full reset; no new login when it asks for none, as the close does).
    void EndSession(int offerSave, int fullReset, int restartLogin) override;
    void AfterSessionEnd(std::function<void()> work) override;
    void OnLogout() override;
    // The console log records the logout.
    void LogOut() override;
    void UpdateFrameTitle(const QString& name) override;
    void UpdateBarCaptionShortcuts() override;
    void OnLoadConfiguration() override;
    void OnSaveConfiguration() override;
    bool CanSaveConfiguration() const override;
    QString ConfigFileName() const override;
    void RefreshPages() override;
    void OnSaveConfigurationAs() override;
    // Save As; true only when a file was written.
    bool SaveConfigurationAs();

    void CreateEmptyConfiguration();
    // Every configuration setting to its default (handed on where it is kept); sends nothing.
    void LoadDefaultSettings();
    // What a save writes of the docking layout: the docking windows' as they
    // stand, or nothing (the workspace file keeps what it holds for the file).
    enum class DockLayoutSave { FromWindows, AsStored };
    // Writes the configuration to path and its docking layout into the
    // workspace file, both or neither; false when there is no main frame or a
    // file cannot be written (both files then stay as they were, and the error
    // log says which and why). A success clears the modified mark.
    bool WriteConfiguration(const QString& path, QString* error = nullptr,
                            DockLayoutSave layout = DockLayoutSave::FromWindows);
    // Switches off the all-mute, supervisory and ring functions that no view of
    // this console shows (types 3, 12 and 5).
    void SendFunctionButtonStates();
    // Backs up a file of an older format (message box after the load) and saves
    // the configuration over it in the current format.
    void BackupOldFormatFile(const QString& path);
    // Removes every page and the objects of the two docking pages.
    void ClearLayout();

    // Drops of page objects: the Toolbar takes only some records, a page no
    // second view of a record; with layout locked a drop only activates the object.
    bool CanDropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) override;
    PageObject* DropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) override;
    PageObject* DropPageObjectAt(PageObject* object, ResourcePage* target, ResourcePage* source, int xMm,
                                 int yMm) override;
    bool ConfigurationPresent() const { return m_bConfigPresent != 0; }
    const QString& Path() const { return m_path; }

private:
    class PageSink;
    class WriteSource;
    friend class PageSink;
    friend class WriteSource;

    // Reads a configuration file into the document after its header check;
    // false (with the "not a configuration file" box posted) when it fails.
    // before: the channels in use before the load.
    bool ReadConfigurationFile(const QString& path, const console::ChannelUse& before);
    // The file's lines, read on another thread; the loading dialog shows when
    // the reading takes longer than kLoadingDialogDelayMs.
    enum class LinesRead { Read, OpenFailed, Abandoned };
    static constexpr int kLoadingDialogDelayMs = 300;
    LinesRead ReadLinesBehindLoadingDialog(const QString& path, QStringList* lines);
    // Steps 7 to 9 of the empty configuration: default settings, window placement,
    // focus, layout lock, the activity log's tabs, channel aliases.
    void FinishEmptyConfiguration();
    // The Toolbar of the frame, when target is its page.
    CDockPageObjToolBar* ToolbarOf(const ResourcePage* page) const;
    // After the reader: colours, views, window placement, docking layout, lock, settings message.
    void ApplyReadTail(const QString& path, const ConfigFileHeader& header);
    // Posts the box of a refused file: the file's name and the reason.
    void PostRefusal(const QString& path, const QString& reason);
    void ApplyWindowPlacement(const ConfigFileHeader& header);
    // What this console shows and how its audio is set, to the back-end.
    void SendShownResources();
    // A save's result: the file that was not written, and why (for the error log).
    struct SaveOutcome {
        bool saved = false;
        QString failedFile;
        QString error;
    };
    SaveOutcome SaveFiles(const QString& path, DockLayoutSave layout);
    void ReportSaved(const QString& path, const QString& name);
    // The "access refused" box of a failed save, naming the file not written.
    void ReportSaveRefused(const QString& failedFile);
    // The login store remembers name for the user, and the console log says so.
    void RememberConfigFile(const QString& name);
    // Names a docking page (0: Miscellaneous Window, 1: Toolbar) and sets its zoom to 100.
    void NameDockPage(int which, int nameString);

    // Steps 4 on of the end: the console cleared, the next login asked for; then
    // what waited for the end runs.
    void ClearSession();

    // What the running end was asked for, by its own call and the calls made while it runs.
    struct EndAsked {
        bool fullReset = false;
        bool restartLogin = true;
    };
    EndAsked m_endAsked;
    std::vector<std::function<void()>> m_afterEnd;
    QPointer<CMainFrame> m_frame;
    QString m_path;
    int m_bModified = 0;
    int m_bLoading = 0;
    int m_bConfigPresent = 0;
};

}  // namespace shell

extern shell::CConsoleDoc* g_pConsoleDoc;
