#include "pageobjects/ui/page_object_image_store.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

using pageobjects::Picture;

namespace {

// The name in another letter case: upper, lower or alternating, by position.
QString recase(const QString& name, int n) {
    if (n % 3 == 0)
        return name.toUpper();
    if (n % 3 == 1)
        return name.toLower();
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = i % 2 ? out[i].toUpper() : out[i].toLower();
    return out;
}

// True when drawing the picture at size leaves more than one colour.
bool drawsSomething(const Picture& picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.draw(painter, QRectF(0, 0, size, size));
    painter.end();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

class ImageStore : public PictureFolderTest {
protected:
    void TearDown() override {
        DestroyPageObjectImageStore();
        PictureFolderTest::TearDown();
    }

    // Copies every committed picture into the picture folder, names in mixed letter case.
    void installPictures() {
        const QDir source(committedPictures());
        int n = 0;
        for (const QString& name : source.entryList({"*.svg"}, QDir::Files))
            ASSERT_TRUE(
                QFile::copy(source.filePath(name), QDir(pictureFolder()).filePath(recase(name, n++))));
        ASSERT_EQ(n, 307);
    }
};

}  // namespace

TEST_F(ImageStore, LoadsEveryEntryFromThePictureFolderInAnyLetterCase) {
    installPictures();
    PageObjectImageStore* store = PageObjectImageStore::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store, PageObjectImageStore::Instance());
    EXPECT_EQ(store->LoadedCount(), kPageObjectPictureCount);
    for (int n = 0; n < kPageObjectPictureCount; ++n)
        EXPECT_TRUE(drawsSomething(store->Get(static_cast<PageObjectPictureId>(n)), 24)) << n;

    // Entries that name one file hold a picture each.
    EXPECT_FALSE(store->Get(PIC_tx).sharesWith(store->Get(PIC_tx_PA)));
    EXPECT_FALSE(
        store->Get(PIC_CROSS_MODE_CLEAR_CODED_ON).sharesWith(store->Get(PIC_CROSS_MODE_CLEAR_CODED)));
    EXPECT_TRUE(store->Get(static_cast<PageObjectPictureId>(-1)).isNull());
    EXPECT_TRUE((*store)[PIC_COUNT].isNull());
}

TEST_F(ImageStore, MissingOrBrokenFilesGiveTheEmptyPicture) {
    installPictures();
    QDir folder(pictureFolder());
    for (const QString& name : folder.entryList({"tx.svg"}, QDir::Files))  // the name filter ignores case
        ASSERT_TRUE(folder.remove(name));
    for (const QString& name : folder.entryList({"idle.svg"}, QDir::Files))
        ASSERT_TRUE(testsupport::writeFile(folder.filePath(name), "<svg this is not"));

    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Get(PIC_tx).isNull());
    EXPECT_TRUE(store->Get(PIC_tx_PhoneIcom).isNull());
    EXPECT_TRUE(store->Get(PIC_tx_PA).isNull());
    EXPECT_TRUE(store->Get(PIC_idle).isNull());
    EXPECT_EQ(store->LoadedCount(), kPageObjectPictureCount - 4);
    EXPECT_FALSE(drawsSomething(store->Get(PIC_tx), 24));  // drawing the empty picture is harmless
}

TEST_F(ImageStore, EmptyOrAbsentFolderLeavesEveryEntryEmpty) {
    EXPECT_EQ(PageObjectImageStore::Instance()->LoadedCount(), 0);
    DestroyPageObjectImageStore();
    ASSERT_TRUE(QDir(pictureFolder()).removeRecursively());
    EXPECT_EQ(PageObjectImageStore::Instance()->LoadedCount(), 0);
}

TEST_F(ImageStore, DestroyIsHarmlessTwiceAndANewStoreLoadsAgain) {
    DestroyPageObjectImageStore();  // before any Instance: nothing
    EXPECT_EQ(PageObjectImageStore::Instance()->LoadedCount(), 0);
    DestroyPageObjectImageStore();
    DestroyPageObjectImageStore();

    // Files are read when a store is built, not later.
    installPictures();
    EXPECT_EQ(PageObjectImageStore::Instance()->LoadedCount(), kPageObjectPictureCount);
}

