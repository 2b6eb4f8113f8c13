#include "shell/about_info.h"

#include "foundation/link.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(CabHardwareText, PartNumberFromHexDigits) {
    const struct {
        quint16 number;
        const char* text;
    } cases[] = {
        {0x2A5, "4071932-02 SRA5 "},  // three digits: release digit 2, service release A5
        {0x205, "4071932-02 SR50 "},  // second digit 0: only position 13 changes
        {0x1234, "4071932-12 SR34 "}, {0x1203, "4071932-12 SR30 "}, {0x3000, "4071932-30 SR00 "},
        {0xFF, "UNKNOWN         "},   {0x5, "UNKNOWN         "},    {0x0, "UNKNOWN         "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(shell::CabHardwareText(c.number, "reported"), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(shell::CabHardwareText(0x3001, "HW rev 7"), QString("HW rev 7"));
    EXPECT_EQ(shell::CabHardwareText(0xFFFF, "HW rev 8"), QString("HW rev 8"));
}

TEST(AboutInfo, DefaultsUntilAProviderIsInstalled) {
    shell::ResetAboutInfo();
    EXPECT_EQ(shell::CurrentAboutInfo().consoleNodeId, -1);
    struct Source : shell::AboutInfoSource {
        shell::AboutInfo Current() const override {
            shell::AboutInfo info;
            info.userName = "BRISKHOLLOWS";
            return info;
        }
    } source;
    tavro::ScopedLink<shell::AboutInfoSource> installed(&source);
    EXPECT_EQ(shell::CurrentAboutInfo().userName, QString("BRISKHOLLOWS"));
}

}  // namespace
