#pragma once
// PageObjectImageStore: the one process-wide holder of the page-object pictures.
// Built on first use, it finds the file of every picture of the list in the
// picture folder (folder kind 2) with one listing, and reads each picture from
// its file the first time it is asked for (start-up parses none of them);
// afterwards a picture request is a table read. Users never keep a picture
// beyond DestroyPageObjectImageStore().

#include "pageobjects/page_object_pictures.h"
#include "pageobjects/ui/picture.h"

#include <QtCore/QString>

#include <array>
#include <bitset>

class PageObjectImageStore {
public:
    // The single store, built and loaded on the first call.
    static PageObjectImageStore* Instance();

    PageObjectImageStore();  // runs LoadAll()
    ~PageObjectImageStore() = default;
    PageObjectImageStore(const PageObjectImageStore&) = delete;
    PageObjectImageStore& operator=(const PageObjectImageStore&) = delete;

    // Fills every entry from the picture folder; an entry whose file is missing
    // or unreadable holds the empty picture. Nothing is reported. The files are
    // found now and read on first use.
    void LoadAll();
    // The same from a given folder.
    void LoadAllFrom(const QString& folder);

    // The picture of entry id; the empty picture for an id outside the list.
    const pageobjects::Picture& Get(PageObjectPictureId id) const;
    const pageobjects::Picture& operator[](PageObjectPictureId id) const { return Get(id); }

    // Number of entries that hold a picture (reads every file not read yet).
    int LoadedCount() const;

private:
    std::array<QString, kPageObjectPictureCount> m_files;  // empty where none was found
    mutable std::array<pageobjects::Picture, kPageObjectPictureCount> m_pictures;
    mutable std::bitset<kPageObjectPictureCount> m_read;
};

// The store's picture of entry id; the empty picture without a store or for an id
// outside the list (kNoPicture among them).
pageobjects::Picture StorePicture(PageObjectPictureId id);

// Destroys the store when it exists; the next Instance() builds a new one.
void DestroyPageObjectImageStore();
// Whether the store has been built (and its folder listed).
bool PageObjectImageStoreExists();
