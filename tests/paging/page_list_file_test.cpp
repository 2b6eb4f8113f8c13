// The page list file: the exact layout written, reading back what was
// written, the older layouts, every bad-input rule with the log lines it
// gives, and the file on disk through PageListCore (missing, old, failed save).

#include "tests/paging/page_list_fixture.h"

#include "foundation/console_folders.h"
#include "foundation/syserrx.h"
#include "paging/page_list_core.h"
#include "paging/page_list_file.h"
#include "platform/registry_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

using namespace paging;
using pagelisttest::PageListFixture;
using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// The list as text: one line per tab, entry and group, then the mode.
std::string Dump(const PageList& list) {
    // Comparing one text shows the whole list when a test fails. A button of 65535 means none, and
    // members are shown as tab id/entry id.
    std::string out;
    for (const auto& tab : list.GetTabs()) {
        out += "tab " + std::to_string(tab->m_iTabID) + " " + tab->m_csPageTabName.toStdString() + "\n";
        for (const auto& p : tab->m_Pages) {
            const std::string button =
                " b" + std::to_string(p->m_wPageButton) + " s" + std::to_string(p->m_bSafetyButton ? 1 : 0);
            if (p->m_bIndividual) {
                out += " " + std::to_string(p->m_iPageID) + " [" + p->m_csPageName.toStdString() + "] f" +
                       std::to_string(p->m_byFormat) + " [" + p->m_csCode.toStdString() + "] c" +
                       std::to_string(p->m_byChannel) + " q" + std::to_string(p->m_byFrequency) + " t" +
                       std::to_string(p->m_bySite) + button + "\n";
            } else {
                out += " group " + std::to_string(p->m_iPageID) + " [" + p->m_csPageName.toStdString() + "]" +
                       button + " members";
                for (const CGroupPageData& m : p->m_GroupMembers)
                    out += " " + std::to_string(m.m_iTabID) + "/" + std::to_string(m.m_iPageID);
                out += "\n";
            }
        }
    }
    // The mode is the last line and has no line break after it, so expected texts must end the
    // same way.
    return out + "mode " + std::to_string(list.PagingModeValue());
}

// Text goes in with plain \n, without the byte order mark and \r\n of the file on disk, so the
// rules can be tested without a file. Text that ends in \n gives one more, empty line.
PageListReadResult PageListFileRead(const QString& text, PageList& list) {
    StringListLineReader lines(text.split(u'\n'));
    return ReadPageList(lines, list);
}

// These must match the log character for character, down to the blank before a bracket that some
// have and others lack.
const char kReadStringFailure[] = "Assertion failure: cFile.ReadString (csTemp)";
const char kTabIdFailure[] =
    "Assertion failure: _stscanf_s(csTemp, _T(\"%i\"), &pPageTabData->m_iTabID) == 1";
const char kModeFailure[] = "Assertion failure: _stscanf_s (csTemp, _T(\"%u\"), &temp) == 1";

class PageListFileTest : public PageListFixture {
protected:
    // The log sink's records of this test, in the temporary folder.
    QByteArray Log() const { return testsupport::readFile(dir.file("syserrlog.txt")); }

    // The folder comes first because the overrides below take its path when they are built.
    TempDir dir;
    EnvOverride tmp{"DIR_TMP", dir.path().toLocal8Bit()};
    EnvOverride mask{"SYSERRLOG", QByteArray("2")};
    PageList list;
};

