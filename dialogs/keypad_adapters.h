#pragma once
// The keypad adapters: what the keys of one keypad control mean. The base lays
// out the twelve telephone keys on the control and links itself to it; the
// mobile adapter sends a channel's radio key commands, the Trevi adapter types
// characters into its dialog's private-ID field, and the line adapter sends a
// telephone line's DTMF digits and drives its flash, release and hold keys.
//
// The adapters reach their control through KeypadGrid, which the keypad
// control (dialogs/ui/custom_keypad_ctrl.h) implements and tests fake.

#include "pageobjects/page_object_pictures.h"

#include <QtCore/QString>

#include <cstdint>

class FBFlashDbase;
class FBHoldDbase;
class FBReleaseDbase;
class QObject;

namespace dialogs {

class KeypadPressState;

// What an adapter asks of its keypad control.
class KeypadGrid {
public:
    virtual ~KeypadGrid() = default;
    virtual void SetGrid(int columns, int rows) = 0;
    virtual bool SetSizeMode(int mode) = 0;
    virtual void SetKeyStyle(int style) = 0;
    virtual void SetKeyHoldOff(int milliseconds) = 0;
    virtual void CreateKeys() = 0;
    virtual bool HasKeys() const = 0;
    virtual int FirstKeyId() const = 0;
    virtual void SetKeyText(int column, int row, const QString& text) = 0;
    // False when there is no key at the cell.
    virtual bool SetKeyPicture(int column, int row, PageObjectPictureId picture) = 0;
    virtual void ShowKey(int column, int row, bool show) = 0;
    virtual void ShowControl() = 0;
    // The control's press-state machine (adapter link, press tracking).
    virtual KeypadPressState& Press() = 0;
};

// Key styles of the control.
inline constexpr int kKeyStylePlain = 0;
inline constexpr int kKeyStylePicture = 1;
inline constexpr int kKeyStyleBitmap = 2;
inline constexpr int kKeypadHoldOffMs = 200;

// The key indexes of the layout (key id - first key id).
inline constexpr int kKeyStar = 9;
inline constexpr int kKeyZero = 10;
inline constexpr int kKeyPound = 11;
inline constexpr int kKeyFlash = 12;
inline constexpr int kKeyRelease = 13;
inline constexpr int kKeyHold = 14;

class CustomKeypadCtrlInterface {
public:
    CustomKeypadCtrlInterface() = default;
    virtual ~CustomKeypadCtrlInterface();
    CustomKeypadCtrlInterface(const CustomKeypadCtrlInterface&) = delete;
    CustomKeypadCtrlInterface& operator=(const CustomKeypadCtrlInterface&) = delete;

    virtual void SetupKeys(int sizeMode, int keyStyle);
    // True when the key was handled. event: 1 pressed, 0 released, 2 clicked;
    // key id -1 and a character for the keyboard, a key id and 0 for a key button.
    virtual bool OnKey(int keyId, int character, int event) = 0;

    // For a control that exists (a dialog's): record index, control, keys.
    void Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int recordIndex);
    // For a control the adapter made itself and destroys with itself.
    void AdoptKeypad(KeypadGrid* keypad, void (*destroy)(KeypadGrid*));
    void ShowAllKeys(bool show);

    KeypadGrid* Keypad() const { return m_keypadToInterfaceWith; }
    int RecordIndex() const { return m_nRecordIndex; }

protected:
    // The key index of a key id (negative for the keyboard's -1).
    int KeyIndex(int keyId) const;
    // The common checks of SetupKeys; false (logged) stops the setup.
    bool CheckSetup(int sizeMode, const char* source) const;
    void SetDigitPictures();

    KeypadGrid* m_keypadToInterfaceWith = nullptr;
    bool m_bOwnsKeypad = false;
    void (*m_destroyKeypad)(KeypadGrid*) = nullptr;
    int m_nRecordIndex = -1;
};

class CustomKeypadCtrlInterfaceMobile final : public CustomKeypadCtrlInterface {
public:
    // The radio key code 23-34 of a key, 36 when it has none.
    static int KeyToCommand(int keyIndex, int character);
    bool OnKey(int keyId, int character, int event) override;
};

class CustomKeypadCtrlInterfaceTrevi final : public CustomKeypadCtrlInterface {
public:
    void Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int recordIndex, bool starAllowed,
                QObject* dialog);
    void SetStarAllowed(bool allowed);
    bool StarAllowed() const { return m_bStarAllowed; }
    void SetupKeys(int sizeMode, int keyStyle) override;
    // The character a key types, a blank when it types none.
    char16_t KeyToChar(int keyIndex, int character) const;
    // One character per stroke: on key down from the keyboard, on the release of a key button.
    bool OnKey(int keyId, int character, int event) override;

private:
    bool m_bStarAllowed = true;
    QObject* m_pDialog = nullptr;
};

class CustomKeypadCtrlInterfaceLine final : public CustomKeypadCtrlInterface {
public:
    CustomKeypadCtrlInterfaceLine();
    ~CustomKeypadCtrlInterfaceLine() override;

    void Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int lineNumber, bool digitsOnly);
    void SetDigitsOnly(bool on);
    bool DigitsOnly() const { return m_bDigitsOnly; }
    void SetupKeys(int sizeMode, int keyStyle) override;
    // The fifth row's pictures from the buttons' states; the hold key's result.
    bool UpdateFunctionKeys();
    // The DTMF digit 0-11 of a key, 0xFF when it has none.
    int KeyToDigit(int keyIndex, int character) const;
    bool OnKey(int keyId, int character, int event) override;

    // How many line adapters hold each line in the buttons' line lists.
    static int AttachedCount(int line);

private:
    void Detach();

    FBFlashDbase* m_pFlash = nullptr;
    FBReleaseDbase* m_pRelease = nullptr;
    FBHoldDbase* m_pHold = nullptr;
    bool m_bDigitsOnly = false;
    int m_nAttachedLine = -1;
};

}  // namespace dialogs
