#pragma once
// The page-object factory: section id and type code to a view class's two
// constructors. Every view class registers once, in page_object_views.cpp; the
// configuration reader and the resources dialog reach the factory through
// shell::PageObjectFactoryLink.

#include "shell/ui/page_object_factory_link.h"

#include <span>

class NubraPageObject;

namespace pageobjects {

// One registered view class.
struct PageObjectClassInfo {
    int sectionId;  // the id of its configuration file section
    int typeCode;   // the type code of the records it shows
    // The reader's constructor (page), and the record-taking one (page, record).
    NubraPageObject* (*createForPage)(QWidget* page);
    NubraPageObject* (*createForRecord)(QWidget* page, PageObjectDbase* record);
};

// The registered classes (page_object_views.cpp).
std::span<const PageObjectClassInfo> PageObjectClasses();
// The class registered for a section id or a type code; nullptr when none.
const PageObjectClassInfo* FindClassForSection(int sectionId);
const PageObjectClassInfo* FindClassForType(int typeCode);

class PageObjectFactory final : public shell::PageObjectFactoryLink {
public:
    PageObject* CreateForSection(int sectionId, QWidget* page) override;
    PageObject* CreateForRecord(int typeCode, QWidget* page, PageObjectDbase* record) override;
    bool LoadLayout(PageObject* object, TextLineReader& file, int sectionId) override;
};

}  // namespace pageobjects