TEST_F(PageListFileTest, WritesTheCurrentLayoutExactly) {
    CPageTabData* tab = list.AppendTab(QStringLiteral("North"), 4);
    AddEntry(tab, 3, QStringLiteral("North"), 12, QStringLiteral("1234"));
    // Members are given as tab id, entry id. The member 9/1 names a tab that this list does not
    // have, and it is written all the same.
    CPageData* team = AddGroup(tab, 5, QStringLiteral("Team"), {{4, 3}, {9, 1}});
    // The blank at the end of "Gate " has to survive in the file.
    CPageData* south = AddEntry(list.AppendTab(QStringLiteral("South"), 8), 0, QStringLiteral("Gate "), 254,
                                QStringLiteral("AB1"), 2, 3);
    south->m_bySite = 1;
    // The arguments are the page, its tab's id, the button and the safety flag.
    list.AssignPageButton(*team, 4, 7, 1);
    list.AssignPageButton(*south, 8, 511, 0);
    list.SetPagingMode(PAGING_MODE_SEQUENTIAL);

    // An entry line holds id, name, format, code, channel, frequency, site, button and safety.
    // North's entry has no button, so it ends in 65535 and 0. A group has its id on one line, then
    // name, button and safety with commas, then one line for each member with the tab id first.
    // The number in a header tells the reader what follows.
    const QString expected = QStringLiteral(
        "[PAGE_LIST_BEGIN_TAB_2 - 2802]\n"
        "North\n"
        "4\n"
        "\"3\"\"North\"\"12\"\"1234\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n"
        "[PAGE_LIST_BEGIN_GROUP_1 - 2826]\n"
        "5\n"
        "Team,7,1\n"
        "\"4\"\"3\"\n"
        "\"9\"\"1\"\n"
        "[END GROUP]\n"
        "[END TAB]\n"
        "[PAGE_LIST_BEGIN_TAB_2 - 2802]\n"
        "South\n"
        "8\n"
        "\"0\"\"Gate \"\"254\"\"AB1\"\"2\"\"3\"\"1\"\"511\"\"0\"\n"
        "[END TAB]\n"
        "[PAGE_LIST_PAGING_MODE_0 - 3225]\n"
        "1\n");
    EXPECT_EQ(PageListText(list), expected);
    // PageListText separates lines with \n, while the bytes for the disk are UTF-16 with \r\n.
    QString crlf = expected;
    crlf.replace(u'\n', QLatin1String("\r\n"));
    EXPECT_EQ(PageListFileBytes(list), testsupport::utf16File(crlf));
}

TEST_F(PageListFileTest, ReadingBackReproducesTheListAndItsBytes) {
    // The values are picked from the edges: a negative tab id, format 0, button 0, blanks around
    // names and a tab without entries.
    CPageTabData* tab = list.AppendTab(QStringLiteral("Tab one  "), -3);
    CPageData* entry = AddEntry(tab, 12, QStringLiteral(" Padded  "), 0, QStringLiteral("123"), 5, 2);
    list.AssignPageButton(*entry, -3, 0, 1);
    CPageData* group = AddGroup(tab, 13, QStringLiteral("Crew  "), {{-3, 12}, {7, 0}});
    list.AssignPageButton(*group, -3, 1, 0);
    list.AppendTab(QStringLiteral("Empty"), 7);
    list.SetPagingMode(PAGING_MODE_SEQUENTIAL);
    const QByteArray bytes = PageListFileBytes(list);

    PageList again;
    // The number 2802 is the current layout, so reading it must not ask for the file to be written
    // again.
    EXPECT_FALSE(PageListFileRead(PageListText(list), again).oldLayout);
    EXPECT_EQ(Dump(again),
              "tab -3 Tab one\n"  // a tab name loses its trailing blanks
              " 12 [ Padded  ] f0 [123] c5 q2 t255 b0 s1\n"
              " group 13 [Crew  ] b1 s0 members -3/12 7/0\n"
              "tab 7 Empty\n"
              "mode 1");
    // The trimmed tab name is the only difference. With it put back, the list must give the same
    // bytes as the first one.
    again.GetTabs()[0]->m_csPageTabName = QStringLiteral("Tab one  ");
    EXPECT_EQ(PageListFileBytes(again), bytes);
    // Reading must also fill the button slots, not just the button numbers kept in the entries and
    // groups.
    EXPECT_EQ(again.Slot(0).m_csName, QStringLiteral(" Padded  "));
    EXPECT_TRUE(again.Slot(0).m_bSafetyButton);
    EXPECT_EQ(again.Slot(1).m_iPageID, 13);
}

