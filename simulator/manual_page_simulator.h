#pragma once
// The simulated paging encoder (PCCOP_MANUAL_PAGE, PCCOP_PAGE_ABORT): it checks
// the channel, keys it (reason 6) with the tone of the paging format for 3 s
// (timer 15), then either ends the page or runs the voice phase, which lasts 4 s
// and then as long as the operator keeps the channel keyed. A page-list page
// carries its de-key mode in byte 22: 1 unkeys its channel after the page, 2
// keeps it keyed for the next page, 3 runs the voice phase; the flag 0x80 on the
// run's last page unkeys every channel the run keyed, also when that page is
// refused.

#include "simulator/direct_sound.h"
#include "simulator/message_simulator.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;

class ManualPageSimulator : public MessageSimulator {
public:
    enum Phase : int { kNoPhase = 0, kPlainPage = 1, kPageWithVoice = 3 };
    static constexpr std::uint8_t kSelectedChannel = 255;
    static constexpr unsigned kVoicePhaseMs = 4000;
    static constexpr unsigned kVoiceRepeatMs = 500;

    explicit ManualPageSimulator(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

    // The type-51 request: payload [channel, -, format, code length, code...,
    // list flag (byte 20), list values (21-23)].
    void HandleRequest(const QByteArray& payload);
    // The type-52 abort.
    void Abort();
    // The session ended: the page under way ends without a word, since its
    // answers would reach the console's next session.
    void EndSession();
    void Start(Channel& channel, int phase, std::uint8_t value1, std::uint8_t value2, std::uint8_t value);
    void Finish();
    void StartVoicePhase(unsigned delayMs);

    int Phase() const { return m_phase; }
    int TimerId() const { return m_timerId; }
    std::uint8_t Format() const { return m_format; }
    std::uint8_t HighestValue() const { return m_highest; }
    Channel* PagingChannel() const { return m_channel; }
    CDirectSound& Player() { return m_player; }

    // The WAVE of a paging format's tone, or -1 for a format without one.
    static int FormatWave(int format);

private:
    // The option of the request's custom code or format.
    std::uint8_t PageValue(const QByteArray& payload) const;
    void Refuse(int stringId, bool fromPageList, std::uint8_t channelByte);
    // COPPC_STATUS_MANUAL_PAGE [value 1, value 2, a, b, 0, 0].
    void SendStatus(int a, int b);
    void SendVoiceAnswer();
    void Key(Channel& channel);
    // Unkeys the channels this page keyed; with exceptOperator, those the operator
    // keys as well stay keyed.
    void UnkeyAll(bool exceptOperator);
    void VoicePhaseTimerProc();

    TavroDemoCOPSimulator& m_simulator;
    int m_abort = 0;
    std::uint8_t m_format = 255;
    int m_timerId = 0;
    std::uint8_t m_value1 = 0;
    std::uint8_t m_value2 = 0;
    std::uint8_t m_highest = 0;
    int m_phase = kNoPhase;
    bool m_lastOfRun = false;  // a page-list page flagged the last of its run
    CDirectSound m_player;
    Channel* m_channel = nullptr;
    std::vector<Channel*> m_keyed;  // one entry per activation for paging
};

}  // namespace TavroDemoCOPSimulator
