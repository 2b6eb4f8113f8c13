// The operator's telephone and intercom messages (types 8, 9, 31, 32, the line
// bit sets), the flash, the line pools, the call director (type 47) and the
// demo dialog's incoming calls.
#include "simulator/patch_manager.h"
#include "simulator/simulator_globals.h"
#include "simulator/simulator_timers.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/resource_dbase.h"

namespace TavroDemoCOPSimulator {

namespace {

constexpr int kMaxTelephonePayload = 18;
// Operations of the telephone command (byte 1).
constexpr int kTelephoneSelectLine = 0;
constexpr int kTelephoneKeypad = 1;
// SimulatePhoneCall kinds.
constexpr int kCallKindTelephone = 0;
constexpr int kCallKindIntercom = 1;

}  // namespace

// A negative number gives null, so callers can pass m_lineInUse directly even when no line is in
// use.
PhoneLine* TavroDemoCOPSimulator::GetPhoneLine(int number) {
    if (number < 0 || number >= m_phoneLineCount || number >= static_cast<int>(m_phoneLines.size()))
        return nullptr;
    return m_phoneLines[static_cast<std::size_t>(number)].get();
}

IntercomLine* TavroDemoCOPSimulator::GetIntercom(int number) {
    if (number < 0 || number >= m_intercomCount || number >= static_cast<int>(m_intercoms.size()))
        return nullptr;
    return m_intercoms[static_cast<std::size_t>(number)].get();
}

void TavroDemoCOPSimulator::SendPhoneLineStatus(int line) {
    if (PhoneLine* phoneLine = GetPhoneLine(line))
        phoneLine->SendStatusOnly();
}

// Sends a third byte of 0 and leaves the hold reminder alone, unlike IntercomLine::SendStatus.
void TavroDemoCOPSimulator::SendIntercomStatus(int intercom) {
    if (const IntercomLine* line = GetIntercom(intercom))
        MessageSimulator::Send(COPPC_INTERCOM_STATUS, {intercom, line->m_state, 0});
}

// Covers lines and intercoms together because they share one hold reminder, which may stop only
// when neither kind has anything held.
bool TavroDemoCOPSimulator::IsLineOrIntercomHeld() const {
    for (const auto& line : m_phoneLines) {
        if (line->m_state == kLineHeld)
            return true;
    }
    for (const auto& intercom : m_intercoms) {
        if (intercom->m_state == kLineHeld)
            return true;
    }
    return false;
}

// ---- Operator messages

void TavroDemoCOPSimulator::ForConnectedLines(const PhoneLine* except, void (PhoneLine::*operation)()) {
    for (int i = 0; i < m_phoneLineCount; ++i) {
        PhoneLine* line = GetPhoneLine(i);
        // The state is read just before the operation, so ringing, held and patched lines are left
        // as they are. Passing null as the exception spares no connected line.
        if (line && line != except && line->m_state == kLineConnected) {
            (line->*operation)();
            SendPhoneLineStatus(i);
        }
    }
}

// The intercom counterpart of ForConnectedLines. Hold and Release already send a status
// themselves, and the three-byte form follows it.
void TavroDemoCOPSimulator::ForConnectedIntercoms(const IntercomLine* except,
                                                  void (IntercomLine::*operation)()) {
    for (int i = 0; i < m_intercomCount; ++i) {
        IntercomLine* intercom = GetIntercom(i);
        if (intercom && intercom != except && intercom->m_state == kLineConnected) {
            (intercom->*operation)();
            SendIntercomStatus(i);
        }
    }
}

void TavroDemoCOPSimulator::HandleHold() {
    ForConnectedLines(nullptr, &PhoneLine::Hold);
    ForConnectedIntercoms(nullptr, &IntercomLine::Hold);
}

// Only connected calls end; a held or ringing one stays, since the loops skip it.
void TavroDemoCOPSimulator::HandleRelease() {
    ForConnectedLines(nullptr, &PhoneLine::Release);
    ForConnectedIntercoms(nullptr, &IntercomLine::Release);
}

void TavroDemoCOPSimulator::HandleIntercomSelect(const PayloadReader& bytes) {
    const int number = bytes.At(0);
    IntercomLine* selected = GetIntercom(number);
    if (!selected)
        return;
    // The others are held before the selected intercom is handled. IntercomLine::Hold clears
    // m_intercomInUse, so running it after Connect or Answer would wipe the mark just set.
    ForConnectedLines(nullptr, &PhoneLine::Hold);
    // The selected intercom is spared so that pressing a connected one reaches the release case
    // below instead of finding it held and answering it again.
    ForConnectedIntercoms(selected, &IntercomLine::Hold);
    switch (selected->m_state) {
        case kLineIdle:
            selected->Connect();
            break;
        case kLineRinging:
        case kLineHeld:
            selected->Answer();
            break;
        case kLineConnected:
            selected->Release();
            break;
        default:
            break;
    }
    SendIntercomStatus(number);
}

void TavroDemoCOPSimulator::HandleTelephone(const QByteArray& payload) {
    // An overlong message is dropped whole, before its operation is read.
    if (payload.size() > kMaxTelephonePayload)
        return;
    const PayloadReader bytes(payload);
    const int operation = bytes.At(1);
    if (operation == kTelephoneSelectLine) {
        const int number = bytes.At(2);
        PhoneLine* selected = GetPhoneLine(number);
        // Refused before anything is put on hold, so selecting a patched or unknown line does not
        // disturb the current call.
        if (!selected || selected->m_state == kLineInPatch)
            return;
        // As with the intercoms, the selected line is left out, so that a second press on a
        // connected line releases it.
        ForConnectedLines(selected, &PhoneLine::Hold);
        ForConnectedIntercoms(nullptr, &IntercomLine::Hold);
        switch (selected->m_state) {
            case kLineIdle:
            case kLineRinging:
                selected->Answer(true, number);
                break;
            case kLineConnected:
                selected->Release();
                break;
            case kLineHeld:
                selected->Answer(false, number);
                break;
            default:
                break;
        }
        SendPhoneLineStatus(number);
    } else if (operation == kTelephoneKeypad) {
        const int code = bytes.At(4);
        const int pressed = bytes.At(5);
        // The release is not tied to the player being idle, so a key tone begun before a speed
        // dial can still be stopped. A press during a speed dial is ignored, which keeps key tones
        // out of the dialled digits.
        if (pressed == 0) {
            m_dialledDigits.KeyTonePlayer().Stop();
        } else if (m_dtmfPlayer.IsIdle()) {
            m_dialledDigits.PlayKeyTone(code);
            for (const auto& line : m_phoneLines)
                line->m_player.Stop();
        }
    }
}

// Goes through all the configured lines, where the intercom and alarm bit sets stop at the end of
// the payload. A line is released only when its flag goes from 1 to 0.
void TavroDemoCOPSimulator::HandlePhoneBitset(const QByteArray& payload) {
    const PayloadReader bytes(payload);
    for (int i = 0; i < m_phoneLineCount; ++i) {
        const std::uint8_t bit = bytes.BitOf(i) ? 1 : 0;
        PhoneLine* line = GetPhoneLine(i);
        if (!line)
            continue;
        if (line->m_present == 1 && bit == 0) {
            line->Release();
            SendPhoneLineStatus(i);
        }
        line->m_present = bit;
    }
}

void TavroDemoCOPSimulator::HandleIntercomBitset(const QByteArray& payload) {
    // Intercoms beyond the payload keep their flag.
    const int shown = std::min(m_intercomCount, static_cast<int>(payload.size() - 1) * 8);
    const PayloadReader bytes(payload);
    for (int i = 0; i < shown; ++i) {
        const std::uint8_t bit = bytes.BitOf(i) ? 1 : 0;
        IntercomLine* intercom = GetIntercom(i);
        if (!intercom)
            continue;
        // Release runs whatever the state, so a ringing or held intercom that disappears also goes
        // idle and silent.
        if (intercom->m_present == 1 && bit == 0) {
            intercom->Release();
            SendIntercomStatus(i);
        }
        intercom->m_present = bit;
    }
}

// ---- Flash

void TavroDemoCOPSimulator::StartFlash() {
    PhoneLine* line = GetPhoneLine(m_lineInUse);
    if (!line)
        return;
    // The flash lasts until EndFlash or the timeout; both clear this state, kill the timer and
    // send 0.
    m_flash.state = 1;
    SetGuardedTimer(kFlashTimerId, kFlashTimeoutMs, "FlashTimeoutProc", [this] { FlashTimeoutProc(); });
    m_flash.Deliver(COPPC_FLASH, {1});
    line->m_player.Stop();
}

void TavroDemoCOPSimulator::FlashTimeoutProc() {
    m_flash.Deliver(COPPC_FLASH, {0});
    m_flash.state = 0;
    KillTimer(kFlashTimerId);
    // Looked up again, since the line in use may have changed or gone during the flash; without
    // one, no dial tone is played.
    if (PhoneLine* line = GetPhoneLine(m_lineInUse))
        line->PlayDialTone();
}

// Ends the flash early and, unlike the timeout, plays no dial tone.
void TavroDemoCOPSimulator::EndFlash() {
    m_flash.state = 0;
    KillTimer(kFlashTimerId);
    m_flash.Deliver(COPPC_FLASH, {0});
}

// ---- Line pools

bool TavroDemoCOPSimulator::IsLineFree(int line) const {
    const PhoneLine* phoneLine = const_cast<TavroDemoCOPSimulator*>(this)->GetPhoneLine(line);
    // Idle alone is not enough: the line must also belong to no patch group and have a record that
    // is shown on this console.
    if (!phoneLine || phoneLine->m_state != kLineIdle)
        return false;
    for (int g = 0; g < kPatchGroupCount; ++g) {
        if (phoneLine->GroupState(g) != kNotInGroup)
            return false;
    }
    const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_PHONE_LINE, line);
    return record && record->IsShown();
}

