#pragma once
// What a benchmark of the assembled program sets up before its QApplication:
// the offscreen platform, and the program's folders and registry store in a
// temporary folder that lives as long as this object.

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace benchratio {

class ProgramScratch {
public:
    ProgramScratch() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TAVRO_REGISTRY", QFile::encodeName(m_dir.filePath(QStringLiteral("registry"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

}  // namespace benchratio
