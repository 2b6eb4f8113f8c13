/*
 * Finds the registered class by a linear search for a section id or a type code, where the first
 * matching row wins, and builds the view through that row's function pointer. An unknown key or a
 * row without the pointer gives nullptr, which callers have to expect.
 */
#include "pageobjects/ui/page_object_factory.h"

#include "pageobjects/ui/nubra_page_object.h"

namespace pageobjects {

const PageObjectClassInfo* FindClassForSection(int sectionId) {
    for (const PageObjectClassInfo& info : PageObjectClasses()) {
        if (info.sectionId == sectionId)
            return &info;
    }
    return nullptr;
}

const PageObjectClassInfo* FindClassForType(int typeCode) {
    for (const PageObjectClassInfo& info : PageObjectClasses()) {
        if (info.typeCode == typeCode)
            return &info;
    }
    return nullptr;
}

PageObject* PageObjectFactory::CreateForSection(int sectionId, QWidget* page) {
    const PageObjectClassInfo* info = FindClassForSection(sectionId);
    return info && info->createForPage ? info->createForPage(page) : nullptr;
}

PageObject* PageObjectFactory::CreateForRecord(int typeCode, QWidget* page, PageObjectDbase* record) {
    const PageObjectClassInfo* info = FindClassForType(typeCode);
    return info && info->createForRecord ? info->createForRecord(page, record) : nullptr;
}

bool PageObjectFactory::LoadLayout(PageObject* object, TextLineReader& file, int sectionId) {
    // The cast gives null for a null object or one of another class; the result is then false and
    // nothing is read from the file.
    auto* view = qobject_cast<NubraPageObject*>(object);
    return view && view->LoadLayout(file, sectionId);
}

}  // namespace pageobjects
