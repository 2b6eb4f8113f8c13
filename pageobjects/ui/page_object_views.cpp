// The registration list of the page-object view classes: one row per class,
// {section id, type code, reader's constructor, record-taking constructor}.
// A section id without a row is read as an unknown section.

#include "console/channel_object_dbase.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/general_io_object_view.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/page_object_factory.h"

namespace pageobjects {
namespace {

template <class View>
NubraPageObject* CreateOnPage(QWidget* page) {
    return new View(page);
}

template <class View, class Record>
NubraPageObject* CreateWithRecord(QWidget* page, PageObjectDbase* record) {
    auto* typed = dynamic_cast<Record*>(record);
    return typed ? new View(page, typed) : nullptr;
}

constexpr PageObjectClassInfo kClasses[] = {
    {ChannelObjectView::kSectionKind, ChannelObjectView::kTypeCode, &CreateOnPage<ChannelObjectView>,
     &CreateWithRecord<ChannelObjectView, ChannelObjectDbase>},
    {TelephoneObjectView::kSectionKind, TelephoneObjectView::kTypeCode, &CreateOnPage<TelephoneObjectView>,
     &CreateWithRecord<TelephoneObjectView, TelephoneObjectDbase>},
    {IntercomObjectView::kSectionKind, IntercomObjectView::kTypeCode, &CreateOnPage<IntercomObjectView>,
     &CreateWithRecord<IntercomObjectView, IntercomObjectDbase>},
    {GeneralIOObjectView::kSectionKind, GeneralIOObjectView::kTypeCode, &CreateOnPage<GeneralIOObjectView>,
     &CreateWithRecord<GeneralIOObjectView, GeneralIOObjectDbase>},
};

}  // namespace

std::span<const PageObjectClassInfo> PageObjectClasses() {
    return kClasses;
}

}  // namespace pageobjects
