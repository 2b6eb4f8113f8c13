/*
 * Checks the 32-byte form of a dragged page object: Encode writes it, and Decode gives the object
 * back only from an intact block, otherwise nullopt.
 */
#include "shell/page_drag_data.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

namespace {

using namespace pagedrag;

TEST(PageDragData, RoundTripsInsideTheProcess) {
    const PageObjectDragData data{0x1122334455667788ULL, 7};
    const QByteArray bytes = Encode(data);
    ASSERT_EQ(bytes.size(), 32);
    // Both ids are 64-bit little-endian values behind 16 leading bytes, the object id first.
    EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 16), data.objectId);
    EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 24), data.sourcePageId);
    EXPECT_EQ(Decode(bytes), data);
}

TEST(PageDragData, DataFromElsewhereIsRefused) {
    const QByteArray good = Encode({1, 2});
    QByteArray otherKey = good;
    otherKey[3] = char(otherKey[3] ^ 0x40);
    QByteArray otherProcess = good;
    otherProcess[8] = char(otherProcess[8] ^ 0x01);
    // The original program's 12-byte block of addresses.
    const QByteArray addresses = QByteArray::fromHex("00104000001040000020400000");
    // One changed bit in byte 3 or 8, or a byte too few or too many, is enough for nullopt.
    for (const QByteArray& bytes :
         {otherKey, otherProcess, good.left(31), good + 'x', addresses, QByteArray()})
        EXPECT_EQ(Decode(bytes), std::nullopt) << bytes.toHex().constData();
}

}  // namespace
