#pragma once
// The rules of the System Settings sheet's pages without their windows: what
// each page sends to the back-end on Preview (Apply), OK and Cancel, the
// settings it changes and when it marks the configuration modified, the value
// checks of the Date and Time page and the texts of the T3 Links page.
//
// Each page's rules object is made with its page, when the sheet is built: it
// copies the settings the page edits then, and Cancel returns to those copies.

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>

namespace dialogs {

// ---- Sensitivity page

// The second byte of PCCAB_MIC_AGC; the console never changes it.
inline constexpr int kSecondAgcByte = 2;

struct MicSettings {
    std::array<int, 4> sensitivity{};  // gooseneck, desktop, headset, IRR playback (0-7)
    int agc = 0;                       // 0 AGC ON, 1 AGC IN HEADSET, 2 AGC OFF
    bool operator==(const MicSettings&) const = default;
};

class SensitivityRules {
public:
    SensitivityRules();  // copies the settings
    static MicSettings Current();
    const MicSettings& Opening() const { return m_opening; }
    // Preview and OK: the positions become the sensitivities, sent as 198; an
    // AGC selection of 0-2 becomes the mode (another leaves it); 200 is sent.
    // The configuration is marked modified when anything differs from the copy.
    void Apply(const std::array<int, 4>& positions, int agcSelection);
    // Sends back what differs from the copy: 198 for the sensitivities, 200 for the mode.
    void Cancel();

private:
    static void Store(const MicSettings& settings);
    MicSettings m_opening;
};

// ---- Tests page

class TestsRules {
public:
    TestsRules();  // copies the tone-to-interface flag
    bool ToneRunning() const { return m_bToneRunning; }
    bool MicrophoneRunning() const { return m_bMicRunning; }
    // The page is shown: 194 [1], 18 [1].
    void Activate();
    // The program-wide flag toggles; nothing is sent.
    void ToggleToneToInterface();
    // Tone On/Off: a running microphone test stops, then 195 [X, tone low,
    // high], the tone test toggles, 18 [X]. tone and microphone are the item
    // data of the combos' selections.
    void ToneOnOff(int tone, int microphone);
    // Microphone On/Off: the mirror image with 196 [X, microphone].
    void MicrophoneOnOff(int tone, int microphone);
    // Stops a running test (195 or 196 with 0); no 18.
    void StopTests(int tone, int microphone);
    // Preview and OK: 197 [flag].
    void Apply();
    // Leaving the page: the tests stop, 194 [0], 18 [0].
    void KillActive(int tone, int microphone);
    // The tests stop, the flag returns to the copy and is sent, 194 [0], 18 [0].
    void Cancel(int tone, int microphone);

private:
    void StopTone(int tone);
    void StopMicrophone(int microphone);
    int m_nOpeningFlag;
    bool m_bToneRunning = false;
    bool m_bMicRunning = false;
};

// ---- T3 Links page

struct LinkStatus {
    bool valid = false;
    int alarm = 0;
    std::array<int, 10> counters{};
};

class T3LinksRules {
public:
    static constexpr int kFrameFields = 10;  // alarm status and nine counters
    static constexpr int kT3Fields = 11;     // alarm status and ten counters

    // The frame list of a link selection: 16 frames with the back-end's 16-frame
    // option, else 8; "(East Link) ", "(West Link) " or "(?] " and "Frame n".
    static QStringList FrameNames(int link);
    // 0 "RED" ... 4 "OPERATION"; any other value empty.
    static QString AlarmText(int alarm);
    // 65 [link], then 30 [link, frame].
    static void RequestStatus(int link, int frame);

