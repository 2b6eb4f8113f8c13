#include "shell/live_object_registry.h"
#include "shell/page_drag_data.h"
#include "shell/page_object_drag.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>

#include <memory>

namespace {

TEST(LiveObjectRegistry, IdentifierResolvesWhileTheObjectLivesAndNeverAfter) {
    auto object = std::make_unique<QObject>();
    const quint64 id = shell::LiveObjectId(object.get());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(shell::LiveObjectId(object.get()), id);  // stable
    EXPECT_EQ(shell::ResolveLiveObject(id), object.get());

    QObject other;
    EXPECT_NE(shell::LiveObjectId(&other), id);

    object.reset();
    EXPECT_EQ(shell::ResolveLiveObject(id), nullptr);
    EXPECT_EQ(shell::ResolveLiveObject(0), nullptr);
    EXPECT_EQ(shell::LiveObjectId(nullptr), 0u);
    // A new object never takes an old identifier.
    QObject later;
    EXPECT_NE(shell::LiveObjectId(&later), id);
}

TEST(PageObjectDrag, DataNamesObjectAndPageByIdentifierForThisProcessOnly) {
    QObject pageObject;
    QObject page;
    shell::PageObjectMimeData mime({&pageObject, &page, nullptr});

    const auto resolved = shell::ResolvePageObjectDrag(&mime);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->pageObject, &pageObject);
    EXPECT_EQ(resolved->page, &page);

    // The same bytes in plain drag data (as another program would offer
    // them) resolve too; any change to the process stamp is refused.
    const QByteArray bytes = mime.data(shell::PageObjectsMimeType());
    QMimeData copy;
    copy.setData(shell::PageObjectsMimeType(), bytes);
    EXPECT_TRUE(shell::ResolvePageObjectDrag(&copy).has_value());

    QByteArray forged = bytes;
    forged[0] = static_cast<char>(forged[0] ^ 0x5A);
    QMimeData foreign;
    foreign.setData(shell::PageObjectsMimeType(), forged);
    EXPECT_FALSE(shell::ResolvePageObjectDrag(&foreign).has_value());

    // An address block in the old 12-byte layout is no identifier.
    QMimeData addresses;
    addresses.setData(shell::PageObjectsMimeType(), QByteArray(12, '\x01'));
    EXPECT_FALSE(shell::ResolvePageObjectDrag(&addresses).has_value());

    QMimeData empty;
    EXPECT_FALSE(shell::ResolvePageObjectDrag(&empty).has_value());
    EXPECT_FALSE(shell::ResolvePageObjectDrag(nullptr).has_value());
}

TEST(PageObjectDrag, ObjectDestroyedDuringTheDragIsNotResolved) {
    auto pageObject = std::make_unique<QObject>();
    QObject page;
    shell::PageObjectMimeData mime({pageObject.get(), &page, nullptr});
    pageObject.reset();
    EXPECT_FALSE(shell::ResolvePageObjectDrag(&mime).has_value());
}

}  // namespace
