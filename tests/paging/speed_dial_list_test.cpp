// The speed-dial list file: a written file reads back the same; every rule that
// rejects a tab or an entry, in its order; the limits of tabs, entries and
// buttons; a button named twice; and the walk on another thread, whose posted
// messages arrive in file order with their slots already filled, and a walk
// stopped from another thread.
#include "paging/speed_dial_list.h"
#include "paging/paging_globals.h"
#include "shell/window_message.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

namespace {

struct Posted {
    unsigned message;
    int wParam;
    int lParam;
    bool operator==(const Posted&) const = default;
};

class SpeedDialListTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPagingGlobals(); }
    void TearDown() override { ResetPagingGlobals(); }

    // Writes text as the list file and walks it; the walk's result.
    bool Walk(const QByteArray& text) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        posted.clear();
        if (reader.Load(path) != 0)
            return false;
        return reader.WalkTree();
    }
    // The list file of tabs T0, T1 and T2, each of 40 entries named t<tab>e<entry>.
    void WriteThreeTabsOfForty() const {
        QByteArray xml = "<SPD_LIST>";
        for (int t = 0; t < 3; ++t) {
            xml += "<TAB>T" + QByteArray::number(t);
            for (int e = 0; e < 40; ++e)
                xml += "<SPD_ENTRY name=\"t" + QByteArray::number(t) + "e" + QByteArray::number(e) +
                       "\"><SPD_NUMBER>1</SPD_NUMBER><SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY>";
            xml += "</TAB>";
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml + "</SPD_LIST>");
    }
    // One tab holding the entries' XML.
    bool WalkEntries(const QByteArray& entries) {
        return Walk("<?xml version=\"1.0\"?><SPD_LIST><TAB>T" + entries + "</TAB></SPD_LIST>");
    }
    std::vector<SpdDialEntryData> Entries(int tab) const {
        std::vector<SpdDialEntryData> out;
        for (int slot = 0; slot < paging::kSpdMaxEntriesPerTab; ++slot) {
            const SpdDialEntryData* data = g_spdDialFileTabs[static_cast<std::size_t>(tab)].FindSlot(slot);
            if (!data || !data->inUse)
                break;
            out.push_back(*data);
        }
        return out;
    }
    int EntryMessages() const {
        int n = 0;
        for (const Posted& p : posted)
            n += p.message == WM_SPEEDDIAL_ENTRY_LOADED;
        return n;
    }

    testsupport::TempDir dir;
    QString path = dir.file("Spddial.xml");
    std::vector<Posted> posted;
    XMLSpeedDialList reader{[this](unsigned m, int w, int l) { posted.push_back({m, w, l}); }};
};

SpdDialEntryData Entry(const char* name, const char* number, int type, int circuit, const char* address = "",
                       const char* alias = "", int button = -1) {
    SpdDialEntryData e;
    e.name = QString::fromUtf8(name);
    e.number = QString::fromLatin1(number);
    e.circuitType = type;
    e.circuitNumber = circuit;
    e.address = QString::fromUtf8(address);
    e.alias = QString::fromUtf8(alias);
    e.button = button;
    e.inUse = 1;
    return e;
}

