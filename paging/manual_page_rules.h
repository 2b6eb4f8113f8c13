#pragma once
// The manual paging dialog's rules without its window: which controls are
// enabled, the messages it sends (types 50, 51 and 52), which code a
// last-inbound-ID answer gives, the unit-ID texts and the console-log lines.

#include "paging/paging_format_table.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

namespace paging {

// PagingState: 1 transmitting, 2 and 3 talk phase, 255 busy count as busy; 4
// (failed) does not.
enum PagingState : int {
    kPagingIdle = 0,
    kPagingTransmit = 1,
    kPagingTalk = 2,
    kPagingTalkMore = 3,
    kPagingFailed = 4,
    kPagingBusy = 255,
};
bool IsPagingBusy(int state);

inline constexpr int kSelectedChannel = 255;
inline constexpr int kDefaultFrequency = 255;
inline constexpr int kNoSequence = 255;
inline constexpr int kManualPageLength = 21;
inline constexpr int kMaxCodeLength = 16;

// What UpdateControls decides.
struct ManualPageControls {
    bool clearCode = false;
    bool back = false;
    bool clearStatus = false;
    bool tabs = false;
    bool abort = false;
    bool send = false;
    // keysKept: the keys keep their state; otherwise keys holds them.
    bool keysKept = false;
    std::uint16_t keys = 0;
};
// pageListState: the page list dialog's paging state (0 while it does not exist).
ManualPageControls EvaluateControls(int pagingState, const PagingFormatTable& table, int selection,
                                    const QString& code, bool statusBlank, int pageListState);

// PCCOP_MANUAL_PAGE: channel, frequency, format (255 for none and the custom
// codes), code length, the code blank-padded to 16 bytes (zeros when longer), 0.
QByteArray BuildManualPage(int channel, int frequency, int selection, const QString& code);
// The next signalling sequence number: 0-254, 0 after 255.
int NextSequence(int sequence);
// PCCOP_CHANNEL_SIGNALING for a unit-ID format.
QByteArray BuildChannelSignaling(int channel, const PagingFormatEntry& format, int sequence);

// Four upper-case hexadecimal digits of the low 16 bits.
QString FormatUnitIdHex(int value);
// The decimal value when 1-16777215, else empty.
QString FormatUnitIdDecimal(unsigned value);

// The code a last-inbound-ID answer gives for the selected format; none when it
// does not fit (other signalling, zero or out-of-range identifier).
std::optional<QString> LastInboundIdCode(const PagingFormatEntry& format, int signalling, unsigned unitId);
// The identifier an alias entry's ID text gives for the format; none when unusable.
std::optional<unsigned> AliasUnitId(const PagingFormatEntry& format, const QString& idText);
// The identifier the code stands for, to find its alias; none when the code is not complete.
std::optional<unsigned> CodeUnitId(const PagingFormatEntry& format, const QString& code);

// The two console-log lines of a send: {action, resource} each.
struct ConsoleLogLine {
    QString action;
    QString resource;
};
ConsoleLogLine SendLogLine(const QString& code, const QString& formatName);
ConsoleLogLine SteeringLogLine(int channel, int frequency);
// A page's channel or frequency byte as the console log writes it: "Selected"
// for 255 (the channel selected at the console, its frequency), as the page
// history does, else the number.
QString PageSteeringText(int value);

// The window rectangle moved into the work area (size kept).
QRect RectInWorkArea(const QRect& window, const QRect& workArea);

}  // namespace paging
