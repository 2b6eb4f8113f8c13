#include "platform/key_strokes.h"

#include <algorithm>

namespace platform {

void KeyStrokes::PressReported(quint64 key, quint64 time) {
    m_reported.emplace_back(key, time);
    while (m_reported.size() > kReportsKept || m_reported.front().second + kReportKeptMs < time)
        m_reported.pop_front();
}

bool KeyStrokes::WasReported(const Stroke& stroke) const {
    const std::pair<quint64, quint64> press{stroke.key, stroke.time};
    return std::find(m_reported.rbegin(), m_reported.rend(), press) != m_reported.rend();
}

bool KeyStrokes::IsRepeat(const Key* key, const Stroke& stroke) const {
    if (stroke.time == 0)
        return stroke.marked;  // made by the program: as it says
    if (m_server == Server::PressesReported)
        return !WasReported(stroke);  // the server's word, marked or not
    if (stroke.marked)
        return true;
    // The press of a release at its time, held back or gone out already.
    return key && key->releasedAt == stroke.time;
}

KeyStrokes::Press KeyStrokes::Answer(Key& key, const Stroke& stroke, Press answer) {
    key.down = true;
    key.pressedAt = stroke.time;
    key.answer = answer;
    return answer;
}

KeyStrokes::Press KeyStrokes::Pressed(const Stroke& stroke, Window window) {
    const auto found = m_keys.find(stroke.key);
    if (found != m_keys.end() && found->down && stroke.time != 0 && stroke.time == found->pressedAt)
        return found->answer;  // the same press at its next receiver
    if (!IsRepeat(found == m_keys.end() ? nullptr : &*found, stroke)) {
        // A new press goes where it was typed. A release still held for the key
        // was real (the caller delivers it first: HeldReleaseGoesFirst).
        if (m_heldKey == stroke.key)
            m_heldKey.reset();
        Key& key = found == m_keys.end() ? *m_keys.insert(stroke.key, Key{}) : *found;
        key = Key{window};
        return Answer(key, stroke, Press::New);
    }
    if (found == m_keys.end()) {
        // A repeat of a key held since before any window of the program had it.
        Key& key = *m_keys.insert(stroke.key, Key{0, true});
        return Answer(key, stroke, Press::Dropped);
    }
    if (m_heldKey == stroke.key)
        m_heldKey.reset();  // the press of the held release: both were a repeat, the key never came up
    return Answer(*found, stroke, found->stale ? Press::Dropped : Press::Repeat);
}

KeyStrokes::Release KeyStrokes::Released(const Stroke& stroke) {
    const auto found = m_keys.find(stroke.key);
    if (found == m_keys.end()) {
        // Never seen pressed: its press went to another program. Kept stale, so
        // that the press of a pair at its time is a repeat held from there.
        Key& key = *m_keys.insert(stroke.key, Key{0, true});
        key.releasedAt = stroke.time;
        return Release::Drop;
    }
    Key& key = *found;
    if (m_heldKey == stroke.key)
        return Release::Drop;  // a second release of the held one
    key.releasedAt = stroke.time;
    const bool timed = stroke.time != 0;
    const bool real = timed && m_server == Server::PressesReported;  // the server sends no other
    if (stroke.marked && !real)
        return Release::Drop;  // a repeat's: its press follows
    if (key.stale || !key.down || !timed || real) {
        key.down = false;
        return key.stale ? Release::Drop : Release::Deliver;
    }
    m_heldKey = stroke.key;
    return Release::Hold;
}

bool KeyStrokes::HeldReleaseGoesFirst(const Stroke& next, bool press) const {
    if (!m_heldKey)
        return false;
    if (next.key != *m_heldKey)
        return true;  // another key
    if (!press)
        return false;  // a second release of the held key: it is dropped
    const auto held = m_keys.constFind(*m_heldKey);
    const bool takesBack =
        next.marked || (next.time != 0 && held != m_keys.cend() && held->releasedAt == next.time);
    return !takesBack;  // a press at another time: a second tap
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