QByteArray Repeat(const QByteArray& piece, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST_F(SpeedDialListTest, AWrittenFileReadsBackTheSameTabsEntriesCircuitsAndButtons) {
    const std::vector<std::vector<SpdDialEntryData>> tabs = {
        {Entry("Fire Hall", "5551234", 1, 4, "12 Main St.", "Fire", 0),
         Entry("Any line", "12#*,9", 0, 255),  // the selected line: written with 255
         Entry("Pool", "911", 2, 15, "", "", -1)},
        {},  // an empty tab stays
        {Entry("Ünïcødé & <co>", "0", 1, 71, "\"quoted\" 'text'", "Alias 12chrs", 511)}};
    const QString names[] = {QStringLiteral("Police"), QStringLiteral("Empty"), QStringLiteral(" Spaced  ")};
    {
        XMLSpeedDialList writer;
        writer.StartDocument();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            writer.GoToRoot();
            writer.WriteTab(names[t]);
            for (const SpdDialEntryData& e : tabs[t]) {
                writer.WriteEntry(e.name, e.number, e.circuitType, e.circuitNumber, e.address, e.alias,
                                  e.button);
                writer.GoToParent();
            }
        }
        ASSERT_NE(writer.Save(path), 0);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.constData();
    // Only entries with a button have an alias element; the selected line is written as 255.
    EXPECT_EQ(bytes.count("<SPD_ALIAS"), 2);
    EXPECT_TRUE(bytes.contains("<SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT>")) << bytes.constData();

    ASSERT_EQ(reader.Load(path), 0);
    posted.clear();
    EXPECT_TRUE(reader.WalkTree());
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        EXPECT_EQ(g_spdDialFileTabs[t].present, 1);
        EXPECT_EQ(g_spdDialFileTabs[t].name, names[t]);
        EXPECT_EQ(Entries(static_cast<int>(t)), tabs[t]) << "tab " << t;
    }
    EXPECT_EQ(g_spdDialFileTabs[3].present, 0);
    const std::vector<Posted> expected = {
        {WM_SPEEDDIAL_TAB_LOADED, 0, 0},   {WM_SPEEDDIAL_ENTRY_LOADED, 0, 0},
        {WM_SPEEDDIAL_ENTRY_LOADED, 0, 1}, {WM_SPEEDDIAL_ENTRY_LOADED, 0, 2},
        {WM_SPEEDDIAL_TAB_LOADED, 1, 0},   {WM_SPEEDDIAL_TAB_LOADED, 2, 0},
        {WM_SPEEDDIAL_ENTRY_LOADED, 2, 0}};
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(reader.ButtonsStored(), 2);
}