int TavroDemoCOPSimulator::FindFreeLine(int pool) const {
    if (pool < 0 || pool >= kSimLinePoolCount)
        return -1;
    for (int line : g_simLinePools[static_cast<std::size_t>(pool)]) {
        if (line < m_phoneLineCount && IsLineFree(line))
            return line;
    }
    return -1;
}

// ---- Call director

void TavroDemoCOPSimulator::HandleCallDirector(const PayloadReader& bytes) {
    if (IsPagingActive(255))
        return;
    CallDirector& director = *m_callDirector;
    const int group = m_patchManager->FindActiveGroupOf(director);
    // Outside an active patch the key works the director itself, and values other than 0 and 1 do
    // nothing.
    if (group < 0) {
        const std::uint8_t pressed = bytes.At(0);
        if (pressed == 1)
            director.Activate();
        else if (pressed == 0)
            director.Deactivate();
        return;
    }
    // Inside an active patch the director is not activated; only its status is sent, with the
    // group number as the last byte, and only while neither mark is set.
    if (director.m_patchTransmitMark == 0 && director.m_receiveMark == 0) {
        const std::uint8_t pressed = bytes.At(0);
        director.Deliver(COPPC_CALL_DIRECTOR,
                         {pressed == 1 ? CallDirector::kActiveOnHook : CallDirector::kIdle, 0, 1, group});
    }
}

