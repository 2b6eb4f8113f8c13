// What the rows of the features popup do: presses, releases and clicks, the
// key filter, the row menus, the volume slider, the talkgroup list, and the
// refresh of the rows as the channel changes.

#include "dialogs/ui/channel_features_dlg.h"

#include "console/channel_object_dbase.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/gen_cbutton.h"
#include "resources/menu_resources.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>

#include <utility>

using dialogs::RowPressState;

int ChannelFeaturesDlg::PressedRow() const {
    if (m_press.State() == RowPressState::kNone)
        return -1;
    return dialogs::FeatureRowOfControl(m_press.PressedControl());
}

// --- presses and releases ------------------------------------------------------------------

void ChannelFeaturesDlg::OnButtonPressed(int controlId) {
    m_press.OnPressed(m_pRecord, dialogs::FeatureRowOfControl(controlId), controlId);
    HoldClickFocus();
}

void ChannelFeaturesDlg::OnButtonReleased(int controlId) {
    m_press.OnReleased(m_pRecord, dialogs::FeatureRowOfControl(controlId), controlId);
    CloseWhenReleased();
}

void ChannelFeaturesDlg::HoldClickFocus() {
    const bool hold = m_press.State() != RowPressState::kNone;
    if (hold == !m_clickFocusHeld.empty())
        return;
    if (hold) {
        for (QWidget* child : findChildren<QWidget*>())
            if (child->focusPolicy() & Qt::ClickFocus) {
                child->setFocusPolicy(static_cast<Qt::FocusPolicy>(child->focusPolicy() & ~Qt::ClickFocus));
                m_clickFocusHeld.emplace_back(child);
            }
        return;
    }
    for (const QPointer<QWidget>& child : std::exchange(m_clickFocusHeld, {}))
        if (child)
            child->setFocusPolicy(static_cast<Qt::FocusPolicy>(child->focusPolicy() | Qt::ClickFocus));
}

void ChannelFeaturesDlg::CloseWhenReleased() {
    HoldClickFocus();
    if (m_press.State() != RowPressState::kNone || m_bCloseAfterRelease == 0)
        return;
    m_bCloseAfterRelease = 0;
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void ChannelFeaturesDlg::OnChildKillFocus(int controlId) {
    if (controlId == 0 || controlId != m_press.PressedControl())
        return;
    // A held row that loses the focus is released (its release command goes out).
    if (auto* button = control<gen_cbutton>(controlId))
        button->OnRelease();
    if (m_bCloseAfterRelease != 0)
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
}

void ChannelFeaturesDlg::OnRowClicked(int row) {
    // The menu rows show their menus themselves. The private-ID row closes the
    // popup so that its owner opens the keypad for one entry.
    if (m_pRecord && dialogs::RunRowClick(*m_pRecord, row) == dialogs::RowClick::PrivateIdKeypad) {
        m_nReopenFlags |= pageobjects::kPopupReopenKeypadOnce;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
}

void ChannelFeaturesDlg::OnSwitchToKeypad() {
    // The owner reopens the channel's popup as its keypad.
    m_nReopenFlags |= pageobjects::kPopupReopenKeypad;
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// --- the key filter ---------------------------------------------------------------------------

bool ChannelFeaturesDlg::PreTranslateMessage(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return false;
    const int state = m_press.State();
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key event reaches the focus widget first, then its parents: once is enough.
            if (widget != QApplication::focusWidget())
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (state != RowPressState::kNone)
                return true;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;  // Enter never works a row (the open talkgroup list has its own window)
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && qobject_cast<CButtonST*>(widget)) {
                m_press.SetSpacePress();  // the button reports the press itself
                HoldClickFocus();
            }
            return false;
        }
        case QEvent::KeyRelease: {
            if (widget != QApplication::focusWidget())
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space) {
                if (key->isAutoRepeat())
                    return true;
                if (state == RowPressState::kSpace) {
                    if (auto* button = qobject_cast<CButtonST*>(widget))
                        OnButtonReleased(button->controlId());
                    // Letting Space go ends its press also where the button refused it.
                    m_press.EndSpacePress();
                    CloseWhenReleased();
                    return false;
                }
            }
            return state != RowPressState::kNone;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return state != RowPressState::kNone;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return state != RowPressState::kNone;
            return state == RowPressState::kSpace;
        }
        default:
            return false;
    }
}

// --- menus --------------------------------------------------------------------------------------

