/*
 * Connects an on-screen key grid to what its keys operate: a channel, a dialog or a telephone
 * line. Attach stores the keypad and a record index, then SetupKeys builds the grid and registers
 * the object as the keypad's press adapter. Key events arrive in OnKey, which turns the key id
 * into an index, maps that index or a typed character to a code, and sends the code on. Event 1 is
 * key down, 0 key up and 2 a click. The line variant also shares a count per line, which decides
 * when a line leaves the flash, release and hold records.
 */
#include "dialogs/keypad_adapters.h"

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/keypad_input.h"
#include "foundation/syserrx.h"
#include "pageobjects/function_button_processing.h"
#include "shell/window_message.h"

#include <array>
#include <utility>

namespace dialogs {

namespace {

constexpr int kColumns = 3;
constexpr int kDigitRows = 4;
constexpr int kLineRows = 5;
// KeyToCommand gives 23 to 34 for real keys, so this value cannot collide with a command; OnKey
// drops codes from here up.
constexpr int kRefused = 36;
// Real digit codes run from 0 to 11, and the line keypad's OnKey refuses anything from 12 up.
constexpr int kNoDigit = 0xFF;

// The line lists of the flash, release and hold buttons hold a line while any
// line keypad of it is open: the number of such keypads per line.
std::array<int, 256> g_attachedLines{};

// Ordered row by row, three to a row, so index 9 is column 0 of row 3, the star key.
constexpr std::array<PageObjectPictureId, 12> kDigitPictures{
    PIC_key_1, PIC_key_2, PIC_key_3, PIC_key_4,    PIC_key_5, PIC_key_6,
    PIC_key_7, PIC_key_8, PIC_key_9, PIC_key_star, PIC_key_0, PIC_key_pound,
};

// Starts at digit 2: the entry for a digit is at digit - 2.
constexpr std::array<PageObjectPictureId, 8> kPlainDigitPictures{
    PIC_key_2_no_char, PIC_key_3_no_char, PIC_key_4_no_char, PIC_key_5_no_char,
    PIC_key_6_no_char, PIC_key_7_no_char, PIC_key_8_no_char, PIC_key_9_no_char,
};

void LogFailure(const char* source) {
    syserr::Log(source, 0, QString());
}

}  // namespace

// ---- base

CustomKeypadCtrlInterface::~CustomKeypadCtrlInterface() {
    // An owned keypad is destroyed through the function passed to AdoptKeypad. A borrowed one is
    // only unhooked, and only while this object is still its adapter, so that an adapter
    // registered later stays in place.
    if (m_bOwnsKeypad && m_keypadToInterfaceWith && m_destroyKeypad)
        m_destroyKeypad(m_keypadToInterfaceWith);
    else if (m_keypadToInterfaceWith && m_keypadToInterfaceWith->Press().Adapter() == this)
        m_keypadToInterfaceWith->Press().SetAdapter(nullptr);
    m_keypadToInterfaceWith = nullptr;
}

void CustomKeypadCtrlInterface::Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int recordIndex) {
    m_nRecordIndex = recordIndex;
    m_keypadToInterfaceWith = keypad;
    SetupKeys(sizeMode, keyStyle);
}

// Takes ownership of the keypad: the destructor hands it to destroy. Attach, in contrast, only
// borrows the keypad it is given.
void CustomKeypadCtrlInterface::AdoptKeypad(KeypadGrid* keypad, void (*destroy)(KeypadGrid*)) {
    if (m_keypadToInterfaceWith)
        syserr::Log("CustomKeypadCtrlInterface", 0,
                    QStringLiteral("Assertion failure: !m_keypadToInterfaceWith"));
    m_keypadToInterfaceWith = keypad;
    m_bOwnsKeypad = true;
    m_destroyKeypad = destroy;
}

