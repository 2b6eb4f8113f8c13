/*
 * Computes the popup's rectangle and title strip, packs its closing report, and runs the
 * private-ID editor. Each change of the editor's text goes through SetText, which checks it, may
 * shorten it, and returns what the dialog has to update. Start must come first, as it loads the
 * current ID and fills the last update that OnEditBack can hand back. Match only reads the text,
 * so it can run later than the change that asked for it.
 */
#include "dialogs/keypad_popup_rules.h"

#include "foundation/unit_id.h"

#include <algorithm>
#include <utility>

namespace dialogs {

WinRect KeypadFinalRect(QPoint windowTopLeft, const std::vector<WinRect>& children) {
    // Starting from one pixel, a popup without children ends up 6 by 6. Only the right and bottom
    // edges grow: corner (100, 50) with a child reaching (220, 180) gives right 225 and bottom
    // 185.
    WinRect r{windowTopLeft.x(), windowTopLeft.y(), windowTopLeft.x() + 1, windowTopLeft.y() + 1};
    for (const WinRect& child : children) {
        r.right = std::max(r.right, child.right);
        r.bottom = std::max(r.bottom, child.bottom);
    }
    r.right += kKeypadMargin;
    r.bottom += kKeypadMargin;
    return r;
}

// A window that is wide enough keeps its width. With text 80, three buttons and a width of 150, 80
// + 81 + 6 widens it to 167, and the buttons start at 137, 110 and 83.
KeypadTitleLayout LayOutKeypadTitle(const WinRect& window, int titleTextWidth, int buttonCount) {
    KeypadTitleLayout out;
    out.window = window;
    const int needed = titleTextWidth + kKeypadTitleButtonSize * buttonCount;
    if (window.width() < needed + 6)
        out.window.right = window.left + needed + 6;
    int right = out.window.width() - 3;
    for (int i = 0; i < buttonCount; ++i) {
        right -= kKeypadTitleButtonSize;
        out.buttonLeft.push_back(right);
    }
    return out;
}

// Index -1 becomes 0xFFFF, so the close flags have to stay above the low 16 bits to remain
// readable.
unsigned PopupClosedFlags(unsigned closeFlags, int recordIndex) {
    return closeFlags | (static_cast<unsigned>(recordIndex) & 0xFFFF);
}

quint32 PopupClosedPosition(QPoint topLeft) {
    // The mask keeps a negative x out of the upper half: (-10, 20) gives 0x0014FFF6.
    return (static_cast<quint32>(topLeft.y()) << 16) | (static_cast<quint32>(topLeft.x()) & 0xFFFF);
}

// ---- the Trevi private-ID editor

TreviIdEditor::TreviIdEditor(int unitIdKind, QString currentId)
    : m_nKind(unitIdKind), m_current(std::move(currentId)) {}

TreviTextUpdate TreviIdEditor::Start() {
    m_bEditMode = false;
    return SetText(m_current, false);
}

// Malformed text is shortened only in edit mode, one character per nested call until the check
// stops objecting. Outside it the text stays as it is, with OK disabled.
TreviTextUpdate TreviIdEditor::SetText(QString text, bool fromAlias) {
    m_text = std::move(text);
    TreviTextUpdate u;
    u.clearAndBackEnabled = !m_text.isEmpty();
    const int result = CheckUnitIdText(m_nKind, m_text);
    u.okEnabled = result == UNIT_ID_VALID;
    if (result == UNIT_ID_VALID || result == UNIT_ID_EMPTY || result == UNIT_ID_TOO_FEW_PARTS ||
        result > 11) {
        u.hideBalloon = true;
    } else if (result == UNIT_ID_EMPTY_PART || result == UNIT_ID_BAD_KIND) {
        u.logged = true;
    } else if (m_bEditMode) {
        // The character that made the text malformed is taken back.
        const TreviTextUpdate undone = SetText(m_text.left(m_text.size() - 1), fromAlias);
        // The buttons follow the shortened text, while the balloon flag belongs to the rejected
        // one.
        u.clearAndBackEnabled = undone.clearAndBackEnabled;
        u.okEnabled = undone.okEnabled;
        u.showBalloon = true;
    }
    // A chosen alias must not rebuild the list it was picked from.
    u.rematch = !fromAlias;
    m_last = u;
    return u;
}

TreviTextUpdate TreviIdEditor::OnEditBack() {
    // The first press only switches the mode and removes nothing.
    if (!m_bEditMode) {
        m_bEditMode = true;
        return m_last;
    }
    return SetText(m_text.left(std::max<qsizetype>(m_text.size() - 1, 0)), false);
}

TreviTextUpdate TreviIdEditor::OnClear() {
    m_bEditMode = true;
    return SetText(QString(), false);
}

TreviTextUpdate TreviIdEditor::OnChar(char16_t character) {
    // The first character typed replaces the displayed ID: "12" followed by 5 gives "5", not
    // "125".
    if (!m_bEditMode)
        OnClear();
    return SetText(m_text + QChar(character), false);
}

bool TreviIdEditor::ChooseId(const QString& id, TreviTextUpdate* update) {
    if (id == m_text)
        return false;
    // Switched off before SetText, so an ID from the database is not shortened by the check.
    m_bEditMode = false;
    const TreviTextUpdate u = SetText(id, true);
    if (update)
        *update = u;
    return true;
}

// Validity is not checked here; okEnabled carries that. On false the id is left untouched.
bool TreviIdEditor::SendsOnOk(QString* id) const {
    if (m_text == m_current)
        return false;
    if (id)
        *id = m_text;
    return true;
}

// Each row's result is an index into the unsorted results, so rows and results belong together.
// Without a search function both come back empty and selected is -1.
std::vector<TreviAliasRow> TreviIdEditor::Match(int channel, const Search& search,
                                                CallerIDRecordList* results, int* selected) const {
    CallerIDRecordList found;
    if (search) {
        CallerIDRecord criteria;
        criteria.RecordId = 0;
        criteria.Type =
            m_nKind == UNIT_ID_KIND_THREE_PART ? QStringLiteral("Trevi UFMI") : QStringLiteral("Trevi FMID");
        criteria.ID = m_text;
        criteria.Channel = channel;
        // This channel is searched first, and the stable sort then keeps its rows ahead of later
        // ones with the same alias.
        search(criteria, found);
        criteria.Channel = kCallerIdEveryChannel;
        search(criteria, found);
    }
    std::vector<TreviAliasRow> rows;
    for (int i = 0; i < found.size(); ++i)
        rows.push_back({found[i].Alias, i});
    // The list sorts its rows by their text without regard to case; equal texts keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const TreviAliasRow& a, const TreviAliasRow& b) {
        return a.alias.compare(b.alias, Qt::CaseInsensitive) < 0;
    });
    int chosen = -1;
    // Runs after the sort, because selected is a position in the list as shown.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (found[rows[static_cast<std::size_t>(i)].result].ID == m_text) {
            chosen = i;
            break;
        }
    }
    if (selected)
        *selected = chosen;
    if (results)
        *results = found;
    return rows;
}

}  // namespace dialogs