// A case without a text is built in the loop, because its 60 members would be too long to write
// out here.
struct ReadCase {
    const char* what;
    const char* text;
    const char* dump;
    std::vector<const char*> logged;  // texts the log sink holds, once each
};

// Each case is read, compared as a dump, checked against the log, then written and read once more.
// One list serves all cases, and each dump shows only the tabs of its own case, so reading has to
// replace the tabs left by the case before.
TEST_F(PageListFileTest, EveryReadingRule) {
    // Some numbers traced: the header number 0xAF2 is 2802. Channel, frequency and format keep one
    // byte, so frequency 300 becomes 44 and channel -1 becomes 255. In the name with a quote, "th"
    // is read as format 0, 12 as the code and 1234 as the channel, which leaves 210; 255 then
    // lands on the button. Mode -1 is read without a sign and logged as 4294967295. In the oldest
    // layout the short line for M takes no id, so L gets 1.
    const ReadCase cases[] = {
        {"only the paging mode", "[PAGE_LIST_PAGING_MODE_0 - 3225]\n1", "mode 1", {}},
        {"header words are not read, the number is",
         "[ANYTHING - 2802]\nA\n1\n\"0\"\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n[END TAB]\n"
         "[X - 9999]\n\"1\"\"M\"\"3\"\"123\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n[T - 0xAF2]\nB\n2\n[END "
         "TAB]",
         "tab 1 A\n 0 [N] f3 [123] c255 q255 t255 b65535 s0\ntab 2 B\nmode 0",
         {}},
        {"buttons out of range give none and no safety",
         "[T - 2802]\nA\n1\n\"0\"\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\"600\"\"1\"\n"
         "\"1\"\"M\"\"3\"\"123\"\"255\"\"255\"\"255\"\"-1\"\"1\"\n"
         "\"2\"\"L\"\"3\"\"123\"\"-1\"\"300\"\"255\"\"9\"\"1\"\n[END TAB]",
         "tab 1 A\n 0 [N] f3 [123] c255 q255 t255 b65535 s0\n 1 [M] f3 [123] c255 q255 t255 b65535 s0\n"
         " 2 [L] f3 [123] c255 q44 t255 b9 s1\nmode 0",
         {}},
        {"a line cut after the site has no button, cut after the code is nothing",
         "[T - 2802]\nA\n1\n\"0\"\"N\"\"3\"\"123\"\"1\"\"2\"\"3\"\n\"1\"\"M\"\"3\"\"123\"\n"
         "\"2\"\"L\"\"3\"\"123\"\"1\"\"2\"\"3\"\"4\n\n[END TAB]",
         "tab 1 A\n 0 [N] f3 [123] c1 q2 t3 b65535 s0\n 2 [L] f3 [123] c1 q2 t3 b4 s0\nmode 0",
         {}},
        {"groups: button and safety, none, members without an entry id, a tab's own slot",
         "[T - 2802]\nA\n1\n[G - 2826]\n4\nTeam,7,1\n\"1\"\"0\"\n\"1\n[END GROUP]\n"
         "[G - 2826]\n5\nCrew,65535,1\n[END GROUP]\n[G - 2825]\n6\nOld, name\n\"2\"\"3\"\n[END GROUP]\n"
         "[G - 2802]\n[END TAB]",
         "tab 1 A\n group 4 [Team] b7 s1 members 1/0\n group 5 [Crew] b65535 s0 members\n"
         " group 6 [Old] b65535 s0 members 2/3\nmode 0",
         {}},
        {"duplicate buttons: the last claim wins",
         "[T - 2802]\nA\n1\n\"0\"\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\"5\"\"1\"\n[G - "
         "2826]\n1\nG,5,0\n[END GROUP]\n"
         "[END TAB]",
         "tab 1 A\n 0 [N] f3 [123] c255 q255 t255 b65535 s0\n group 1 [G] b5 s0 members\nmode 0",
         {}},
        {"a missing [END TAB] takes the next tab's entries",
         "[T - 2802]\nA\n1\n\"0\"\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n[T - 2802]\nB\n2\n"
         "\"1\"\"M\"\"3\"\"123\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n[END TAB]",
         "tab 1 A\n 0 [N] f3 [123] c255 q255 t255 b65535 s0\n 1 [M] f3 [123] c255 q255 t255 b65535 s0\nmode "
         "0",
         {}},
        {"a name holding a quote shifts the fields",
         "[T - 2802]\nA\n1\n\"3\"\"Nor\"th\"\"12\"\"1234\"\"255\"\"255\"\"255\"\"65535\"\"0\"\n[END TAB]",
         "tab 1 A\n 3 [Nor] f0 [12] c210 q255 t255 b255 s0\nmode 0",
         {}},
        {"a tab id missing or not a number takes the next free id",
         "[T - 2802]\nA\n7\n[END TAB]\n[T - 2802]\nB\nseven\n[END TAB]\n[T - 2802]\nC",
         "tab 7 A\ntab 8 B\ntab 9 C\nmode 0",
         {kTabIdFailure, kReadStringFailure}},
        {"paging modes other than 0 and 1 are refused",
         "[M - 3225]\n1\n[M - 3225]\n7\n[M - 3225]\n-1\n[M - 3225]\nnone\n[M - 3225]",
         "mode 1",
         {"paging mode 7 refused, mode 1 kept", "paging mode 4294967295 refused", kModeFailure,
          kReadStringFailure}},
        {"a group is cut to 50 members", nullptr, nullptr, {"group \"Big\" cut to 50 members"}},
        {"old layouts: tab ids and entry ids by position",
         "[OLD - "
         "2800]"
         "\nFirst\n\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\n\n\"M\"\"3\"\n\"L\"\"3\"\"456\"\"1\"\"2\"\"3\"\n"
         "[END TAB]\n[OLD1 - 2801]\nSecond\n4\n\"9\"\"K\"\"3\"\"123\"\"255\"\"255\"\"255\"\"7\"\"1\"\n[END "
         "TAB]",
         "tab 0 First\n 0 [N] f3 [123] c255 q255 t255 b65535 s0\n 1 [L] f3 [456] c1 q2 t3 b65535 s0\n"
         "tab 4 Second\n 9 [K] f3 [123] c255 q255 t255 b65535 s0\nmode 0",
         {}},
    };
    for (const ReadCase& c : cases) {
        // The log grows from case to case, so it is removed to let the counts below speak for one
        // case.
        QFile::remove(dir.file("syserrlog.txt"));
        QString text = c.text ? QString::fromLatin1(c.text) : QString();
        std::string dump = c.dump ? c.dump : "";
        if (!c.text) {
            text = QStringLiteral("[T - 2802]\nA\n1\n[G - 2826]\n2\nBig\n");
            dump = "tab 1 A\n group 2 [Big] b65535 s0 members";
            // All 60 members go into the text, but only the first 50, 1/0 to 1/49, into the
            // expected dump.
            for (int n = 0; n < 60; ++n) {
                text += QStringLiteral("\"1\"\"%1\"\n").arg(n);
                if (n < 50)
                    dump += " 1/" + std::to_string(n);
            }
            text += QStringLiteral("[END GROUP]\n[END TAB]");
            dump += "\nmode 0";
        }
        // Reading leaves the mode alone when the text has none, so a mode of 1 from an earlier
        // case would show up in the next dump. Buttons held by the earlier case are released too.
        list.FreeAllPageButtons();
        list.SetPagingMode(0);
        const PageListReadResult read = PageListFileRead(text, list);
        EXPECT_EQ(Dump(list), dump) << c.what;
        // The flag is expected for the old tab layouts only. The old group layout 2825 inside a
        // current tab does not set it.
        EXPECT_EQ(read.oldLayout, std::string(c.what).rfind("old layouts", 0) == 0) << c.what;
        const QByteArray log = Log();
        for (const char* logged : c.logged)
            EXPECT_EQ(log.count(logged), 1) << c.what << ": " << logged << "\n" << log.constData();
        // The count above finds the listed texts; this one finds assertions that nobody listed.
        // Refusals such as that of mode 7 are logged without the word and are not counted here.
        EXPECT_EQ(log.count("Assertion failure"),
                  std::count_if(c.logged.begin(), c.logged.end(),
                                [](const char* t) { return std::string(t).rfind("Assertion", 0) == 0; }))
            << c.what << "\n"
            << log.constData();
        // What was read reads back the same from what is written.
        PageList again;
        // Reading may drop or change bad input, but what it keeps must be stable: a second round
        // into a new list changes nothing more.
        PageListFileRead(PageListText(list), again);
        EXPECT_EQ(Dump(again), Dump(list)) << c.what;
    }
}

