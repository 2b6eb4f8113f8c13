/*
 * Builds the editors that stand in for cells of a caller ID record: a combo box for its type or
 * channel, and a line edit for its alias or ID. Each editor changes its own copy of the record.
 * The constructor only takes the kind and the record; Create must follow to set the font, fill the
 * editor and show the value. Losing the focus writes the shown value back into that copy through
 * StoreValue.
 */
#include "logs/ui/caller_id_cell_editors.h"

#include "logs/caller_id_editing.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/shell_globals.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>

#include <array>

namespace {

constexpr char kFallbackFace[] = "DejaVu Sans";

// A character of the language's script that its face must hold (0: any face does).
char16_t SampleCharacter(int languageId) {
    // The low ten bits of a Windows language id are the primary language, so regional variants
    // share a case: 0x0401 and 0x0801 both give 1.
    switch (languageId & 0x3FF) {
        case 1:   // Arabic
        case 41:  // Farsi
            return u'\u0639';
        case 13:  // Hebrew
            return u'\u05D0';
        case 17:  // Japanese
            return u'\u3042';
        default:
            return 0;
    }
}

// The type list in the order of its item data (the type codes).
constexpr std::array<int, 12> kTypeCodes = {
    CALLER_ID_MOBILE,       CALLER_ID_PORTABLE,   CALLER_ID_ZULK_UNIT,  CALLER_ID_STATUS,
    CALLER_ID_MESSAGE,      CALLER_ID_DTMF,       CALLER_ID_PAVO_UNIT,  CALLER_ID_PAVO_STATUS,
    CALLER_ID_PAVO_MESSAGE, CALLER_ID_TREVI_UFMI, CALLER_ID_TREVI_FMID, CALLER_ID_TREVI_STATUS,
};

}  // namespace

QFont CallerIdInstalledFont(const QString& face, double points, int languageId) {
    QFont font(face);
    font.setPointSizeF(points);
    const char16_t sample = SampleCharacter(languageId);
    // Qt silently substitutes another face for a missing one, so the family it resolved is
    // compared with the one asked for. The fallback changes only the family; the size stays.
    const bool installed = QFontInfo(font).family().compare(face, Qt::CaseInsensitive) == 0;
    if (!installed || (sample && !QFontMetrics(font).inFont(QChar(sample))))
        font.setFamily(QString::fromLatin1(kFallbackFace));
    return font;
}

QFont CallerIdEditorFont(int languageId) {
    return CallerIdInstalledFont(GetCallerIDEditFontName(languageId), 9.0, languageId);
}

CallerIDDialog::CallerIDComboBox::CallerIDComboBox(int kind, const CallerIDRecord& record, QWidget* parent)
    : ExCComboBox(parent), m_nKind(kind), m_record(record) {
    setObjectName(QStringLiteral("callerIdCombo%1").arg(kind));
}

void CallerIDDialog::CallerIDComboBox::Create() {
    setFont(CallerIdEditorFont(g_activeLanguageId));
    setMaxVisibleItems(15);
    if (m_nKind == kTypeList) {
        for (int code : kTypeCodes)
            AddItem(CallerIDTypeDisplayName(code), static_cast<quint32>(code));
        // Selected by item data, the type code, not by position in the list.
        SetCurSel(CallerIDTypeFromName(m_record.Type), true);
    } else if (m_nKind == kChannelList) {
        FillChannels(m_record.Channel);
    }
}

void CallerIDDialog::CallerIDComboBox::FillChannels(int channel) {
    // Clearing and refilling would otherwise report selection changes the user never made.
    const QSignalBlocker quiet(this);
    clear();
    for (const CallerIdChannelChoice& choice : CallerIdChannelChoices())
        AddItem(choice.name, static_cast<quint32>(choice.channel));
    AddStringResource(IDS_ALL_CHANNELS, kCallerIdChannelAllItem);
    m_nMissingChannel = kCallerIdNoChannelCriterion;
    if (channel == kCallerIdNoChannelCriterion) {
        SetCurSel(-1);
    } else if (channel == kCallerIdEveryChannel) {
        SetCurSel(kCallerIdChannelAllItem, true);
    } else if (SetCurSel(channel, true) == CB_ERR) {
        // A channel that is no longer offered gets a placeholder entry, and its number is
        // remembered. With channel 7 gone, ChosenChannel still answers 7, so a later refill
        // selects 7 again if it has returned.
        AddStringResource(IDS_LABEL_NOT_FOUND, kCallerIdChannelNotFoundItem);
        SetCurSel(kCallerIdChannelNotFoundItem, true);
        m_nMissingChannel = channel;
    }
}

