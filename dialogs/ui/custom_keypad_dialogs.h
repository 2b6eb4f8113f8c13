#pragma once
// The keypad popups that open beside a channel control or a telephone line
// view: CustomKeypadDialogBase gives them their caption-less frame with the
// record's name and small title buttons (close, back to the default position,
// switch to the command view), sizes itself round its controls, opens with an
// animation (timer 6), is placed beside its control on the work area and tells
// its owner when it closes (WM_POPUPCLOSED: close flags | record index, left |
// top << 16); the owner destroys it. It closes on Escape, its close button and
// when it loses the activation.
//
//   CustomKeypadDialogMobile (998, help 107): a mobile radio's keys.
//   CustomKeypadDialogTrevi (1005, help 108): a Trevi channel's private ID
//       typed or chosen from the caller-ID aliases, sent with OK
//       (custom_keypad_dialog_trevi.cpp).
//   CustomKeypadDialogLine (1006, help 106): a telephone line's number and
//       DTMF keys with flash, release and hold.

#include "dialogs/keypad_adapters.h"
#include "dialogs/keypad_popup_rules.h"
#include "platform/timers.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QLineEdit>

#include <memory>

class CButtonST;
class ChannelObjectDbase;
class CustomKeypadCtrl;
class PageObjectDbase;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TelephoneObjectDbase;

// The read-only number or private-ID display: bold, as high as the box allows,
// the caret at the end of the text; its menu offers Copy and Select All.
class CustomKeypadEditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit CustomKeypadEditBox(QWidget* parent = nullptr);
    // Shows text (the first update makes the box read-only and bold).
    void SetDisplayText(const QString& text);
    // True: black on white; false: black on the button face.
    void SetEditLook(bool on);
    bool EditLook() const { return m_bEditLook; }
    // The context menu as it would open now (tests).
    QMenu* CreateDisplayMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_bFontDone = false;
    bool m_bEditLook = false;
};

class CustomKeypadDialogBase : public shell::DialogBase {
    Q_OBJECT

public:
    static constexpr int IDC_TITLE = 1712;
    static constexpr int IDC_CLOSE = 1415;
    static constexpr int IDC_DEFAULT_POSITION = 1416;
    static constexpr int IDC_SWITCH = 1483;
    static constexpr unsigned kAnimationTimer = 6;
    static constexpr unsigned kAnimationIntervalMs = 10;
    static constexpr unsigned kCloseFlagSwitch = 0x10000;

    ~CustomKeypadDialogBase() override;

    // Builds the controls, attaches the adapter and opens the popup. False
    // (nothing shown) for another template id or without a record.
    bool Create(int templateId, QWidget* parent);

    CustomKeypadCtrl* Keypad() const { return m_pKeypad; }
    dialogs::CustomKeypadCtrlInterface* Adapter() const { return m_adapter.get(); }
    PageObjectDbase* Record() const { return m_pRecord; }
    int RecordIndex() const;
    CButtonST* TitleButton(int id) const;
    QRect FinalRect() const { return m_rcFinal.toQRect(); }
    bool IsOpened() const { return m_bOpened; }
    QPoint RememberedPosition() const { return m_ptPosition; }

    // Title buttons.
    void OnCloseButton();
    void OnDefaultPosition();
    void OnSwitchButton();

protected:
    CustomKeypadDialogBase(PageObjectDbase* record, const QPoint* position, const QRect* ownerRect,
                           bool positionDefaulted, QWidget* parent, int templateId, int keypadId,
                           bool switchButton, int helpTopic);

    // The template's controls (the keypad included), in tab order.
    virtual void BuildTemplate() = 0;
    // Attaches the adapter (SetAdapter) and calls PositionAndOpen.
    virtual void OnInitDialog() = 0;
    // The dialog's template height in pixels (the Trevi popup grows its list by the difference).
    int TemplateHeight() const;

    void SetAdapter(std::unique_ptr<dialogs::CustomKeypadCtrlInterface> adapter) {
        m_adapter = std::move(adapter);
    }
    CustomKeypadCtrl* AddKeypad(int xDu, int yDu);
    void PositionAndOpen();
    // Places the final rectangle by the remembered position on the work area.
    void Place();
    // The popup's own windows see the key filter first (Trevi, Line); true swallows.
    virtual bool FilterInput(QObject* watched, QEvent* event);
    virtual bool MayCloseOnDeactivation() const { return true; }
    bool InThisPopup(const QObject* watched) const;

    bool event(QEvent* event) override;
    void reject() override;
    void accept() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* m_pTitle = nullptr;

private:
    void CreateTitleButtons();
    CButtonST* CreateTitleButton(int id, int tipId, unsigned bitmap);
    void SetTitleColours(bool defaults);
    void OnTimer(unsigned id);
    void OnClose();
    void PostClose();