void CustomKeypadCtrlInterface::ShowAllKeys(bool show) {
    if (!m_keypadToInterfaceWith)
        return;
    // Covers the fifth row even when the grid was set up with four. Callers that want a key hidden
    // must hide it after this call.
    for (int row = 0; row < kLineRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            m_keypadToInterfaceWith->ShowKey(column, row, show);
}

// Gives the key's place counted row by row from the first key id. Keyboard input carries a
// negative id and yields -1, which makes the mapping methods fall back to the character.
int CustomKeypadCtrlInterface::KeyIndex(int keyId) const {
    if (keyId < 0 || !m_keypadToInterfaceWith)
        return -1;
    return keyId - m_keypadToInterfaceWith->FirstKeyId();
}

bool CustomKeypadCtrlInterface::CheckSetup(int sizeMode, const char* source) const {
    // Size modes 0 to 3 are accepted. A failure is logged under the name of the calling class, and
    // setup stops before the keypad is touched.
    if (!m_keypadToInterfaceWith || sizeMode < 0 || sizeMode > 3) {
        LogFailure(source);
        return false;
    }
    return true;
}

void CustomKeypadCtrlInterface::SetDigitPictures() {
    for (int index = 0; index < 12; ++index)
        m_keypadToInterfaceWith->SetKeyPicture(index % kColumns, index / kColumns,
                                               kDigitPictures[static_cast<std::size_t>(index)]);
}

void CustomKeypadCtrlInterface::SetupKeys(int sizeMode, int keyStyle) {
    if (!CheckSetup(sizeMode, "CustomKeypadCtrlInterface"))
        return;
    KeypadGrid& keypad = *m_keypadToInterfaceWith;
    // Style, grid and size are set before CreateKeys; texts and pictures address single keys by
    // column and row, so they follow it.
    keypad.SetKeyStyle(keyStyle);
    keypad.SetGrid(kColumns, kDigitRows);
    keypad.SetSizeMode(sizeMode);
    keypad.SetKeyHoldOff(kKeypadHoldOffMs);
    keypad.CreateKeys();
    keypad.Press().SetAdapter(this);
    // Plain keys get texts: index 5 lands in column 2, row 1 and reads "6". Picture keys get the
    // digit pictures, and bitmap keys only press tracking.
    if (keyStyle == kKeyStylePlain) {
        for (int index = 0; index < 9; ++index)
            keypad.SetKeyText(index % kColumns, index / kColumns, QString::number(index + 1));
        keypad.SetKeyText(0, 3, QStringLiteral("*"));
        keypad.SetKeyText(1, 3, QStringLiteral("0"));
        keypad.SetKeyText(2, 3, QStringLiteral("#"));
    } else if (keyStyle == kKeyStylePicture) {
        keypad.Press().SetPressTracking(true);
        SetDigitPictures();
    } else if (keyStyle == kKeyStyleBitmap) {
        keypad.Press().SetPressTracking(true);
    }
    keypad.ShowControl();
    ShowAllKeys(true);
}

// ---- mobile

int CustomKeypadCtrlInterfaceMobile::KeyToCommand(int keyIndex, int character) {
    // Index 0 is the key "1", so the key "5" (index 4) gives 28, the same command as the typed
    // character '5' (23 + 5).
    if (keyIndex >= 0 && keyIndex <= 8)
        return 24 + keyIndex;
    if (keyIndex == kKeyStar)
        return 33;
    if (keyIndex == kKeyZero)
        return 23;
    if (keyIndex == kKeyPound)
        return 34;
    if (character == u'*')
        return 33;
    if (character == u'#')
        return 34;
    if (character >= u'0' && character <= u'9')
        return 23 + (character - u'0');
    return kRefused;
}

bool CustomKeypadCtrlInterfaceMobile::OnKey(int keyId, int character, int event) {
    const int index = KeyIndex(keyId);
    // The unsigned cast turns -1 into a huge number, so one comparison rejects both keyboard input
    // and indexes past the twelve keys, unless a character came with the event. Clicks are ignored
    // because down and up are passed on separately.
    if ((static_cast<unsigned>(index) > 11 && character == 0) || event == 2)
        return false;
    const int code = KeyToCommand(index, character);
    if (code >= kRefused)
        return false;
    // The key counts as handled even when no channel record is found; then nothing is sent.
    if (auto* channel =
            dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, m_nRecordIndex & 0xFFFF)))
        channel->SendKey(code, event);
    return true;
}

