#include "paging/manual_page_rules.h"

#include "foundation/unit_id.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace paging {

namespace {

constexpr unsigned kMaxDecimalUnitId = 16777215;
constexpr unsigned kMaxGroupCallId = 65535;
// Voice and call alerts of the hexadecimal identifiers stop below this.
constexpr unsigned kAlertUnitIdLimit = 57070;

bool IsAlertSubKind(const PagingFormatEntry& format) {
    return format.subKind == 0 || format.subKind == 1;
}

unsigned DecimalLimit(const PagingFormatEntry& format) {
    return IsGroupCall(format) ? kMaxGroupCallId : kMaxDecimalUnitId;
}

}  // namespace

bool IsPagingBusy(int state) {
    return state == kPagingTransmit || state == kPagingTalk || state == kPagingTalkMore ||
           state == kPagingBusy;
}

ManualPageControls EvaluateControls(int pagingState, const PagingFormatTable& table, int selection,
                                    const QString& code, bool statusBlank, int pageListState) {
    ManualPageControls controls;
    if (IsPagingBusy(pagingState)) {
        controls.abort = true;
        return controls;
    }
    controls.clearCode = controls.back = !code.isEmpty();
    controls.clearStatus = !statusBlank;
    controls.tabs = true;
    const KeypadRule rule = SelectionKeyRule(table, selection, code);
    controls.send = rule.send;
    controls.keysKept = rule.keysKept;
    controls.keys = rule.keys;
    if (pageListState != 0)
        controls.send = false;
    return controls;
}

QByteArray BuildManualPage(int channel, int frequency, int selection, const QString& code) {
    QByteArray payload(kManualPageLength, '\0');
    payload[0] = static_cast<char>(channel);
    payload[1] = static_cast<char>(frequency);
    payload[2] = static_cast<char>(selection >= 0 && selection < PagingFormatTable::kFormatCount ? selection
                                                                                                 : kNoFormat);
    payload[3] = static_cast<char>(code.size());
    if (code.size() <= kMaxCodeLength) {
        const QByteArray narrow = code.leftJustified(kMaxCodeLength, u' ').toLatin1();
        payload.replace(4, kMaxCodeLength, narrow);
    }
    return payload;
}

int NextSequence(int sequence) {
    const int next = (sequence + 1) & 0xFF;
    return next == kNoSequence ? 0 : next;
}

QByteArray BuildChannelSignaling(int channel, const PagingFormatEntry& format, int sequence) {
    const bool hex = format.kind == kHexUnitIdKind;
    QByteArray payload(4, '\0');
    payload[0] = static_cast<char>(channel);
    payload[1] = static_cast<char>(hex ? 0 : 1);
    payload[2] = static_cast<char>(hex ? format.subKind : 0);
    payload[3] = static_cast<char>(sequence);
    return payload;
}

QString FormatUnitIdHex(int value) {
    return QStringLiteral("%1").arg(value & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

QString FormatUnitIdDecimal(unsigned value) {
    if (value < 1 || value > kMaxDecimalUnitId)
        return {};
    return QString::number(value);
}

std::optional<QString> LastInboundIdCode(const PagingFormatEntry& format, int signalling, unsigned unitId) {
    if (unitId == 0 || !format.configured)
        return std::nullopt;
    if (format.kind == kHexUnitIdKind && signalling == 0) {
        if (IsAlertSubKind(format) && unitId >= kAlertUnitIdLimit)
            return std::nullopt;
        return FormatUnitIdHex(static_cast<int>(unitId));
    }
    if (format.kind == kDecimalUnitIdKind && signalling == 1 && unitId <= DecimalLimit(format))
        return FormatUnitIdDecimal(unitId);
    return std::nullopt;
}

std::optional<unsigned> AliasUnitId(const PagingFormatEntry& format, const QString& idText) {
    if (format.kind == kHexUnitIdKind) {
        const unsigned value = ParseHexCode4(idText);
        if (value == 0 || (IsAlertSubKind(format) && value >= kAlertUnitIdLimit))
            return std::nullopt;
        return value;
    }
    if (format.kind == kDecimalUnitIdKind) {
        const unsigned value = ParseUnsigned(idText);
        if (value < 1 || value > DecimalLimit(format))
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<unsigned> CodeUnitId(const PagingFormatEntry& format, const QString& code) {
    if (!format.configured)
        return std::nullopt;
    if (format.kind == kHexUnitIdKind && code.size() == 4)
        return ParseHexCode4(code);
    if (format.kind == kDecimalUnitIdKind && !code.isEmpty())
        return ParseUnsigned(code);
    return std::nullopt;
}

ConsoleLogLine SendLogLine(const QString& code, const QString& formatName) {
    QString trimmed = code;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return {resources::LoadString(IDS_SEND_NUMBER) + trimmed + u' ' + formatName,
            resources::LoadString(IDS_MANUAL_PAGE_RESOURCE)};
}

QString PageSteeringText(int value) {
    return value == kSelectedChannel ? resources::LoadString(IDS_SELECTED) : QString::number(value);
}

ConsoleLogLine SteeringLogLine(int channel, int frequency) {
    return {
        resources::LoadString(IDS_CHANNEL_LABEL) + QStringLiteral(": ") + PageSteeringText(channel),
        resources::LoadString(IDS_ALIAS_TAB_FREQUENCY) + QStringLiteral(": ") + PageSteeringText(frequency)};
}

QRect RectInWorkArea(const QRect& window, const QRect& workArea) {
    QRect moved = window;
    if (moved.left() < workArea.left())
        moved.moveLeft(workArea.left());
    else if (moved.right() > workArea.right())
        moved.moveRight(workArea.right());
    if (moved.top() < workArea.top())
        moved.moveTop(workArea.top());
    else if (moved.bottom() > workArea.bottom())
        moved.moveBottom(workArea.bottom());
    return moved;
}

}  // namespace paging