TEST_F(PageListFileTest, SectionHeaders) {
    EXPECT_EQ(PageListSectionNumber(QStringLiteral("[PAGE_LIST_BEGIN_TAB_2 - 2802]")), 2802);
    // The dash inside the word is passed over, and the blanks around the real one do not matter.
    // Octal 010 is 8.
    EXPECT_EQ(PageListSectionNumber(QStringLiteral("[A-B   -   010]")), 8) << "%i reads octal";
    EXPECT_EQ(PageListSectionNumber(QStringLiteral("[A -2802")), 2802) << "the bracket is not looked at";
    EXPECT_EQ(PageListSectionNumber(QStringLiteral("[END TAB]")), std::nullopt);
    // The bracket must be the very first character; a single blank before it makes the line an
    // ordinary one.
    EXPECT_EQ(PageListSectionNumber(QStringLiteral(" [A - 2802]")), std::nullopt);
    EXPECT_EQ(PageListSectionNumber(QStringLiteral("[A - x]")), std::nullopt);
    // The words between the bracket and the number may have 80 characters, and one more makes the
    // line no header at all.
    EXPECT_EQ(PageListSectionNumber(u'[' + QString(81, u'W') + QStringLiteral(" - 2802]")), std::nullopt);
    EXPECT_EQ(PageListSectionNumber(u'[' + QString(80, u'W') + QStringLiteral(" - 2802]")), 2802);
}

