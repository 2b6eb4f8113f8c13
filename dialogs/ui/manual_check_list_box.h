#pragma once
// CCheckListBox: a list box whose items each carry a check box, a 32-bit item
// data word and an enabled flag. With an automatic check style a click in an
// item's check box (or Space on the caret item) toggles the mark; with a manual
// style the list never changes a mark itself and its owner sets them.
//
// ManualCCheckListBox tells its parent of every check-box click with
// WM_CHECKLISTCLICK (wParam: the list's control id, lParam: the item index), so
// that the parent decides the mark. A disabled item takes no click at all, not
// even a selection. Space on the caret item is a click too; in a
// multiple-selection list the first Space selects the item and the next one
// clicks it. With an automatic style the mark has already changed when the
// message arrives, and a Space toggle is reported as well, so that every change
// of a mark reaches the parent. Optionally each item's text is its tool tip,
// for lists whose items are wider than the box.

#include <QtWidgets/QListWidget>

class CCheckListBox : public QListWidget {
    Q_OBJECT

public:
    // Check styles. The automatic ones toggle the mark on a click.
    static constexpr int BS_CHECKBOX = 2;
    static constexpr int BS_AUTOCHECKBOX = 3;
    static constexpr int BS_3STATE = 5;
    static constexpr int BS_AUTO3STATE = 6;

    explicit CCheckListBox(QWidget* parent = nullptr);

    // The id the list reports to its parent.
    int controlId() const { return m_controlId; }
    void setControlId(int id) { m_controlId = id; }

    // False (style unchanged) for a style that is no check style.
    bool SetCheckStyle(int style);
    int GetCheckStyle() const { return m_nCheckStyle; }
    bool IsManualCheckStyle() const { return m_nCheckStyle == BS_CHECKBOX || m_nCheckStyle == BS_3STATE; }

    // Appends an unchecked, enabled item; its index.
    int AddString(const QString& text);
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    QString GetText(int index) const;
    bool SetItemData(int index, quint32 value);
    quint32 GetItemData(int index) const;
    // 0 unchecked, 1 checked, 2 indeterminate (three-state styles).
    void SetCheck(int index, int state);
    int GetCheck(int index) const;
    void Enable(int index, bool enabled);
    bool IsEnabled(int index) const;

    // The item with the keyboard focus; -1 when none.
    int GetCaretIndex() const;
    bool GetSel(int index) const;
    void SetSel(int index, bool selected);
    bool IsMultipleSelection() const { return selectionMode() == QAbstractItemView::MultiSelection; }

    // The item at point (viewport coordinates), -1 when none; *inCheckBox tells
    // whether the point lies in its check box.
    int CheckFromPoint(const QPoint& point, bool* inCheckBox) const;
    // The item's check box (viewport coordinates); empty for no item.
    QRect CheckBoxRect(int index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The next mark of an automatic style after a click.
    int NextCheck(int index) const;

private:
    int m_controlId = 0;
    int m_nCheckStyle = BS_AUTOCHECKBOX;
};

class ManualCCheckListBox : public CCheckListBox {
    Q_OBJECT

public:
    // Texts shown as tool tips are cut to this many characters.
    static constexpr int kToolTipLength = 79;

    explicit ManualCCheckListBox(bool enableToolTips, QWidget* parent = nullptr);

    bool toolTipsEnabled() const { return m_bEnableToolTips; }
    // Where WM_CHECKLISTCLICK goes: the parent widget unless set (a dialog that
    // puts the list into a group box for the group's mnemonic names itself).
    void SetNotifyTarget(QObject* target) { m_pNotifyTarget = target; }
    QObject* NotifyTarget() const;

    // The item whose tool tip point (viewport coordinates) shows; -1 when none.
    int OnToolHitTest(const QPoint& point) const;
    // The tool tip text of item index (cut to kToolTipLength); empty: no tip.
    QString ToolTipText(int index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // A press or the second press of a double click: false when it was eaten.
    bool OnLButtonDown(QMouseEvent* event);
    void PostClick(int index);

    bool m_bEnableToolTips;
    QObject* m_pNotifyTarget = nullptr;
};
