#pragma once
// CustomKeypadCtrl: a child window holding a grid of key buttons (a telephone
// keypad) that turns clicks and keyboard strokes into key events for its
// adapter (dialogs/keypad_adapters.h). It knows nothing of channels or lines.
//
// A dialog places it with the size of one key; the adapter sets the grid, the
// size mode and the key style and creates the keys, which the control then
// owns. Key ids run row by row from the first key id. The rules of the keys,
// of the keyboard and of the press state are window-free in
// dialogs/keypad_input.h; the control filters its keys' events through them:
// while a key is held, other keys and clicks are swallowed, and a held key that
// loses the focus is released. Every press and release is sent on to the
// parent (WM_BUTTONPRESSED / WM_BUTTONRELEASED, wParam the key id or -1 for the
// keyboard, lParam the character).

#include "dialogs/keypad_adapters.h"
#include "dialogs/keypad_input.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class CButtonST;
class QAbstractButton;

// The keypad colours of a bitmap key or title button: faces 0x0F lighter while
// hovered or pressed and 0x0F darker while focused (per component, saturating),
// blue text while focused; defaults first resets the button's colours.
void ApplyKeypadButtonColours(CButtonST* button, bool defaults);

class CustomKeypadCtrl : public QWidget, public dialogs::KeypadGrid {
    Q_OBJECT

public:
    explicit CustomKeypadCtrl(QWidget* parent = nullptr);
    ~CustomKeypadCtrl() override;

    // Creates the control as a child of parent at rect (the size of one key). False without a parent.
    bool Create(QWidget* parent, const QRect& rect, int controlId);
    int controlId() const { return m_nControlId; }
    void setControlId(int id) { m_nControlId = id; }
    void SetFirstKeyId(int id) { m_nFirstKeyId = id; }

    // dialogs::KeypadGrid
    void SetGrid(int columns, int rows) override;
    // Modes 0-3; a larger one is refused and logged.
    bool SetSizeMode(int mode) override;
    void SetKeyStyle(int style) override { m_nKeyStyle = style; }
    void SetKeyHoldOff(int milliseconds) override { m_nKeyHoldOff = milliseconds; }
    void CreateKeys() override;
    bool HasKeys() const override { return m_bKeysCreated; }
    int FirstKeyId() const override { return m_nFirstKeyId; }
    void SetKeyText(int column, int row, const QString& text) override;
    bool SetKeyPicture(int column, int row, PageObjectPictureId picture) override;
    void ShowKey(int column, int row, bool show) override;
    void ShowControl() override { show(); }
    dialogs::KeypadPressState& Press() override { return m_press; }

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    int SizeMode() const { return m_nSizeMode; }
    // Bitmap keys only: faces lighter while hovered, darker while focused, blue focus text.
    void SetKeyColors(bool defaults);
    // The key at a cell, or with a key id; null when there is none.
    QAbstractButton* Key(int column, int row) const;
    QAbstractButton* KeyById(int keyId) const;

    // The keyboard and mouse filter, also for keys a dialog hands on from its
    // other controls (target). True: the event is swallowed.
    bool PreTranslateMessage(QObject* target, QEvent* event);
    // Focuses the first enabled, visible key.
    void TakeFocus();
    // The control goes (hidden, destroyed): a key held from the keyboard or a key
    // button is released to the adapter, once, and the key button forgets the press.
    void ReleaseHeldKey();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static quint16 Cell(int column, int row) { return static_cast<quint16>((row << 8) | (column & 0xFF)); }
    int KeyIdOf(const QObject* widget) const;
    bool IsUsableKey(const QAbstractButton* key) const;
    // Enabled, visible keys in row order.
    QList<QAbstractButton*> UsableKeys() const;
    void OnChildKillFocus(int keyId);
    void ReleaseCapture();

    int m_nControlId = 0;
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nFirstKeyId = 0;
    int m_nSizeMode = 0;
    int m_nKeyStyle = dialogs::kKeyStylePlain;
    int m_nKeyHoldOff = 0;
    bool m_bKeysCreated = false;
    QHash<quint16, QAbstractButton*> m_keys;
    dialogs::KeypadPressState m_press;
    QPointer<QWidget> m_pCapture;
    bool m_bSpaceDown = false;
};