TEST_F(SpeedDialListTest, EachRuleRejectsItsEntryAndTheOthersAreKept) {
    const QByteArray name21 = "<SPD_ENTRY name=\"" + QByteArray(21, 'n') + "\">";
    const QByteArray number = "<SPD_NUMBER>123</SPD_NUMBER>";
    const QByteArray line = "<SPD_CIRCUIT type=\"1\">3</SPD_CIRCUIT>";
    const struct {
        const char* why;
        QByteArray xml;
        bool accepted;
    } cases[] = {
        {"without circuit", "<SPD_ENTRY name=\"a\">" + number + "</SPD_ENTRY>", false},
        {"circuit without text", "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\"1\"/></SPD_ENTRY>",
         false},
        {"children out of order",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_ALIAS btn=\"1\">x</SPD_ALIAS>" + line + "</SPD_ENTRY>",
         false},
        {"no name", "<SPD_ENTRY>" + number + line + "</SPD_ENTRY>", false},
        {"name of 21", name21 + number + line + "</SPD_ENTRY>", false},
        {"name of 20", "<SPD_ENTRY name=\"" + QByteArray(20, 'n') + "\">" + number + line + "</SPD_ENTRY>",
         true},
        {"name attribute without case", "<SPD_ENTRY NAME=\"a\">" + number + line + "</SPD_ENTRY>", true},
        {"element name with case", "<spd_entry name=\"a\">" + number + line + "</spd_entry>", true},
        {"address of 51",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_ADDRESS>" + QByteArray(51, 'x') + "</SPD_ADDRESS>" + line +
             "</SPD_ENTRY>",
         false},
        {"address of 50",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_ADDRESS>" + QByteArray(50, 'x') + "</SPD_ADDRESS>" + line +
             "</SPD_ENTRY>",
         true},
        {"empty number", "<SPD_ENTRY name=\"a\"><SPD_NUMBER/>" + line + "</SPD_ENTRY>", false},
        {"number of 33",
         "<SPD_ENTRY name=\"a\"><SPD_NUMBER>" + QByteArray(33, '1') + "</SPD_NUMBER>" + line + "</SPD_ENTRY>",
         false},
        {"number with a letter", "<SPD_ENTRY name=\"a\"><SPD_NUMBER>12a</SPD_NUMBER>" + line + "</SPD_ENTRY>",
         false},
        {"number of digits, commas, stars and pounds",
         "<SPD_ENTRY name=\"a\"><SPD_NUMBER>9,,555*12#</SPD_NUMBER>" + line + "</SPD_ENTRY>", true},
        {"alias of 13",
         "<SPD_ENTRY name=\"a\"><SPD_ALIAS btn=\"1\">" + QByteArray(13, 'a') + "</SPD_ALIAS>" + number +
             line + "</SPD_ENTRY>",
         false},
        {"alias without btn",
         "<SPD_ENTRY name=\"a\"><SPD_ALIAS>x</SPD_ALIAS>" + number + line + "</SPD_ENTRY>", false},
        {"button without alias",
         "<SPD_ENTRY name=\"a\"><SPD_ALIAS btn=\"4\"/>" + number + line + "</SPD_ENTRY>", false},
        {"btn -1 without alias",
         "<SPD_ENTRY name=\"a\"><SPD_ALIAS btn=\"-1\"/>" + number + line + "</SPD_ENTRY>", true},
        {"btn 512 without alias",
         "<SPD_ENTRY name=\"a\"><SPD_ALIAS btn=\"512\"/>" + number + line + "</SPD_ENTRY>", true},
        {"selected line with 3",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\"0\">3</SPD_CIRCUIT></SPD_ENTRY>", false},
        {"line 72",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\"1\">72</SPD_CIRCUIT></SPD_ENTRY>", false},
        {"pool 16",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\"2\">16</SPD_CIRCUIT></SPD_ENTRY>", false},
        {"pool 15 with blanks and sign",
         "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\" +2x\"> 15 </SPD_CIRCUIT></SPD_ENTRY>",
         true},
        {"type 3", "<SPD_ENTRY name=\"a\">" + number + "<SPD_CIRCUIT type=\"3\">1</SPD_CIRCUIT></SPD_ENTRY>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An accepted entry before and after: a rejection drops only its own entry.
        const QByteArray good = "<SPD_ENTRY name=\"g\">" + number + line + "</SPD_ENTRY>";
        const bool result = WalkEntries(good + c.xml + good);
        // An element named with other case is no entry at all: the walk passes over it.
        EXPECT_EQ(result, c.accepted);
        const int expected = c.accepted ? 3 : 2;
        const bool foreignElement = c.xml.startsWith("<spd_entry");
        EXPECT_EQ(static_cast<int>(Entries(0).size()), foreignElement ? 2 : expected);
        EXPECT_EQ(EntryMessages(), foreignElement ? 2 : expected);
    }
}

TEST_F(SpeedDialListTest, AnElementWithoutTextReadsAsEmptyAndBlankTextIsNoTabName) {
    // Blank text between elements is not a tab name: the second TAB's entry joins the first tab.
    EXPECT_TRUE(
        Walk("<SPD_LIST><TAB>A<SPD_ENTRY name=\"a\"><SPD_NUMBER>1</SPD_NUMBER><SPD_ADDRESS/>"
             "<SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY></TAB>\n  <TAB>   \n"
             "<SPD_ENTRY name=\"b\"><SPD_NUMBER>2</SPD_NUMBER><SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT>"
             "</SPD_ENTRY></TAB></SPD_LIST>"));
    ASSERT_EQ(Entries(0).size(), 2u);
    EXPECT_EQ(Entries(0)[0].address, QString());
    EXPECT_EQ(g_spdDialFileTabs[1].present, 0);
    // Entries before any tab name are dropped; a tab name over 32 characters is refused.
    EXPECT_FALSE(
        Walk("<SPD_LIST><TAB><SPD_ENTRY name=\"a\"><SPD_NUMBER>1</SPD_NUMBER><SPD_CIRCUIT "
             "type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY></TAB><TAB>" +
             QByteArray(33, 't') + "</TAB></SPD_LIST>"));
    EXPECT_TRUE(posted.empty());
    // A comment after a tab name is no second name; blank text written as a reference is no name either.
    EXPECT_TRUE(Walk("<SPD_LIST><TAB>A<!-- note --><?pi x?></TAB><TAB>&#32;</TAB></SPD_LIST>"));
    EXPECT_EQ(reader.TabsRead(), 1);
    // A file that is not well-formed, or missing, is not loaded.
    EXPECT_EQ(reader.Load(dir.file("missing.xml")), 1);
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("<SPD_LIST><TAB>x</SPD_LIST>");
    bad.close();
    EXPECT_EQ(reader.Load(path), 1);
}

TEST_F(SpeedDialListTest, TheLimitsOfTabsEntriesAndButtons) {
    const QByteArray plain =
        "<SPD_ENTRY name=\"e\"><SPD_NUMBER>1</SPD_NUMBER>"
        "<SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY>";
    // 101 tabs: the last name is refused and its entry joins the 100th tab.
    QByteArray xml = "<SPD_LIST>";
    for (int t = 0; t < 101; ++t)
        xml += "<TAB>T" + QByteArray::number(t) + plain + "</TAB>";
    EXPECT_FALSE(Walk(xml + "</SPD_LIST>"));
    EXPECT_EQ(reader.TabsRead(), 100);
    EXPECT_EQ(Entries(99).size(), 2u);
    EXPECT_EQ(g_spdDialFileTabs[99].name, QStringLiteral("T99"));

    // 5001 entries in one tab, then one in the next tab: only the 5001st is refused.
    EXPECT_FALSE(
        Walk("<SPD_LIST><TAB>A" + Repeat(plain, 5001) + "</TAB><TAB>B" + plain + "</TAB></SPD_LIST>"));
    EXPECT_EQ(Entries(0).size(), 5000u);
    EXPECT_EQ(Entries(1).size(), 1u);

    // 10001 entries in three tabs: the last is refused.
    EXPECT_FALSE(Walk("<SPD_LIST><TAB>A" + Repeat(plain, 5000) + "</TAB><TAB>B" + Repeat(plain, 5000) +
                      "</TAB><TAB>C" + plain + "</TAB></SPD_LIST>"));
    EXPECT_EQ(reader.EntriesStored(), 10000);
    EXPECT_TRUE(Entries(2).empty());

    // 513 entries with a button: the 513th is refused, a later one without a button in another tab is not.
    QByteArray buttons;
    for (int b = 0; b < 513; ++b)
        buttons +=
            "<SPD_ENTRY name=\"e\"><SPD_ALIAS btn=\"" + QByteArray::number(b % 512) +
            "\">a</SPD_ALIAS><SPD_NUMBER>1</SPD_NUMBER><SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY>";
    EXPECT_FALSE(Walk("<SPD_LIST><TAB>A" + buttons + "</TAB><TAB>B" + plain + "</TAB></SPD_LIST>"));
    EXPECT_EQ(Entries(0).size(), 512u);
    EXPECT_EQ(Entries(1).size(), 1u);
    EXPECT_EQ(reader.ButtonsStored(), 512);
}

TEST_F(SpeedDialListTest, AButtonNamedTwiceStaysWithTheFirstEntry) {
    auto entry = [](const char* name, const char* button) {
        return QByteArray("<SPD_ENTRY name=\"") + name + "\"><SPD_ALIAS btn=\"" + button + "\">" + name +
               "</SPD_ALIAS><SPD_NUMBER>1</SPD_NUMBER><SPD_CIRCUIT type=\"0\">255</SPD_CIRCUIT></SPD_ENTRY>";
    };
    EXPECT_TRUE(WalkEntries(entry("first", "7") + entry("second", "7") + entry("third", "8")));
    const std::vector<SpdDialEntryData> entries = Entries(0);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].button, 7);
    EXPECT_EQ(entries[0].alias, QStringLiteral("first"));
    // Kept, without button and alias.
    EXPECT_EQ(entries[1].name, QStringLiteral("second"));
    EXPECT_EQ(entries[1].button, -1);
    EXPECT_TRUE(entries[1].alias.isEmpty());
    EXPECT_EQ(entries[2].button, 8);
    EXPECT_EQ(reader.ButtonsStored(), 2);
}

