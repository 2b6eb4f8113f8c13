#include "logs/actlog_texts.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"

#include "foundation/link.h"
#include "logs/caller_id_types.h"
#include "resources/string_table.h"
#include "tests/logs/logs_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kTextChannel = 5;
constexpr int kIntercom = 3;

class ActLogTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateRecord(kTextChannel, "Fire Main", RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(kIntercom, "Lobby Desk", RT_ICOM_LINE, RC_LINE);
        Channel()->GetCurrentInterface()->m_talkgroupNames = QStringList{"Fire", "Police"};
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    static ChannelObjectDbase* Channel() {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kTextChannel));
    }
    static ActLogEvent Event(int idType, std::uint32_t value, int kind = ACT_LOG_PTT_ID) {
        ActLogEvent event;
        event.m_nChannel = kTextChannel;
        event.m_nIdType = idType;
        event.m_nKind = static_cast<std::uint8_t>(kind);
        event.SetIdValue(value);
        return event;
    }
    // A Trevi event whose caller is the three-part unit 1*2*3.
    static ActLogEvent TreviEvent(int kind, int callerKind) {
        ActLogEvent event = Event(CALLER_ID_TREVI_UFMI, 0, kind);
        for (int part = 0; part < 3; ++part)
            event.m_unitIdData[4 * part + 3] = static_cast<std::uint8_t>(part + 1);
        event.m_unitIdData[ActLogEvent::kCallerKindAt] = static_cast<std::uint8_t>(callerKind);
        return event;
    }
    void Alias(const char* type, const char* id, const char* alias, int channel = kTextChannel) {
        aliases.aliases[{type, id, channel}] = alias;
    }

    logstest::AliasTable aliases;
};

}  // namespace

TEST_F(ActLogTextsTest, CallerIdTextByIdTypeWithPrefixesWhenTheDatabaseHasNoAlias) {
    struct Row {
        const char* what;
        ActLogEvent event;
        const char* text;
        const char* lookup;  // the lookup asked for, "" for none
    };
    auto variant = [](ActLogEvent e, int v) {
        e.m_nVariant = static_cast<std::uint8_t>(v);
        return e;
    };
    auto digits = [](ActLogEvent e, int n) {
        e.m_nDigitCount = static_cast<std::uint8_t>(n);
        return e;
    };
    const Row rows[] = {
        {"mobile 42", Event(CALLER_ID_MOBILE, 42), "M: 0042", "Mobile/0042/5"},
        {"mobile 65535", Event(CALLER_ID_MOBILE, 65535), "M: 65535", "Mobile/65535/5"},
        {"mobile 65536", Event(CALLER_ID_MOBILE, 65536), "Bad ID", ""},
        {"portable 7", Event(CALLER_ID_PORTABLE, 7), "P: 0007", "Portable/0007/5"},
        {"zulk 0", Event(CALLER_ID_ZULK_UNIT, 0), "Bad ID", ""},
        {"zulk BEEF", Event(CALLER_ID_ZULK_UNIT, 0xBEEF), "BEEF", "Zulk Unit/BEEF/5"},
        {"zulk 1", Event(CALLER_ID_ZULK_UNIT, 1), "0001", "Zulk Unit/0001/5"},
        {"zulk DEEF", Event(CALLER_ID_ZULK_UNIT, 0xDEEF), "Bad ID", ""},
        {"dtmf E and F", digits(Event(CALLER_ID_DTMF, 0x12EF), 4), "12*#", "DTMF/12*#/5"},
        {"dtmf digit count", digits(Event(CALLER_ID_DTMF, 0x12), 6), "000012", "DTMF/000012/5"},
        {"dtmf never cut", digits(Event(CALLER_ID_DTMF, 0x1234), 2), "1234", "DTMF/1234/5"},
        {"pavo 1", Event(CALLER_ID_PAVO_UNIT, 1), "00000001", "PAVO Unit/00000001/5"},
        {"pavo 0", Event(CALLER_ID_PAVO_UNIT, 0), "Bad ID", ""},
        {"pavo above 0xFFFFFF", Event(CALLER_ID_PAVO_UNIT, 0x1000000), "Bad ID", ""},
        {"digital zulk", variant(Event(CALLER_ID_CONV_DIGITAL, 0xABC), 1), "0ABC", "Zulk Unit/0ABC/5"},
        {"digital pavo", variant(Event(CALLER_ID_CONV_DIGITAL, 0x9999999), 2), "09999999",
         "PAVO Unit/09999999/5"},
        {"digital pavo too big", variant(Event(CALLER_ID_CONV_DIGITAL, 0xA000000), 2), "Bad ID", ""},
        {"digital other variant", variant(Event(CALLER_ID_CONV_DIGITAL, 5), 3), "Bad ID", ""},
        {"unlisted", Event(CALLER_ID_UNLISTED, 12), "?: 0012", "/0012/5"},
        {"status type", Event(CALLER_ID_STATUS, 12), "0012", "/0012/5"},
        {"trevi radio unit", TreviEvent(ACT_LOG_CALLER_ID, 1), "1*2*3", "Trevi UFMI/1*2*3/5"},
        {"trevi no caller", TreviEvent(ACT_LOG_CALLER_ID, 0), "", "Trevi UFMI//5"},
        {"trevi intercom", TreviEvent(ACT_LOG_CALLER_ID, 2), "", ""},
        {"trevi other caller", TreviEvent(ACT_LOG_CALLER_ID, 3), "Bad ID", "Trevi UFMI/Bad ID/5"},
    };
    Channel()->GetCurrentInterface()->m_nUnitIdFormat = 6;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        aliases.lookups.clear();
        ActLogEvent event = row.event;
        QString expected = row.text;
        QString lookup = row.lookup;
        if (QLatin1String(row.what) == QLatin1String("trevi intercom")) {
            event.m_unitIdData[0] = kIntercom;
            expected = "Lobby Desk";
            lookup = "Trevi UFMI/Lobby Desk/5";
        }
        EXPECT_EQ(FormatCallerIdText(event), expected);
        EXPECT_EQ(aliases.lookups, lookup.isEmpty() ? std::vector<QString>{} : std::vector<QString>{lookup});
    }
}

