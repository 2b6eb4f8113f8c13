// The picture store: all pictures read once from the picture folder.
#include "pageobjects/ui/page_object_image_store.h"

#include "foundation/console_folders.h"

#include <QtCore/QDir>

namespace {

PageObjectImageStore* g_pImageStore = nullptr;

const pageobjects::Picture& emptyPicture() {
    static const pageobjects::Picture empty;
    return empty;
}

}  // namespace

PageObjectImageStore* PageObjectImageStore::Instance() {
    if (!g_pImageStore)
        g_pImageStore = new (std::nothrow) PageObjectImageStore();
    return g_pImageStore;
}

void DestroyPageObjectImageStore() {
    delete g_pImageStore;
    g_pImageStore = nullptr;
}

PageObjectImageStore::PageObjectImageStore() {
    LoadAll();
}

void PageObjectImageStore::LoadAll() {
    LoadAllFrom(GetConsoleFolder(kFolderPictures));
}

void PageObjectImageStore::LoadAllFrom(const QString& folder) {
    // One listing of the folder serves every entry; names are matched without regard to case.
    const QDir dir(folder);
    const pageobjects::PictureFolderIndex index(
        folder.isEmpty() ? QStringList() : dir.entryList(QDir::Files | QDir::Readable));
    for (int n = 0; n < kPageObjectPictureCount; ++n) {
        const auto id = static_cast<PageObjectPictureId>(n);
        const QString found = index.find(pageobjects::PictureSvgName(pageobjects::PictureFileName(id)));
        // Each entry loads its own picture, also where several entries name one file.
        m_pictures[static_cast<std::size_t>(n)] =
            found.isEmpty() ? pageobjects::Picture() : pageobjects::Picture::fromSvgFile(dir.filePath(found));
    }
}

const pageobjects::Picture& PageObjectImageStore::Get(PageObjectPictureId id) const {
    if (id < 0 || id >= kPageObjectPictureCount)
        return emptyPicture();
    return m_pictures[static_cast<std::size_t>(id)];
}

int PageObjectImageStore::LoadedCount() const {
    int count = 0;
    for (const auto& picture : m_pictures)
        count += picture.isNull() ? 0 : 1;
    return count;
}
