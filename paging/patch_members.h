#pragma once
// The members of one patch: three arrays of 16-bit words, one per member type,
// each word state x 256 + id. A state byte of 0 shows the member normally, any
// other value highlighted. Look-ups match the id's low byte, from the end.

#include <QtCore/QVector>

#include <array>
#include <cstdint>

namespace paging {

// Member types of a telecom group: the record type codes 100, 102 and 163.
enum MemberType : int { kMemberChannel = 0, kMemberLine = 1, kMemberCallDirector = 2 };
inline constexpr int kMemberTypeCount = 3;

// The eleven patches 0-10 (0 the patch without memory).
inline constexpr int kFirstPatch = 0;
inline constexpr int kLastPatch = 10;

// The list item data of a member: type x 65536 + id.
inline constexpr int MemberItemData(int type, int id) {
    return type * 65536 + id;
}
inline constexpr int MemberTypeOf(int itemData) {
    return itemData / 65536;
}
inline constexpr int MemberIdOf(int itemData) {
    return itemData % 65536;
}
// The list image: 0-2 channel, line, call director; 3-5 the same highlighted.
inline constexpr int MemberImageIndex(int type, int state) {
    return type + (state != 0 ? 3 : 0);
}
inline constexpr bool IsMemberType(int type) {
    return type >= kMemberChannel && type <= kMemberCallDirector;
}

class PatchMembers {
public:
    // Index of the word whose low byte equals id's low byte, searched from the end; -1 when absent.
    int Find(int type, int id) const;
    bool IsMember(int type, int id) const { return Find(type, id) >= 0; }
    // Appends the word state x 256 + id (new members come highlighted: state 1).
    void Append(int type, int id, int state = 1);
    // Removes the member's word; false when it was no member.
    bool Remove(int type, int id);
    // Word = state x 256 + id; false when it is no member.
    bool SetState(int type, int id, int state);
    // The member's state byte; 0 for a non-member.
    int StateOf(int type, int id) const;
    void ClearType(int type);
    void Clear();
    const QVector<std::uint16_t>& Words(int type) const;
    bool IsEmpty() const;

private:
    std::array<QVector<std::uint16_t>, kMemberTypeCount> m_words;
};

}  // namespace paging