// ---- Trevi

void CustomKeypadCtrlInterfaceTrevi::Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int recordIndex,
                                            bool starAllowed, QObject* dialog) {
    m_nRecordIndex = recordIndex;
    m_keypadToInterfaceWith = keypad;
    // The flag must be set before SetupKeys, which reads it last to decide whether the star key is
    // shown.
    SetStarAllowed(starAllowed);
    SetupKeys(sizeMode, keyStyle);
    m_pDialog = dialog;
}

void CustomKeypadCtrlInterfaceTrevi::SetStarAllowed(bool allowed) {
    m_bStarAllowed = allowed;
    if (m_keypadToInterfaceWith && m_keypadToInterfaceWith->HasKeys())
        m_keypadToInterfaceWith->ShowKey(0, 3, allowed);
}

void CustomKeypadCtrlInterfaceTrevi::SetupKeys(int sizeMode, int keyStyle) {
    CustomKeypadCtrlInterface::SetupKeys(sizeMode, keyStyle);
    if (!m_keypadToInterfaceWith || !m_keypadToInterfaceWith->HasKeys())
        return;
    KeypadGrid& keypad = *m_keypadToInterfaceWith;
    // The base setup turns press tracking on for picture and bitmap keys, so it is turned off
    // again afterwards.
    keypad.Press().SetPressTracking(false);
    // Replaces the keys 2 to 9 only; 1 and 0 keep what the base setup gave them. Digit 6 goes to
    // column 2, row 1.
    for (int digit = 2; digit <= 9; ++digit)
        keypad.SetKeyPicture((digit - 1) % kColumns, (digit - 1) / kColumns,
                             kPlainDigitPictures[static_cast<std::size_t>(digit - 2)]);
    keypad.ShowControl();
    ShowAllKeys(true);
    // ShowAllKeys has just revealed every key, so the pound key, which this keypad does not
    // accept, and a disallowed star are hidden after it.
    keypad.ShowKey(2, 3, false);
    keypad.ShowKey(0, 3, m_bStarAllowed);
}

char16_t CustomKeypadCtrlInterfaceTrevi::KeyToChar(int keyIndex, int character) const {
    if (keyIndex >= 0 && keyIndex <= 8)
        return static_cast<char16_t>(u'1' + keyIndex);
    if (keyIndex == kKeyStar && m_bStarAllowed)
        return u'*';
    if (keyIndex == kKeyZero)
        return u'0';
    if (character >= u'0' && character <= u'9')
        return static_cast<char16_t>(character);
    if (character == u'*' && m_bStarAllowed)
        return u'*';
    // A space means refused: OnKey drops it. A disallowed star ends here whether it was clicked or
    // typed.
    return u' ';
}

bool CustomKeypadCtrlInterfaceTrevi::OnKey(int keyId, int character, int event) {
    const int index = KeyIndex(keyId);
    // The limit is 10 rather than 11, which leaves out the pound key.
    if ((static_cast<unsigned>(index) > 10 && character == 0) || event == 2)
        return false;
    const char16_t ch = KeyToChar(index, character);
    if (ch == u' ')
        return false;
    // Each key stroke sends one message: a typed character on key down, a keypad button on
    // release. The opposite halves are reported as handled without sending anything.
    const bool keyboardDown = event == 1 && keyId == -1 && character != 0;
    const bool buttonUp = event == 0 && keyId != -1;
    if (m_pDialog && (keyboardDown || buttonUp))
        shell::SendWindowMessage(m_pDialog, WM_TREVIKEYPADCHAR, ch & 0xFF, 0);
    return true;
}

