/*
 * Drives a live window with synthesized clicks and keys and records as plain strings what the
 * keyboard reaches in it. ReadWindow notes kind, focus and default button, then ReadWindowTables
 * goes through the tab pages and has ReadMnemonics build one table for each part. PressHelp and
 * PressEscape fill the two fields that only a real key press can answer. Order matters: the window
 * has to be active first, because CheckFocusKey presses nothing otherwise, and Escape comes last
 * because it ends the window. Failed expectations go to googletest without stopping the reading.
 * Cell, Table and JoinedList work on strings alone and shape the result as markdown.
 */
#include "tests/app/keyboard_reference.h"

#include "shell/mnemonic_text.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/property_sheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextBrowser>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace keyboardref {
namespace {

// What a control is, for a reader.
QString KindOf(const QWidget* w) {
    // The order of the casts decides the answer: QCheckBox and QRadioButton derive from
    // QAbstractButton, so they have to be tried first or both would come out as "button". A null w
    // fails every cast and ends as "control".
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("check box");
    if (qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("option");
    if (qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("button");
    if (qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("group");
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("drop-down list");
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return QStringLiteral("number field");
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return QStringLiteral("field");
    if (qobject_cast<const QAbstractItemView*>(w))
        return QStringLiteral("list");
    if (qobject_cast<const QSlider*>(w))
        return QStringLiteral("slider");
    if (qobject_cast<const QTabBar*>(w))
        return QStringLiteral("tabs");
    return QStringLiteral("control");
}

// Asks skip about w and then about each parent below root, so one skipped container takes all it
// holds with it. root itself is not asked about. A button three levels deep in a tab page is left
// out through its page.
bool Skipped(const QWidget* w, const QWidget* root, const std::function<bool(const QWidget*)>& skip) {
    if (!skip)
        return false;
    for (const QWidget* up = w; up && up != root; up = up->parentWidget()) {
        if (skip(up))
            return true;
    }
    return false;
}

}  // namespace

// The tables compare by value through the defaulted operators of KeyTable and KeyRow, so the order
// of the rows, the headings and the notes count as well.
bool SameKeys(const WindowKeys& a, const WindowKeys& b) {
    return a.kind == b.kind && a.focus == b.focus && a.enter == b.enter && a.escape == b.escape &&
           a.help == b.help && a.tables == b.tables;
}

QString ShownText(const QString& text) {
    QString shown = text;
    // What follows a tab is the shortcut column of a menu item, so "Open\tCtrl+O" is cut to "Open"
    // before anything else is done with it.
    if (const qsizetype tab = shown.indexOf(u'\t'); tab >= 0)
        shown.truncate(tab);
    shown = shell::StripMnemonics(shown);
    shown.replace(u'\n', u' ');
    return shown.simplified();
}

QString MnemonicKey(const QString& text) {
    const QChar letter = shell::MnemonicOf(text);
    if (letter.isNull())
        return {};
    // Upper case makes a mark on "s" and one on "S" the same "Alt+S", which MarkClashes needs, as
    // it compares the keys as strings.
    return QStringLiteral("Alt+") + letter.toUpper();
}

namespace {

// The titled group a control stands in: a group box that holds it, or (in a
// dialog placed by dialog units) a group box beside it whose frame encloses it,
// the smallest one.
QString GroupOf(const QWidget* w, const QWidget* root) {
    // The nearest titled ancestor wins. A box without a title is passed over, so a control in an
    // untitled box gets the title of the next titled box further out.
    for (const QWidget* up = w->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (auto* box = qobject_cast<const QGroupBox*>(up); box && !ShownText(box->title()).isEmpty())
            return ShownText(box->title());
    }
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return {};
    const QGroupBox* best = nullptr;
    // Only siblings are looked at, so both geometries are in the parent's coordinates and compare
    // directly. The frame must hold the whole of w; one that merely overlaps it does not count.
    for (const QGroupBox* box : parent->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        if (box == w || !box->isVisible() || ShownText(box->title()).isEmpty() ||
            !box->geometry().contains(w->geometry()))
            continue;
        // Of nested frames the inner one stays, whichever is found first: an outer best contains
        // the new box and is replaced, while an inner best does not contain the outer box and is
        // kept.
        if (!best || best->geometry().contains(box->geometry()))
            best = box;
    }
    return best ? ShownText(best->title()) : QString();
}

// The Qt key of a mnemonic's letter or digit; 0 for another character.
int LetterKey(const QString& key) {
    // The letter is the last character of the "Alt+S" form, so "Alt+S" gives Qt::Key_A + 18. An
    // empty key gives a null character, which fails both ranges and ends as 0.
    const QChar letter = key.isEmpty() ? QChar() : key.back();
    if (letter >= u'A' && letter <= u'Z')
        return Qt::Key_A + (letter.unicode() - u'A');
    if (letter >= u'0' && letter <= u'9')
        return Qt::Key_0 + (letter.unicode() - u'0');
    return 0;
}

// Presses the Alt key of a label or a group (they only move the focus) where the
// window's focus is, and notes a key that does not move the focus to its control.
void CheckFocusKey(QWidget* window, QWidget* control, KeyRow& row) {
    const int key = LetterKey(row.key);
    // A row with a note is left alone: MarkClashes has run by now, and a key shared by two
    // controls would not show which of them it belongs to. Without a native window, or with
    // another window active, there is nothing that would receive the key as a user's press, so the
    // row stays as it is.
    if (!key || !row.note.isEmpty() || !window->windowHandle() || QApplication::activeWindow() != window)
        return;
    // From the window itself, so that any control taking the focus shows.
    QPointer<QWidget> before = window->focusWidget();
    window->setFocus(Qt::OtherFocusReason);
    // Read back rather than taken to be window, since setFocus passes the focus on when a widget
    // has a focus proxy.
    QWidget* start = QApplication::focusWidget();
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QWidget* focus = QApplication::focusWidget();
    bool moved = false;
    // A label is judged strictly: the focus must land on its buddy or on something inside the
    // buddy, such as the edit of a drop-down list. A group names no single control, so any move
    // away from start will do.
    if (auto* label = qobject_cast<QLabel*>(control))
        moved = focus && label->buddy() && (focus == label->buddy() || label->buddy()->isAncestorOf(focus));
    else
        moved = focus && focus != start;
    if (!moved) {
        // Why: a control that is greyed now, or a group that holds none.
        bool holds = false;
        bool enabled = false;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            holds = label->buddy() != nullptr;
            enabled = holds && label->buddy()->isEnabled();
        } else {
            // One enabled child that takes Tab is enough to set enabled, so a group is called
            // greyed only when all such children are disabled. With no such child holds stays
            // false. A label without a buddy does not come here, as ReadMnemonics gives it no
            // control to check.
            for (QWidget* child : control->findChildren<QWidget*>()) {
                if (child->focusPolicy() & Qt::TabFocus) {
                    holds = true;
                    enabled = enabled || child->isEnabled();
                }
            }
        }
        if (!holds)
            row.note = QStringLiteral("the key does nothing: the group holds no control");
        else if (!enabled)
            row.note = QStringLiteral("the key does nothing while its control is greyed");
        else
            row.note = QStringLiteral("the key does nothing");
    }
    // The next row then starts from the same focus, and PressHelp and PressEscape later press
    // where the user would be. The QPointer covers a control that the key press deleted.
    if (before)
        before->setFocus(Qt::OtherFocusReason);
}

}  // namespace

KeyTable ReadMnemonics(QWidget* root, const std::function<bool(const QWidget*)>& skip,
                       const std::vector<KeyRow>& also) {
    // focusOnly runs parallel to table.rows: each row added below goes with one entry at the same
    // index. A row pushed without its entry would make the last loop press a key for the wrong
    // control.
    KeyTable table;
    std::vector<QWidget*> focusOnly;  // the control of each row whose key only moves the focus
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Controls on a tab page that is not in front are not visible, so a page has to be shown
        // before it is read; ReadWindowTables does that with a click.
        if (!w->isVisible() || Skipped(w, root, skip))
            continue;
        // A control in a group is named with the group ("Grant Tone: LOUD").
        QString group = GroupOf(w, root);
        if (!group.isEmpty())
            group += QStringLiteral(": ");
        // Returns false and adds nothing when text has no mnemonic. A null focusControl marks a
        // key that does more than move the focus, such as clicking a button, so it is listed but
        // not pressed.
        const auto add = [&](const QString& text, const QString& kind, QWidget* focusControl) {
            const QString key = MnemonicKey(text);
            if (key.isEmpty())
                return false;
            table.rows.push_back({key, group + ShownText(text), kind, {}});
            focusOnly.push_back(focusControl);
            return true;
        };
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The arrows of a tab bar and the like have no text of their own.
            if (!add(button->text(), KindOf(button), nullptr) && !ShownText(button->text()).isEmpty())
                table.withoutKey << group + ShownText(button->text());
        } else if (auto* groupBox = qobject_cast<QGroupBox*>(w)) {
            // The key of a checkable group toggles it, so it is listed as a check box and not
            // pressed; that of a plain group only moves the focus and is tried.
            if (groupBox->isCheckable())
                add(groupBox->title(), QStringLiteral("check box"), nullptr);
            else
                add(groupBox->title(), QStringLiteral("group"), groupBox);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // QLabel supports a buddy's mnemonic for plain text only, and an ampersand in rich
            // text may belong to an entity.
            if (label->textFormat() == Qt::RichText || MnemonicKey(label->text()).isEmpty())
                continue;
            if (QWidget* buddy = label->buddy()) {
                // The label is handed on and not its buddy, because CheckFocusKey looks the buddy
                // up itself and tells a label from a group by its type.
                add(label->text(), QStringLiteral("label of a ") + KindOf(buddy), label);
            } else {
                table.rows.push_back({MnemonicKey(label->text()), group + ShownText(label->text()),
                                      QStringLiteral("label"),
                                      QStringLiteral("marked, but names no control")});
                focusOnly.push_back(nullptr);
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // One tab bar gives a row for each visible tab. Their keys are not pressed, as that
            // would change the page while it is being read.
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    add(tabs->tabText(i), QStringLiteral("tab"), nullptr);
            }
        }
    }
    // Has to come before the keys are pressed, since CheckFocusKey passes over rows that have a
    // note.
    MarkClashes(table.rows, also);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (focusOnly[i])
            CheckFocusKey(root->window(), focusOnly[i], table.rows[i]);
    }
    return table;
}

