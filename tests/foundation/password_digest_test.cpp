#include "foundation/password_digest.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

#include <array>

using namespace winutils;

namespace {

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray digestOf(const QString& password) {
    std::shared_ptr<HashString> tool = CreateWinHashString();
    std::array<unsigned char, 32> out{};
    EXPECT_TRUE(HashPasswordWith(tool.get(), password, out.data(), out.size()));
    return QByteArray(reinterpret_cast<const char*>(out.data()), out.size());
}

class PasswordDigest : public ::testing::Test {
protected:
    ~PasswordDigest() override {
        SetApplicationHashTool(nullptr);
        SetHashContextFailureForTests(false);
    }
};

}  // namespace

TEST_F(PasswordDigest, CoversTheFirst64CharactersNarrowedAsWindows1252) {
    const QString seventy = QString("abcdefghij").repeated(7);
    const struct {
        const char* what;
        QString password;
        QByteArray digested;
    } cases[] = {
        {"plain", "secret", "secret"},
        {"empty", "", ""},
        {"70 characters", seventy, seventy.left(64).toLatin1()},
        {"exactly 64", seventy.left(64), seventy.left(64).toLatin1()},
        {"Latin-1 letters", QString::fromUtf8("caf\u00e9\u00ff"), QByteArray("caf\xe9\xff")},
        // Euro sign and en dash have Windows-1252 bytes; Greek alpha has none.
        {"euro and dash", QString::fromUtf8("\u20ac5\u2013x"),
         QByteArray("\x80"
                    "5\x96x")},
        {"outside Windows-1252", QString::fromUtf8("p\u03b1ss"), QByteArray("p?ss")},
        {"surrogate pair is one character", QString::fromUtf8("a\U0001F600b"), QByteArray("a?b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PasswordDigestInput(c.password), c.digested);
        EXPECT_EQ(digestOf(c.password), sha256(c.digested));
    }
    EXPECT_NE(digestOf(seventy), sha256(seventy.toLatin1()));
}

TEST_F(PasswordDigest, RefusesShortOutputOrMissingToolWithoutTouchingOutput) {
    std::shared_ptr<HashString> tool = CreateWinHashString();
    std::array<unsigned char, 40> out;
    out.fill(0xAB);
    EXPECT_FALSE(HashPasswordWith(tool.get(), "secret", out.data(), 31));
    EXPECT_FALSE(HashPasswordWith(nullptr, "secret", out.data(), 32));
    for (unsigned char b : out)
        ASSERT_EQ(b, 0xAB);

    // A larger buffer receives 32 bytes and keeps the rest.
    ASSERT_TRUE(HashPasswordWith(tool.get(), "secret", out.data(), out.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), 32), sha256("secret"));
    EXPECT_EQ(out[32], 0xAB);
}

TEST_F(PasswordDigest, ApplicationToolIsUsedOnceStartUpPublishesIt) {
    std::array<unsigned char, 32> out{};
    EXPECT_FALSE(HashPasswordWithApplicationTool("secret", out.data(), out.size()));
    SetApplicationHashTool(CreateWinHashString());
    ASSERT_TRUE(HashPasswordWithApplicationTool("secret", out.data(), out.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), 32), sha256("secret"));
}
