#include "pageobjects/function_button_processing.h"

#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/logs_links.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Which events a button acts on (and logs).
enum class Events { PressRelease, Click, PressOnly };

// What the action does: the payload of its message, or the window it brings up.
enum class Effect {
    Empty,                // [ ]
    Object,               // [object]
    Pressed,              // [pressed]
    ObjectPressed,        // [object, pressed]
    ObjectPlus11,         // [object + 11]
    ObjectPlus11Pressed,  // [object + 11, pressed]
    HeadsetOn,            // [1]
    FireAmpSelect,        // [1, object]
    FireAmpApb,           // [2, object, pressed]
    FireAmpUnselect,      // [0, 255, 0]
    SpeedDialDialog,
    PageListDialog,
    ManualPageDialog,
    PatchWindow,
};

struct Row {
    int type;
    Events events;
    Effect effect;
    std::uint8_t msgType;  // for the message effects
    bool logged;
};

// clang-format off
constexpr std::array kRows{
    Row{RT_ALERT,             Events::PressRelease, Effect::ObjectPressed,       PCCOP_ALERT,           true},
    Row{RT_ALL_MUTE,          Events::Click,        Effect::Empty,               PCCOP_ALL_MUTE,        true},
    Row{RT_BASE_ICOM,         Events::PressRelease, Effect::Pressed,             PCCOP_BASE_INTERCOM,   true},
    Row{RT_COMMON_TRANSMIT,   Events::PressRelease, Effect::Pressed,             PCCOP_COMMON_TRANSMIT, true},
    Row{RT_DIAL_LIST,         Events::Click,        Effect::SpeedDialDialog,     0,                     true},
    Row{RT_PAGE_LIST,         Events::Click,        Effect::PageListDialog,      0,                     false},
    Row{RT_HOLD,              Events::Click,        Effect::Empty,               PCCOP_HOLD,            true},
    Row{RT_MANUAL_PAGE,       Events::Click,        Effect::ManualPageDialog,    0,                     false},
    Row{RT_PUBLIC_ADDRESS,    Events::PressRelease, Effect::ObjectPressed,       PCCOP_PUBLIC_ADDRESS,  true},
    Row{RT_RELEASE,           Events::Click,        Effect::Empty,               PCCOP_RELEASE,         true},
    Row{RT_PATCH,             Events::Click,        Effect::PatchWindow,         0,                     false},
    Row{RT_RING,              Events::Click,        Effect::Empty,               PCCOP_RING,            true},
    Row{RT_FLASH,             Events::Click,        Effect::Empty,               PCCOP_FLASH,           true},
    Row{RT_MONITOR,           Events::PressRelease, Effect::Pressed,             PCCOP_MONITOR,         true},
    Row{RT_SAFETY,            Events::Click,        Effect::Empty,               PCCOP_SAFETY,          true},
    Row{RT_SUPERVISORY,       Events::Click,        Effect::Empty,               PCCOP_SUPERVISORY,     true},
    Row{RT_PHONE_ICOM,        Events::PressRelease, Effect::Pressed,             PCCOP_PHONE_ICOM,      true},
    Row{RT_ALARM,             Events::Click,        Effect::Object,              PCCOP_ALARM,           true},
    Row{RT_APB,               Events::PressRelease, Effect::ObjectPressed,       PCCOP_MSEL_TX,         true},
    Row{RT_MSEL,              Events::Click,        Effect::Object,              PCCOP_MSEL,            true},
    Row{RT_PHONE_ASSIST,      Events::PressRelease, Effect::Pressed,             PCCOP_PHONE_ASSIST,    true},
    Row{RT_RADIO_ASSIST,      Events::PressRelease, Effect::Pressed,             PCCOP_RADIO_ASSIST,    true},
    Row{RT_CALL_DIRECTOR,     Events::PressRelease, Effect::Pressed,             PCCOP_CALL_DIRECTOR,   true},
    Row{RT_HEADSET_SPLIT,     Events::PressOnly,    Effect::HeadsetOn,           PCCOP_HEADSET_SPLIT,   true},
    Row{RT_PP_APB,            Events::PressRelease, Effect::ObjectPlus11Pressed, PCCOP_PP_APB,          true},
    Row{RT_PP_MSEL,           Events::Click,        Effect::ObjectPlus11,        PCCOP_PP_MSEL,         true},
    Row{RT_FIRE_AMP_MSEL,     Events::Click,        Effect::FireAmpSelect,       PCCOP_FIRE_AMP,        true},
    Row{RT_FIRE_AMP_APB,      Events::PressRelease, Effect::FireAmpApb,          PCCOP_FIRE_AMP,        true},
    Row{RT_FIRE_AMP_UNSEL,    Events::Click,        Effect::FireAmpUnselect,     PCCOP_FIRE_AMP,        true},
};
// clang-format on

