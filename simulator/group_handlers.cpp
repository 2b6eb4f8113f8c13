// The operator's patch and multi-select messages (types 54, 59/71, 60/72) and
// the speed dial (type 68).
#include "simulator/multi_select_manager.h"
#include "simulator/patch_manager.h"
#include "simulator/simulator_globals.h"
#include "simulator/tavro_demo_cop_simulator.h"

namespace TavroDemoCOPSimulator {

namespace {

// PCCOP_PATCH sub-codes and the member kinds of sub-code 2.
enum PatchSubCode : int { kPatchTransmit = 0, kPatchActivate = 1, kPatchMember = 2 };
enum PatchMemberAction : int { kMemberRemove = 0, kMemberAdd = 1 };
// Sub-code, group, action, member kind and index, one byte each.
constexpr int kPatchMemberPayload = 5;

// Speed dial modes (byte 0) and results of its own.
enum SpeedDialMode : int { kDialOnLineInUse = 0, kDialOnLine = 1, kDialOnPool = 2 };
// These share the result byte with the codes the DTMF player sends (0, 4, 5 and 6), so a new value
// must be distinct from those as well.
constexpr std::uint8_t kSpeedDialNoFreeLine = 1;
constexpr std::uint8_t kSpeedDialNoLineInUse = 2;
constexpr std::uint8_t kSpeedDialNoFreePoolLine = 3;
// Mode, line or pool, digit count and one byte holding the first pair of digits.
constexpr int kSpeedDialMinPayload = 4;

}  // namespace

// The index matters for channels and lines only; there is a single call director, so its index is
// ignored. An unknown kind gives null, which HandlePatch takes as a reason to drop the message.
PatchableObject* TavroDemoCOPSimulator::PatchMemberOf(int kind, int index) {
    switch (kind) {
        case kPatchMemberChannel:
            return GetChannel(index);
        case kPatchMemberLine:
            return GetPhoneLine(index);
        case kPatchMemberCallDirector:
            return m_callDirector.get();
        default:
            return nullptr;
    }
}

void TavroDemoCOPSimulator::HandlePatch(const PayloadReader& bytes) {
    PatchManager& patches = *m_patchManager;
    switch (bytes.At(0)) {
        case kPatchTransmit: {
            const int group = bytes.At(1);
            const int on = bytes.At(2);
            if (group >= kPatchGroupCount)
                return;
            if (on == 1)
                patches.StartTransmit(group);
            else if (on == 0)
                patches.StopTransmit(group);
            return;
        }
        case kPatchActivate: {
            const int group = bytes.At(1);
            if (group >= kPatchGroupCount)
                return;
            // The message does not say on or off: it toggles. Sent twice for the same group, it
            // activates and then deactivates it.
            if (!patches.IsActive(group)) {
                patches.ActivateGroup(group);
                return;
            }
            // Asked before DeactivateGroup, which can change the answer. The line statuses go out
            // afterwards, so that they show the lines as they are once the group is down.
            const bool lineInPatch = patches.FindLineGroup() >= 0;
            patches.DeactivateGroup(group);
            if (lineInPatch) {
                for (int line = 0; line < m_phoneLineCount; ++line)
                    SendPhoneLineStatus(line);
            }
            return;
        }
        case kPatchMember: {
            bytes.Require(kPatchMemberPayload);
            const int group = bytes.At(1);
            const int action = bytes.At(2);
            const int kind = bytes.At(3);
            PatchableObject* member = PatchMemberOf(kind, bytes.At(4));
            // Tested before either action, because GetGroup's result and the member are both
            // dereferenced below without a further check.
            if (group >= kPatchGroupCount || !member)
                return;
            const bool line = kind == kPatchMemberLine;
            if (action == kMemberRemove) {
                patches.RemoveMember(*member, group);
                if (line)
                    SendPhoneLineStatus(member->Index());
            } else if (action == kMemberAdd) {
                // Only the size counts here, not who is in the group: at kMaxMembers an add is
                // refused even for an object that is already a member.
                if (static_cast<int>(patches.GetGroup(group)->members.size()) >= PatchManager::kMaxMembers) {
                    patches.Refuse(group, kPatchRefusedGroupFull);
                    return;
                }
                // A line's status follows only an add that succeeded, while a removal sends it
                // whatever the outcome.
                if (patches.AddMember(*member, group) && line)
                    SendPhoneLineStatus(member->Index());
            }
            return;
        }
        default:
            return;
    }
}

void TavroDemoCOPSimulator::HandleMultiSelect(const PayloadReader& bytes) {
    m_multiSelectManager->Press(bytes.At(0));
}

// A second byte other than 1 counts as a release, whereas the patch transmit above acts on 0 and 1
// only.
void TavroDemoCOPSimulator::HandleMultiSelectTransmit(const PayloadReader& bytes) {
    const int group = bytes.At(0);
    if (bytes.At(1) == 1)
        m_multiSelectManager->StartTransmit(group);
    else
        m_multiSelectManager->StopTransmit(group);
}

// A dial still in progress is ended first and gets its own "cannot complete" answer, so the
// console sees one result for the old number before anything about the new one. When the player is
// idle, this Stop sends nothing.
void TavroDemoCOPSimulator::HandleSpeedDial(const QByteArray& payload) {
    m_dtmfPlayer.Stop(kSpeedDialCannotComplete);
    if (payload.size() < kSpeedDialMinPayload) {
        SendSpeedDialResult(kSpeedDialCannotComplete);
        return;
    }
    const PayloadReader bytes(payload);
    const int mode = bytes.At(0);
    int line = m_lineInUse;
    int countByte = 2;
    switch (mode) {
        case kDialOnLineInUse:
            if (line < 0)
                return SendSpeedDialResult(kSpeedDialNoLineInUse);
            break;
        case kDialOnLine:
            if (line < 0 && IsLineFree(bytes.At(1)))
                line = bytes.At(1);
            if (line < 0)
                return SendSpeedDialResult(kSpeedDialNoFreeLine);
            break;
        case kDialOnPool: {
            const int pool = bytes.At(1);
            if (pool >= kSimLinePoolCount) {
                if (line < 0)
                    return;
            } else if (line < 0) {
                line = FindFreeLine(pool);
                if (line < 0)
                    return SendSpeedDialResult(kSpeedDialNoFreePoolLine);
            }
            break;
        }
        default:
            if (line < 0)
                return;
            // Other modes carry no line or pool byte, so the count moves up to byte 1 and the
            // digits start at byte 2.
            countByte = 1;
            break;
    }

    // The digits follow the count, two to a byte, high half first.
    const int count = bytes.At(countByte);
    QString codes;
    for (int i = 0; i < count; ++i) {
        // With the count in byte 2, three digits sent as 0x12 0x30 are read as byte 3 high (1),
        // byte 3 low (2) and byte 4 high (3); the unused low half is skipped.
        const std::uint8_t pair = bytes.At(countByte + 1 + i / 2);
        // The characters hold the raw codes 0 to 15, not the text digits '0' to '9', because
        // DtmfPlayer reads them back with unicode() as codes.
        codes.append(QChar(i % 2 == 0 ? pair >> 4 : pair & 0x0F));
    }

    // Silences whatever the lines are playing, so that it does not sound over the dialled tones.
    for (const auto& phoneLine : m_phoneLines)
        phoneLine->m_player.Stop();
    // Not tested for null: a line picked above has passed IsLineFree, and m_lineInUse must name an
    // existing line whenever it is not negative.
    PhoneLine& dialled = *GetPhoneLine(line);
    // The line has to be connected before Start, since the player checks its state at the first
    // step and gives up on a line in another state.
    if (dialled.m_state != kLineConnected) {
        dialled.Answer(false, line);
        SendPhoneLineStatus(line);
    }
    // A count of 0 leaves the codes empty, and the player then reports completion at once without
    // playing a tone.
    m_dtmfPlayer.Start(codes, static_cast<std::uint8_t>(line));
}

void TavroDemoCOPSimulator::SendSpeedDialResult(std::uint8_t result) {
    MessageSimulator::Send(COPPC_SPEED_DIAL, {0, result});
}

}  // namespace TavroDemoCOPSimulator
