/*
 * Turns the operator's actions on a patch into a console-log line and a request, and applies the
 * back-end's answers to the stored states and members. The action methods change no stored data: a
 * request takes effect only when an answer arrives through PatchAnswers, which looks up the patch
 * by id and forwards to its PatchData. Each answer updates the data first and then the view, if
 * one is set, so the data stays current without a window.
 */
#include "paging/patch_data.h"

#include "console/pc_cop_msgs.h"
#include "foundation/link.h"
#include "paging/telecom_group_rules.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/logs_links.h"

#include <array>

namespace paging {

namespace {
// Indexed directly by patch id, with patch 0 first. Both arrays must keep the same order, and
// kFirstPatch to kLastPatch must stay within their eleven entries.
constexpr std::array<PageObjectPictureId, 11> kActivePictures = {
    PIC_patchW, PIC_patch1, PIC_patch2, PIC_patch3, PIC_patch4,  PIC_patch5,
    PIC_patch6, PIC_patch7, PIC_patch8, PIC_patch9, PIC_patch10,
};
constexpr std::array<PageObjectPictureId, 11> kInactivePictures = {
    PIC_patchWg, PIC_patch1g, PIC_patch2g, PIC_patch3g, PIC_patch4g,  PIC_patch5g,
    PIC_patch6g, PIC_patch7g, PIC_patch8g, PIC_patch9g, PIC_patch10g,
};
}  // namespace

PageObjectPictureId ActivationPicture(int patch, int state) {
    const bool numbered = patch >= kFirstPatch && patch <= kLastPatch;
    if (state == 1)
        return numbered ? kActivePictures[static_cast<std::size_t>(patch)] : PIC_patch;
    if (state == 0)
        return numbered ? kInactivePictures[static_cast<std::size_t>(patch)] : PIC_patchg;
    // A state other than 0 or 1 gives the plain grey picture, even for a numbered patch.
    return PIC_patchg;
}

PageObjectPictureId TransmitPicture(int state) {
    switch (state) {
        case 1:
            return PIC_tx;
        case 2:
            return PIC_txerr;
        default:
            return PIC_tx_but;
    }
}

// ---- Operator actions

void PatchData::Log(const QString& action) const {
    // "Patch %2d": the number filled in by hand, so a language's text is never a format.
    QString resource = resources::LoadString(IDS_PATCH_LOG_RESOURCE);
    // Right-justified to two places as %2d would print it: 3 becomes " 3" and 10 stays "10".
    resource.replace(QLatin1String("%2d"), QString::number(m_nPatch).rightJustified(2));
    tavro::Link<shell::ConsoleLogLink>().Log(action, resource);
}

// Sends the same request whatever the current state; the button changes when SetActivationState
// brings the answer.
void PatchData::OnActivateReleased() {
    Log(resources::LoadString(IDS_PATCH_LOG_ACTIVATION));
    PcCopPatchMsg(m_nPatch, 0, 0, 0).SendActivate();
}

// Press and release send the same kind of message and differ only in the last argument, 1 here and
// 0 on release.
void PatchData::OnTransmitPressed() {
    Log(resources::LoadString(IDS_PATCH_LOG_TX_DOWN));
    PcCopPatchMsg(m_nPatch, 0, 0, 1).SendTransmit();
}

void PatchData::OnTransmitReleased() {
    Log(resources::LoadString(IDS_PATCH_LOG_TX_UP));
    PcCopPatchMsg(m_nPatch, 0, 0, 0).SendTransmit();
}

void PatchData::AddMember(int type, int id) {
    if (!IsMemberType(type) || !MemberRecordExists(type, id))
        return;
    Log(type == kMemberCallDirector ? resources::LoadString(IDS_PATCH_LOG_CALL_DIRECTOR_ADDED)
                                    : MemberName(type, id) + resources::LoadString(IDS_PATCH_LOG_ADDED));
    // An existing member is logged again but not requested again. The member list waits for the
    // answer, so adding twice before it arrives sends two requests.
    if (!m_members.IsMember(type, id))
        PcCopPatchMsg(m_nPatch, type, id, 0).SendAddMember();
}

void PatchData::RemoveMember(int type, int id) {
    if (!IsMemberType(type))
        return;
    if (type == kMemberCallDirector)
        Log(resources::LoadString(IDS_PATCH_LOG_CALL_DIRECTOR_REMOVED));
    else if (MemberRecordExists(type, id))
        Log(MemberName(type, id) + resources::LoadString(IDS_PATCH_LOG_REMOVED));
    // Does not depend on the record: a member whose record is gone can still be removed, only
    // without a log line.
    if (m_members.IsMember(type, id))
        PcCopPatchMsg(m_nPatch, type, id, 0).SendRemoveMember();
}

// ---- Answers

void PatchData::SetActivationState(int state) {
    // Stored before the view is told, because UpdateActivationButton passes no state and the view
    // has to read it back from here.
    m_nActivation = state;
    if (m_pView)
        m_pView->UpdateActivationButton();
}

void PatchData::SetTransmitState(int state) {
    m_nTransmit = state;
    if (m_pView)
        m_pView->UpdateTransmitButton();
}

void PatchData::ShowMessage(int stringId) {
    // Shown only on screen: a closed window keeps no message.
    if (m_pView && m_pView->HasWindow())
        m_pView->ShowMessageText(resources::LoadString(stringId));
}

void PatchData::AddMembers(int type, const QByteArray& ids) {
    bool added = false;
    if (type == kMemberCallDirector) {
        if (!MemberRecordExists(type, 0))
            return;
        // The call director is a single member, kept under id 0; the id list is not looked at.
        m_members.Append(type, 0);
        if (m_pView)
            m_pView->InsertMemberItem(type, 0, MemberName(type, 0), true);
        added = true;
    } else if (type == kMemberChannel || type == kMemberLine) {
        for (qsizetype i = ids.size() - 1; i >= 0; --i) {
            // Each byte is one id. The cast keeps ids above 127 positive where char is signed:
            // byte 0xC8 is 200, not -56.
            const int id = static_cast<unsigned char>(ids[i]);
            // Reports for records that do not exist are ignored.
            if (m_members.IsMember(type, id) || !MemberRecordExists(type, id))
                continue;
            m_members.Append(type, id);
            if (m_pView)
                m_pView->InsertMemberItem(type, id, MemberName(type, id), true);
            added = true;
        }
    }
    // Sorted once after the whole batch, and not at all when nothing was added.
    if (added && m_pView)
        m_pView->SortMembers();
}

void PatchData::RemoveMembers(int type, const QByteArray& ids) {
    bool removed = false;
    if (type == kMemberCallDirector) {
        // Without the call director as a member there is nothing to delete from the view, so it is
        // left untouched.
        if (!m_members.IsMember(type, 0))
            return;
        m_members.ClearType(type);
        if (m_pView)
            m_pView->DeleteMemberItem(type, 0);
        removed = true;
    } else if (type == kMemberChannel || type == kMemberLine) {
        for (qsizetype i = ids.size() - 1; i >= 0; --i) {
            const int id = static_cast<unsigned char>(ids[i]);
            // When Remove answers false the view is not told and the id does not count towards the
            // sort. Records are not checked, so members whose record has gone can be taken out.
            if (!m_members.Remove(type, id))
                continue;
            if (m_pView)
                m_pView->DeleteMemberItem(type, id);
            removed = true;
        }
    }
    if (removed && m_pView)
        m_pView->SortMembers();
}

void PatchData::SetMemberStates(int type, const QByteArray& ids, int state) {
    if (type == kMemberCallDirector) {
        // The view hears of a state only when SetState accepts it, so it is not told about a
        // member the data did not update.
        if (m_members.SetState(type, 0, state) && m_pView)
            m_pView->SetMemberState(type, 0, state);
        return;
    }
    for (const char byte : ids) {
        const int id = static_cast<unsigned char>(byte);
        if (m_members.SetState(type, id, state) && m_pView)
            m_pView->SetMemberState(type, id, state);
    }
}

// ---- PatchAnswers

void PatchAnswers::SetActivationState(int patch, int state) {
    // As in the other forwarding methods, an answer for a patch that does not exist is dropped.
    // The lookup runs anew each time, so no PatchData pointer is held between answers.
    if (PatchData* data = m_find(patch))
        data->SetActivationState(state);
}

void PatchAnswers::SetTransmitState(int patch, int state) {
    if (PatchData* data = m_find(patch))
        data->SetTransmitState(state);
}

void PatchAnswers::ShowMessage(int patch, int stringId) {
    if (PatchData* data = m_find(patch))
        data->ShowMessage(stringId);
}

int PatchAnswers::FindMember(int patch, int memberType, int id) const {
    const PatchData* data = m_find(patch);
    // An unknown patch gives -1.
    return data ? data->Members().Find(memberType, id) : -1;
}

void PatchAnswers::AddMembers(int patch, int memberType, const QByteArray& ids) {
    if (PatchData* data = m_find(patch))
        data->AddMembers(memberType, ids);
}

void PatchAnswers::RemoveMembers(int patch, int memberType, const QByteArray& ids) {
    if (PatchData* data = m_find(patch))
        data->RemoveMembers(memberType, ids);
}

void PatchAnswers::SetMemberStates(int patch, int memberType, const QByteArray& ids, int state) {
    if (PatchData* data = m_find(patch))
        data->SetMemberStates(memberType, ids, state);
}

}  // namespace paging