// ---- line

CustomKeypadCtrlInterfaceLine::CustomKeypadCtrlInterfaceLine()
    : m_pFlash(dynamic_cast<FBFlashDbase*>(g_resourceDbase.GetRecord(RT_FLASH, 0))),
      m_pRelease(dynamic_cast<FBReleaseDbase*>(g_resourceDbase.GetRecord(RT_RELEASE, 0))),
      m_pHold(dynamic_cast<FBHoldDbase*>(g_resourceDbase.GetRecord(RT_HOLD, 0))) {
    SetDigitsOnly(false);
}

CustomKeypadCtrlInterfaceLine::~CustomKeypadCtrlInterfaceLine() {
    Detach();
}

// Line numbers outside the table count as not attached.
int CustomKeypadCtrlInterfaceLine::AttachedCount(int line) {
    return line >= 0 && line < static_cast<int>(g_attachedLines.size())
               ? g_attachedLines[static_cast<std::size_t>(line)]
               : 0;
}

void CustomKeypadCtrlInterfaceLine::Attach(int sizeMode, int keyStyle, KeypadGrid* keypad, int lineNumber,
                                           bool digitsOnly) {
    // Releases the line of an earlier Attach first; otherwise that line's count would never fall
    // back to zero.
    Detach();
    m_nRecordIndex = lineNumber;
    m_keypadToInterfaceWith = keypad;
    SetDigitsOnly(digitsOnly);
    SetupKeys(sizeMode, keyStyle);
    // The low byte keeps the index within the 256 entries: line number 300 is counted as 44.
    // Detach uses this stored value, so both sides change the same entry.
    const int line = lineNumber & 0xFF;
    m_nAttachedLine = line;
    ++g_attachedLines[static_cast<std::size_t>(line)];
    if (m_pFlash)
        m_pFlash->AddLine(line);
    if (m_pRelease)
        m_pRelease->AddLine(line);
    if (m_pHold)
        m_pHold->AddLine(line);
}

void CustomKeypadCtrlInterfaceLine::Detach() {
    // A negative line means nothing is attached. The exchange below restores that state, so a
    // second Detach, such as the destructor's after an explicit one, does not count down twice.
    if (m_nAttachedLine < 0)
        return;
    const int line = std::exchange(m_nAttachedLine, -1);
    // The line stays listed while another keypad of it is open.
    if (--g_attachedLines[static_cast<std::size_t>(line)] > 0)
        return;
    g_attachedLines[static_cast<std::size_t>(line)] = 0;
    // The records may have gone with a new configuration: ask the database again.
    if (auto* flash = dynamic_cast<FBFlashDbase*>(g_resourceDbase.GetRecord(RT_FLASH, 0)))
        flash->RemoveLine(line);
    if (auto* release = dynamic_cast<FBReleaseDbase*>(g_resourceDbase.GetRecord(RT_RELEASE, 0)))
        release->RemoveLine(line);
    if (auto* hold = dynamic_cast<FBHoldDbase*>(g_resourceDbase.GetRecord(RT_HOLD, 0)))
        hold->RemoveLine(line);
}

void CustomKeypadCtrlInterfaceLine::SetDigitsOnly(bool on) {
    m_bDigitsOnly = on;
    if (m_keypadToInterfaceWith && m_keypadToInterfaceWith->HasKeys()) {
        // Star and pound are hidden here and also refused in KeyToDigit, since they could still be
        // typed on the keyboard.
        m_keypadToInterfaceWith->ShowKey(0, 3, !on);
        m_keypadToInterfaceWith->ShowKey(2, 3, !on);
    }
}

