#pragma once
// The rules of the "Enter RAC" dialog without its window: the code typed on its
// keypad with the state machine that decides which keys are enabled, the
// channels it offers, the unit aliases it lists for a channel, and the bytes of
// its requests.
//
// States: 0 no channel chosen or waiting for the back-end; 1 a complete code is
// shown (received or taken from an alias); 2 empty after Clear; 3-6 one to four
// digits typed. A typed code has a first digit 0-D, further digits 0-E, and is
// never 0000.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace dialogs {

// A channel of the channel list, or an alias of the alias list.
struct RacListEntry {
    QString name;
    int value = 0;  // channel number, or the alias's 16-bit code
};

class RacEntryModel {
public:
    // The keypad's buttons as bits of a state's mask.
    static constexpr std::uint32_t kClearKey = 0x40000;
    static constexpr std::uint32_t kBackKey = 0x20000;
    static constexpr std::uint32_t kOkKey = 0x10000;

    // '0'-'9' 0-9, 'A'-'F' and 'a'-'f' 10-15, any other character 0.
    static int HexDigitValue(QChar c);
    // Exactly four characters: their hexadecimal value; otherwise 0.
    static int ParseRacCode(const QString& text);
    // The bit of a digit key ("0" 0x8000 ... "F" 0x1).
    static std::uint32_t DigitKey(int value) { return 1u << (15 - (value & 0xF)); }

    int State() const { return m_nState; }
    const QString& Code() const { return m_csCode; }
    // The buttons enabled in the current state.
    std::uint32_t Mask() const;
    bool IsEnabled(std::uint32_t key) const { return (Mask() & key) != 0; }
    // OK sends the code (state 1 or 6).
    bool CanSend() const { return m_nState == 1 || m_nState == 6; }

    // A digit key ('0'-'9', 'A'-'F'); a key its state does not enable does nothing.
    void Digit(QChar c);
    void Back();
    // Not in state 0: empty, state 2.
    void Clear();
    // The back-end's answer or an alias: the code as four digits, state 1.
    void SetCode(int code);
    // A channel change: state 0 (the code display stays as it is).
    void Wait() { m_nState = 0; }
    // The code display emptied (the channel offered no more).
    void EmptyCode() { m_csCode.clear(); }

    // The pageable channels 0-127 whose current interface signals "None" (2)
    // or conventional digital (5), in number order.
    static std::vector<RacListEntry> OfferedChannels();
    // The "Zulk Unit" aliases for channel: those of the channel, of its paired
    // channel, then of every channel, with a code that parses to non-zero; a
    // record found by more than one search is listed as often.
    static std::vector<RacListEntry> FindAliases(int channel);
    // The channel number type 37 names: the paired channel when the record has one.
    static int TargetChannel(int channel);
    // Type 36 [channel].
    static QByteArray RequestPayload(int channel);
    // Type 37 [target channel, code low, code high].
    static QByteArray EnterPayload(int channel, int code);

private:
    int m_nState = 0;
    QString m_csCode;
};

}  // namespace dialogs
