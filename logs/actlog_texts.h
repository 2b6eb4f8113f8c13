#pragma once
// The texts the activity log makes of one caller-ID event: the Caller ID, the
// Type of Call and the Qualifier, and the conversion of times of day between
// the 24-hour and the 12-hour clock. Aliases come from the caller-ID database
// through console::ActLogLink; channel and intercom names from the resource
// database. Only ConvertTimeTo12Hour may run outside the user-interface thread.

#include "console/actlog_event.h"
#include "console/call_text_formatter.h"

#include <QtCore/QString>

#include <cstdint>

inline constexpr int kActLogQualifierCount = 127;
// The qualifier texts are strings kActLogQualifierStringBase + the event's number.
inline constexpr int kActLogQualifierStringBase = 13000;

// The caller: the ID formatted by its type, or its alias; "Bad ID" for a value
// its type does not allow; "M: ", "P: " or "?: " in front of a mobile, portable
// or unlisted ID without an alias.
QString FormatCallerIdText(const ActLogEvent& event);
// The kind of call ("PTT ID", "Status : 005", ...); "Bad ID" for an unknown kind.
QString FormatCallTypeText(const ActLogEvent& event);
// Sets or extends text with the qualifier of the event's kind; other kinds leave it.
void FormatQualifierText(const ActLogEvent& event, QString& text);
// The Trevi status (its alias, or "Status : " and the number); unchanged for number 0.
void FormatTreviStatusText(const ActLogEvent& event, QString& text);
// value in radix 10 or 16 with upper-case digits, "0"-filled on the left to
// minDigits (never cut).
void FormatUnitIdDigits(std::uint32_t value, int minDigits, QString& text, int radix);
// The caller of a Trevi event: empty (no caller), the radio unit's ID in the
// channel interface's format, or the intercom line's name; unchanged otherwise.
void FormatTreviCallerText(const ActLogEvent& event, QString& text);
// "> " while the channel transmits, else "< " while it receives; else unchanged.
void SetDirectionPrefix(int channel, QString& text);
// "13:05:09" <-> "01:05:09 PM"; shorter texts are left alone.
void ConvertTimeTo12Hour(QString& time);
void ConvertTimeTo24Hour(QString& time);
// True when the time of day carries the suffix of the 12-hour form (what ConvertTimeTo24Hour converts).
bool HasDaySuffix(const QString& time);
// ConvertTimeTo12Hour for a time of day in either form: one that already carries
// the suffix stays as it is (converted again, its hour would be read anew and
// "01:05:09 PM" become "01:05:09 AM"). The lists that turn their times to the
// 12-hour form use it, since a format value other than 0 and 1 leaves rows of both forms.
void ConvertTimeTo12HourOnce(QString& time);

// The activity log's texts as the main frame's call display asks for them; the
// program installs it behind the console::CallTextFormatter link at start-up (app/wiring.cpp).
class ActLogTextFormatter final : public console::CallTextFormatter {
public:
    QString FormatCallerIdText(const ActLogEvent& event) override;
    QString FormatCallTypeText(const ActLogEvent& event) override;
    QString FormatTreviStatusText(const ActLogEvent& event) override;
};
