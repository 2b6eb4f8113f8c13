#pragma once
// CTelecomGroup: a group of telecom resources (radio channels, telephone lines,
// the call director) shown as a list in a modeless, resizable window with an
// activation, a transmit and a close button. Resources join by being dragged
// from the pages onto the list and leave by being dragged off it (dropped in the
// window outside the list), by the Delete key or by the back-end. What a press,
// a release, an add or a remove means is left to the virtual operations, which
// the patch window overrides.
//
// The object lives on; its window is made by ShowGroupWindow and destroyed by
// OnCancel (close button or Escape), any number of times, and its remembered
// rectangle carries the placement from one showing to the next.
//
// A held button ends as its release would when the window loses the activation,
// is hidden or destroyed, or the session ends. A group that gives the releases a
// meaning lets go of a held press in its own destructor (LetGoOfPress), while
// what its release operation needs still exists.

#include "paging/patch_members.h"
#include "paging/telecom_group_rules.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/held_press.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <vector>

class QWidget;

class CTelecomGroup {
public:
    static constexpr int kHelpTopic = 71;

    explicit CTelecomGroup(QWidget* parent);
    virtual ~CTelecomGroup();
    CTelecomGroup(const CTelecomGroup&) = delete;
    CTelecomGroup& operator=(const CTelecomGroup&) = delete;

    // Shows the window, making it first when it does not exist.
    void ShowGroupWindow();
    // The window while it exists.
    paging::TelecomGroupWindow* Window() const { return m_pWindow.data(); }
    bool HasWindow() const { return !m_pWindow.isNull(); }
    // Close button or Escape: destroys the window only; the object stays.
    void OnCancel();
    // Its window, or a closed one not yet deleted, whose code may wait in a nested
    // loop further up the stack (shell::SessionWindowInUse: a drag of a member, or
    // any nested loop running, such as Qt's own menu of its scroll bar); null: none.
    // The group then goes only once that has returned (CPatchDatabase).
    QWidget* WindowInUse() const;

    void InsertMemberItem(int type, int id, const QString& name, bool highlighted);
    void DeleteMemberItem(int type, int id);
    void SetMemberName(int type, int id, const QString& name);
    void SetMemberState(int type, int id, int state);
    void SortMembers();
    // After a live update changed a name: kind 11 channel, 13 telephone line, 26 call director.
    void UpdateMemberName(int resourceKind, int id);
    void ApplyIconSize();
    void ResizeToFit();
    QSize GetButtonSize() const;
    QSize CalcMinimumSize() const;
    QRect GetListRect() const;
    bool IsDraggingOwnMember() const { return m_nDraggedItem >= 0; }
    void RemoveDraggedMember();
    void RemoveSelectedMember();
    void EnsureLastVisible();

    void SetZoom(int percent) { m_nZoom = percent; }
    int GetZoom() const { return m_nZoom; }
    QRect RememberedRect() const { return m_rcWindow; }
    QString MessageText() const { return m_strMessage; }
    const paging::HeldButtonMachine& Held() const { return m_held; }
    // The button whose press the group holds (1110 or 1111); 0 none.
    int HeldButton() const { return m_press.IsHeld() ? m_press.HeldId() : 0; }
    // The window goes away (hidden, destroyed, the session ended) while a button is
    // held: the press ends as its release would, once, and the buttons forget it.
    void LetGoOfPress() { m_press.LetGo(); }

    // The operations a group gives meaning to.
    virtual void OnActivatePressed() {}
    virtual void OnTransmitPressed() {}
    virtual void OnActivateReleased() {}
    virtual void OnTransmitReleased() {}
    virtual bool CanAddMember(int type, int id) {
        (void)id;
        return paging::IsMemberType(type);
    }
    virtual void AddMember(int type, int id) { (void)type, (void)id; }
    virtual void RemoveMember(int type, int id) { (void)type, (void)id; }

protected:
    // After the window and its controls exist.
    virtual void OnInitDialog();
    void SetMessageText(const QString& text);
    // The frame's timer that clears the message (0 none); OnCancel kills it.
    int m_nMessageTimer = 0;
    MetafileButton* ActivateButton() const;
    MetafileButton* TransmitButton() const;
    // The activation button's own hold-off, and whether the transmit button
    // shares the console's transmit lock (else it keeps its own, without hold-off).
    int m_nActivateHoldOff = 0;
    bool m_bTransmitSharesLock = false;

private:
    friend class paging::TelecomGroupWindow;
    friend class paging::TelecomMemberList;
    void RepositionControls();
    void KeepInWorkArea();
    // The held button's release was reported (0: none): its release operation runs once.
    void ReleaseHeld(int button);
    // The release operation of button.
    void RunRelease(int button);
    void KillMessageTimer();
    // Window events.
    void OnButtonPressed(int control);
    void OnButtonReleased(int control);
    void OnDeactivate();
    void OnBeginDrag(int row);
    // True when the input is swallowed.
    bool PreTranslate(QObject* watched, QEvent* event);

    QPointer<QWidget> m_pParent;
    QPointer<paging::TelecomGroupWindow> m_pWindow;
    // Closed windows whose deletion waits for the events under way to return:
    // they refer to this group, so they go with it if it goes first.
    std::vector<QPointer<paging::TelecomGroupWindow>> m_closedWindows;
    QRect m_rcWindow;
    QString m_strMessage;
    int m_nDraggedItem = -1;
    int m_nZoom = 100;
    paging::HeldButtonMachine m_held;
    // The press from its report to its release (the release operation with it).
    shell::HeldPress m_press;
};