// The file on disk, through the core that the dialog owns.
class PageListDiskTest : public PageListFixture {
protected:
    void SetUp() override {
        PageListFixture::SetUp();
        ResetConsoleFolders();
        // The data folder has to be in the registry before the path is asked for below. The
        // registry itself is in the temporary folder, as its override is a member and is already
        // in place when SetUp runs.
        ASSERT_EQ(
            platform::RegistryStore(dir.file("registry")).writeString(kDataPathKey, {}, dir.file("data")),
            platform::RegStatus::Ok);
        path = PageListFilePath();
        // This stops the test before it writes anywhere outside the temporary folder.
        ASSERT_TRUE(path.startsWith(dir.file("data"))) << path.toStdString();
    }
    void TearDown() override {
        ResetConsoleFolders();
        PageListFixture::TearDown();
    }

    // Keeps the last status text and counts the reloads, so a test can tell one reload from two or
    // none.
    struct View : PageListView {
        void SetStatusText(const QString& text) override { status = text; }
        void PageListReloaded() override { ++reloads; }
        QString status;
        int reloads = 0;
    };

    TempDir dir;
    EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    QString path;
    View view;
    // The core is given the view, so it is declared after it and is destroyed first.
    PageListCore core{view};
};

TEST_F(PageListDiskTest, AMissingFileLeavesTheListEmptyAndIsNotCreated) {
    // The list starts with a tab so that the test can tell a cleared list from one that was never
    // touched.
    AddEntry(core.List().AppendTab(QStringLiteral("Old"), 1), 0, QStringLiteral("x"), 0,
             QStringLiteral("123"));
    core.LoadPageListFile();
    EXPECT_EQ(core.List().TabCount(), 0);
    EXPECT_EQ(view.status, resources::LoadString(IDS_PAGE_LIST_READ_ERROR));
    // The blanks after the full stop are part of the text and must come through the string table.
    EXPECT_TRUE(view.status.endsWith(QStringLiteral(".       ")));
    // The view is told to reload even when the read fails, since the list it shows has changed.
    EXPECT_EQ(view.reloads, 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageListDiskTest, AnOldFileIsWrittenAgainAtOnce) {
    // This layout has neither a tab id nor entry ids, and no buttons or paging mode.
    ASSERT_TRUE(testsupport::writeFile(
        path,
        testsupport::utf16File(QStringLiteral("[PAGE_LIST_BEGIN_TAB_0 - 2800]\r\nFirst\r\n"
                                              "\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\r\n[END TAB]\r\n"))));
    core.LoadPageListFile();
    EXPECT_EQ(view.reloads, 1);
    // The tab and its entry get their ids by position, both 0. The button is written as none,
    // 65535, and the mode as 0.
    EXPECT_EQ(testsupport::readFile(path), testsupport::utf16File(QStringLiteral(
                                               "[PAGE_LIST_BEGIN_TAB_2 - 2802]\r\nFirst\r\n0\r\n"
                                               "\"0\"\"N\"\"3\"\"123\"\"255\"\"255\"\"255\"\"65535\"\"0\"\r\n"
                                               "[END TAB]\r\n[PAGE_LIST_PAGING_MODE_0 - 3225]\r\n0\r\n")));
    const QByteArray written = testsupport::readFile(path);
    // The file now has the current layout, so loading it a second time must leave its bytes alone.
    core.LoadPageListFile();
    EXPECT_EQ(testsupport::readFile(path), written);
}

TEST_F(PageListDiskTest, AFailedSaveShowsTheErrorAndKeepsTheOldFile) {
    // A file with nothing but a mode is enough: the mode 1 shows that it was loaded, and the tab
    // added below is what the save would change.
    const QByteArray old = testsupport::utf16File(QStringLiteral("[M - 3225]\r\n1\r\n"));
    ASSERT_TRUE(testsupport::writeFile(path, old));
    core.LoadPageListFile();
    EXPECT_EQ(core.List().PagingModeValue(), 1);
    core.List().AppendTab(QStringLiteral("New"), 0);
    QByteArray offered;
    // The replacer stands between the core and the disk. This one keeps the bytes it is offered
    // and reports failure without writing.
    core.SetFileReplacer([&offered](const QString&, const QByteArray& bytes) {
        offered = bytes;
        return false;
    });
    EXPECT_FALSE(core.SavePageListFile());
    // The save must have got as far as offering the new content, so the failure comes from the
    // replacer and not from an earlier step.
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_EQ(testsupport::readFile(path), old);
    // An assertion and not an expectation, because the next lines use the first box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Error!!\nUnable to Open Page list file. Please contact your "
                             "system administrator."));
    EXPECT_EQ(boxes.shown[0].style, MBX_ICONSTOP);
    EXPECT_EQ(core.List().TabCount(), 1) << "the list in memory stays";

    // An empty replacer brings back the normal writing. It also drops the lambda, which refers to
    // a local variable of this test, while the core lives on until the fixture goes.
    core.SetFileReplacer({});
    EXPECT_TRUE(core.SavePageListFile());
    // The second save writes the list kept in memory, with the new tab in it.
    EXPECT_EQ(testsupport::readFile(path), PageListFileBytes(core.List()));
    // Still the one box from the failure: a save that works shows none.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
