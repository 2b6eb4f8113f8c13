// The picture store: every picture found once in the picture folder, read on first use.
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

bool PageObjectImageStoreExists() {
    return g_pImageStore != nullptr;
}

PageObjectImageStore::PageObjectImageStore() {
    LoadAll();
}

void PageObjectImageStore::LoadAll() {
    LoadAllFrom(GetConsoleFolder(kFolderPictures));
}

void PageObjectImageStore::LoadAllFrom(const QString& folder) {
    // One listing of the folder serves every entry; names are matched without regard to case.
    // The index sorts the names itself; an unreadable file gives the empty picture when read.
    const QDir dir(folder);
    const pageobjects::PictureFolderIndex index(pageobjects::PictureFolderFiles(folder));
    for (int n = 0; n < kPageObjectPictureCount; ++n) {
        const auto id = static_cast<PageObjectPictureId>(n);
        const QString found = index.find(pageobjects::PictureSvgName(pageobjects::PictureFileName(id)));
        m_files[static_cast<std::size_t>(n)] = found.isEmpty() ? QString() : dir.filePath(found);
        m_pictures[static_cast<std::size_t>(n)] = pageobjects::Picture();
    }
    m_read.reset();
}

const pageobjects::Picture& PageObjectImageStore::Get(PageObjectPictureId id) const {
    if (id < 0 || id >= kPageObjectPictureCount)
        return emptyPicture();
    const auto n = static_cast<std::size_t>(id);
    if (!m_read.test(n)) {
        // Each entry reads its own picture, also where several entries name one file.
        if (!m_files[n].isEmpty())
            m_pictures[n] = pageobjects::Picture::fromSvgFile(m_files[n]);
        m_read.set(n);
    }
    return m_pictures[n];
}

int PageObjectImageStore::LoadedCount() const {
    int count = 0;
    for (int n = 0; n < kPageObjectPictureCount; ++n)
        count += Get(static_cast<PageObjectPictureId>(n)).isNull() ? 0 : 1;
    return count;
}

pageobjects::Picture StorePicture(PageObjectPictureId id) {
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
        return store->Get(id);
    return {};
}