    // An answer is kept only for the frame (link) that is selected.
    bool SetFrameStatus(int selectedFrame, int frame, int alarm, const std::array<int, 9>& counters);
    bool SetT3Status(int selectedLink, int link, int alarm, const std::array<int, 10>& counters);
    // The fields' texts: "X" until an answer for a frame 0-15 (link 0-1) arrived.
    QStringList FrameTexts(int selectedFrame) const;
    QStringList T3Texts(int selectedLink) const;

private:
    static QStringList Texts(const LinkStatus& status, int count, bool shown);
    LinkStatus m_frame;
    LinkStatus m_t3;
};

// ---- Date and Time page

struct DateTimeValues {
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    int day = 1;
    int month = 1;
    int year = 1980;
    int format = 1;  // 1 12-hour, 0 24-hour
    bool operator==(const DateTimeValues&) const = default;
    static DateTimeValues From(const QDateTime& time, int format);
};

// The value checks made on every change of an edit.
int LastDayOfMonth(int month, int year);
int CheckHour(int hour, bool twelveHour);
int CheckMinuteOrSecond(int value);
int CheckMonth(int month);
int CheckYear(int year);
int CheckDay(int day, int month, int year);
// The hour as the 12-hour form shows it (0 as 12 AM, 13 as 1 PM), and back.
struct TwelveHour {
    int hour = 12;
    bool pm = false;
};
TwelveHour ToTwelveHour(int hour24);
int ToTwentyFourHour(int hour12, bool pm);

class DateTimeRules {
public:
    // opened: the computer's local time when the page was made; openedMs the
    // timer scheduler's clock then. The format is the program-wide one.
    DateTimeRules(const QDateTime& opened, qint64 openedMs);
    const DateTimeValues& Opening() const { return m_opening; }
    bool Changed() const { return m_bChanged; }
    // Preview and OK: the values shown (hour 0-23) are marked changed when they
    // differ from the opening ones, a changed format marks the configuration
    // modified, the format becomes the program-wide one, and 16 is sent while
    // the page is marked changed (now or by an earlier Preview). While the date
    // and time shown are still those of the opening (only the format changed),
    // 16 carries the time the sheet opened advanced by how long it was open
    // (nowMs on the timer scheduler's clock), not the time shown, which stands still.
    void Apply(const DateTimeValues& values, qint64 nowMs);
    // When marked changed: the opening format comes back and 16 is sent with
    // the time of now as above, so the back-end's clock is not set back.
    void Cancel(qint64 nowMs);
    // Type 16 [day, month, year high, year low, hour, minute, second, format].
    static QByteArray Payload(const DateTimeValues& values);

private:
    // The time the sheet opened, advanced to nowMs, in this format.
    DateTimeValues Now(qint64 nowMs, int format) const;
    DateTimeValues m_opening;
    QDateTime m_opened;
    qint64 m_nOpenedMs;
    bool m_bChanged = false;
};

// ---- Volume page

struct VolumeSettings {
    int receive = 2;       // call director receive 0-7
    int transmit = 5;      // call director transmit 0-7
    int grant = 0;         // 0 none, 1 soft, 2 loud
    int paging = 1;        // 0 none, 1 soft, 2 loud
    int parallel = 0;      // parallel operation paging tone feedback
    int overrideTone = 1;  // 0 none, 1 soft, 2 loud
    int emergency = 15;    // 255 no effect, 8-15
    int select = 15;       // 255 no effect, 8-15
    bool operator==(const VolumeSettings&) const = default;
};

class VolumeRules {
public:
    VolumeRules();  // copies the settings
    static VolumeSettings Current();
    static void Store(const VolumeSettings& settings);
    const VolumeSettings& Opening() const { return m_opening; }
    // Preview and OK: the settings stored, 17 and 199 sent, the configuration
    // marked modified when anything differs from the copy.
    void Apply(const VolumeSettings& settings);
    // The copy stored and sent again, whether or not anything changed.
    void Cancel();
    // Type 17 and type 199 for the program-wide settings.
    static QByteArray ConsolePayload(const VolumeSettings& settings);
    static QByteArray AudioBoxPayload(const VolumeSettings& settings);

private:
    static void Send(const VolumeSettings& settings);
    VolumeSettings m_opening;
};

// ---- Misc. page

// System Reset: 24 with no payload and the console-log line "System has been Reset".
void SendSystemReset();

}  // namespace dialogs