void ChannelFeaturesDlg::OnInitMenuPopup(int row) {
    CButtonST* button = RowButton(row);
    QMenu* menu = button ? button->Menu() : nullptr;
    if (!menu || !m_pRecord)
        return;
    m_nOpenMenuRow = dialogs::kNoMenuRow;
    // The menu is prepared from its resource each time it opens.
    dialogs::FeatureMenu items;
    if (const auto* resource = resources::FindMenuResource(dialogs::FeatureRowAt(row).menuId))
        for (const resources::MenuItemResource& item : *resource)
            items.push_back({item.commandId, item.text});
    m_nOpenMenuRow = dialogs::PrepareFeatureMenu(*m_pRecord, items);
    dialogs::UpdateFeatureMenuChecks(*m_pRecord, items);
    menu->clear();
    for (const dialogs::FeatureMenuItem& item : items) {
        QAction* action = menu->addAction(item.text);
        action->setData(item.id);
        // Only the current value carries a mark, as in the console's menus.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

void ChannelFeaturesDlg::CloseRowMenu(int row) {
    if (row != m_nOpenMenuRow)
        return;
    if (CButtonST* button = RowButton(row); button && button->Menu())
        button->Menu()->close();
    m_nOpenMenuRow = dialogs::kNoMenuRow;
}

void ChannelFeaturesDlg::OnMenuCommand(int id) {
    if (m_pRecord)
        dialogs::RunFeatureMenuCommand(*m_pRecord, id);
}

// --- volume -------------------------------------------------------------------------------------

void ChannelFeaturesDlg::OnHScroll(dialogs::SliderAction action, int position) {
    if (!m_pRecord)
        return;
    const int send = m_volume.OnAction(action, position);
    m_pVolumeValue->setText(QString::number(position));
    if (send >= 0)
        m_pRecord->SetVolume(send);
}

// --- talkgroups ---------------------------------------------------------------------------------

void ChannelFeaturesDlg::RefillTalkgroupList() {
    m_bTalkgroupHoldOff = false;
    m_timers.KillTimer(dialogs::kTalkgroupHoldOffTimer);
    const ChannelInterfaceData* iface = m_pRecord ? m_pRecord->GetCurrentInterface() : nullptr;
    if (!m_pTalkgroupList || !iface)
        return;
    ExCComboBox& list = *m_pTalkgroupList;
    std::vector<dialogs::TalkgroupListItem> current;
    for (int i = 0; i < list.GetCount(); ++i)
        current.push_back({list.itemText(i), list.GetItemData(i)});
    const dialogs::TalkgroupList next = dialogs::RefillTalkgroupList(
        current, iface->m_talkgroupNames, iface->m_nTalkgroupCount, iface->m_nCurrentTalkgroup,
        resources::LoadString(IDS_TALKGROUP_NOT_IN_CONFIG));
    // An open drop-down closes for the update and opens again.
    const bool open = list.view() && list.view()->isVisible();
    if (open)
        list.hidePopup();
    if (next.items != current) {
        list.clear();
        for (const dialogs::TalkgroupListItem& item : next.items)
            list.AddItem(item.text, item.data);
    }
    list.setCurrentIndex(next.selected);
    if (open)
        list.showPopup();
    // The row's caption is the widest item text, so the list fits beside it.
    const QFontMetrics metrics(font());
    QString widest = QStringLiteral(" ");
    for (const dialogs::TalkgroupListItem& item : next.items)
        if (metrics.horizontalAdvance(item.text) > metrics.horizontalAdvance(widest))
            widest = item.text;
    m_widestTalkgroup = widest;
    if (CButtonST* row = RowButton(dialogs::kRowTalkgroup))
        row->setText(widest);
}

void ChannelFeaturesDlg::OnTalkgroupSelected() {
    if (!m_pRecord || !m_pTalkgroupList)
        return;
    const int index = m_pTalkgroupList->currentIndex();
    const unsigned chosen = index >= 0 ? m_pTalkgroupList->GetItemData(index) : 0;
    if (dialogs::ShouldSendTalkgroup(chosen, m_pRecord->GetTreviTalkgroup(), m_bTalkgroupHoldOff)) {
        // The hold-off starts first: an answer that arrives within the send
        // refills the list, and that ends it.
        m_bTalkgroupHoldOff = true;
        m_timers.SetTimer(dialogs::kTalkgroupHoldOffTimer, dialogs::kTalkgroupHoldOffMs);
        m_pRecord->SendTreviTalkgroup(static_cast<int>(chosen));
    }
    // The choice shows only once the back-end reports it.
    m_pTalkgroupList->setCurrentIndex(
        m_pTalkgroupList->FindItemData(static_cast<quint32>(m_pRecord->GetTreviTalkgroup())));
}

// --- following the channel ---------------------------------------------------------------------

void ChannelFeaturesDlg::UpdateMarkerToneRow() {
    CButtonST* button = RowButton(dialogs::kRowMarkerTone);
    if (!button || !m_pRecord)
        return;
    const dialogs::MarkerToneRowState state = dialogs::MarkerToneRow(*m_pRecord);
    if (state.changes) {
        button->setEnabled(state.enabled);
        button->SetCheck(state.checked, false);
        SetRowPictures(dialogs::kRowMarkerTone);
    }
    button->setText(dialogs::FeatureRowCaption(*m_pRecord, dialogs::kRowMarkerTone));
    button->SetTextLeftAligned(true);
}

void ChannelFeaturesDlg::UpdateFeatureRow(int row) {
    CButtonST* button = RowButton(row);
    if (!m_pRecord || !button || row >= dialogs::kRowClose)
        return;
    switch (row) {
        case dialogs::kRowUnitIdQueue:
        case dialogs::kRowFrequency:
        case dialogs::kRowSite:
        case dialogs::kRowPrivateLine:
            // A menu never shows values the back-end has just changed.
            CloseRowMenu(row);
            break;
        case dialogs::kRowTalkgroup:
            RefillTalkgroupList();
            RelayoutRows();
            return;
        case dialogs::kRowMarkerTone:
            UpdateMarkerToneRow();
            RelayoutRows();
            return;
        default:
            break;
    }
    if (const int check = dialogs::FeatureRowCheck(*m_pRecord, row); check >= 0)
        button->SetCheck(check == 1);
    const QString caption = dialogs::FeatureRowCaption(*m_pRecord, row);
    const bool changed = caption != button->text();
    button->setText(caption);
    SetRowPictures(row);
    button->update();
    if (changed)
        RelayoutRows();
}