void MarkClashes(std::vector<KeyRow>& rows, const std::vector<KeyRow>& also) {
    // Each key maps to all the targets that have it, those of also first. With "Alt+S" on Save and
    // on Stop, the row of Save is noted "same key as Stop" and that of Stop "same key as Save".
    // The rows of also are compared with but get no note themselves.
    std::map<QString, QStringList> byKey;
    for (const KeyRow& row : also)
        byKey[row.key] << row.target;
    for (const KeyRow& row : rows)
        byKey[row.key] << row.target;
    for (KeyRow& row : rows) {
        QStringList others = byKey[row.key];
        // Takes out one entry, the row's own. Two controls with the same text and key therefore
        // still report each other.
        others.removeOne(row.target);
        if (others.isEmpty())
            continue;
        QString clash = QStringLiteral("same key as ") + JoinedList(others);
        // An earlier note is kept in front, so a label can read "marked, but names no control;
        // same key as Stop".
        row.note = row.note.isEmpty() ? clash : row.note + QStringLiteral("; ") + clash;
    }
}

QString ControlName(const QWidget* control) {
    if (!control)
        return QStringLiteral("nothing");
    if (auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !ShownText(button->text()).isEmpty())
        return ShownText(button->text()) + QStringLiteral(" (") + KindOf(control) + QLatin1Char(')');
    // The link runs from the label to its buddy only, so the labels of the whole window are
    // searched for one that points at control.
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return ShownText(label->text()) + QStringLiteral(" (") + KindOf(control) + QLatin1Char(')');
    }
    // The edit inside a drop-down list usually has no label of its own, as the label names the
    // list, so the question is passed up to the list.
    if (control->parentWidget() && qobject_cast<const QComboBox*>(control->parentWidget()))
        return ControlName(control->parentWidget());
    return QStringLiteral("the ") + KindOf(control);
}

