// The registration list of the page-object view classes: one row per class,
// {section id, type code, reader's constructor, record-taking constructor}.
// A section id without a row is read as an unknown section.

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/summary_list_dbase.h"
#include "pageobjects/ui/call_dir_view.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/fire_amp_object_view.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/general_io_object_view.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/page_button_object_view.h"
#include "pageobjects/ui/page_object_factory.h"
#include "pageobjects/ui/receiver_list_object_view.h"
#include "pageobjects/ui/summary_list_object_view.h"

namespace pageobjects {
namespace {

// A constructor has no address that a table could hold, so each instantiation wraps one in a plain
// function that fits createForPage. Returning the base class pointer lets one pointer type serve
// all the views.
template <class View>
NubraPageObject* CreateOnPage(QWidget* page) {
    return new View(page);
}

// Passes the record on as the base pointer it came as, with no test of its class; a null record
// reaches the view's constructor too. Use it only for views that take a PageObjectDbase
// themselves, and CreateWithRecord for those that need a derived record.
template <class View>
NubraPageObject* CreateFunctionButton(QWidget* page, PageObjectDbase* record) {
    return new View(page, record);
}

using H = FunctionButtonPageObject::HoldOff;
// clang-format off
#define TAVRO_FB(type, kind, hold) \
    {kind, type, &CreateOnPage<FunctionButtonView<type, kind, H::hold>>, \
     &CreateFunctionButton<FunctionButtonView<type, kind, H::hold>>}
// clang-format on

template <class View, class Record>
NubraPageObject* CreateWithRecord(QWidget* page, PageObjectDbase* record) {
    // The row was chosen by a type code, which does not prove the record's class, so the real
    // class is tested here. A null record or one of another class gives null, and then no view is
    // built.
    auto* typed = dynamic_cast<Record*>(record);
    return typed ? new View(page, typed) : nullptr;
}

// TAVRO_FB takes the type code first, but a row starts with the section id: TAVRO_FB(157, 250,
// Own) gives the row {250, 157, ...}, and the same numbers become template arguments of the view.
// Section ids and type codes have to stay unique, since the lookups stop at the first match and a
// second row with the same value would never be reached by it. The table is a compile-time
// constant, so it is ready before any code runs.
constexpr PageObjectClassInfo kClasses[] = {
    {ChannelObjectView::kSectionKind, ChannelObjectView::kTypeCode, &CreateOnPage<ChannelObjectView>,
     &CreateWithRecord<ChannelObjectView, ChannelObjectDbase>},
    {TelephoneObjectView::kSectionKind, TelephoneObjectView::kTypeCode, &CreateOnPage<TelephoneObjectView>,
     &CreateWithRecord<TelephoneObjectView, TelephoneObjectDbase>},
    {IntercomObjectView::kSectionKind, IntercomObjectView::kTypeCode, &CreateOnPage<IntercomObjectView>,
     &CreateWithRecord<IntercomObjectView, IntercomObjectDbase>},
    {GeneralIOObjectView::kSectionKind, GeneralIOObjectView::kTypeCode, &CreateOnPage<GeneralIOObjectView>,
     &CreateWithRecord<GeneralIOObjectView, GeneralIOObjectDbase>},
    TAVRO_FB(157, 250, Own),
    TAVRO_FB(104, 275, Shared),
    TAVRO_FB(105, 300, Own),
    TAVRO_FB(106, 325, Shared),
    TAVRO_FB(151, 350, Own),
    TAVRO_FB(108, 375, Shared),
    TAVRO_FB(153, 400, Own),
    TAVRO_FB(110, 425, None),
    TAVRO_FB(114, 475, None),
    TAVRO_FB(115, 500, Own),
    TAVRO_FB(152, 525, Own),
    TAVRO_FB(119, 575, None),
    TAVRO_FB(154, 600, Own),
    TAVRO_FB(155, 625, Own),
    TAVRO_FB(156, 650, Own),
    TAVRO_FB(120, 675, Own),
    TAVRO_FB(122, 700, Own),
    TAVRO_FB(124, 725, None),
    TAVRO_FB(162, 800, Own),
    TAVRO_FB(161, 825, Own),
    TAVRO_FB(160, 925, Own),
    TAVRO_FB(159, 950, Shared),
    TAVRO_FB(171, 980, Own),
    TAVRO_FB(170, 985, Shared),
    TAVRO_FB(169, 1075, Own),
    TAVRO_FB(173, 1125, Own),
    TAVRO_FB(174, 1150, Shared),
    TAVRO_FB(175, 1175, Own),
    {FBSpeedDialView::kSectionKind, FBSpeedDialView::kTypeCode, &CreateOnPage<FBSpeedDialView>,
     &CreateFunctionButton<FBSpeedDialView>},
    {FireAmpObjectView::kSectionKind, FireAmpObjectView::kTypeCode, &CreateOnPage<FireAmpObjectView>,
     &CreateWithRecord<FireAmpObjectView, FireAmpObjectDbase>},
    {PageButtonObjectView::kSectionKind, PageButtonObjectView::kTypeCode, &CreateOnPage<PageButtonObjectView>,
     &CreateWithRecord<PageButtonObjectView, PageButtonDbase>},
    {CallDirView::kSectionKind, CallDirView::kTypeCode, &CreateOnPage<CallDirView>,
     &CreateWithRecord<CallDirView, CallDirDb>},
    {SummaryListObjectView::kSectionKind, SummaryListObjectView::kTypeCode,
     &CreateOnPage<SummaryListObjectView>, &CreateWithRecord<SummaryListObjectView, SummaryListObjectDbase>},
    {ReceiverListObjectView::kSectionKind, ReceiverListObjectView::kTypeCode,
     &CreateOnPage<ReceiverListObjectView>,
     &CreateWithRecord<ReceiverListObjectView, ReceiverListObjectDbase>},
};
#undef TAVRO_FB

}  // namespace

// The span refers to the static table without copying it and takes its length from the array, so a
// new row needs no count changed. Pointers to rows stay valid for the whole run of the program.
std::span<const PageObjectClassInfo> PageObjectClasses() {
    return kClasses;
}

}  // namespace pageobjects
