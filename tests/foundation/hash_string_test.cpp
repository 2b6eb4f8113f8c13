#include "foundation/hash_string.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

using namespace winutils;

TEST(HashString, DigestOfAbcIsTheFipsVector) {
    const std::shared_ptr<HashString> tool = CreateWinHashString();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetHashSize(), 32u);

    unsigned char digest[40] = {};
    unsigned size = sizeof digest;
    ASSERT_TRUE(tool->Hash("abc", 3, digest, &size));
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // The empty input is allowed with a real pointer.
    size = 32;
    ASSERT_TRUE(tool->Hash("", 0, digest, &size));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(HashString, RefusesNullPointersAndShortOutput) {
    const std::shared_ptr<HashString> tool = CreateWinHashString();
    ASSERT_TRUE(tool);
    unsigned char digest[32];
    std::fill(std::begin(digest), std::end(digest), 0xAA);
    unsigned size = 31;
    EXPECT_FALSE(tool->Hash("abc", 3, digest, &size));
    EXPECT_EQ(size, 31u);
    EXPECT_EQ(digest[0], 0xAA);  // not written
    size = 32;
    EXPECT_FALSE(tool->Hash(nullptr, 0, digest, &size));
    EXPECT_FALSE(tool->Hash("abc", 3, nullptr, &size));
    EXPECT_FALSE(tool->Hash("abc", 3, digest, nullptr));
}

TEST(HashString, FactoryYieldsNullWhenTheContextCannotBeAcquired) {
    SetHashContextFailureForTests(true);
    const std::shared_ptr<HashString> tool = CreateWinHashString();
    SetHashContextFailureForTests(false);
    EXPECT_FALSE(tool);
    EXPECT_TRUE(CreateWinHashString());
}
