// TavroVeyraDemo: the dispatch console's operator program.
#include "console/call_text_formatter.h"
#include "logs/actlog_texts.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/app_links.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_message_boxes.h"
#include "shell/ui/main_frame.h"

#include <QtWidgets/QApplication>

#include <memory>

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
    // The core's message boxes and the activity log's texts for the call display.
    shell::ConsoleMessageBoxes messageBoxes;
    console::SetMessageBoxService(&messageBoxes);
    ActLogTextFormatter callTexts;
    console::SetCallTextFormatter(&callTexts);
    CConsoleApp theApp(arguments);
    return theApp.Run();
}
