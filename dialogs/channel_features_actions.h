#pragma once
// What the rows of the channel features popup do, window-free: the command
// each press, release and click of a row sends through the channel record,
// the press state of the rows, the row menus (their preparation, check marks
// and commands), the volume slider's one-send-per-action rule, the talkgroup
// list's contents and send hold-off, and the check marks the rows follow.
//
// Every message goes out through the record's senders (channel command 42,
// Trevi feature 75); nothing here builds a message.

#include "shell/held_press.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class ChannelObjectDbase;

namespace dialogs {

// ---- Press, release and click of a row

// Sends row's press command; false when the row has none.
bool SendRowPress(ChannelObjectDbase& record, int row);
// Rows 12, 13 and 15-36 send a command on their release too.
bool HasReleaseCommand(int row);
// Sends row's release command; false when the row has none.
bool SendRowRelease(ChannelObjectDbase& record, int row);

// What a click of a row asks of the popup once its command (if any) is sent.
enum class RowClick {
    None,             // nothing (also: the command was sent)
    Menu,             // the row's button shows its menu itself
    Close,            // close the popup
    DefaultPosition,  // back to the default position
    SwitchToKeypad,   // close, reopening as the keypad
    PrivateIdKeypad,  // close, reopening as the keypad once
};
RowClick RunRowClick(ChannelObjectDbase& record, int row);

// The press state of the rows: which row control was pressed last and how.
class RowPressState {
public:
    static constexpr int kNone = 0;
    static constexpr int kSpace = 1;
    static constexpr int kMouse = 2;

    // A row button reported a press (record may be null: only the id is kept).
    void OnPressed(ChannelObjectDbase* record, int row, int controlId);
    // A row button reported a release.
    void OnReleased(ChannelObjectDbase* record, int row, int controlId);
    // The Space key pressed the focused row.
    void SetSpacePress() { m_state = kSpace; }
    // Space was let go: a Space press ends.
    void EndSpacePress() {
        if (m_state == kSpace)
            m_state = kNone;
    }

    int State() const { return m_state; }
    int PressedControl() const { return m_controlId; }

    // The popup goes (hidden, destroyed, its session ended) while a row with a release
    // command is held: that command goes out once, and the state is idle.
    void LetGo() { m_held.LetGo(); }
    // What the popup resets then (the row's button forgets the press); before the release.
    void SetOnLetGo(std::function<void()> onLetGo) { m_held.SetOnLetGo(std::move(onLetGo)); }

private:
    int m_state = kNone;
    int m_controlId = 0;
    // The held row with its release command, from the press to the release.
    shell::HeldPress m_held;
};

// ---- Row menus

inline constexpr int kNoMenuRow = 54;

struct FeatureMenuItem {
    int id = 0;
    QString text;
    bool checked = false;
    bool operator==(const FeatureMenuItem&) const = default;
};
using FeatureMenu = std::vector<FeatureMenuItem>;

// Deletes items from the end down to n, never the first; appends items with id
// firstId + position up to n, named by format with position + 1 ("%u") or
// without text when format is empty.
void SetMenuItemCount(FeatureMenu& menu, int n, int firstId, const QString& format = {});

// Prepares a row menu as it opens (recognised by its first item's id) and
// answers the row whose menu it is: 0, 2, 3 or 4, else kNoMenuRow. A menu
// whose first id is no row menu's is left as it is.
int PrepareFeatureMenu(const ChannelObjectDbase& record, FeatureMenu& menu);
// The check marks of the items (and the site names of the site menu).
void UpdateFeatureMenuChecks(const ChannelObjectDbase& record, FeatureMenu& menu);
// Runs the command of a row menu item; false when id is no such command.
bool RunFeatureMenuCommand(ChannelObjectDbase& record, int id);
// The unit-ID menu's entry: sent as the Trevi private ID when the interface's
// unit-ID kind is 6 or 7, the text passes the unit-ID check and differs from
// the current private ID. True when it was sent.
bool SendQueuedUnitId(ChannelObjectDbase& record, int entry);

// ---- Volume slider (range 0-15)

// The slider's notifications, as the trackbar gives them.
enum class SliderAction {
    ThumbPosition,  // the thumb was released at a position
    ThumbTrack,     // the thumb is being dragged
    EndTrack,       // the end of a slider action
    Step,           // line, page, top or bottom step
};

class VolumeSliderState {
public:
    // The value to send for the action, or -1 for none.
    int OnAction(SliderAction action, int position);

private:
    bool m_bThumbReleased = false;
};

// ---- Trevi talkgroup list

inline constexpr unsigned kTalkgroupHoldOffTimer = 8;
inline constexpr unsigned kTalkgroupHoldOffMs = 10000;

struct TalkgroupListItem {
    QString text;
    unsigned data = 0;
    bool operator==(const TalkgroupListItem&) const = default;
};

// The list after a refill: rebuilt from names (data n + 1) when it is empty or
// holds the placeholder, else kept; selected is the index of the current
// talkgroup, or of the placeholder (data = the talkgroup) added when the
// talkgroup is not 0 and not in the list; -1 for none.
struct TalkgroupList {
    std::vector<TalkgroupListItem> items;
    int selected = -1;
};
TalkgroupList RefillTalkgroupList(const std::vector<TalkgroupListItem>& current, const QStringList& names,
                                  int talkgroupCount, int talkgroup, const QString& placeholder);
// A chosen talkgroup is sent when it is 1-255, not the current one and no
// hold-off runs.
bool ShouldSendTalkgroup(unsigned chosen, int current, bool holdOff);

// ---- Following the channel

// The check state a check-box row takes from the channel: 0 or 1; -1 for a row
// that takes none from it.
int FeatureRowCheck(const ChannelObjectDbase& record, int row);

// The marker-tone row's enable and check by the channel's marker-tone state
// (its pictures follow FeatureRowPictures).
struct MarkerToneRowState {
    bool changes = false;  // false: enable, check and pictures stay
    bool enabled = true;
    bool checked = false;
};
MarkerToneRowState MarkerToneRow(const ChannelObjectDbase& record);

}  // namespace dialogs