TEST(Picture, DrawnInCodeOrFromSvgTextStretchedToTheTarget) {
    QRectF seen;
    const Picture drawn = Picture::fromDrawing([&](QPainter&, const QRectF& target) { seen = target; });
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawn.draw(painter, QRectF(2, 3, 30, 10));
    EXPECT_EQ(seen, QRectF(2, 3, 30, 10));

    // A square picture fills a wide rectangle: stretched, not kept square.
    const Picture red = Picture::fromSvgData(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)");
    ASSERT_FALSE(red.isNull());
    red.draw(painter, QRectF(0, 0, 40, 20));
    painter.end();
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(38, 18), qRgb(255, 0, 0));

    EXPECT_TRUE(Picture::fromDrawing({}).isNull());
    EXPECT_TRUE(Picture::fromSvgData("not svg").isNull());
    EXPECT_TRUE(Picture::fromSvgFile("").isNull());
    EXPECT_TRUE(Picture().sharesWith(Picture()));
}

// A button that can be pressed does not look like one that cannot: each pair of
// pictures a view switches between as a button is enabled and disabled differs
// when drawn (the receiver list's Disable button once showed the same grey sign
// in both states).
TEST_F(ImageStore, AnEnabledButtonsPictureDiffersFromItsDisabledOne) {
    installPictures();
    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    ASSERT_EQ(store->LoadedCount(), kPageObjectPictureCount);
    const auto drawn = [store](PageObjectPictureId id) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        store->Get(id).draw(painter, QRectF(0, 0, 24, 24));
        return image;
    };
    const std::pair<PageObjectPictureId, PageObjectPictureId> pairs[] = {
        {PIC_disabled, PIC_disablebtndisabled},
        {PIC_forcevotetx, PIC_forcevotetxdisabled},
        {PIC_tx_but, PIC_tx_but_dis},
        {PIC_mute_un, PIC_mute_un_dis},
        {PIC_channel_up, PIC_channel_up_dis},
        {PIC_channel_down, PIC_channel_down_dis},
        {PIC_vote_en, PIC_vote_dis},
        {PIC_pagebtn_idle, PIC_pagebtn_idle_dis},
    };
    for (const auto& [enabled, disabled] : pairs)
        EXPECT_NE(drawn(enabled), drawn(disabled))
            << pageobjects::PictureFileName(enabled).toStdString() << " looks like "
            << pageobjects::PictureFileName(disabled).toStdString();
}

// A contact sheet of every picture at 24 and 64 px, for people to look at:
// <build>/pageobject_pictures.png. Rows follow the list order.
TEST_F(ImageStore, ContactSheetOfEveryPicture) {
    QFont font(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(QFontMetrics(font).inFont(QChar('K'))) << "the pictures' labels need DejaVu Sans";
    installPictures();
    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    ASSERT_EQ(store->LoadedCount(), kPageObjectPictureCount);

    constexpr int kColumns = 8, kCell = 200, kRowHeight = 84;
    const int rows = (kPageObjectPictureCount + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * kRowHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    font.setPixelSize(9);
    painter.setFont(font);
    for (int n = 0; n < kPageObjectPictureCount; ++n) {
        const auto id = static_cast<PageObjectPictureId>(n);
        const int x = (n % kColumns) * kCell, y = (n / kColumns) * kRowHeight;
        store->Get(id).draw(painter, QRectF(x + 6, y + 6, 24, 24));
        store->Get(id).draw(painter, QRectF(x + 36, y + 6, 64, 64));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 4, y + 72, kCell - 8, 12), Qt::AlignLeft,
                         QString::number(n) + " " + pageobjects::PictureFileName(id));
    }
    painter.end();
    const QString path = testsupport::buildPath(QStringLiteral("pageobject_pictures.png"));
    EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

// The build puts the pictures into the picture folder beside the program.
TEST_F(ImageStore, BuildInstallsThePicturesBesideTheProgram) {
    ResetConsoleFolders();
    ASSERT_EQ(platform::RegistryStore(m_dir.file("registry"))
                  .writeString(kExePathKey, {}, testsupport::buildPath(QStringLiteral("app"))),
              platform::RegStatus::Ok);
    EXPECT_EQ(GetConsoleFolder(kFolderPictures), testsupport::buildPath(QStringLiteral("app/EMF")));
    EXPECT_EQ(PageObjectImageStore::Instance()->LoadedCount(), kPageObjectPictureCount);
}