// A receiver on the user-interface thread that reads each slot when its message arrives.
class Receiver : public QObject {
public:
    bool event(QEvent* event) override {
        shell::WindowMessage* m = shell::WindowMessage::from(event);
        if (!m)
            return QObject::event(event);
        const int w = static_cast<int>(m->wParam());
        const int l = static_cast<int>(m->lParam());
        got.push_back({m->message(), w, l});
        if (m->message() == WM_SPEEDDIAL_ENTRY_LOADED) {
            const SpdDialEntryData* slot = g_spdDialFileTabs[static_cast<std::size_t>(w)].FindSlot(l);
            names.push_back(slot && slot->inUse ? slot->name : QString());
        }
        return true;
    }
    std::vector<Posted> got;
    QStringList names;
};

TEST_F(SpeedDialListTest, TheWalkOnAPoolThreadPostsInFileOrderBeforeItsEnd) {
    WriteThreeTabsOfForty();

    Receiver receiver;
    XMLSpeedDialList threaded(
        [&receiver](unsigned m, int w, int l) { shell::PostWindowMessage(&receiver, m, w, l); });
    ASSERT_EQ(threaded.Load(path), 0);
    bool result = false;
    std::thread worker([&] {
        result = threaded.WalkTree();
        shell::PostWindowMessage(&receiver, WM_LOADINGDONE);
    });
    worker.join();
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_TRUE(result);
    ASSERT_EQ(receiver.got.size(), 3u + 120u + 1u);
    EXPECT_EQ(receiver.got.back().message, WM_LOADINGDONE);
    std::size_t i = 0;
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(receiver.got[i++], (Posted{WM_SPEEDDIAL_TAB_LOADED, t, 0}));
        for (int e = 0; e < 40; ++e) {
            EXPECT_EQ(receiver.got[i++], (Posted{WM_SPEEDDIAL_ENTRY_LOADED, t, e}));
            EXPECT_EQ(receiver.names[static_cast<qsizetype>(t * 40 + e)],
                      QStringLiteral("t%1e%2").arg(t).arg(e));
        }
    }
}

