#pragma once
// The assembled program for the tests of Edit > Channels Configuration...,
// offscreen: the registry store points at a temporary data folder holding a
// copy of the shipped "default.dmo", and the super user logs in with it and the
// simulator's demonstration channels before each test.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "foundation/console_folders.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "shell/message_box_style.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>

#include <functional>

class ChannelSheetProgramTest : public ProgramSessionTest {
protected:
    static constexpr char kUser[] = "QUARTZSUPER";
    static constexpr char kPassword[] = "quartz-lattice-7";
    // "Police Main" of "default.dmo": an analog channel shown on a page.
    static constexpr int kPoliceMain = 25;

    void SetUp() override {
        ProgramSessionTest::SetUp();
        PrepareFolders();
        if (HasFatalFailure())
            return;
        const QString configFolder = GetConsoleFolder(kFolderConfigFiles);
        ASSERT_TRUE(QFile::copy(ShippedFile(QStringLiteral("default.dmo")), configFolder + "/default.dmo"));
        MakeProgram(kUser, kPassword, true);
        if (HasFatalFailure())
            return;
        LogIn();
    }

    static QString ShippedFile(const QString& name) {
        return testsupport::buildDir() + QStringLiteral("/app/Configurations/") + name;
    }
    static void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // Answers the login dialog: the account typed in, "default.dmo" double-clicked in its file list.
    static void AnswerLoginWithDefault(QWidget* dialog) {
        TypeAndLogin(dialog, kUser, kPassword);
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) != QLatin1String("default.dmo"))
                continue;
            testsupport::DoubleClickItem(list, list->topLevelItem(i));
        }
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
    }
    // Logs in through the login dialog, double-clicking "default.dmo" in its file list.
    void LogIn() {
        testsupport::WhenModal([](QWidget* dialog) { AnswerLoginWithDefault(dialog); });
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        msgbox::ResetAnswerQueue();
        ASSERT_EQ(g_ConfigState, 3);
        g_bAllowLayoutReconfig = 1;
        doc->SetConfigModified(false);
    }

    // Runs Edit > Channels Configuration... from its menu item, with action inside the sheet.
    void EditChannels(const std::function<void(dialogs::ChannelConfigSheet*)>& action) {
        RunDialogCommand<dialogs::ChannelConfigSheet>(ID_CHANNELS_CONFIGURATION, g_pChannelConfigSheet,
                                                      action);
    }
    // Shows the sheet's page in this slot and answers it.
    template <class Page>
    static Page* ShowPage(dialogs::ChannelConfigSheet* sheet, dialogs::ChannelConfigSheet::PageSlot slot) {
        auto* page = static_cast<Page*>(sheet->Page(slot));
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (sheet->GetPage(i) == page)
                sheet->SetActivePage(i);
        }
        return page;
    }
    // Runs the sheet as EditChannels does, with action(sheet, page) on the page of this slot shown.
    template <class Page, class Action>
    void EditPage(dialogs::ChannelConfigSheet::PageSlot slot, const Action& action) {
        EditChannels([&](dialogs::ChannelConfigSheet* sheet) {
            Page* page = ShowPage<Page>(sheet, slot);
            ASSERT_NE(page, nullptr);
            action(sheet, page);
        });
    }

    // Clicks the list's row, scrolled into view first.
    static void ClickRow(ListCtrl* list, int row, Qt::KeyboardModifiers modifiers = {}) {
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->topLevelItem(row)).center());
    }
    // Clicks the row of this channel name in a page's channel list; its row index.
    static int ClickChannel(ListCtrl* list, const QString& name) {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) == name) {
                ClickRow(list, row);
                return row;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    ChannelObjectDbase* PoliceMain() const {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kPoliceMain));
    }
    ChannelObjectView* PoliceMainView() const {
        for (TabPage* page : doc->Pages()) {
            if (auto* view = qobject_cast<ChannelObjectView*>(page->FindObject(RT_CHANNEL, kPoliceMain)))
                return view;
        }
        return nullptr;
    }
    // The lines of Police Main's section in the saved file, from its id line on.
    QStringList SavedChannelSection() const {
        QFile file(doc->Path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QTextStream in(&file);
        const QStringList lines = in.readAll().split(QRegularExpression(QStringLiteral("\r?\n")));
        QStringList section;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String("[CHANNEL_DATABASE_OBJECT_")) ||
                lines[i + 1] != QString::number(kPoliceMain))
                continue;
            for (int j = i + 1; j < lines.size() && !lines[j].startsWith(QLatin1String("[CHANNEL_DATABASE"));
                 ++j)
                section << lines[j];
        }
        return section;
    }

    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
};
