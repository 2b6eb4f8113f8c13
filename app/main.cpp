// TavroVeyraDemo: the dispatch console's operator program.
#include "app/wiring.h"
#include "shell/ui/console_app.h"

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(CConsoleApp::kExeName));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    app::Program program;
    CConsoleApp theApp(arguments);
    return theApp.Run();
}
