#include "shell/help_topics.h"

#include "shell/language_library.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace shell;

namespace {

TEST(HelpTopicsTest, TopicsOfWindowAndDialogIds) {
    const struct {
        int id;
        int topic;
    } cases[] = {{93, 93},    {128, 16},  {0xE900, 16}, {140, 105},  {141, 47},   {142, 49},   {148, 71},
                 {158, 35},   {196, 80},  {998, 107},   {1005, 108}, {1006, 106}, {1015, 18},  {59431, 18},
                 {1304, 1},   {1308, 1},  {1311, 1},    {1313, 1},   {59430, 1},  {59393, 91}, {59428, 89},
                 {59429, 15}, {1309, -1}, {1310, -1},   {1314, -1},  {0, -1},     {59432, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetHelpTopicForId(c.id, -1), c.topic) << c.id;
}

TEST(HelpTopicsTest, WindowTopicWalksUpToItsDockingWindow) {
    const struct {
        std::vector<int> chain;  // the window first, then its parents
        int expected;
    } cases[] = {
        {{59393}, 91},            // a window with its own topic
        {{0, 0, 59428, 0}, 89},   // a control inside the Toolbar
        {{0, 0xE900}, 16},        // inside the page view
        {{1304, 59428}, 1},       // its own topic wins
        {{0, 0, 0}, 188},         // outside every docking window
        {{0, 140, 0}, 188},       // a dialog id on the way is no docking window
        {{}, 188},                // no window at all
        {{0, 59431, 59428}, 18},  // the first docking window counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHelpTopicForChain(c.chain, kDefaultHelpTopic), c.expected);
    EXPECT_EQ(GetHelpTopicForChain({0, 0}, 0), 0);  // Help Topics asks with the default 0
}

TEST(HelpTopicsTest, FrameworkContextHelpMapsDataToTopics) {
    int asked = 0;
    const auto under = [&asked] {
        ++asked;
        return 59429;
    };
    EXPECT_EQ(WinHelpTopic(0, 0, under), 0);
    EXPECT_EQ(WinHelpTopic(0x10000 + 386, 1, under), 0);  // the demo dialog
    EXPECT_EQ(WinHelpTopic(386, 0, under), 188);
    EXPECT_EQ(WinHelpTopic(0x20000 + 59428, 1, under), 89);
    EXPECT_EQ(WinHelpTopic(12345, 1, under), 188);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(WinHelpTopic(0x40002, 1, under), 15);  // a non-client area: the window under the cursor
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WinHelpTopic(0x40002, 1, [] { return 0; }), 188);
}

TEST(HelpTopicsTest, TranslatedHelpIsUsedWhileReadableAndFallsBackForGood) {
    testsupport::TempDir dir;
    const QString program = dir.file("prog");
    const QString language = dir.file("prog/Language");
    const QString own = program + "/TV_Veyra_Dispatch_Console.chm";
    const QString french = language + "/TV_Veyra_Dispatch_Console1036.chm";
    EXPECT_EQ(LanguageFileName(1036, "TV_Veyra_Dispatch_Console.chm", ".chm"),
              QStringLiteral("TV_Veyra_Dispatch_Console1036.chm"));

    HelpFileLocator locator;
    EXPECT_EQ(locator.Path(1033, program, language), own);
    ASSERT_TRUE(QDir().mkpath(french));
    ASSERT_TRUE(testsupport::writeFile(french + "/index.html", "<p>Aide</p>"));
    EXPECT_EQ(locator.Path(1036, program, language), french);
    EXPECT_FALSE(locator.FellBack());

    // A language without its folder: the program's own help, from then on.
    EXPECT_EQ(locator.Path(1031, program, language), own);
    EXPECT_TRUE(locator.FellBack());
    EXPECT_EQ(locator.Path(1036, program, language), own);
}

TEST(HelpTopicsTest, EveryTopicHasItsPageInTheBuiltHelp) {
    const QDir help(testsupport::buildDir() + "/app/TV_Veyra_Dispatch_Console.chm");
    ASSERT_TRUE(QFile::exists(help.filePath(kHelpContentsPage)));
    const QByteArray contents = testsupport::readFile(help.filePath(kHelpContentsPage));
    for (int topic : HelpTopicNumbers()) {
        EXPECT_TRUE(QFile::exists(help.filePath(HelpTopicPage(topic)))) << topic;
        EXPECT_TRUE(contents.contains(HelpTopicPage(topic).toLatin1())) << topic;
    }
    // The topics that the frame's table gives are among them.
    for (int id : {93, 128, 140, 141, 142, 148, 158, 196, 998, 1005, 1006, 1015, 1304, 59393, 59428, 59429})
        EXPECT_TRUE(QFile::exists(help.filePath(HelpTopicPage(GetHelpTopicForId(id, 0))))) << id;
}

}  // namespace