    PageObjectDbase* m_pRecord;
    QPoint m_ptPosition;
    bool m_bPositionDefaulted = false;
    QPoint m_ptControlCorner;
    QRect m_rcOwner;
    int m_nTemplateId;
    int m_nKeypadId;
    bool m_bSwitchButton;
    CustomKeypadCtrl* m_pKeypad = nullptr;
    CButtonST* m_pClose = nullptr;
    CButtonST* m_pDefaultPosition = nullptr;
    CButtonST* m_pSwitch = nullptr;
    dialogs::WinRect m_rcFinal;
    bool m_bOpened = false;
    unsigned m_nCloseFlags = 0;
    bool m_bCloseSent = false;
    std::unique_ptr<dialogs::CustomKeypadCtrlInterface> m_adapter;
    platform::TimerTable m_timers;
};

class CustomKeypadDialogMobile final : public CustomKeypadDialogBase {
    Q_OBJECT

public:
    static constexpr int IDD = 998;
    static constexpr int IDC_KEYPAD = 1713;
    static constexpr int kHelpTopic = 107;

    CustomKeypadDialogMobile(ChannelObjectDbase* record, const QPoint* position, const QRect* ownerRect,
                             bool positionDefaulted, QWidget* parent);

private:
    void BuildTemplate() override;
    void OnInitDialog() override;

    ChannelObjectDbase* m_pChannel;
};

class CustomKeypadDialogLine final : public CustomKeypadDialogBase {
    Q_OBJECT

public:
    static constexpr int IDD = 1006;
    static constexpr int IDC_KEYPAD = 1719;
    static constexpr int IDC_NUMBER = 1720;
    static constexpr int kHelpTopic = 106;

    CustomKeypadDialogLine(TelephoneObjectDbase* record, const QPoint* position, const QRect* ownerRect,
                           bool positionDefaulted, QWidget* parent);

    // The line's dialled digits into the number display.
    void UpdateNumberDisplay();
    // The flash, release and hold keys follow their buttons.
    bool UpdateFunctionKeys();
    CustomKeypadEditBox* NumberDisplay() const { return m_pNumber; }
    dialogs::CustomKeypadCtrlInterfaceLine* LineAdapter() const;

private:
    void BuildTemplate() override;
    void OnInitDialog() override;
    bool FilterInput(QObject* watched, QEvent* event) override;

    TelephoneObjectDbase* m_pLine;
    CustomKeypadEditBox* m_pNumber = nullptr;
};

class CustomKeypadDialogTrevi final : public CustomKeypadDialogBase {
    Q_OBJECT

public:
    static constexpr int IDD = 1005;
    static constexpr int IDC_KEYPAD = 1718;
    static constexpr int IDC_PRIVATE_ID = 1717;
    static constexpr int IDC_CLEAR = 1714;
    static constexpr int IDC_EDIT_BACK = 1270;
    static constexpr int IDC_ALIAS_LIST = 1715;
    static constexpr int IDC_ALIAS_GROUP = 1716;
    static constexpr int IDC_PRIVATE_ID_GROUP = 1721;
    static constexpr int kHelpTopic = 108;
    static constexpr unsigned kMatchTimer = 22;
    static constexpr unsigned kMatchDelayMs = 150;
    static constexpr unsigned kBalloonTimer = 23;
    static constexpr unsigned kBalloonMs = 8000;

    CustomKeypadDialogTrevi(ChannelObjectDbase* record, const QPoint* position, const QRect* ownerRect,
                            bool positionDefaulted, QWidget* parent);
    ~CustomKeypadDialogTrevi() override;

    const dialogs::TreviIdEditor& Editor() const { return *m_editor; }
    CustomKeypadEditBox* PrivateIdDisplay() const { return m_pDisplay; }
    QListWidget* AliasList() const { return m_pAliasList; }
    QWidget* Balloon() const;
    const CallerIDRecordList& AliasResults() const { return m_results; }

    void OnEditBack();
    void OnClear();
    void OnTypedCharacter(char16_t character);
    void OnAliasChosen();
    void OnOk();
    void OnMatchTimer();

private:
    void BuildTemplate() override;
    void OnInitDialog() override;
    bool FilterInput(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void Apply(const dialogs::TreviTextUpdate& update);
    void ShowEditMode();
    void ShowBalloon();
    void HideBalloon();
    void Beep();
    void OnTimer(unsigned id);

    ChannelObjectDbase* m_pChannel;
    std::unique_ptr<dialogs::TreviIdEditor> m_editor;
    CustomKeypadEditBox* m_pDisplay = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pClear = nullptr;
    QPushButton* m_pEditBack = nullptr;
    QListWidget* m_pAliasList = nullptr;
    QWidget* m_pAliasGroup = nullptr;
    std::unique_ptr<QWidget> m_balloon;
    bool m_bChoosing = false;
    CallerIDRecordList m_results;
    platform::TimerTable m_treviTimers;
};