void CustomKeypadCtrlInterfaceLine::SetupKeys(int sizeMode, int keyStyle) {
    if (!CheckSetup(sizeMode, "CustomKeypadCtrlInterfaceLine"))
        return;
    KeypadGrid& keypad = *m_keypadToInterfaceWith;
    keypad.SetKeyStyle(keyStyle);
    keypad.SetGrid(kColumns, kLineRows);
    keypad.SetSizeMode(sizeMode);
    keypad.SetKeyHoldOff(kKeypadHoldOffMs);
    keypad.CreateKeys();
    keypad.Press().SetAdapter(this);
    keypad.Press().SetPressTracking(true);
    SetDigitPictures();
    UpdateFunctionKeys();
    keypad.ShowControl();
    ShowAllKeys(true);
    // Has to follow ShowAllKeys, which would show star and pound again.
    if (m_bDigitsOnly) {
        keypad.ShowKey(0, 3, false);
        keypad.ShowKey(2, 3, false);
    }
}

// Picks the pictures of the bottom row from the current state of the records; a missing record
// leaves its key as it is. The result reflects the hold key alone, so false does not mean that
// flash and release were left unchanged.
bool CustomKeypadCtrlInterfaceLine::UpdateFunctionKeys() {
    if (!m_keypadToInterfaceWith)
        return false;
    KeypadGrid& keypad = *m_keypadToInterfaceWith;
    if (m_pFlash)
        keypad.SetKeyPicture(0, 4, m_pFlash->m_nState != 0 ? PIC_hkflshon : PIC_hkflash);
    if (m_pRelease)
        keypad.SetKeyPicture(1, 4, m_pRelease->m_nState != 0 ? PIC_release : PIC_relse_d);
    if (!m_pHold)
        return false;
    return keypad.SetKeyPicture(2, 4, m_pHold->m_nState != 0 ? PIC_hold : PIC_hold_d);
}

// Digits map to their own value, star to 10 and pound to 11. The key "1" has index 0, hence the
// added 1.
int CustomKeypadCtrlInterfaceLine::KeyToDigit(int keyIndex, int character) const {
    if (keyIndex >= 0 && keyIndex <= 8)
        return keyIndex + 1;
    if (keyIndex == kKeyZero)
        return 0;
    if (keyIndex == kKeyStar && !m_bDigitsOnly)
        return 10;
    if (keyIndex == kKeyPound && !m_bDigitsOnly)
        return 11;
    if (character == u'*' && !m_bDigitsOnly)
        return 10;
    if (character == u'#' && !m_bDigitsOnly)
        return 11;
    if (character >= u'0' && character <= u'9')
        return character - u'0';
    return kNoDigit;
}

bool CustomKeypadCtrlInterfaceLine::OnKey(int keyId, int character, int event) {
    const int index = KeyIndex(keyId);
    if (event == 2 || (static_cast<unsigned>(index) > 11 && character == 0)) {
        // Function keys act on the click alone, while digits act on down and up. A click on a
        // digit key is therefore refused here, as are the down and up events of the function keys.
        if (event != 2)
            return false;
        int typeCode = 0;
        if (index == kKeyFlash)
            typeCode = RT_FLASH;
        else if (index == kKeyRelease)
            typeCode = RT_RELEASE;
        else if (index == kKeyHold)
            typeCode = RT_HOLD;
        else
            return false;
        FunctionButtonProcessing(typeCode, FunctionButtonProcessing::Clicked, 0).Process();
        return true;
    }
    const int digit = KeyToDigit(index, character);
    if (digit >= 12)
        return false;
    QByteArray payload(6, '\0');
    payload[1] = 1;
    payload[2] = static_cast<char>(m_nRecordIndex & 0xFF);
    payload[4] = static_cast<char>(digit);
    payload[5] = static_cast<char>(event == 1 ? 1 : 0);
    Msg(PCCOP_TELEPHONE, payload).Send();
    return true;
}

}  // namespace dialogs
