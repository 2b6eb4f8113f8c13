/*
 * Packs each member into one word and finds it again by a linear search: Remove, SetState and
 * StateOf all locate their word through Find. A type outside 0-2 is ignored by the writers and
 * reads as having no members.
 */
#include "paging/patch_members.h"

namespace paging {

namespace {
// Words returns a reference, so an invalid type needs an empty vector that outlives the call.
const QVector<std::uint16_t> kNoWords;
}  // namespace

int PatchMembers::Find(int type, int id) const {
    if (!IsMemberType(type))
        return -1;
    const QVector<std::uint16_t>& words = m_words[static_cast<std::size_t>(type)];
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        if ((words[i] & 0xFF) == (id & 0xFF))
            return static_cast<int>(i);
    }
    return -1;
}

void PatchMembers::Append(int type, int id, int state) {
    if (!IsMemberType(type))
        return;
    // Nothing checks for an existing word: an id appended twice has two, and Find reaches the
    // later one first. State 1 with id 5 is stored as 0x0105.
    m_words[static_cast<std::size_t>(type)].append(
        static_cast<std::uint16_t>(((state & 0xFF) << 8) | (id & 0xFF)));
}

bool PatchMembers::Remove(int type, int id) {
    const int index = Find(type, id);
    if (index < 0)
        return false;
    m_words[static_cast<std::size_t>(type)].removeAt(index);
    return true;
}

bool PatchMembers::SetState(int type, int id, int state) {
    const int index = Find(type, id);
    if (index < 0)
        return false;
    m_words[static_cast<std::size_t>(type)][index] =
        static_cast<std::uint16_t>(((state & 0xFF) << 8) | (id & 0xFF));
    return true;
}

// A result of 0 also stands for a member with state 0; IsMember tells the two apart.
int PatchMembers::StateOf(int type, int id) const {
    const int index = Find(type, id);
    return index < 0 ? 0 : m_words[static_cast<std::size_t>(type)][index] >> 8;
}

void PatchMembers::ClearType(int type) {
    if (IsMemberType(type))
        m_words[static_cast<std::size_t>(type)].clear();
}

void PatchMembers::Clear() {
    for (auto& words : m_words)
        words.clear();
}

const QVector<std::uint16_t>& PatchMembers::Words(int type) const {
    return IsMemberType(type) ? m_words[static_cast<std::size_t>(type)] : kNoWords;
}

bool PatchMembers::IsEmpty() const {
    for (const auto& words : m_words) {
        if (!words.isEmpty())
            return false;
    }
    return true;
}

}  // namespace paging
