// The picture list and the case-blind lookup of its files in a folder.
#include "pageobjects/page_object_pictures.h"

#include <QtCore/QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace pageobjects {
namespace {

constexpr std::array<std::string_view, kPageObjectPictureCount> kFileNames = {
#define TAVRO_PICTURE_NAME(member, file) file,
    TAVRO_PAGE_OBJECT_PICTURES(TAVRO_PICTURE_NAME)
#undef TAVRO_PICTURE_NAME
};

}  // namespace

QString PictureFileName(PageObjectPictureId id) {
    if (id < 0 || id >= kPageObjectPictureCount)
        return QString();
    const std::string_view name = kFileNames[static_cast<std::size_t>(id)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString PictureSvgName(const QString& listedName) {
    const qsizetype dot = listedName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? listedName : listedName.left(dot);
    return stem + QStringLiteral(".svg");
}

QStringList PictureFolderFiles(const QString& folder) {
    QStringList names;
    if (folder.isEmpty())
        return names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // What a link names, or a file system that gives no kinds.
            struct stat info {};
            file = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (file)
            names.append(QFile::decodeName(entry->d_name));
    }
    closedir(dir);
    return names;
}

PictureFolderIndex::PictureFolderIndex(const QStringList& fileNames) : m_names(fileNames) {
    m_names.sort(Qt::CaseSensitive);
    m_lowerNames.reserve(m_names.size());
    for (const QString& name : m_names)
        m_lowerNames.append(name.toLower());
}

QString PictureFolderIndex::find(const QString& wanted) const {
    if (wanted.isEmpty())
        return QString();
    if (std::binary_search(m_names.cbegin(), m_names.cend(), wanted))
        return wanted;
    const QString lower = wanted.toLower();
    const qsizetype at = m_lowerNames.indexOf(lower);
    return at < 0 ? QString() : m_names.at(at);
}

}  // namespace pageobjects
