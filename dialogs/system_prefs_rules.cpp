#include "dialogs/system_prefs_rules.h"

#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/logs_links.h"

#include <initializer_list>

namespace dialogs {

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

void Send(int type, std::initializer_list<int> values) {
    Msg(static_cast<std::uint8_t>(type), Bytes(values)).Send();
}

void MarkConfigModified() {
    tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
}

}  // namespace

// ---- Sensitivity page

SensitivityRules::SensitivityRules() : m_opening(Current()) {}

MicSettings SensitivityRules::Current() {
    return {{g_GooseneckMicSensitivity, g_DesktopMicSensitivity, g_HeadsetMicSensitivity,
             g_IrrPlaybackSensitivity},
            static_cast<int>(g_MicAgc)};
}

void SensitivityRules::Store(const MicSettings& settings) {
    g_GooseneckMicSensitivity = static_cast<std::uint8_t>(settings.sensitivity[0]);
    g_DesktopMicSensitivity = static_cast<std::uint8_t>(settings.sensitivity[1]);
    g_HeadsetMicSensitivity = static_cast<std::uint8_t>(settings.sensitivity[2]);
    g_IrrPlaybackSensitivity = static_cast<std::uint8_t>(settings.sensitivity[3]);
    g_MicAgc = static_cast<std::uint32_t>(settings.agc);
}

void SensitivityRules::Apply(const std::array<int, 4>& positions, int agcSelection) {
    MicSettings next = Current();
    next.sensitivity = positions;
    if (agcSelection >= 0 && agcSelection <= 2)
        next.agc = agcSelection;
    Store(next);
    const auto& s = next.sensitivity;
    Send(PCCAB_MIC_SENSITIVITY, {s[0], s[1], s[2], s[3]});
    Send(PCCAB_MIC_AGC, {next.agc, kSecondAgcByte});
    if (!(next == m_opening))
        MarkConfigModified();
}

void SensitivityRules::Cancel() {
    MicSettings now = Current();
    if (now.sensitivity != m_opening.sensitivity) {
        now.sensitivity = m_opening.sensitivity;
        Store(now);
        const auto& s = now.sensitivity;
        Send(PCCAB_MIC_SENSITIVITY, {s[0], s[1], s[2], s[3]});
    }
    if (now.agc != m_opening.agc) {
        now.agc = m_opening.agc;
        Store(now);
        Send(PCCAB_MIC_AGC, {now.agc, kSecondAgcByte});
    }
}

// ---- Tests page

TestsRules::TestsRules() : m_nOpeningFlag(g_ToneToInterfaceSetting) {}

void TestsRules::Activate() {
    Send(PCCAB_TEST_MODE, {1});
    Send(PCCOP_TEST_MODE, {1});
}

void TestsRules::ToggleToneToInterface() {
    g_ToneToInterfaceSetting = g_ToneToInterfaceSetting ? 0 : 1;
}

void TestsRules::StopTone(int tone) {
    if (!m_bToneRunning)
        return;
    Send(PCCAB_TEST_TONE, {0, tone & 0xFF, (tone >> 8) & 0xFF});
    m_bToneRunning = false;
}

void TestsRules::StopMicrophone(int microphone) {
    if (!m_bMicRunning)
        return;
    Send(PCCAB_TEST_MICROPHONE, {0, microphone});
    m_bMicRunning = false;
}

void TestsRules::StopTests(int tone, int microphone) {
    StopTone(tone);
    StopMicrophone(microphone);
}

void TestsRules::ToneOnOff(int tone, int microphone) {
    StopMicrophone(microphone);
    const int start = m_bToneRunning ? 0 : 1;
    Send(PCCAB_TEST_TONE, {start, tone & 0xFF, (tone >> 8) & 0xFF});
    m_bToneRunning = start != 0;
    Send(PCCOP_TEST_MODE, {start});
}

void TestsRules::MicrophoneOnOff(int tone, int microphone) {
    StopTone(tone);
    const int start = m_bMicRunning ? 0 : 1;
    Send(PCCAB_TEST_MICROPHONE, {start, microphone});
    m_bMicRunning = start != 0;
    Send(PCCOP_TEST_MODE, {start});
}

void TestsRules::Apply() {
    Send(PCCAB_TONE_TO_INTERFACE, {g_ToneToInterfaceSetting});
}