TEST_F(ActLogTextsTest, CallerIdTextIsTheAliasWhenTheDatabaseKnowsTheCaller) {
    Alias("Mobile", "0042", "Engine 42");
    Alias("Zulk Unit", "BEEF", "Ladder 9", kCallerIdEveryChannel);
    EXPECT_EQ(FormatCallerIdText(Event(CALLER_ID_MOBILE, 42)), "Engine 42");
    // The lookup asks for the event's channel; the database decides about rows for every channel.
    EXPECT_EQ(FormatCallerIdText(Event(CALLER_ID_ZULK_UNIT, 0xBEEF)), "BEEF");
    // Without a database (no link) the prefixed text stays.
    {
        tavro::ScopedLink<console::ActLogLink> none(nullptr);
        EXPECT_EQ(FormatCallerIdText(Event(CALLER_ID_MOBILE, 42)), "M: 0042");
    }
}

TEST_F(ActLogTextsTest, TreviCallerTextFollowsTheInterfaceFormatAndKeepsTheTextOnFailure) {
    QString text = "Bad ID";
    ActLogEvent event = TreviEvent(ACT_LOG_CALLER_ID, 1);
    Channel()->GetCurrentInterface()->m_nUnitIdFormat = 7;  // the first 5 bytes, 00 00 00 01 00
    FormatTreviCallerText(event, text);
    EXPECT_EQ(text, "256");
    Channel()->GetCurrentInterface()->m_nUnitIdFormat = 6;
    event.m_unitIdData[0] = 0xFF;  // a first part far above 0xFFFFF
    FormatTreviCallerText(event, text);
    EXPECT_EQ(text, "256");
    event = TreviEvent(ACT_LOG_CALLER_ID, 1);
    event.m_nChannel = kTextChannel + 1;  // no channel record
    FormatTreviCallerText(event, text);
    EXPECT_EQ(text, "256");
    event = TreviEvent(ACT_LOG_CALLER_ID, 2);
    event.m_unitIdData[0] = kIntercom + 1;  // no such intercom line
    FormatTreviCallerText(event, text);
    EXPECT_EQ(text, "256");
}

TEST_F(ActLogTextsTest, CallTypeTextOfEveryKind) {
    const std::pair<int, const char*> rows[] = {
        {0, "Bad ID"},
        {1, "Bad ID"},
        {2, "PTT ID"},
        {3, "Call Alert"},
        {4, "Acked Emerg"},
        {5, "Emerg Alarm"},
        {6, "Status : 005"},
        {7, "Message:005"},
        {8, "Vehicle:005"},
        {9, "Voice Alert"},
        {10, "Emerg Alarm"},
        {11, "Acked Emerg"},
        {12, "Emerg Call"},
        {13, "Emerg Call"},
        {14, "Clear Emerg"},
        {15, "Status : 005"},
        {16, "Message:005"},
        {17, "Radio Check Ack"},
        {18, "Remote Monitor Ack"},
        {19, "Manual RAC Ack"},
        {20, "Repeat Enable Ack"},
        {21, "Repeat Disable Ack"},
        {22, "Call Alert Ack"},
        {23, "Radio Enable Ack"},
        {24, "Radio Disable Ack"},
        {25, "Bad ID"},
        {26, "Selective Call"},
        {27, "Emer Cancellation"},
        {28, "GC Started"},
        {29, "GC Continued"},
        {30, "GC Stopped"},
        {31, "PC Started"},
        {32, "PC Continued"},
        {33, "PC Stopped"},
        {34, "CA Sent"},
        {35, "CA Acked"},
        {36, "CA Received"},
        {37, "CA Failed"},
        {38, "GC in Emergency"},
        {39, "GC Emerg Continued"},
        {40, "GC Emerg Stopped"},
        {41, "Caller ID"},
        {42, "Bad ID"},
        {255, "Bad ID"},
    };
    for (const auto& [kind, text] : rows) {
        ActLogEvent event = Event(CALLER_ID_ZULK_UNIT, 1, kind);
        event.m_nDetail = 5;
        EXPECT_EQ(FormatCallTypeText(event), text) << kind;
    }
}

