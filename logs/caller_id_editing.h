#pragma once
// The rules of editing caller-ID entries in the caller-ID window, kept apart
// from the widgets: the ID padding, the characters each ID type lets the
// operator type, the channel texts and choices, the edit fonts by language, and
// the row model that decides what becomes of an edited row when it is left.

#include "logs/caller_id_types.h"

#include <QtCore/QString>

#include <vector>

// The ID with "0" in front up to the longest ID of its type, for every type
// but "DTMF", "Trevi UFMI", "Trevi FMID" and "Trevi Status"; an ID as long as
// that or longer, and the IDs of those four and of unknown types, unchanged.
QString PadCallerID(const QString& type, const QString& id);

// The text with every character outside allowed removed (empty allowed: all removed).
QString FilterCallerIdText(const QString& text, const QString& allowed);

// Item data of the channel list's two entries that are not channels.
inline constexpr int kCallerIdChannelAllItem = 128;
inline constexpr int kCallerIdChannelNotFoundItem = 129;

// A channel the operator may choose: present, enabled, identifier 0-127.
struct CallerIdChannelChoice {
    int channel = 0;
    QString name;
};
// Those channels in the order of their identifiers.
std::vector<CallerIdChannelChoice> CallerIdChannelChoices();

// The text of an entry's channel: -1 "All", -2 empty, a present and enabled
// channel its name, any other "Label not found".
QString CallerIdChannelText(int channel);
// "All" gives -1, an empty text -2, otherwise the lowest-numbered present and
// enabled channel of exactly that name; -2 when none has it. Two channels of
// one name cannot be told apart by their name: lists carry the number as item
// data and use this only for a text that has nothing else.
int ChannelNumberFromText(const QString& text);

// The face of the cell editors' 9-point font for a UI language identifier
// (its low 10 bits are the primary language).
QString GetCallerIDEditFontName(int languageId);
// The face and point size of the caller-ID grid for a UI language identifier.
struct CallerIdGridFont {
    QString face;
    double points = 8.25;
};
CallerIdGridFont CallerIdGridFontFor(int languageId);

// One row of the caller-ID window while it is current: the record as it was
// when the row became current, the record with the edits so far, and what
// becomes of it when the row is left.
class CallerIdRowEdit {
public:
    enum class RowEnd {
        Keep,     // nothing changed
        Add,      // a new row complete: add it to the database
        Modify,   // an existing row changed and complete: change it in the database
        Restore,  // an existing row edited into an incomplete state: show the saved record again
        Discard,  // a new row that is incomplete or was never changed: drop it
    };

    // The row becomes current with this record; pendingNew when it is a new
    // row that editing added below the last entry.
    void Begin(const CallerIDRecord& row, bool pendingNew);
    void SetPendingNew(bool on) { m_bPendingNew = on; }

    // Each answers whether the working record changed.
    bool SetAlias(const QString& alias);
    // The ID is normalised for the Trevi types, checked against the working
    // type, padded and upper-cased; an ID that does not suit the type is dropped.
    bool SetId(const QString& id);
    // A new type also re-pads the ID, or empties it when it does not suit the type.
    bool SetType(const QString& type);
    bool SetChannel(int channel);

    // What becomes of the row when it is left (trims the working alias).
    RowEnd Finish();

    const CallerIDRecord& Saved() const { return m_saved; }
    const CallerIDRecord& Working() const { return m_working; }
    bool IsModified() const { return m_bModified; }
    bool IsPendingNew() const { return m_bPendingNew; }

    // Whether a record lacks an Alias, Type or ID, or its channel.
    static bool IsIncomplete(const CallerIDRecord& record);

private:
    CallerIDRecord m_saved;
    CallerIDRecord m_working;
    bool m_bModified = false;
    bool m_bPendingNew = false;
};
