#pragma once
// How the document and the resources dialog create page-object views: by the
// section id of a configuration file section, or by a record's type code. The
// views live in a library the shell may not include; the program installs the
// page-object factory behind this link. With none installed no view is made.

#include "shell/ui/page_object.h"

class PageObjectDbase;
class QWidget;
class TextLineReader;

namespace shell {

class PageObjectFactoryLink {
public:
    virtual ~PageObjectFactoryLink() = default;

    // A new view of the class registered for sectionId, on page, without a
    // record (the reader's constructor); nullptr when no class is registered.
    virtual PageObject* CreateForSection(int sectionId, QWidget* page) {
        (void)sectionId;
        (void)page;
        return nullptr;
    }
    // A new view of the class registered for typeCode, on page, showing record
    // (the record-taking constructor, which counts the view); nullptr when none.
    virtual PageObject* CreateForRecord(int typeCode, QWidget* page, PageObjectDbase* record) {
        (void)typeCode;
        (void)page;
        (void)record;
        return nullptr;
    }
    // Lets object read its lines of section sectionId; false when it could not
    // (the caller then destroys it).
    virtual bool LoadLayout(PageObject* object, TextLineReader& file, int sectionId) {
        (void)object;
        (void)file;
        (void)sectionId;
        return false;
    }
};

}  // namespace shell
