// TavroVeyraDemo: the dispatch console's operator program.
#include "console/call_text_formatter.h"
#include "logs/actlog_texts.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/app_links.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_message_boxes.h"
#include "shell/ui/main_frame.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace {

// The start-up steps the program has so far; the others keep doing nothing.
class ProgramStartupLinks final : public shell::AppStartupLinks {
public:
    void OpenCallerIdDatabase() override { ::OpenCallerIdDatabase(); }
    void DeleteCallerIdDatabase() override { ::DeleteCallerIdDatabase(); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CConsoleApp::kExeName));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    // The document and its frame, as the document template makes them.
    std::unique_ptr<shell::CConsoleDoc> document;
    shell::SetMainFrameFactory([&document] {
        shell::CMainFrame* frame = shell::CMainFrame::CreateInstance();
        document = shell::CConsoleDoc::CreateWithView(frame);
        // The page-object pictures live as long as the frame.
        PageObjectImageStore::Instance();
        QObject::connect(frame, &QObject::destroyed, [] { DestroyPageObjectImageStore(); });
        return frame;
    });
    // The core's message boxes, the caller-ID database, and the activity log's
    // texts and aliases for the call display and the channel records.
    shell::ConsoleMessageBoxes messageBoxes;
    console::SetMessageBoxService(&messageBoxes);
    ProgramStartupLinks startupLinks;
    shell::SetAppStartupLinks(&startupLinks);
    ActLogTextFormatter callTexts;
    console::SetCallTextFormatter(&callTexts);
    CallerIdAliasLink aliases;
    console::SetActLogLink(&aliases);
    CConsoleApp theApp(arguments);
    return theApp.Run();
}
