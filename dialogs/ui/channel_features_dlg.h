#pragma once
// ChannelFeaturesDlg: the small modeless popup with which the operator works
// the features of one radio channel. A header (channel name, volume slider), a
// top bar of small buttons (close, back to the default position, switch to the
// keypad, keep visible) and a list of feature rows, one flat bitmap button per
// row, chosen by the channel's signalling type and feature-menu mask
// (dialogs/channel_features_rows.h).
//
// The owner control creates it (Create), the popup grows from 5 x 5 pixels to
// its size on timer 6, and it closes on Escape, on its close button and when it
// loses activation (unless "Keep visible" is checked): it then posts
// WM_POPUPCLOSED to the owner (reopen flags | channel id, top << 16 | left) and
// the owner destroys it. Rows that do not fit into two thirds of the work area
// scroll by whole rows, with the wheel and the scroll bar.
//
// What the rows do when pressed, released, clicked or chosen from their menus,
// the key filter that tells Space presses from mouse presses, the volume
// slider, the Trevi talkgroup list and the refresh of the rows from the channel
// are in channel_features_dlg_rows.cpp; their window-free rules in
// dialogs/channel_features_actions.h.

#include "dialogs/channel_features_actions.h"
#include "dialogs/channel_features_rows.h"
#include "platform/timers.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <array>
#include <vector>

class CButtonST;
class ChannelObjectDbase;
class ExCComboBox;
class QLabel;
class QScrollBar;
class QSlider;

class ChannelFeaturesDlg : public shell::DialogBase {
    Q_OBJECT

public:
    static constexpr int IDD = 232;
    static constexpr int kHelpTopic = 95;
    static constexpr unsigned kAnimationTimer = 6;
    static constexpr unsigned kAnimationIntervalMs = 10;
    // Controls of the header.
    static constexpr int IDC_TITLE = 1418;
    static constexpr int IDC_VOLUME_LABEL = 1659;
    static constexpr int IDC_VOLUME_SLIDER = 1142;
    static constexpr int IDC_VOLUME_VALUE = 1140;
    static constexpr int IDC_SCROLLBAR = 1450;

    // anchor: the screen position of the popup's top-left corner; with
    // firstPlacement it was just defaulted to the owner's top-right corner and
    // ownerRect (screen) is the owner's window rectangle.
    ChannelFeaturesDlg(ChannelObjectDbase* record, const QPoint* anchor, const QRect* ownerRect,
                       bool firstPlacement, QWidget* owner);
    ~ChannelFeaturesDlg() override;

    // Builds the rows, lays the popup out and starts it growing. False (nothing
    // shown) without a channel record; the owner then deletes the object.
    bool Create(int templateId, QWidget* owner);

    // The channel changed: refresh row's caption, pictures and state, or the volume.
    void UpdateFeatureRow(int row);
    void UpdateVolume();
    // The record's channel id; -1 without a record.
    int GetChannelId() const;

    // Top-bar commands.
    void OnBackToDefaultPosition();
    void OnSwitchToKeypad();

    // After a caption change, once opened: every row as wide as the widest
    // caption needs, the window, scroll bar, top bar and slider following.
    void RelayoutRows();

    // Moves the rows one line (down or up); force also sets every row's
    // visibility. The pixels moved.
    int ScrollRows(bool down, bool force);

    // The popup's state, for its owner and tests.
    CButtonST* RowButton(int row) const;
    ExCComboBox* TalkgroupList() const { return m_pTalkgroupList; }
    QSlider* VolumeSlider() const { return m_pVolumeSlider; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }
    bool IsOpened() const { return m_bOpened != 0; }
    bool IsScrolling() const { return m_bScrolling != 0; }
    // The final size and place of the window (screen).
    QRect WindowRect() const { return m_rcWindow.toQRect(); }
    QRect RowArea() const { return m_rcRowArea.toQRect(); }
    int ScrollPosition() const { return m_nScrollPos; }
    const std::vector<dialogs::Separator>& Separators() const { return m_separators; }
    // The row held down (by the mouse or the Space key), -1 when none.
    int PressedRow() const;
    int PressState() const { return m_press.State(); }
    bool IsClosePending() const { return m_bCloseAfterRelease != 0; }
    bool IsTalkgroupHoldOff() const { return m_bTalkgroupHoldOff; }
    // The row whose menu is open (0, 2, 3 or 4), else dialogs::kNoMenuRow.
    int OpenMenuRow() const { return m_nOpenMenuRow; }

    // Row buttons report their presses and releases (WM_BUTTONPRESSED /
    // WM_BUTTONRELEASED) and their loss of focus (WM_CHILDKILLFOCUS).
    void OnButtonPressed(int controlId);
    void OnButtonReleased(int controlId);
    void OnChildKillFocus(int controlId);
    // A row's click (its WM_COMMAND) and a row menu's command.
    void OnRowClicked(int row);
    void OnMenuCommand(int id);
    // The volume slider's notifications.
    void OnHScroll(dialogs::SliderAction action, int position);
    // The talkgroup list: a selection ended; rebuilt from the channel.
    void OnTalkgroupSelected();
    void RefillTalkgroupList();

protected:
    bool event(QEvent* event) override;
    void reject() override;
    void accept() override {}  // a popup is never accepted
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hidden while a row is held: the row's release command goes out.
    void hideEvent(QHideEvent* event) override;

private:
    void OnInitDialog();
    // A row's menu opens: prepared from the channel, its items checked.
    void OnInitMenuPopup(int row);
    // Closes row's menu when it is the open one.
    void CloseRowMenu(int row);
    void UpdateMarkerToneRow();
    void CloseWhenReleased();
    // While a row is held a click moves no focus (the click itself is swallowed).
    void HoldClickFocus();
    // The key and mouse filter of the popup's windows: true swallows the event.
    bool PreTranslateMessage(QObject* watched, QEvent* event);
    CButtonST* CreateRowButton(int row);
    void SetRowPictures(int row);
    void SetRowColors(bool defaults);
    void PlaceTalkgroupList();
    void AlignTopBar();
    void FitToWorkArea();
    QRect WorkArea() const;
    void OnTimer(unsigned id);
    void OnClose();
    void OnDeactivated();
    dialogs::ReferenceRows FindReferenceRows() const;
    void StepScrollPosition(int delta);
    void OnScrollAction(int action);
    void OnScrollReleased();
    void OnCommand(int controlId);

    ChannelObjectDbase* m_pRecord;
    QPoint m_anchor;
    QPoint m_ownerTopLeft;
    bool m_bFirstPlacement = false;
    dialogs::WinRect m_rcWindow;
    std::array<CButtonST*, dialogs::kFeatureRowCount> m_rows{};
    ExCComboBox* m_pTalkgroupList = nullptr;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pVolumeValue = nullptr;
    QSlider* m_pVolumeSlider = nullptr;
    QScrollBar* m_pScrollBar = nullptr;
    int m_bCloseAfterRelease = 0;
    int m_bOpened = 0;
    bool m_bCloseSent = false;
    std::vector<dialogs::Separator> m_separators;
    dialogs::RowPressState m_press;
    std::vector<QPointer<QWidget>> m_clickFocusHeld;
    dialogs::VolumeSliderState m_volume;
    bool m_bTalkgroupHoldOff = false;
    int m_nOpenMenuRow = dialogs::kNoMenuRow;
    unsigned m_nReopenFlags = 0;
    dialogs::WinRect m_rcRowArea;
    int m_nScrollPos = 0;
    dialogs::RowScrollBar m_scroll;
    QString m_widestTalkgroup;
    int m_bScrolling = 0;
    platform::TimerTable m_timers;
};