QString DefaultButtonText(const QWidget* window) {
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        // The first visible default button counts. One without a text gives an empty string, the
        // same answer as no default button at all.
        if (button->isVisible() && button->isDefault())
            return ShownText(button->text());
    }
    return {};
}

namespace {

// The controls Tab stops at in window, in their order (the window's focus
// chain, as Tab walks it), each with its place in the window. The parts of a
// composite control (a number field's or a drop-down list's edit, a tab bar's
// scroll buttons) and a control that hands its focus to another are left out.
std::vector<std::pair<QWidget*, QRect>> TabStops(QWidget* window) {
    std::vector<std::pair<QWidget*, QRect>> stops;
    QWidget* w = window;
    // The focus chain is a ring, so the walk starts at window and ends on reaching it again. A
    // continue in the body still goes through the test below, and the count of stops is a second
    // limit.
    do {
        w = w->nextInFocusChain();
        // isAncestorOf is false for window itself, so the starting point does not become a stop.
        if (!window->isAncestorOf(w) || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) ||
            !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
            if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
                qobject_cast<QTabBar*>(up))
                part = true;
        }
        // Places are mapped to window, so that stops with different parents can be compared in
        // TabStepsBack.
        if (!part)
            stops.emplace_back(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    } while (w != window && stops.size() < 1000);
    return stops;
}