TEST_F(ActLogTextsTest, StatusAndMessageNumbersShowTheirAliasOfTheRightType) {
    Alias("Status", "005", "En route");
    Alias("PAVO Message", "005", "Need backup");
    Alias("Message", "200", "Off duty");
    const struct {
        int kind;
        int number;
        const char* text;
        const char* lookup;
    } rows[] = {
        {ACT_LOG_STATUS, 5, "En route", "Status/005/5"},
        {ACT_LOG_PAVO_STATUS, 5, "Status : 005", "PAVO Status/005/5"},
        {ACT_LOG_MESSAGE, 5, "Message:005", "Message/005/5"},
        {ACT_LOG_PAVO_MESSAGE, 5, "Need backup", "PAVO Message/005/5"},
        {ACT_LOG_MESSAGE, 200, "Off duty", "Message/200/5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lookup);
        aliases.lookups.clear();
        ActLogEvent event = Event(CALLER_ID_ZULK_UNIT, 1, row.kind);
        event.m_nDetail = static_cast<std::uint8_t>(row.number);
        EXPECT_EQ(FormatCallTypeText(event), row.text);
        EXPECT_EQ(aliases.lookups, std::vector<QString>{row.lookup});
    }
    // The vehicle number is never looked up.
    aliases.lookups.clear();
    ActLogEvent vehicle = Event(CALLER_ID_ZULK_UNIT, 1, ACT_LOG_VEHICLE);
    vehicle.m_nDetail = 42;
    EXPECT_EQ(FormatCallTypeText(vehicle), "Vehicle:042");
    EXPECT_TRUE(aliases.lookups.empty());
}

TEST_F(ActLogTextsTest, QualifierTextByKind) {
    enum Direction { kIdle, kReceiving, kTransmitting };
    struct Row {
        const char* what;
        int kind;
        int number;
        Direction direction;
        const char* text;  // starting from "x"
    };
    const Row rows[] = {
        {"alarm 0", ACT_LOG_GC_STOPPED, 0, kIdle, "Alm:Max fct"},
        {"alarm 8 with its blanks", ACT_LOG_PC_STOPPED, 8, kIdle, "Alm:Data        "},
        {"alarm 126", ACT_LOG_CA_FAILED, 126, kIdle, "Radio link down "},
        {"number 127 leaves it", ACT_LOG_GC_EMERG_STOPPED, 127, kIdle, "x"},
        {"PC continued, transmitting", ACT_LOG_PC_CONTINUED, 0, kTransmitting, "> "},
        {"PC continued, receiving", ACT_LOG_PC_CONTINUED, 0, kReceiving, "< "},
        {"PC continued, idle", ACT_LOG_PC_CONTINUED, 0, kIdle, "x"},
        {"GC continued, transmitting, not affiliated", ACT_LOG_GC_CONTINUED, 0, kTransmitting,
         "> Not Affiliated"},
        {"caller ID, receiving, talkgroup 2", ACT_LOG_CALLER_ID, 2, kReceiving, "< Police"},
        {"GC emergency continued, idle, talkgroup 1", ACT_LOG_GC_EMERG_CONTINUED, 1, kIdle, "xFire"},
        {"GC started, talkgroup 3 unnamed", ACT_LOG_GC_STARTED, 3, kTransmitting, "xTalkgroup 3"},
        {"GC in emergency, talkgroup 0", ACT_LOG_GC_IN_EMERGENCY, 0, kIdle, "xNot Affiliated"},
        {"CA sent, status 7", ACT_LOG_CA_SENT, 7, kIdle, "Status : 7"},
        {"CA received, no status", ACT_LOG_CA_RECEIVED, 0, kIdle, "x"},
        {"PTT ID", ACT_LOG_PTT_ID, 8, kTransmitting, "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Channel()->m_nTransmitState = row.direction == kTransmitting ? 1 : 0;
        Channel()->m_nActivityState = row.direction == kReceiving ? 1 : 0;
        ActLogEvent event = Event(CALLER_ID_TREVI_UFMI, 0, row.kind);
        event.m_nNumber = static_cast<std::uint8_t>(row.number);
        QString text = "x";
        FormatQualifierText(event, text);
        EXPECT_EQ(text, row.text);
    }
    // Without a channel record nothing is prefixed or appended.
    ActLogEvent event = Event(CALLER_ID_TREVI_UFMI, 0, ACT_LOG_CALLER_ID);
    event.m_nChannel = kTextChannel + 1;
    QString text = "x";
    FormatQualifierText(event, text);
    EXPECT_EQ(text, "x");
}

TEST_F(ActLogTextsTest, TreviStatusTextIsTheAliasOrTheNumber) {
    Alias("Trevi Status", "7", "At scene");
    ActLogEvent event = Event(CALLER_ID_TREVI_UFMI, 0, ACT_LOG_CA_RECEIVED);
    QString text = "kept";
    FormatTreviStatusText(event, text);
    EXPECT_EQ(text, "kept");
    event.m_nNumber = 7;
    FormatTreviStatusText(event, text);
    EXPECT_EQ(text, "At scene");
    event.m_nNumber = 12;
    FormatTreviStatusText(event, text);
    EXPECT_EQ(text, "Status : 12");
    EXPECT_EQ(aliases.lookups, (std::vector<QString>{"Trevi Status/7/5", "Trevi Status/12/5"}));
}

TEST_F(ActLogTextsTest, FormatterBehindTheCallDisplayGivesTheSameTexts) {
    ActLogTextFormatter formatter;
    tavro::ScopedLink<console::CallTextFormatter> installed(&formatter);
    ActLogEvent event = Event(CALLER_ID_MOBILE, 42, ACT_LOG_CA_RECEIVED);
    event.m_nNumber = 3;
    EXPECT_EQ(console::FormatCallerIdText(event), "M: 0042");
    EXPECT_EQ(console::FormatCallTypeText(event), "CA Received");
    EXPECT_EQ(console::FormatTreviStatusText(event), "Status : 3");
    event.m_nNumber = 0;
    EXPECT_EQ(console::FormatTreviStatusText(event), "");
}

TEST(ActLogTexts, UnitIdDigitsInBothRadixes) {
    const struct {
        std::uint32_t value;
        int minDigits;
        int radix;
        const char* text;
    } rows[] = {
        {42, 4, 10, "0042"},       {0xBEEF, 4, 16, "BEEF"}, {0xabc, 6, 16, "000ABC"},
        {123456, 3, 10, "123456"}, {0, 0, 10, "0"},         {0xFFFFFFFF, 8, 16, "FFFFFFFF"},
    };
    for (const auto& row : rows) {
        QString text = "old";
        FormatUnitIdDigits(row.value, row.minDigits, text, row.radix);
        EXPECT_EQ(text, row.text);
    }
}

TEST(ActLogTexts, TimesConvertBetweenThe24And12HourClocks) {
    const std::pair<const char*, const char*> pairs[] = {
        {"00:10:00", "12:10:00 AM"}, {"00:30:00", "12:30:00 AM"}, {"09:05:01", "09:05:01 AM"},
        {"11:59:59", "11:59:59 AM"}, {"12:00:00", "12:00:00 PM"}, {"13:05:09", "01:05:09 PM"},
        {"23:59:59", "11:59:59 PM"},
    };
    for (const auto& [h24, h12] : pairs) {
        QString time = h24;
        ConvertTimeTo12Hour(time);
        EXPECT_EQ(time, h12) << h24;
        ConvertTimeTo24Hour(time);
        EXPECT_EQ(time, h24) << h12;
    }
    // Texts too short to hold a time are left alone.
    for (const char* shortText : {"", "12:00", "12:00:"}) {
        QString time = shortText;
        ConvertTimeTo12Hour(time);
        EXPECT_EQ(time, shortText);
    }
    for (const char* shortText : {"12:00:00", "12:00:00 "}) {
        QString time = shortText;
        ConvertTimeTo24Hour(time);
        EXPECT_EQ(time, shortText);
    }
}

TEST(ActLogTexts, QualifierTableHoldsAllTextsWithTheirBlanks) {
    int padded = 0;
    for (int i = 0; i < kActLogQualifierCount; ++i) {
        const QString text = resources::LoadString(kActLogQualifierStringBase + i);
        EXPECT_FALSE(text.isEmpty()) << i;
        if (text.endsWith(u' '))
            ++padded;
    }
    EXPECT_EQ(resources::LoadString(kActLogQualifierStringBase + 72), "GC:Mode selected");
    EXPECT_EQ(resources::LoadString(kActLogQualifierStringBase + 75), "GC:Talker ID & Status");
    EXPECT_EQ(padded, 65);
    EXPECT_FALSE(resources::HasString(kActLogQualifierStringBase + kActLogQualifierCount));
}
