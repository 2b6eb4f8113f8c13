// The Indicators page through the assembled program, offscreen: the super user
// logs in with "default.dmo", drags the frequency indicator of an analog
// channel to position 5 of the preview, presses OK, and the channel control,
// the saved file and a reload show it there.

#include "app/wiring.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_indicators_page.h"
#include "foundation/console_folders.h"
#include "foundation/password_digest.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/list_ctrl.h"
#include "platform/registry_store.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>

#include <functional>

using dialogs::ChannelConfigSheet;

namespace {

const char kUser[] = "QUARTZSUPER";
const char kPassword[] = "quartz-lattice-7";
constexpr int kPoliceMain = 25;

class ChannelIndicatorsProgramTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        platform::RegistryStore store(dir.file("registry"));
        ASSERT_EQ(store.writeString(kDataPathKey, {}, dir.file("data")), platform::RegStatus::Ok);
        ASSERT_EQ(store.writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
                  platform::RegStatus::Ok);
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QDir().mkpath(configFolder));
        ASSERT_TRUE(QFile::copy(testsupport::buildDir() + QStringLiteral("/app/Configurations/default.dmo"),
                                configFolder + "/default.dmo"));
        MakeProgram(kUser, kPassword, true);
        if (HasFatalFailure())
            return;
        LogIn();
    }

    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    void LogIn() {
        testsupport::WhenModal([](QWidget* dialog) {
            TypeAndLogin(dialog, kUser, kPassword);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) != QLatin1String("default.dmo"))
                    continue;
                const QPoint at = list->visualItemRect(list->topLevelItem(i)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
        });
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        msgbox::ResetAnswerQueue();
        ASSERT_EQ(g_ConfigState, 3);
        g_bAllowLayoutReconfig = 1;
        doc->SetConfigModified(false);
    }
    // Runs Edit > Channels Configuration... with action inside the sheet.
    void EditChannels(const std::function<void(ChannelConfigSheet*)>& action) {
        QAction* item = testsupport::FindMenuCommand(frame, ID_CHANNELS_CONFIGURATION);
        ASSERT_NE(item, nullptr);
        for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
            if (menu->actions().contains(item))
                emit menu->aboutToShow();
        ASSERT_TRUE(item->isEnabled());
        bool ran = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            ran = true;
            auto* sheet = qobject_cast<ChannelConfigSheet*>(dialog);
            ASSERT_NE(sheet, nullptr);
            action(sheet);
        });
        item->trigger();
        EXPECT_TRUE(ran);
    }
    static ChannelIndicatorsPage* ShowIndicators(ChannelConfigSheet* sheet) {
        auto* page = static_cast<ChannelIndicatorsPage*>(sheet->Page(ChannelConfigSheet::kIndicatorsPage));
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (sheet->GetPage(i) == page)
                sheet->SetActivePage(i);
        return page;
    }
    static void SelectChannel(ChannelIndicatorsPage* page, int id) {
        ListCtrl* list = page->channelList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const IndicatorLayoutEdit* edit = page->RowEdit(row);
            if (!edit || edit->m_pChannel->GetId() != id || edit->m_nInterface != 0)
                continue;
            list->scrollToItem(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            return;
        }
        ADD_FAILURE() << "no row for channel " << id;
    }
    // Drags the element's entry of the available list to position k.
    static void DragToPosition(ChannelIndicatorsPage* page, int element, int k) {
        const QPoint at = page->control(ChannelIndicatorsPage::IDC_POSITION_0 + k)->geometry().center();
        page->SetDragRunner([at](ChannelIndicatorsPage& target, QMimeData* mime) {
            std::unique_ptr<QMimeData> owned(mime);
            QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&target, &enter);
            QDropEvent drop(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&target, &drop);
        });
        QListWidget* list = page->availableList();
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() != element)
                continue;
            list->scrollToItem(list->item(i));
            const QPoint entry = list->visualItemRect(list->item(i)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, entry);
            QTest::mouseMove(list->viewport(), QPoint(-10, -10));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, entry);
            return;
        }
        ADD_FAILURE() << "element " << element << " is not available";
    }
    ChannelObjectDbase* PoliceMain() const {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kPoliceMain));
    }
    ChannelObjectView* PoliceMainView() const {
        for (TabPage* page : doc->Pages())
            if (auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, kPoliceMain)))
                return view;
        return nullptr;
    }
    // The element positions line of the channel's first interface in the saved file.
    QStringList SavedPositions() const {
        QFile file(doc->Path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QTextStream in(&file);
        const QStringList lines = in.readAll().split(QRegularExpression(QStringLiteral("\r?\n")));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String("[CHANNEL_DATABASE_OBJECT_")) ||
                lines[i + 1] != QString::number(kPoliceMain))
                continue;
            // After the site names: the six-number line, three single entries, then the positions.
            for (int j = i + 2; j + 4 < lines.size(); ++j) {
                if (lines[j].startsWith(QLatin1String("[END_CHAN_ALIAS_0")))
                    return lines[j + 5].split(QLatin1Char(' '));
            }
        }
        return {};
    }

    TavroDemoCOPSimulator::ScopedRecordingSound sound;
};

TEST_F(ChannelIndicatorsProgramTest, AFrequencyIndicatorDraggedToPositionFiveReachesTheControlAndTheFile) {
    ChannelObjectDbase* record = PoliceMain();
    ASSERT_NE(record, nullptr);
    ASSERT_LE(record->GetSignalingType(0), 3);
    ASSERT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], CHAN_POS_NONE);
    ChannelObjectView* view = PoliceMainView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IndicatorStaticAt(5), nullptr);

    EditChannels([&](ChannelConfigSheet* sheet) {
        ChannelIndicatorsPage* page = ShowIndicators(sheet);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Channels Configuration - Indicators page"));
        SelectChannel(page, kPoliceMain);
        DragToPosition(page, CHAN_IND_FREQUENCY, 5);
        EXPECT_EQ(page->SelectedEdit()->m_slots[5], CHAN_IND_FREQUENCY);
        EXPECT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], CHAN_POS_NONE);  // not yet
        QTest::mouseClick(sheet->control(shell::kSheetOk), Qt::LeftButton);
    });
    EXPECT_EQ(record->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 5);
    EXPECT_TRUE(doc->IsConfigModified());
    // The control was rebuilt (code 255) with a picture at position 5.
    ASSERT_NE(view->IndicatorStaticAt(5), nullptr);
    EXPECT_FALSE(view->IndicatorStaticAt(5)->isHidden());

    msgbox::QueueAnswer(IDOK);
    doc->OnSaveConfiguration();
    msgbox::ResetAnswerQueue();
    const QStringList saved = SavedPositions();
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.first(), QStringLiteral("5"));  // the first entry is the frequency's

    record->SetElementPosition(0, CHAN_IND_FREQUENCY, CHAN_POS_NONE);
    for (int i = 0; i < 16; ++i)
        msgbox::QueueAnswer(IDOK);
    ASSERT_TRUE(doc->LoadConfiguration(doc->Path()));
    RunPosted();
    msgbox::ResetAnswerQueue();
    EXPECT_EQ(PoliceMain()->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 5);
    ChannelObjectView* reloaded = PoliceMainView();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->IndicatorStaticAt(5), nullptr);
}

}  // namespace
