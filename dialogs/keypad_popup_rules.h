#pragma once
// The keypad popups' rules without a window: the popup's final size round its
// controls and the title strip, the report of its closing, and the Trevi
// popup's private-ID editor (edit mode, the check of each change, the error
// balloon, and the alias matching against the caller-ID database).

#include "logs/caller_id_types.h"
#include "shell/win_rect.h"

#include <QtCore/QString>

#include <functional>
#include <utility>
#include <vector>

namespace dialogs {

using shell::WinRect;

inline constexpr int kKeypadTitleButtonSize = 27;
// The popup grows 5 pixels right and down beyond its controls.
inline constexpr int kKeypadMargin = 5;

// The final rectangle: the window's top-left corner, extended over every
// child's rectangle (screen coordinates), plus the margin.
WinRect KeypadFinalRect(QPoint windowTopLeft, const std::vector<WinRect>& children);

// The title strip: the rectangle widened for the title text and its buttons
// (text width + 27 per button, + 6), and the buttons' left edges (client
// coordinates) right to left: close, default position, switch.
struct KeypadTitleLayout {
    WinRect window;
    std::vector<int> buttonLeft;
};
KeypadTitleLayout LayOutKeypadTitle(const WinRect& window, int titleTextWidth, int buttonCount);

// WM_POPUPCLOSED: wParam = close flags | the record index's low 16 bits,
// lParam = left | top << 16.
unsigned PopupClosedFlags(unsigned closeFlags, int recordIndex);
quint32 PopupClosedPosition(QPoint topLeft);

// What the Trevi dialog does after its private-ID text changed.
struct TreviTextUpdate {
    bool clearAndBackEnabled = false;
    bool okEnabled = false;
    bool hideBalloon = false;
    bool showBalloon = false;  // with a beep, and timer 23 started
    bool logged = false;       // results 8 and 11 are logged
    bool rematch = false;      // the alias list emptied and timer 22 restarted
};

// One alias list row: the alias shown and its position in the results.
struct TreviAliasRow {
    QString alias;
    int result = 0;
    bool operator==(const TreviAliasRow&) const = default;
};

class TreviIdEditor {
public:
    // unitIdKind: the channel's current interface's unit-ID format (6: three
    // numbers joined by "*"); currentId: its private ID now.
    TreviIdEditor(int unitIdKind, QString currentId);

    // The display shows the current private ID, edit mode off.
    TreviTextUpdate Start();
    const QString& Text() const { return m_text; }
    bool EditMode() const { return m_bEditMode; }
    int UnitIdKind() const { return m_nKind; }
    // The last text update.
    const TreviTextUpdate& LastUpdate() const { return m_last; }

    // Edit/Back: edit mode on, or (when on) the last character removed.
    TreviTextUpdate OnEditBack();
    // Clear: the text emptied, edit mode on.
    TreviTextUpdate OnClear();
    // A typed character: with edit mode off the text is first cleared.
    TreviTextUpdate OnChar(char16_t character);
    // An alias chosen: its ID replaces the text (when it differs) and edit mode
    // goes off, without a new matching. False when nothing changed.
    bool ChooseId(const QString& id, TreviTextUpdate* update);

    // The ID OK sends: the text when it differs from the current ID, else empty.
    bool SendsOnOk(QString* id) const;

    // The caller-ID database's search (an ID-prefix search, appending).
    using Search = std::function<void(const CallerIDRecord& criteria, CallerIDRecordList& results)>;
    // Runs the two searches (this channel, then every channel) for the text
    // and gives the alias rows sorted as the list shows them; selected: the
    // first row whose result's ID equals the text exactly (-1 when none).
    std::vector<TreviAliasRow> Match(int channel, const Search& search, CallerIDRecordList* results,
                                     int* selected) const;

private:
    TreviTextUpdate SetText(QString text, bool fromAlias);

    int m_nKind;
    QString m_current;
    QString m_text;
    bool m_bEditMode = true;
    TreviTextUpdate m_last;
};

}  // namespace dialogs
