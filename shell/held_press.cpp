#include "shell/held_press.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace shell {

namespace {

// The presses held now, in the order taken.
std::vector<HeldPress*>& HeldPresses() {
    static std::vector<HeldPress*> presses;
    return presses;
}

void Forget(HeldPress* press) {
    auto& presses = HeldPresses();
    presses.erase(std::remove(presses.begin(), presses.end(), press), presses.end());
}

}  // namespace

HeldPress::~HeldPress() {
    // What the release needs may be gone already: the owner let go in its own destructor.
    Forget(this);
}

void HeldPress::Take(int id, Action release) {
    if (m_bHeld && m_nId != id)
        End(m_nId);
    if (!m_bHeld)
        HeldPresses().push_back(this);
    m_bHeld = true;
    m_nId = id;
    m_release = std::move(release);
}

bool HeldPress::End(int id) {
    if (!m_bHeld || id != m_nId)
        return false;
    Finish();
    return true;
}

bool HeldPress::LetGo() {
    if (!m_bHeld)
        return false;
    m_bHeld = false;
    Forget(this);
    if (const Action onLetGo = m_onLetGo)
        onLetGo();
    if (const Action release = std::exchange(m_release, {}))
        release();
    return true;
}

void HeldPress::Finish() {
    m_bHeld = false;
    Forget(this);
    if (const Action release = std::exchange(m_release, {}))
        release();
}

void HeldPress::LetGoOfAll() {
    // A release may end or destroy another holder: each is let go only while it is
    // still held, and a press taken meanwhile waits for its own release.
    const std::vector<HeldPress*> held = HeldPresses();
    for (HeldPress* press : held) {
        const auto& now = HeldPresses();
        if (std::find(now.begin(), now.end(), press) != now.end())
            press->LetGo();
    }
}

int HeldPress::HeldCount() {
    return static_cast<int>(HeldPresses().size());
}

}  // namespace shell
