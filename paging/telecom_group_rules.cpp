/*
 * Computes the telecom group window's smallest size, looks up and orders its members, and tracks
 * which of two buttons is held down. Member names come from the resource records, but the ordering
 * takes them through a callback, so it can run without those records. The hold logic shares two
 * values, the hold kind and the button: a press sets them, an ordinary release clears only the
 * kind, and deactivation or an Alt release of Space clears both.
 */
#include "paging/telecom_group_rules.h"

#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "paging/patch_members.h"

#include <algorithm>

namespace paging {

// With a 75 x 23 button and a 16 x 39 frame, 3 * 75 + 20 = 245 beats the floor of 200, so the
// result is 301 x 292; buttons under 60 wide get the floor.
QSize CalcMinimumSize(QSize button, QSize frame) {
    const int width = std::max(3 * button.width() + 20, 200) + frame.width() + 40;
    const int height = button.height() + frame.height() + 230;
    return {width, height};
}

namespace {
PageObjectDbase* MemberRecord(int type, int id) {
    switch (type) {
        case kMemberChannel:
            return g_resourceDbase.FindRecord(RT_CHANNEL, id);
        case kMemberLine:
            return g_resourceDbase.FindRecord(RT_PHONE_LINE, id);
        case kMemberCallDirector:
            // The passed id is ignored here: the record is looked up under id 0.
            return g_resourceDbase.FindRecord(RT_CALL_DIRECTOR, 0);
        default:
            return nullptr;
    }
}
}  // namespace

QString MemberName(int type, int id) {
    const PageObjectDbase* record = MemberRecord(type, id);
    return record ? record->GetName() : QString();
}

bool MemberRecordExists(int type, int id) {
    if (type == kMemberCallDirector)
        return true;
    return MemberRecord(type, id) != nullptr;
}

int CompareMembers(int a, int b, const MemberNameSource& name) {
    const int typeA = MemberTypeOf(a);
    const int typeB = MemberTypeOf(b);
    if (typeA != typeB)
        return typeA < typeB ? -1 : 1;
    const int byName =
        QString::compare(name(typeA, MemberIdOf(a)), name(typeB, MemberIdOf(b)), Qt::CaseInsensitive);
    if (byName != 0)
        return byName;
    // The id breaks ties between equal names, so only items of the same type and id compare as 0.
    return MemberIdOf(a) < MemberIdOf(b) ? -1 : (MemberIdOf(a) > MemberIdOf(b) ? 1 : 0);
}

int HeldButtonMachine::Pressed(int control) {
    if (!IsHoldable(control))
        return 0;
    // A press started by Space has already been marked in KeyDown and must keep that mark, or
    // KeyUp would not recognise its release.
    if (m_hold == kNotHeld)
        m_hold = kHeldByMouse;
    m_button = control;
    return control;
}

int HeldButtonMachine::Released(int control) {
    // The held button stays named after its release; a release after the
    // window gave the button up (deactivation) finds none and does nothing.
    if (!IsHoldable(control) || control != m_button)
        return 0;
    m_hold = kNotHeld;
    return control;
}

int HeldButtonMachine::Deactivated() {
    if (m_hold == kNotHeld)
        return 0;
    const int button = m_button;
    m_hold = kNotHeld;
    // Clearing the button makes a later Released return 0, so the release does not run twice.
    m_button = 0;
    return IsHoldable(button) ? button : 0;
}

HeldButtonMachine::Outcome HeldButtonMachine::KeyDown(bool space, bool del, bool autoRepeat, int focused,
                                                      bool focusedReady) {
    if (m_hold != kNotHeld || autoRepeat)
        return {true};
    if (space && IsHoldable(focused)) {
        if (!focusedReady)
            return {true};
        // The button's own key handling runs the press.
        m_button = focused;
        m_hold = kHeldBySpace;
        return {};
    }
    if (del)
        return {false, 0, true};
    return {};
}

HeldButtonMachine::Outcome HeldButtonMachine::KeyUp(bool space) {
    if (space && m_hold == kHeldBySpace) {
        // The focused button's key release runs the release.
        if (IsHoldable(m_button))
            m_hold = kNotHeld;
        return {};
    }
    return {m_hold != kNotHeld};
}

HeldButtonMachine::Outcome HeldButtonMachine::SysKeyDown() const {
    return {m_hold != kNotHeld};
}

HeldButtonMachine::Outcome HeldButtonMachine::SysKeyUp(bool space) {
    if (!space || m_hold != kHeldBySpace)
        return {true};
    if (!IsHoldable(m_button))
        return {};
    // The window releases the button itself; the button's own release that
    // follows finds no held button.
    const int button = m_button;
    m_hold = kNotHeld;
    m_button = 0;
    return {false, button};
}

HeldButtonMachine::Outcome HeldButtonMachine::MouseButton(bool leftUp) const {
    // A mouse hold must let its own left release through, or the button would never end the hold.
    if (leftUp)
        return {m_hold == kHeldBySpace};
    return {m_hold != kNotHeld};
}

}  // namespace paging
