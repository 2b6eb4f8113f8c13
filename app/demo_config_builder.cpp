#include "app/demo_config_builder.h"

#include "app/wiring.h"
#include "console/config_setting_table.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "paging/paging_globals.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/page_object_factory_link.h"
#include "shell/ui/resource_page.h"

#include <QtCore/QFile>
#include <QtCore/QHash>

#include <algorithm>

namespace app {
namespace {

constexpr int kRefreshAllChangeCode = 255;

ResourcePage* DockPage(shell::CMainFrame* frame, DemoPlace place) {
    const int which = place == DemoPlace::Toolbar ? 1 : 0;
    return dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which));
}

}  // namespace

void PrepareDemoRecords(Program& program) {
    // The views go before the records they are bound to, as at a logout.
    if (shell::CConsoleDoc* doc = program.Document())
        doc->ClearLayout();
    g_resourceDbase.CreateDefaultResources();
    program.BackEnd().Recreate();
    // The page list makes the page-button records of its entries.
    tavro::Link<console::PagingLink>().LoadPageListFile();
}

bool BuildDemoConfiguration(Program& program, const DemoConfiguration& configuration, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    shell::CMainFrame* frame = program.Frame();
    shell::CConsoleDoc* doc = program.Document();
    if (!frame || !doc)
        return fail(QStringLiteral("no main window"));
    if (doc->ConfigurationPresent())
        doc->ClearLayout();
    // The empty configuration names the docking pages and gives the first tab page.
    doc->CreateEmptyConfiguration();

    const QStringList names = DemoPageNames(configuration);
    QHash<QString, ResourcePage*> pages;
    for (int i = 0; i < names.size(); ++i) {
        TabPage* page = i == 0 ? doc->GetFirstPage() : doc->AddPage(QStringLiteral("    "));
        if (!page)
            return fail(QStringLiteral("cannot add page ") + names[i]);
        page->SetName(names[i]);
        page->SetZoom(DemoPageZoomOf(configuration, names[i]));
        page->SetFlags(ResourcePage::kAcceptsDrops | ResourcePage::kClickRestoresFocus);
        if (CMultiplePageView* view = doc->GetTabView())
            view->SetTabText(page->GetTabIndex(), page->GetName());
        pages.insert(names[i], page);
    }

    auto& factory = tavro::Link<shell::PageObjectFactoryLink>();
    for (const DemoObjectRun& run : configuration.runs) {
        ResourcePage* page = run.place == DemoPlace::TabPage ? pages.value(QString::fromUtf8(run.page))
                                                             : DockPage(frame, run.place);
        if (!page)
            return fail(QStringLiteral("no page for a run of type %1").arg(run.typeCode));
        for (int id = run.firstId; id <= run.lastId; ++id) {
            PageObjectDbase* record = g_resourceDbase.FindRecord(run.typeCode, id);
            if (!record)
                return fail(QStringLiteral("no record %1 of type %2").arg(id).arg(run.typeCode));
            PageObject* object = factory.CreateForRecord(run.typeCode, page, record);
            if (!object)
                return fail(QStringLiteral("no view class for type %1").arg(run.typeCode));
            object->SetLogicalPosition(DemoObjectPosition(run, id - run.firstId));
            if (auto* summary = qobject_cast<SummaryListObjectView*>(object)) {
                const auto& w = kDemoSummaryListWidths;
                summary->ListControl()->SetColumnWidths(w[0], w[1], w[2]);
            }
            page->AddObject(object);
            object->UpdateView(kRefreshAllChangeCode);
            object->show();
        }
    }
    if (auto* summary =
            dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0))) {
        summary->RemoveAllChannels();
        for (const int channel : configuration.summaryChannels)
            summary->AddChannel(channel);
    }
    frame->SetWindowPlacement(kDemoWindowRect, false);
    g_DialListColumnWidths = kDemoDialListWidths;
    std::copy(kDemoActivityLogWidths.begin(), kDemoActivityLogWidths.end(),
              g_ActivityLogSettings.begin() + 1);
    // A speed-dial dialog gives its list's widths to the file: it shows these.
    if (g_pSpdDialDlg)
        g_pSpdDialDlg->ApplyColumnWidthsToCurrentTab();
    if (TabPage* first = doc->GetFirstPage())
        doc->SetCurrentPage(first);
    return true;
}

bool MakeDemoConfigurationFile(Program& program, const DemoConfiguration& configuration, const QString& path,
                               QString* error) {
    PrepareDemoRecords(program);
    const QString built = path + QStringLiteral(".built");
    shell::CConsoleDoc* doc = program.Document();
    const bool made = BuildDemoConfiguration(program, configuration, error) &&
                      doc->WriteConfiguration(built, error) && doc->LoadConfiguration(built) &&
                      doc->WriteConfiguration(path, error);
    QFile::remove(built);
    if (!made && error && error->isEmpty())
        *error = QStringLiteral("the built file did not load: ") + built;
    return made;
}

}  // namespace app
