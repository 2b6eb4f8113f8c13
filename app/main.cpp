// TavroVeyraDemo: the dispatch console's operator program.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TavroVeyraDemo");
    QMainWindow frame;
    frame.setWindowTitle("Tavro Veyra Demo");
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}
