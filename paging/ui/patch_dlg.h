#pragma once
// CPatchDlg: the window of one patch (0 the patch without memory, 1-10 the
// numbered patches), a telecom group whose list shows the patch's members,
// whose activation button switches the patch on and off (on release) and whose
// transmit button keys all members. Every operator action is only a request to
// the back-end; the list and the pictures change on its answers (PatchData).

#include "paging/patch_data.h"
#include "paging/ui/telecom_group.h"

class CPatchDlg final : public CTelecomGroup, public paging::PatchView {
public:
    static constexpr int kActivateHoldOffMs = 200;
    static constexpr int kTransmitHoldOffMs = 300;

    CPatchDlg(int patch, QWidget* parent);
    // A transmit still held is released (its message goes out) before the patch goes.
    ~CPatchDlg() override;

    int PatchId() const { return m_data.PatchId(); }
    paging::PatchData& Data() { return m_data; }
    const paging::PatchData& Data() const { return m_data; }

    // The frame's message timer ran out: the message goes.
    void ClearMessageText();

    // paging::PatchView
    bool HasWindow() const override { return CTelecomGroup::HasWindow(); }
    void InsertMemberItem(int type, int id, const QString& name, bool highlighted) override {
        CTelecomGroup::InsertMemberItem(type, id, name, highlighted);
    }
    void DeleteMemberItem(int type, int id) override { CTelecomGroup::DeleteMemberItem(type, id); }
    void SetMemberState(int type, int id, int state) override {
        CTelecomGroup::SetMemberState(type, id, state);
    }
    void SortMembers() override { CTelecomGroup::SortMembers(); }
    void UpdateActivationButton() override;
    void UpdateTransmitButton() override;
    void ShowMessageText(const QString& text) override;

    // CTelecomGroup
    void OnTransmitPressed() override { m_data.OnTransmitPressed(); }
    void OnActivateReleased() override { m_data.OnActivateReleased(); }
    void OnTransmitReleased() override { m_data.OnTransmitReleased(); }
    void AddMember(int type, int id) override { m_data.AddMember(type, id); }
    void RemoveMember(int type, int id) override { m_data.RemoveMember(type, id); }

protected:
    void OnInitDialog() override;

private:
    paging::PatchData m_data;
};
