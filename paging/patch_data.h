#pragma once
// What a patch window keeps and does without a window: the patch id, its
// activation and transmit states and its members (CPatchDlg's data), the
// operator's requests to the back-end (PCCOP_PATCH, each after its console-log
// line) and the changes the back-end's answers (COPPC_PATCH) make. The member
// arrays change only on answers; the window mirrors them through PatchView.

#include "console/paging_link.h"
#include "pageobjects/page_object_pictures.h"
#include "paging/patch_members.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace paging {

// The activation picture for the patch and state: patch 0 "patchW", 1-10
// numbered, others plain; the grey picture when inactive or in another state.
PageObjectPictureId ActivationPicture(int patch, int state);
// "tx" transmitting (1), "txerr" transmit error (2), "tx_but" otherwise.
PageObjectPictureId TransmitPicture(int state);

// The window side of a patch, while the window exists.
class PatchView {
public:
    virtual ~PatchView() = default;
    virtual bool HasWindow() const = 0;
    virtual void InsertMemberItem(int type, int id, const QString& name, bool highlighted) = 0;
    virtual void DeleteMemberItem(int type, int id) = 0;
    virtual void SetMemberState(int type, int id, int state) = 0;
    virtual void SortMembers() = 0;
    virtual void UpdateActivationButton() = 0;
    virtual void UpdateTransmitButton() = 0;
    virtual void ShowMessageText(const QString& text) = 0;
};

class PatchData {
public:
    explicit PatchData(int patch) : m_nPatch(patch) {}

    int PatchId() const { return m_nPatch; }
    int ActivationState() const { return m_nActivation; }
    int TransmitState() const { return m_nTransmit; }
    const PatchMembers& Members() const { return m_members; }
    void SetView(PatchView* view) { m_pView = view; }

    // Operator actions: the console-log line, then the request.
    void OnActivateReleased();
    void OnTransmitPressed();
    void OnTransmitReleased();
    // Logged for an existing record (the call director needs none); sent only for a non-member.
    void AddMember(int type, int id);
    // Logged (with the record's name when it exists); sent only for a member.
    void RemoveMember(int type, int id);

    // The back-end's answers.
    void SetActivationState(int state);
    void SetTransmitState(int state);
    void ShowMessage(int stringId);
    // Channels and lines, each id from the last to the first; the call
    // director (type 2) needs no id list.
    void AddMembers(int type, const QByteArray& ids);
    void RemoveMembers(int type, const QByteArray& ids);
    void SetMemberStates(int type, const QByteArray& ids, int state);

private:
    void Log(const QString& action) const;

    int m_nPatch;
    int m_nActivation = 0;
    int m_nTransmit = 0;
    PatchMembers m_members;
    PatchView* m_pView = nullptr;
};

// The patches as the back-end's answers reach them (console::PatchWindowLink):
// find gives the patch data of an id, null when the patch does not exist.
class PatchAnswers final : public console::PatchWindowLink {
public:
    using Finder = std::function<PatchData*(int patch)>;
    using WindowCheck = std::function<bool(int patch)>;
    PatchAnswers(Finder find, WindowCheck hasWindow)
        : m_find(std::move(find)), m_hasWindow(std::move(hasWindow)) {}

    bool PatchExists(int patch) const override { return m_find(patch) != nullptr; }
    bool PatchHasWindow(int patch) const override { return m_find(patch) && m_hasWindow(patch); }
    void SetActivationState(int patch, int state) override;
    void SetTransmitState(int patch, int state) override;
    void ShowMessage(int patch, int stringId) override;
    int FindMember(int patch, int memberType, int id) const override;
    void AddMembers(int patch, int memberType, const QByteArray& ids) override;
    void RemoveMembers(int patch, int memberType, const QByteArray& ids) override;
    void SetMemberStates(int patch, int memberType, const QByteArray& ids, int state) override;

private:
    Finder m_find;
    WindowCheck m_hasWindow;
};

}  // namespace paging