void TestsRules::KillActive(int tone, int microphone) {
    StopTests(tone, microphone);
    Send(PCCAB_TEST_MODE, {0});
    Send(PCCOP_TEST_MODE, {0});
}

void TestsRules::Cancel(int tone, int microphone) {
    StopTests(tone, microphone);
    g_ToneToInterfaceSetting = m_nOpeningFlag;
    Apply();
    Send(PCCAB_TEST_MODE, {0});
    Send(PCCOP_TEST_MODE, {0});
}

// ---- T3 Links page

QStringList T3LinksRules::FrameNames(int link) {
    const int prefixId = link == 0   ? IDS_SP_EAST_PREFIX
                         : link == 1 ? IDS_SP_WEST_PREFIX
                                     : IDS_SP_UNKNOWN_PREFIX;
    const QString prefix = resources::LoadString(prefixId);
    const QString frame = resources::LoadString(IDS_SP_FRAME_N);
    const int count = g_SixteenT1Frames ? 16 : 8;
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << prefix + QString(frame).replace(QLatin1String("%i"), QString::number(n));
    return names;
}

QString T3LinksRules::AlarmText(int alarm) {
    static constexpr int kTexts[] = {IDS_SP_ALARM_RED, IDS_SP_ALARM_YELLOW, IDS_SP_ALARM_AIS,
                                     IDS_SP_ALARM_CONDITION, IDS_SP_ALARM_OPERATION};
    return alarm >= 0 && alarm < 5 ? resources::LoadString(kTexts[alarm]) : QString();
}

void T3LinksRules::RequestStatus(int link, int frame) {
    Send(PCCOP_T3_STATUS_REQUEST, {link});
    Send(PCCOP_T1_STATUS_REQUEST, {link, frame});
}

bool T3LinksRules::SetFrameStatus(int selectedFrame, int frame, int alarm,
                                  const std::array<int, 9>& counters) {
    if (frame != selectedFrame)
        return false;
    m_frame.valid = true;
    m_frame.alarm = alarm;
    std::copy(counters.begin(), counters.end(), m_frame.counters.begin());
    return true;
}

bool T3LinksRules::SetT3Status(int selectedLink, int link, int alarm, const std::array<int, 10>& counters) {
    if (link != selectedLink)
        return false;
    m_t3.valid = true;
    m_t3.alarm = alarm;
    m_t3.counters = counters;
    return true;
}

QStringList T3LinksRules::Texts(const LinkStatus& status, int count, bool shown) {
    QStringList texts;
    if (!shown || !status.valid) {
        for (int i = 0; i < count; ++i)
            texts << resources::LoadString(IDS_SP_NO_DATA);
        return texts;
    }
    texts << AlarmText(status.alarm);
    for (int i = 0; i + 1 < count; ++i)
        texts << QString::number(status.counters[static_cast<std::size_t>(i)]);
    return texts;
}

QStringList T3LinksRules::FrameTexts(int selectedFrame) const {
    return Texts(m_frame, kFrameFields, selectedFrame >= 0 && selectedFrame <= 15);
}

QStringList T3LinksRules::T3Texts(int selectedLink) const {
    return Texts(m_t3, kT3Fields, selectedLink == 0 || selectedLink == 1);
}

// ---- Date and Time page

DateTimeValues DateTimeValues::From(const QDateTime& time, int format) {
    const QDate d = time.date();
    const QTime t = time.time();
    return {t.hour(), t.minute(), t.second(), d.day(), d.month(), d.year(), format};
}

int LastDayOfMonth(int month, int year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return year % 4 == 0 ? 29 : 28;
        default:
            return 31;
    }
}

int CheckHour(int hour, bool twelveHour) {
    if (twelveHour)
        return hour < 1 || hour > 12 ? (hour == 0 ? 1 : 12) : hour;
    return hour >= 24 ? 23 : hour;
}

int CheckMinuteOrSecond(int value) {
    return value >= 60 ? 59 : value;
}

int CheckMonth(int month) {
    return month < 1 || month > 12 ? (month == 0 ? 1 : 12) : month;
}

int CheckYear(int year) {
    return year >= 2100 ? 2099 : year < 1980 ? 1980 : year;
}

int CheckDay(int day, int month, int year) {
    const int last = LastDayOfMonth(month, year);
    return day > last ? last : day == 0 ? 1 : day;
}

TwelveHour ToTwelveHour(int hour24) {
    if (hour24 < 12)
        return {hour24 == 0 ? 12 : hour24, false};
    return {hour24 == 12 ? 12 : hour24 - 12, true};
}