// The steps of Tab's round through window that go against the reading order:
// to a control wholly above the last one, unless it starts a column to the
// right of it, or to one wholly left of it on the same row. A round that
// follows the layout has one, from the last control back to the first.
QStringList TabStepsBack(QWidget* window) {
    const auto stops = TabStops(window);
    QStringList back;
    // The modulo closes the round: the last stop is compared with the first. With no stop or a
    // single one there are no steps.
    for (std::size_t i = 0; i < stops.size() && stops.size() > 1; ++i) {
        const auto& [fromWidget, from] = stops[i];
        const auto& [toWidget, to] = stops[(i + 1) % stops.size()];
        // From a control at x 10 to 100, y 200 to 220, a step to x 10 to 100, y 20 to 40 goes
        // back, as 40 < 200 and 10 < 100. A step to the same height at x 150 starts a new column,
        // as 150 is not below 100, and is accepted.
        const bool above = to.bottom() < from.top() && to.left() < from.right();
        const bool sameRow = to.top() < from.bottom() && from.top() < to.bottom();
        if (above || (sameRow && to.right() < from.left()))
            back << ControlName(fromWidget) + QStringLiteral(" -> ") + ControlName(toWidget);
    }
    return back;
}

}  // namespace

std::vector<KeyTable> ReadWindowTables(QWidget* window) {
    QTabWidget* tabs = nullptr;
    for (QTabWidget* found : window->findChildren<QTabWidget*>()) {
        if (found->isVisible()) {
            tabs = found;
            break;
        }
    }
    std::vector<KeyTable> tables;
    // Tab goes round each part of the window in the order of its layout.
    const auto expectTabFollowsTheLayout = [window](const QString& page) {
        const QStringList back = TabStepsBack(window);
        // The one step allowed is the wrap from the last control to the first.
        EXPECT_LE(back.size(), 1) << window->windowTitle().toStdString() << " " << page.toStdString()
                                  << ": Tab goes back in " << back.join(QStringLiteral("; ")).toStdString();
    };
    if (!tabs) {
        expectTabFollowsTheLayout(QString());
        tables.push_back(ReadMnemonics(window));
        return tables;
    }
    // The pages of the tabs are read one by one; the rest of the window once.
    const auto onPage = [tabs](const QWidget* w) {
        // Given to ReadMnemonics as skip. It matches the page widgets alone, and Skipped extends
        // that to their contents; the tab bar is no page, so the tabs get their rows in the
        // window's own table.
        for (int i = 0; i < tabs->count(); ++i) {
            if (w == tabs->widget(i))
                return true;
        }
        return false;
    };
    tables.push_back(ReadMnemonics(window, onPage));
    QTabBar* bar = tabs->tabBar();
    const int first = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        // A real click rather than setCurrentIndex, so a tab that does not respond to the mouse is
        // found out by the index check below.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        expectTabFollowsTheLayout(tabs->tabText(i));
        // The first table holds the window's own rows, and its keys work on every page too, so
        // each page is compared with them. The clash is noted in the page's row only. When the
        // page did not show, its controls are not visible and the table has no rows.
        KeyTable page = ReadMnemonics(tabs->widget(i), {}, tables.front().rows);
        page.heading = ShownText(tabs->tabText(i));
        if (tabs->currentIndex() != i)
            page.heading += QStringLiteral(" (the page did not show)");
        tables.push_back(page);
    }
    if (first >= 0 && tabs->currentIndex() != first)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(first).center());
    return tables;
}

