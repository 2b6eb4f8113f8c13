// TavroVeyraDemo: the dispatch console's operator program.
#include "shell/ui/app_links.h"
#include "shell/ui/console_app.h"
#include "shell/ui/main_frame.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CConsoleApp::kExeName));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    shell::SetMainFrameFactory([] { return shell::CMainFrame::CreateInstance(); });
    CConsoleApp theApp(arguments);
    return theApp.Run();
}