int ToTwentyFourHour(int hour12, bool pm) {
    if (pm)
        return hour12 < 12 ? hour12 + 12 : hour12;
    return hour12 == 12 ? 0 : hour12;
}

DateTimeRules::DateTimeRules(const QDateTime& opened, qint64 openedMs)
    : m_opening(DateTimeValues::From(opened, static_cast<int>(g_TimeFormat12Hour))),
      m_opened(opened),
      m_nOpenedMs(openedMs) {}

QByteArray DateTimeRules::Payload(const DateTimeValues& v) {
    return Bytes({v.day, v.month, (v.year >> 8) & 0xFF, v.year & 0xFF, v.hour, v.minute, v.second, v.format});
}

DateTimeValues DateTimeRules::Now(qint64 nowMs, int format) const {
    return DateTimeValues::From(m_opened.addMSecs(nowMs - m_nOpenedMs), format);
}

void DateTimeRules::Apply(const DateTimeValues& values, qint64 nowMs) {
    if (!(values == m_opening))
        m_bChanged = true;
    if (values.format != m_opening.format)
        MarkConfigModified();
    g_TimeFormat12Hour = static_cast<std::uint32_t>(values.format);
    if (!m_bChanged)
        return;
    DateTimeValues asOpened = m_opening;
    asOpened.format = values.format;
    Msg(PCCOP_TIME_DATE, Payload(values == asOpened ? Now(nowMs, values.format) : values)).Send();
}

void DateTimeRules::Cancel(qint64 nowMs) {
    if (!m_bChanged)
        return;
    g_TimeFormat12Hour = static_cast<std::uint32_t>(m_opening.format);
    Msg(PCCOP_TIME_DATE, Payload(Now(nowMs, m_opening.format))).Send();
}

// ---- Volume page

VolumeRules::VolumeRules() : m_opening(Current()) {}

VolumeSettings VolumeRules::Current() {
    return {static_cast<int>(g_CallDirRxVolume),
            static_cast<int>(g_CallDirTxVolume),
            static_cast<int>(g_GrantToneVolume),
            static_cast<int>(g_PagingToneVolume),
            static_cast<int>(g_ParallelOpPagingToneFeedback),
            static_cast<int>(g_OverrideToneVolume),
            static_cast<int>(g_EmergChanVolume),
            static_cast<int>(g_SelectChanVolume)};
}

void VolumeRules::Store(const VolumeSettings& s) {
    g_CallDirRxVolume = static_cast<std::uint32_t>(s.receive);
    g_CallDirTxVolume = static_cast<std::uint32_t>(s.transmit);
    g_GrantToneVolume = static_cast<std::uint32_t>(s.grant);
    g_PagingToneVolume = static_cast<std::uint32_t>(s.paging);
    g_ParallelOpPagingToneFeedback = static_cast<std::uint32_t>(s.parallel);
    g_OverrideToneVolume = static_cast<std::uint32_t>(s.overrideTone);
    g_EmergChanVolume = static_cast<std::uint32_t>(s.emergency);
    g_SelectChanVolume = static_cast<std::uint32_t>(s.select);
}

QByteArray VolumeRules::ConsolePayload(const VolumeSettings& s) {
    return Bytes(
        {s.grant, s.paging, s.emergency, s.select, s.receive, s.transmit, s.overrideTone, s.parallel});
}

QByteArray VolumeRules::AudioBoxPayload(const VolumeSettings& s) {
    return Bytes({s.receive, s.transmit, s.paging});
}

void VolumeRules::Send(const VolumeSettings& settings) {
    Msg(PCCOP_VOLUME_SETTINGS, ConsolePayload(settings)).Send();
    Msg(PCCAB_VOLUME_SETTINGS, AudioBoxPayload(settings)).Send();
}

void VolumeRules::Apply(const VolumeSettings& settings) {
    Store(settings);
    Send(settings);
    if (!(settings == m_opening))
        MarkConfigModified();
}

void VolumeRules::Cancel() {
    Store(m_opening);
    Send(m_opening);
}

// ---- Misc. page

void SendSystemReset() {
    Msg(PCCOP_SYSTEM_RESET).Send();
    tavro::Link<shell::ConsoleLogLink>().Log(resources::LoadString(IDS_SYSTEM_RESET_LOG), QString());
}

}  // namespace dialogs
