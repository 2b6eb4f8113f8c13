#include "pageobjects/page_object_pictures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

using pageobjects::PictureFileName;
using pageobjects::PictureFolderFiles;
using pageobjects::PictureFolderIndex;
using pageobjects::PictureSvgName;

TEST(PageObjectPictures, ListHoldsEveryEntryInLoadOrder) {
    EXPECT_EQ(kPageObjectPictureCount, 313);
    const struct {
        PageObjectPictureId id;
        int index;
        const char* file;
    } cases[] = {
        {PIC_callbusy, 0, "callbusy.emf"},
        {PIC_CALL_IND_NOCRYPT, 9, "CALL_IND_NOCRYPT.EMF"},
        {PIC_freq16, 33, "freq16.emf"},
        {PIC_tx, 42, "tx.emf"},
        {PIC_idle, 74, "idle.emf"},
        {PIC_scroll_down_talkgroup_dis, 165, "scroll_down_talkgroup_dis.emf"},
        {PIC_patch, 166, "patch.emf"},
        {PIC_patch10g, 190, "patch10g.emf"},
        {PIC_Alarm, 191, "Alarm.emf"},
        {PIC_palitalk, 248, "palitalk.emf"},
        {PIC_txdirect, 249, "txdirect.emf"},
        {PIC_icom, 259, "icom.emf"},
        {PIC_genIOFail, 279, "genIOFail.emf"},
        {PIC_pagebtn_error, 292, "pagebtn_error.emf"},
        {PIC_key_0, 293, "0.emf"},
        {PIC_key_9_no_char, 312, "9_no_char.emf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.index) << c.file;
        EXPECT_EQ(PictureFileName(c.id), QString::fromLatin1(c.file));
    }
    EXPECT_TRUE(PictureFileName(static_cast<PageObjectPictureId>(-1)).isEmpty());
    EXPECT_TRUE(PictureFileName(PIC_COUNT).isEmpty());
}

TEST(PageObjectPictures, RepeatedFilesKeepAnEntryEach) {
    QMap<QString, QList<int>> entries;
    for (int n = 0; n < kPageObjectPictureCount; ++n)
        entries[PictureFileName(static_cast<PageObjectPictureId>(n))].append(n);
    QMap<QString, QList<int>> repeated;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.value().size() > 1)
            repeated.insert(it.key(), it.value());
    const QMap<QString, QList<int>> expected = {
        {"tx.emf", {PIC_tx, PIC_tx_PhoneIcom, PIC_tx_PA}},
        {"tx_busy.emf", {PIC_tx_busy, PIC_tx_busy_PA}},
        {"txerr.emf", {PIC_txerr, PIC_txerr_PhoneIcom}},
        {"CROSS_MODE_CLEAR_CODED.emf",
         {PIC_CROSS_MODE_CLEAR_CODED_ON, PIC_CROSS_MODE_CLEAR_CODED_OFF, PIC_CROSS_MODE_CLEAR_CODED}},
    };
    EXPECT_EQ(repeated, expected);
    EXPECT_EQ(entries.size(), 307);
}

TEST(PageObjectPictures, SvgNameKeepsTheStem) {
    EXPECT_EQ(PictureSvgName("callbusy.emf"), "callbusy.svg");
    EXPECT_EQ(PictureSvgName("CALL_IND_CODED.EMF"), "CALL_IND_CODED.svg");
    EXPECT_EQ(PictureSvgName("9_no_char.emf"), "9_no_char.svg");
    EXPECT_EQ(PictureSvgName("noext"), "noext.svg");
}

TEST(PageObjectPictures, FolderIndexMatchesWithoutRegardToCase) {
    const PictureFolderIndex index({"TX.SVG", "tx_busy.svg", "Callbusy.Svg", "callbusy.svg", "other.png"});
    EXPECT_EQ(index.find("tx.svg"), "TX.SVG");
    EXPECT_EQ(index.find("TX_BUSY.svg"), "tx_busy.svg");
    EXPECT_EQ(index.find("callbusy.svg"), "callbusy.svg");  // the exact name wins
    EXPECT_EQ(index.find("CALLBUSY.SVG"), "Callbusy.Svg");  // else the first in sorted order
    EXPECT_TRUE(index.find("txerr.svg").isEmpty());
    EXPECT_TRUE(index.find("").isEmpty());
    EXPECT_TRUE(PictureFolderIndex({}).find("tx.svg").isEmpty());
}

// The picture folder's listing names what QDir::Files names: files and links to
// files, not hidden files, folders, links to folders or links that lead nowhere.
TEST(PageObjectPictures, FolderFilesAreTheFilesQDirLists) {
    const testsupport::TempDir dir;
    auto write = [&](const QString& name) {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg/>");
    };
    write("tx.svg");
    write("CALLBUSY.SVG");
    write("caf\u00e9.svg");
    write(".hidden.svg");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.svg"));
    ASSERT_TRUE(QFile::link(dir.file("tx.svg"), dir.file("linked.svg")));
    ASSERT_TRUE(QFile::link(dir.file("folder.svg"), dir.file("linkedfolder.svg")));
    ASSERT_TRUE(QFile::link(dir.file("missing.svg"), dir.file("dangling.svg")));

    const QStringList listed = PictureFolderFiles(dir.path());
    const QSet<QString> names(listed.cbegin(), listed.cend());
    EXPECT_EQ(names, (QSet<QString>{"tx.svg", "CALLBUSY.SVG", "caf\u00e9.svg", "linked.svg"}));
    EXPECT_EQ(listed.size(), names.size());
    const QStringList byQDir = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(names, QSet<QString>(byQDir.cbegin(), byQDir.cend()));

    EXPECT_TRUE(PictureFolderFiles(dir.file("missing")).isEmpty());
    EXPECT_TRUE(PictureFolderFiles(QString()).isEmpty());
}

// Every entry has its committed picture, and no committed picture is left over.
TEST(PageObjectPictures, CommittedPicturesMatchTheList) {
    const QDir svg(testsupport::sourcePath(QStringLiteral("resources/pictures/svg")));
    ASSERT_TRUE(svg.exists()) << svg.path().toStdString();
    QSet<QString> committed;
    for (const QString& name : svg.entryList({"*.svg"}, QDir::Files))
        committed.insert(name);
    QSet<QString> listed;
    for (int n = 0; n < kPageObjectPictureCount; ++n)
        listed.insert(PictureSvgName(PictureFileName(static_cast<PageObjectPictureId>(n))));
    EXPECT_EQ(committed, listed);
}