// ---- The demo dialog's incoming calls

void TavroDemoCOPSimulator::SimulatePhoneCall(int line, int kind, int ring) {
    if (kind == kCallKindTelephone) {
        PhoneLine* phoneLine = GetPhoneLine(line);
        if (!phoneLine)
            return;
        // A repeated ring on a line already ringing is ignored, but the status below is sent even
        // when nothing has changed.
        if (ring == 0)
            phoneLine->HangUp();
        else if (ring == 1 && phoneLine->m_state != kLineRinging)
            phoneLine->Ring();
        SendPhoneLineStatus(line);
    } else if (kind == kCallKindIntercom) {
        IntercomLine* intercom = GetIntercom(line);
        if (!intercom)
            return;
        // A connected or held intercom passes this test too, and Ring then gives it the
        // call-waiting tone.
        if (ring == 1 && intercom->m_state != kLineRinging)
            intercom->Ring();
        else if (ring == 0)
            intercom->HangUp();
        SendIntercomStatus(line);
    }
}

void TavroDemoCOPSimulator::SimulateCallDirectorHook(int hook) {
    if (hook == 0)
        m_callDirector->GoOnHook();
    else if (hook == 1)
        m_callDirector->GoOffHook();
}

}  // namespace TavroDemoCOPSimulator
