// GoogleTest entry shared by all test programs. Widget tests get a QApplication
// on the offscreen platform, core tests a QCoreApplication; both get a private
// runtime folder so lock files and Qt's runtime checks stay inside the test.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#ifdef TAVRO_TEST_WIDGETS
#include <QtWidgets/QApplication>
#endif

#include <cstdlib>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime(QDir::tempPath() + "/tavro-runtime-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TAVRO_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