bool ActsOn(Events events, int action) {
    switch (events) {
        case Events::PressRelease:
            return action == FunctionButtonProcessing::Pressed ||
                   action == FunctionButtonProcessing::Released;
        case Events::Click:
            return action == FunctionButtonProcessing::Clicked;
        case Events::PressOnly:
            return action == FunctionButtonProcessing::Pressed;
    }
    return false;
}

// The supervisory message goes only to a level-1 user or while the layout may be edited.
bool MaySend(const Row& row) {
    return row.type != RT_SUPERVISORY || g_UserLevel == 1 || g_bAllowLayoutReconfig != 0;
}

}  // namespace

std::vector<int> WindowOpeningFunctionButtons() {
    std::vector<int> types;
    for (const Row& row : kRows) {
        if (row.effect == Effect::SpeedDialDialog || row.effect == Effect::PageListDialog ||
            row.effect == Effect::ManualPageDialog || row.effect == Effect::PatchWindow)
            types.push_back(row.type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

FunctionButtonProcessing::FunctionButtonProcessing(int typeCode, int action, int objectNumber)
    : m_nTypeCode(typeCode),
      m_nAction(action),
      m_nObjectNumber(objectNumber),
      m_pRecord(g_resourceDbase.GetRecord(typeCode, static_cast<std::uint16_t>(objectNumber))) {}

void FunctionButtonProcessing::Process() {
    if (m_pRecord == nullptr)
        return;
    const QString name = m_pRecord->GetName();
    const auto row =
        std::find_if(kRows.begin(), kRows.end(), [this](const Row& r) { return r.type == m_nTypeCode; });
    if (row == kRows.end() || !ActsOn(row->events, m_nAction))
        return;

    const auto object = static_cast<char>(m_nObjectNumber);
    const auto objectPlus11 = static_cast<char>(m_nObjectNumber + 11);
    const char pressed = m_nAction == Pressed ? 1 : 0;
    QByteArray payload;
    switch (row->effect) {
        case Effect::Empty:
            break;
        case Effect::Object:
            payload.append(object);
            break;
        case Effect::Pressed:
            payload.append(pressed);
            break;
        case Effect::ObjectPressed:
            payload.append(object).append(pressed);
            break;
        case Effect::ObjectPlus11:
            payload.append(objectPlus11);
            break;
        case Effect::ObjectPlus11Pressed:
            payload.append(objectPlus11).append(pressed);
            break;
        case Effect::HeadsetOn:
            payload.append('\x01');
            break;
        case Effect::FireAmpSelect:
            payload.append('\x01').append(object);
            break;
        case Effect::FireAmpApb:
            payload.append('\x02').append(object).append(pressed);
            break;
        case Effect::FireAmpUnselect:
            payload = QByteArray::fromRawData("\x00\xff\x00", 3);
            payload.detach();
            break;
        case Effect::SpeedDialDialog:
            tavro::Link<console::PagingWindowsOpenerLink>().ShowSpeedDialDialog();
            break;
        case Effect::PageListDialog:
            tavro::Link<console::PagingWindowsOpenerLink>().ShowPageListDialog();
            break;
        case Effect::ManualPageDialog:
            tavro::Link<console::PagingWindowsOpenerLink>().ShowManualPageDialog();
            break;
        case Effect::PatchWindow:
            tavro::Link<console::PagingWindowsOpenerLink>().ShowPatchWindow(m_nObjectNumber);
            break;
    }
    if (row->msgType != 0 && MaySend(*row))
        Msg(row->msgType, payload).Send();

    if (row->logged)
        tavro::Link<shell::ConsoleLogLink>().Log(
            resources::LoadString(m_nAction == Released ? IDS_BUTTON_UP : IDS_BUTTON_DOWN), name);
}
