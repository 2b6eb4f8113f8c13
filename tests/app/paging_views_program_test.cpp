// The fire-amplifier, page-button and call-director views in the assembled
// program: read from a configuration file into the main window's page, with
// the simulator as back-end, pressed and clicked with the real mouse.
#include "app/wiring.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "pageobjects/ui/call_dir_view.h"
#include "pageobjects/ui/fire_amp_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_button_object_view.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/config_page_recorder.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using testsupport::EnvOverride;
using testsupport::SentMsg;
using testsupport::TempDir;

namespace {

QByteArray PagingViewsProgramBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class PagingViewsProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        // Written before the records exist, so it holds no channel sections.
        m_path = WriteConfiguration();
        g_resourceDbase.CreateDefaultResources();
        PageObjectImageStore::Instance()->LoadAllFrom(
            testsupport::sourcePath(QStringLiteral("resources/pictures/svg")));
        // What this console shows: the call director, fire amplifier 3 and page button 5.
        for (auto [type, id] : {std::pair{RT_CALL_DIRECTOR, 0}, std::pair{RT_FIRE_AMP, 3}}) {
            g_resourceDbase.FindRecord(type, id)->SetPresent(1);
            g_resourceDbase.FindRecord(type, id)->SetEnabled(1);
        }
        g_resourceDbase.SetPageButton(5, QStringLiteral("Evacuate"), 0);
    }
    void TearDown() override {
        DestroyPageObjectImageStore();
        ResetResourceDbaseGlobals();
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }

    // One tab page with the call director, page button 5 and fire amplifier 3.
    QString WriteConfiguration() {
        shell::ConfigPageRecorder file;
        file.tabPages.push_back({"Ops", 100, {{875, "0 5 5"}, {975, "5 35 5"}, {1100, "3 60 5"}}});
        const QString path = m_dir.file("ops.dmo");
        EXPECT_TRUE(shell::WriteConfigurationFile(path, file));
        return path;
    }
    template <class View>
    static View* Find(TabPage* page) {
        for (PageObject* object : page->Objects())
            if (auto* view = qobject_cast<View*>(object))
                return view;
        return nullptr;
    }
    static bool Shows(const pageobjects::Picture& picture, PageObjectPictureId id) {
        return !picture.isNull() && picture.sharesWith(PageObjectImageStore::Instance()->Get(id));
    }
    // The button reports posted to the view (only those: the frame's own posts stay queued).
    static void Deliver(QObject* view) {
        QApplication::sendPostedEvents(view, shell::WindowMessage::eventType());
    }

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    QString m_path;
};

TEST_F(PagingViewsProgramTest, CallDirectorAndPageButtonWorkThroughTheProgramAndTheSimulator) {
    app::Program program;
    program.CreateMainFrame();
    shell::CMainFrame* frame = program.Frame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    program.BackEnd().Recreate();
    ASSERT_NE(g_demoSimulator, nullptr);
    // What the console sends, on its way to the simulator.
    testsupport::RecordingBackEnd spy;
    spy.answer = [](const Msg& message) { g_demoSimulator->ReceiveFromPc(message); };
    tavro::ScopedLink<MsgBackEnd> spyLink(&spy);
    // The page list dialog, where slot 5 holds a valid entry.
    testsupport::RecordingWindows windows;
    windows.validPageButtons.insert(5);
    tavro::ScopedLink<console::PageListLink> pageList(&windows.pageList);

    ASSERT_TRUE(program.Document()->LoadConfiguration(m_path));
    TabPage* page = program.Document()->GetFirstPage();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();
    auto* director = Find<CallDirView>(page);
    auto* pageButton = Find<PageButtonObjectView>(page);
    ASSERT_NE(director, nullptr);
    ASSERT_NE(pageButton, nullptr);
    EXPECT_EQ(Find<FireAmpObjectView>(page), nullptr) << "no general configuration enabled fire amplifiers";
    ASSERT_TRUE(director->isVisible());
    EXPECT_TRUE(Shows(director->Button()->GetPicture(), PIC_txdirect));
    EXPECT_FALSE(director->Indicator(1)->isVisible());

    // The simulated handset goes off hook: the view shows it.
    g_demoSimulator->SimulateCallDirectorHook(1);
    EXPECT_TRUE(director->Indicator(1)->isVisible());
    EXPECT_TRUE(Shows(director->Indicator(1)->GetPicture(), PIC_offhook));

    // Held with the mouse: the call director transmits; released: it stops.
    spy.sent.clear();
    const QPoint face = director->Button()->rect().center();
    windowinput::Press(director->Button(), face);
    Deliver(director);
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, PagingViewsProgramBytes({1})}}));
    EXPECT_TRUE(Shows(director->Button()->GetPicture(), PIC_txdirtx)) << "the simulator's answer repaints";
    windowinput::Release(director->Button(), face);
    Deliver(director);
    EXPECT_EQ(spy.sent, (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, PagingViewsProgramBytes({1})},
                                              {PCCOP_CALL_DIRECTOR, PagingViewsProgramBytes({0})}}));
    EXPECT_TRUE(Shows(director->Button()->GetPicture(), PIC_txdirect));

    // A click on the page button reaches the page list with its slot.
    EXPECT_TRUE(Shows(pageButton->Button()->GetPicture(), PIC_pagebtn_idle));
    windowinput::Click(pageButton->Button(), pageButton->Button()->rect().center());
    Deliver(pageButton);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"active button 5", "press 5"}));

    program.BackEnd().Remove();
}

TEST_F(PagingViewsProgramTest, FireAmplifierSectionsAreReadOnlyOnceTheGeneralConfigurationEnablesThem) {
    app::Program program;
    program.CreateMainFrame();
    shell::CConsoleDoc* doc = program.Document();
    const QString path = m_path;
    ASSERT_TRUE(doc->LoadConfiguration(path));
    EXPECT_EQ(Find<FireAmpObjectView>(doc->GetFirstPage()), nullptr);
    EXPECT_EQ(g_resourceDbase.FindRecord(RT_FIRE_AMP, 3)->GetViewCount(), 0);

    // [call director, call activity, LED delay, console disable, channel disable, fire amplifiers]
    Msg(COPPC_CONFIG_GENERAL_INFO, PagingViewsProgramBytes({1, 0, 0, 0, 0, 1})).Dispatch();
    ASSERT_TRUE(doc->LoadConfiguration(path));
    auto* amp = Find<FireAmpObjectView>(doc->GetFirstPage());
    ASSERT_NE(amp, nullptr);
    EXPECT_EQ(amp->Record(), g_resourceDbase.FindRecord(RT_FIRE_AMP, 3));
    EXPECT_EQ(amp->GetLogicalPosition(), QPoint(60, 5));
    EXPECT_EQ(g_resourceDbase.FindRecord(RT_FIRE_AMP, 3)->GetViewCount(), 1);
    doc->ClearLayout();
    EXPECT_EQ(g_resourceDbase.FindRecord(RT_FIRE_AMP, 3)->GetViewCount(), 0);
}

}  // namespace
