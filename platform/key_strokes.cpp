#include "platform/key_strokes.h"

namespace platform {

KeyStrokes::Press KeyStrokes::Answer(Key& key, const Stroke& stroke, Press answer) {
    key.down = true;
    key.pressedAt = stroke.time;
    key.answer = answer;
    return answer;
}

KeyStrokes::Press KeyStrokes::Pressed(const Stroke& stroke, Window window) {
    const auto found = m_keys.find(stroke.key);
    if (found == m_keys.end()) {
        // A repeat of a key held since before any window of the program had it.
        const bool held = stroke.marked;
        Key& key = *m_keys.insert(stroke.key, Key{held ? 0 : window, held});
        return Answer(key, stroke, held ? Press::Dropped : Press::New);
    }
    Key& key = *found;
    const Press repeat = key.stale ? Press::Dropped : Press::Repeat;
    if (m_heldKey == stroke.key) {
        // The press of a held release: both were a repeat, the key never came up.
        m_heldKey.reset();
        return Answer(key, stroke, repeat);
    }
    const bool timed = stroke.time != 0;
    if (key.down && timed && stroke.time == key.pressedAt)
        return key.answer;  // the same press at its next receiver
    if (stroke.marked)
        return Answer(key, stroke, repeat);
    if (timed && !key.down && stroke.time == key.releasedAt)
        return Answer(key, stroke, repeat);  // a repeat's press that came after its release went out
    if (timed && key.down && key.pressedAt != 0 && stroke.time >= key.pressedAt &&
        stroke.time - key.pressedAt <= kRepeatGapMs)
        return Answer(key, stroke, repeat);  // presses only: the key never came up
    // A new press goes where it was typed.
    key = Key{window};
    return Answer(key, stroke, Press::New);
}

KeyStrokes::Release KeyStrokes::Released(const Stroke& stroke) {
    const auto found = m_keys.find(stroke.key);
    if (found == m_keys.end())
        return Release::Drop;  // never seen pressed: its press went to another program
    Key& key = *found;
    if (m_heldKey == stroke.key)
        return Release::Drop;  // a second release of the held one
    if (stroke.marked)
        return Release::Drop;  // a repeat's: its press follows
    if (key.stale || !key.down || stroke.time == 0) {
        key.down = false;
        key.releasedAt = stroke.time;
        return key.stale ? Release::Drop : Release::Deliver;
    }
    m_heldKey = stroke.key;
    key.releasedAt = stroke.time;
    return Release::Hold;
}

std::optional<quint64> KeyStrokes::HeldKey() const {
    return m_heldKey;
}

bool KeyStrokes::ReleaseHeld() {
    if (!m_heldKey)
        return false;
    const auto found = m_keys.find(*m_heldKey);
    if (found != m_keys.end())
        found->down = false;
    m_heldKey.reset();
    return true;
}

void KeyStrokes::WindowLeft(Window window) {
    for (Key& key : m_keys) {
        if (key.window == window || key.window == 0)
            key.stale = true;
    }
    // A release held for the window goes nowhere now, as one that came later would.
    if (m_heldKey) {
        const auto held = m_keys.find(*m_heldKey);
        if (held == m_keys.end() || held->stale) {
            if (held != m_keys.end())
                held->down = false;
            m_heldKey.reset();
        }
    }
}

}  // namespace platform