// A load's walk stopped before its job starts never walks; one stopped while it
// walks ends at its next node, and Stop returns only after that, so nothing is
// posted afterwards.
TEST_F(SpeedDialListTest, AStoppedWalkPostsNothingOnceStopHasReturned) {
    WriteThreeTabsOfForty();

    std::atomic_int posts = 0;
    {
        paging::SpeedDialWalk walk([&posts](unsigned, int, int) { ++posts; });
        ASSERT_EQ(walk.Reader().Load(path), 0);
        walk.Stop();
        EXPECT_EQ(walk.Run(), paging::SpeedDialWalk::Result::Stopped);
        EXPECT_EQ(posts, 0);
    }

    // The first message holds the walk until the stop was asked for.
    paging::SpeedDialWalk* running = nullptr;
    paging::SpeedDialWalk walk([&posts, &running](unsigned, int, int) {
        if (++posts == 1) {
            while (!running->Reader().StopRequested())
                std::this_thread::yield();
        }
    });
    running = &walk;
    ASSERT_EQ(walk.Reader().Load(path), 0);
    paging::SpeedDialWalk::Result result = paging::SpeedDialWalk::Result::Read;
    std::thread worker([&] { result = walk.Run(); });
    while (posts == 0)
        std::this_thread::yield();
    walk.Stop();
    const int postsAtStop = posts;
    worker.join();
    EXPECT_EQ(result, paging::SpeedDialWalk::Result::Stopped);
    EXPECT_EQ(postsAtStop, 1);
    EXPECT_EQ(posts, 1);
    // Nothing after the stop: the parse table holds the first tab's name only.
    EXPECT_EQ(g_spdDialFileTabs[0].present, 1);
    EXPECT_EQ(g_spdDialFileTabs[1].present, 0);
}

TEST(SpeedDialToInt, ConvertsAsTheReaderDoes) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"  7x", 7},
                 {"-1", -1},
                 {"+3", 3},
                 {"", 0},
                 {"x1", 0},
                 {"\t\n 42 ", 42},
                 {"- 1", 0},
                 {"007", 7},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(paging::SpdToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
