// Alarms (type 1 and the alarm bit set), general I/O points (type 40), the
// receiver cells (type 69) and the demo dialog's alarms and inputs.
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

namespace {

// The alarm whose activation the demo also shows on a general I/O input.
constexpr int kAlarmWithInput = 3;
constexpr int kAlarmInputPoint = 6;

// Points whose output the operator's off request toggles.
bool IsTogglePoint(int point) {
    return point == 5 || point == 6 || point == 10 || point == 11 || (point >= 14 && point <= 18);
}

// Receiver cell actions and statuses.
constexpr int kCellForceVote = 0;
constexpr int kCellDisable = 1;
constexpr int kCellDisabled = 1;
constexpr int kCellForcedVote = 3;
constexpr int kCellIdle = 6;
constexpr int kReceiverCellPayload = 4;

}  // namespace

// Returns null outside 0 to kAlarmCount - 1, so numbers taken from messages or the demo dialog
// need no check beforehand, but the result does.
AlarmInput* TavroDemoCOPSimulator::GetAlarm(int number) {
    if (number < 0 || number >= kAlarmCount)
        return nullptr;
    return &m_alarms[static_cast<std::size_t>(number)];
}

GeneralIoPoint* TavroDemoCOPSimulator::GetGeneralIo(int number) {
    // Tests both the configured count and the points actually created, so a count larger than the
    // vector cannot lead to a read past its end.
    if (number < 0 || number >= m_generalIoCount || number >= static_cast<int>(m_generalIo.size()))
        return nullptr;
    return &m_generalIo[static_cast<std::size_t>(number)];
}

void TavroDemoCOPSimulator::HandleAlarm(const PayloadReader& bytes) {
    if (AlarmInput* alarm = GetAlarm(bytes.At(0)))
        alarm->Acknowledge();
}

// Byte 0 is the kind, and the alarms follow eight to a byte, lowest bit first. A 3-byte payload
// covers (3 - 1) * 8 = 16 alarms, and alarm 10 is bit 2 of byte 2.
void TavroDemoCOPSimulator::HandleAlarmBitset(const QByteArray& payload) {
    // Alarms beyond the payload keep their flag.
    const int shown = std::min(kAlarmCount, static_cast<int>(payload.size() - 1) * 8);
    for (int i = 0; i < shown; ++i) {
        const auto byte = static_cast<std::uint8_t>(payload.at(1 + i / 8));
        const std::uint8_t bit = (byte >> (i % 8)) & 1;
        AlarmInput& alarm = m_alarms[static_cast<std::size_t>(i)];
        // Only the change from present to absent clears the alarm, so the old flag must be
        // compared before it is overwritten below.
        if (alarm.m_present == 1 && bit == 0) {
            alarm.Acknowledge();
            alarm.Deactivate();
        }
        alarm.m_present = bit;
    }
}

void TavroDemoCOPSimulator::SimulateAlarm(int number, int on) {
    AlarmInput* alarm = GetAlarm(number);
    if (!alarm)
        return;
    if (on != 0)
        alarm->Activate();
    else
        alarm->Deactivate();
    // The input follows the alarm in both directions; if the point is not configured, the alarm
    // still works alone.
    if (number == kAlarmWithInput) {
        if (GeneralIoPoint* point = GetGeneralIo(kAlarmInputPoint)) {
            if (on != 0)
                point->ReportOn(GeneralIoPoint::kInput1);
            else
                point->ReportOff(GeneralIoPoint::kInput1);
        }
    }
}

void TavroDemoCOPSimulator::HandleGeneralIo(const PayloadReader& bytes) {
    // High byte first: bytes 1 and 4 mean point 260.
    const int number = bytes.At(0) * 256 + bytes.At(1);
    GeneralIoPoint* point = GetGeneralIo(number);
    if (!point)
        return;
    const int on = bytes.At(2);
    // A toggle point changes on the off request and ignores the on request, so a press sending 1
    // and then 0 switches it once. From state 0 the first off request turns the output on and the
    // second turns it off.
    if (on == 0) {
        if (!IsTogglePoint(number)) {
            point->SwitchOff();
        } else if (point->m_toggleState != 0) {
            point->SwitchOff();
            point->m_toggleState = 0;
        } else {
            point->SwitchOn();
            point->m_toggleState = 1;
        }
    } else if (on == 1 && !IsTogglePoint(number)) {
        point->SwitchOn();
    }
}

void TavroDemoCOPSimulator::SimulateAuxInput(int point, int element, int on) {
    GeneralIoPoint* io = GetGeneralIo(point);
    if (!io)
        return;
    if (on != 0)
        io->ReportOn(element);
    else
        io->ReportOff(element);
}

void TavroDemoCOPSimulator::HandleReceiverCell(const QByteArray& payload) {
    if (payload.size() < kReceiverCellPayload)
        return;
    const PayloadReader bytes(payload);
    // Null when the record is missing or of another type; the message is then ignored below.
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    const int high = bytes.At(0);
    const int low = bytes.At(1);
    const int cell = high * 256 + low;
    if (!list || cell >= kReceiverCellCount)
        return;
    // The status held in the console's own record, compared at the end so that an unchanged cell
    // is not reported again.
    const int current = list->GetCellStatus(cell);
    // Bound by reference: assigning to these names changes the stored cell, which is how both
    // marks last from one message to the next.
    auto& [forcedVote, disabled] = m_receiverCells[static_cast<std::size_t>(cell)];
    const int action = bytes.At(2);
    // Zero means pressed here, the reverse of the transmit and call director messages.
    const bool pressed = bytes.At(3) == 0;
    // Disabling flips on each press and ignores the release, while a forced vote lasts only as
    // long as its key is down.
    if (action == kCellDisable) {
        if (pressed)
            disabled = disabled ? 0 : 1;
    } else if (action == kCellForceVote) {
        forcedVote = pressed ? 1 : 0;
    }
    // Disabled outranks the forced vote. A cell with both marks reports 1; if it is enabled again
    // while the vote key is still down, it reports 3.
    const int status = disabled ? kCellDisabled : forcedVote ? kCellForcedVote : kCellIdle;
    if (status != current)
        MessageSimulator::Send(COPPC_RECEIVER_CELL_STATUS, {high, low, status});
}

void TavroDemoCOPSimulator::AnswerSelectedChannel() {
    // The channel number is sent only when exactly one is selected; none or several give 255.
    const std::vector<Channel*> selected = m_selectionManager->Selected();
    MessageSimulator::Send(COPPC_SELECTED_CHANNEL_ANSWER,
                           {selected.size() == 1 ? selected.front()->Number() : 255});
}

QString TavroDemoCOPSimulator::GetChannelName(int channel) const {
    const Channel* c = GetChannel(channel);
    return c ? c->m_name : QString();
}

QString TavroDemoCOPSimulator::GetGeneralIoName(int point) const {
    // GetGeneralIo has no const form; the cast is used for reading only.
    const GeneralIoPoint* io = const_cast<TavroDemoCOPSimulator*>(this)->GetGeneralIo(point);
    return io ? io->m_name : QString();
}

}  // namespace TavroDemoCOPSimulator