int CallerIDDialog::CallerIDComboBox::ChosenChannel() const {
    const int value = GetCurSel(true);
    if (value == CB_ERR)
        return kCallerIdNoChannelCriterion;
    if (value == kCallerIdChannelAllItem)
        return kCallerIdEveryChannel;
    if (value == kCallerIdChannelNotFoundItem)
        return m_nMissingChannel;
    return value;
}

void CallerIDDialog::CallerIDComboBox::RefreshChannels() {
    if (m_nKind == kChannelList)
        FillChannels(ChosenChannel());
}

void CallerIDDialog::CallerIDComboBox::showPopup() {
    // Channels may have changed since the last fill, so the list is rebuilt at each opening, with
    // the choice carried over by number.
    RefreshChannels();
    ExCComboBox::showPopup();
}

// Unlike ChosenChannel, this stores the not-found entry as no channel criterion, not as the
// remembered number.
void CallerIDDialog::CallerIDComboBox::StoreValue() {
    const int value = GetCurSel(true);
    if (m_nKind == kTypeList) {
        m_record.Type = value == CB_ERR ? QString() : CallerIDTypeName(value);
    } else if (m_nKind == kChannelList) {
        // The channel is taken by its number, so channels of one name stay apart.
        if (value == CB_ERR || value == kCallerIdChannelNotFoundItem)
            m_record.Channel = kCallerIdNoChannelCriterion;
        else if (value == kCallerIdChannelAllItem)
            m_record.Channel = kCallerIdEveryChannel;
        else
            m_record.Channel = value;
    }
}

void CallerIDDialog::CallerIDComboBox::focusOutEvent(QFocusEvent* event) {
    StoreValue();
    ExCComboBox::focusOutEvent(event);
}

CallerIDDialog::CallerIDEditControl::CallerIDEditControl(int kind, const CallerIDRecord& record,
                                                         QWidget* parent)
    : QLineEdit(parent), m_nKind(kind), m_record(record) {
    setObjectName(QStringLiteral("callerIdEdit%1").arg(kind));
    setFrame(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CallerIDDialog::CallerIDEditControl::Create() {
    setFont(CallerIdEditorFont(g_activeLanguageId));
    if (m_nKind == kAliasEdit) {
        setMaxLength(kAliasLimit);
        setText(m_record.Alias);
    } else if (m_nKind == kIdEdit) {
        m_csAllowed = CallerIDEditAllowedChars(m_record.Type);
        const int limit = CallerIDMaxIdLengthForName(m_record.Type);
        // Without a positive limit the line edit keeps Qt's default maximum length.
        if (limit > 0)
            setMaxLength(limit);
        setText(m_record.ID);
        // Connected after setText, so the stored ID is shown unfiltered until the first change.
        connect(this, &QLineEdit::textChanged, this, [this] { OnUpdate(); });
    }
    selectAll();
}

// Filters pasted as well as typed text. If only digits are allowed, "12a3" with the caret at 3
// becomes "123" with the caret at 2.
void CallerIDDialog::CallerIDEditControl::OnUpdate() {
    const QString current = text();
    const QString kept = FilterCallerIdText(current, m_csAllowed);
    if (kept == current)
        return;
    // The caret stays behind the characters kept before it.
    const int caret =
        static_cast<int>(FilterCallerIdText(current.left(cursorPosition()), m_csAllowed).size());
    // This emits textChanged and enters OnUpdate again; the nested call returns early once
    // filtering changes nothing.
    setText(kept);
    setCursorPosition(caret);
}

void CallerIDDialog::CallerIDEditControl::StoreValue() {
    if (m_nKind == kAliasEdit)
        m_record.Alias = text();
    else if (m_nKind == kIdEdit)
        m_record.ID = text();
}

void CallerIDDialog::CallerIDEditControl::focusOutEvent(QFocusEvent* event) {
    // Stored first because the base handler can emit editingFinished, whose receivers then find
    // the record up to date.
    StoreValue();
    QLineEdit::focusOutEvent(event);
}