WindowKeys ReadWindow(QWidget* window, bool modal, const QString& openedBy) {
    WindowKeys keys;
    keys.openedBy = openedBy;
    keys.title = window->windowTitle();
    const bool sheet = qobject_cast<shell::PropertySheet*>(window) != nullptr;
    // modal is the caller's word and is not read from the window. The help window is sorted out
    // first, so it is a plain "window" either way.
    if (qobject_cast<shell::HelpWindow*>(window))
        keys.kind = QStringLiteral("window");
    else if (sheet)
        keys.kind = modal ? QStringLiteral("property sheet (modal)") : QStringLiteral("property sheet");
    else if (modal)
        keys.kind = QStringLiteral("modal dialog");
    else
        keys.kind = QStringLiteral("window (stays open beside the console)");
    // Read before the tables, because reading those clicks on tabs and presses Alt keys, which
    // moves the focus.
    keys.focus = ControlName(window->focusWidget());
    keys.enter = DefaultButtonText(window);
    keys.tables = ReadWindowTables(window);
    return keys;
}

bool Activate(QWidget* window) {
    window->activateWindow();
    // Runs the event loop for up to two seconds and returns false when the window is still not
    // active; the callers here turn that into a failed expectation.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

WindowKeys ActivateAndRead(QWidget* window, bool modal, const QString& openedBy) {
    EXPECT_TRUE(Activate(window)) << openedBy.toStdString();
    QCoreApplication::sendPostedEvents();
    return ReadWindow(window, modal, openedBy);
}

void PressHelp(shell::CMainFrame* frame, QWidget* window, WindowKeys& keys) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Hidden first, so that a visible help window afterwards can only come from this key.
    if (shell::HelpWindow* help = frame->GetHelpWindow())
        help->hide();
    QTest::keyClick(target, Qt::Key_F1);
    QCoreApplication::sendPostedEvents();
    // Asked for again, since the key may have created the window.
    shell::HelpWindow* help = frame->GetHelpWindow();
    if (help && help->isVisible()) {
        const QString title = help->Browser()->documentTitle();
        keys.help = QStringLiteral("shows the help page \"") +
                    (title.isEmpty() ? help->CurrentPage() : title) + QLatin1Char('"');
        help->hide();
    } else {
        keys.help = QStringLiteral("nothing");
    }
    // The help window may have taken the activation, and the Escape that follows is meant for
    // window.
    EXPECT_TRUE(Activate(window)) << keys.openedBy.toStdString();
}

void PressEscape(QWidget* window, WindowKeys& keys) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // The window may delete itself when it closes. A deleted window and a hidden one both count as
    // closed, and alive is tested first so that a deleted one is not touched.
    const QPointer<QWidget> alive(window);
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    if (!alive || !window->isVisible()) {
        keys.escape = QStringLiteral("closes it");
        return;
    }
    keys.escape = QStringLiteral("nothing");
    window->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(alive && window->isVisible()) << keys.openedBy.toStdString() << ": cannot be closed";
}

void PressHelpAndEscape(shell::CMainFrame* frame, QWidget* window, WindowKeys& keys) {
    // In the help window F1 is not pressed, so keys.help stays empty there.
    if (!qobject_cast<shell::HelpWindow*>(window))
        PressHelp(frame, window, keys);
    PressEscape(window, keys);
}

WindowKeys ReadAndClose(shell::CMainFrame* frame, QWidget* window, bool modal, const QString& openedBy) {
    // After the next call the window may be gone, so all that the caller needs is already in keys.
    WindowKeys keys = ActivateAndRead(window, modal, openedBy);
    PressHelpAndEscape(frame, window, keys);
    return keys;
}

QString Cell(const QString& text) {
    QString cell = text;
    // The backslash has to come first: done after the others it would double the ones they put in,
    // and "a|b" would end as "a\\|b" instead of "a\|b".
    cell.replace(u'\\', QStringLiteral("\\\\"));
    cell.replace(u'|', QStringLiteral("\\|"));
    cell.replace(u'*', QStringLiteral("\\*"));
    cell.replace(u'_', QStringLiteral("\\_"));
    return cell;
}

QString Table(const QStringList& header, const std::vector<QStringList>& rows) {
    // Two columns give "| Where | Key |" and then "|---|---|". The cells are not escaped here;
    // callers run them through Cell first.
    QString out = QStringLiteral("| ") + header.join(QStringLiteral(" | ")) + QStringLiteral(" |\n|");
    for (qsizetype i = 0; i < header.size(); ++i)
        out += QStringLiteral("---|");
    out += u'\n';
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << (cell.isEmpty() ? QStringLiteral(" ") : cell);
        out += QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    }
    return out;
}

QString JoinedList(const QStringList& items) {
    if (items.size() <= 1)
        return items.join(QString());
    // Two items give "a and b", as the part before the last is then a single one and needs no
    // comma.
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.back();
}

}  // namespace keyboardref
