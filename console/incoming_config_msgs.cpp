/*
 * Unpacks configuration payloads into the records of g_resourceDbase, the console globals and the
 * enable table, so that views and dialogs read settled values. Most handlers follow one path:
 * check Accepts, decode the bytes, look up a record by type and id, write its fields, then request
 * a view refresh. The node number stored by one handler is shared state: the console-enable,
 * intercom and fire-amplifier handlers compare against it, so it has to arrive before them.
 * Function-button labels reach the editor only once the configuration is loaded.
 */
#include "console/incoming_config_msgs.h"

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/config_notices.h"
#include "console/config_state.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/fb_label_codes.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/main_frame_link.h"
#include "console/payload_text.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

namespace {

void UpdateTabIndicators() {
    tavro::Link<console::RecordViewHost>().OnUpdateTabIndicators();
}

}  // namespace

// [node number, master flag]
bool CopPcConfigNodeID::Accepts() const {
    return true;
}
void CopPcConfigNodeID::Process() {
    if (!Accepts())
        return;
    // Nothing here re-evaluates records that were configured earlier, so a message handled before
    // this one stays judged by the previous node number.
    g_ConsoleNodeId = At(0);
    g_IsMasterConsole = At(1);
}

// [console, console enabled, 16 bytes of channel-enable bits, channel 8k + b in bit b of byte k]
bool CopPcConfigConsoleEnable::Accepts() const {
    return true;
}
void CopPcConfigConsoleEnable::Process() {
    if (!Accepts())
        return;
    const int console = At(0);
    const int enabled = At(1);
    if (g_EnableDisableData) {
        g_EnableDisableData->SetConsoleEnabled(console, enabled);
        for (int k = 0; k < 16; ++k) {
            // Channel 19, for example, has k = 2 and b = 3, so it is read from bit 3 of payload
            // byte 4.
            for (int b = 0; b < 8; ++b)
                g_EnableDisableData->SetChannelEnabled(console, 8 * k + b, (At(2 + k) >> b) & 1);
        }
    }

    // Stands outside the table check, so the call is made for a disabled console even when no
    // enable table exists.
    if (enabled == 0)
        console::ForceLogoutIfThisConsole(console);

    // Channels newly enabled here become usable; disabled ones are left as they are.
    if (console::MainWindowExists() && console == g_ConsoleNodeId && g_EnableDisableData) {
        for (int channel = 0; channel < EnableDisableData::kChannelCount; ++channel) {
            if (!g_EnableDisableData->IsChannelEnabled(console, channel))
                continue;
            // The cast gives null both for a missing record and for one of another type, so the
            // single test below covers both.
            auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
            if (!record)
                continue;
            record->SetEnabledAtConsole(1);
            console::UpdateViews(channel, RT_CHANNEL, console::kUpdEverything, -1);
        }
    }

    // Sent for whichever console the message names, not just this one, and only after the table
    // has been written.
    console::NotifyEditor(console::kLiveUpdateChanged, 3, console,
                          {console::TopDialog::ResourcesManagement, console::TopDialog::EnableDisable});
}

// [intercom, restricted flag, 8 characters of name]
bool CopPcIntercomConfig::Accepts() const {
    return true;
}
void CopPcIntercomConfig::Process() {
    if (!Accepts())
        return;
    const int intercom = At(0);
    // This handler only ever switches an intercom on. A restricted one, or the one matching this
    // node, still gets its name and presence but keeps the enabled state it had.
    if (PageObjectDbase* record = g_resourceDbase.FindRecord(RT_ICOM_LINE, intercom)) {
        record->SetName(console::TrimmedPayloadText(Data(), 2, 8));
        record->SetPresent(1);
        // The intercom whose number is this console's own node never becomes usable here.
        if (intercom != g_ConsoleNodeId && At(1) == 0)
            record->SetEnabled(1);
    }
    console::UpdateViews(intercom, RT_ICOM_LINE, console::kUpdEverything, -1);
    UpdateTabIndicators();
}

// [line, 8 characters of name, enabled, option flag, line byte]
bool CopPcTelephoneConfig::Accepts() const {
    return true;
}
void CopPcTelephoneConfig::Process() {
    if (!Accepts())
        return;
    const int line = At(0);
    if (auto* record = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, line))) {
        record->SetName(console::TrimmedPayloadText(Data(), 1, 8));
        record->SetPresent(1);
        // Unlike the intercom handler, this one writes the flag both ways, so a later message can
        // disable the line again.
        record->SetEnabled(At(9));
        record->m_nLineOption = At(10);
        record->m_nLineFlag = At(11);
    }
    console::UpdateViews(line, RT_PHONE_LINE, console::kUpdEverything, -1);
    UpdateTabIndicators();
}

// [public-address index, button state, name characters]
bool CopPcPAConfig::Accepts() const {
    return true;
}
void CopPcPAConfig::Process() {
    if (!Accepts())
        return;
    const int index = At(0);
    auto* record = dynamic_cast<FBPublicAddressDbase*>(g_resourceDbase.FindRecord(RT_PUBLIC_ADDRESS, index));
    if (!record)
        return;
    record->SetPresent(1);
    record->SetEnabled(1);
    record->m_nState = At(1);
    // The name takes whatever follows the two leading bytes: a payload of 10 bytes leaves 8
    // characters.
    record->SetName(console::TrimmedPayloadText(Data(), 2, Len() - 2));
    console::UpdateViews(index, RT_PUBLIC_ADDRESS, console::kUpdEverything, -1);
}

// [kind, point hi, lo, record id hi, lo, mode, name..., input (14), state (15),
//  point option (16), value (17)]; the name runs from byte 6 to byte length - 5.
bool CopPcGeneralIOConfig::Accepts() const {
    // Both numbers are high byte first. Bytes 8 and 0 make point 2048, which kind 1 allows and
    // kind 0 refuses. The limit of 2 on byte 14 matters to Process, which uses that byte as an
    // index into the element flags.
    const int point = At(1) * 256 + At(2);
    const int id = At(3) * 256 + At(4);
    const bool pointOk = (At(0) == 0 && point < 2048) || (At(0) == 1 && point < 4096);
    return pointOk && id < 2048 && At(5) <= 9 && At(14) <= 2 && At(15) <= 1 && At(17) <= 1;
}
void CopPcGeneralIOConfig::Process() {
    if (!Accepts())
        return;
    const int point = At(1) * 256 + At(2);
    const int id = At(3) * 256 + At(4);
    auto* record = dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.FindRecord(RT_GENERAL_IO, id));
    if (!record)
        return;

    // Printable characters stay; any other byte shows as a blank.
    QString name;
    // With 18 bytes the loop covers bytes 6 to 13, eight characters, and stops before the input
    // byte at 14. With fewer than 11 bytes it does not run and the name stays empty.
    for (int i = 6; i <= Len() - 5; ++i) {
        const int c = At(i);
        name.append(c >= 32 && c <= 126 ? QChar(c) : QChar(' '));
    }
    // Runs after the substitution, so trailing control bytes, by now blanks, are trimmed too. A
    // name of nothing but blanks becomes empty, and the record then keeps its old name.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);

    // Only kind 0 updates the id-to-point table and the option value; a kind 1 message leaves both
    // as they were.
    if (At(0) == 0) {
        g_generalIoPoints[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(point);
        record->m_nExtraValue = At(16);
    }
    record->m_nPointKind = At(5);
    if (!name.isEmpty())
        record->SetName(name);
    record->SetPresent(1);
    record->SetEnabled(1);

    const int input = At(14);
    const int state = At(15);
    // One message describes one of the three elements. The flags and states of the other two are
    // left alone.
    record->m_nElementFlags[input] = At(17);
    if (input == 0)
        record->m_nElement0State = state;
    else if (input == 1)
        record->m_nElement1State = state;
    else
        record->m_nElement2State = state;
    console::UpdateViews(id, RT_GENERAL_IO, console::kUpdEverything, -1);
}

// [call director enabled, call-activity display, call LED delay, console disable
//  allowed, channel disable allowed, fire-amplifier buttons, sixteen T1 frames (optional)]
bool CopPcConfigGeneralInfo::Accepts() const {
    return true;
}
void CopPcConfigGeneralInfo::Process() {
    if (!Accepts())
        return;
    if (PageObjectDbase* callDirector = g_resourceDbase.GetRecord(RT_CALL_DIRECTOR, 0))
        callDirector->SetEnabled(At(0) != 0 ? 1 : 0);

    g_CallActivityDisplay = At(1);
    // A delay above 60 is ignored rather than clamped: 60 is stored, while 61 leaves the earlier
    // value in force.
    if (At(2) <= 60)
        g_CallLedDelaySeconds = At(2);
    g_AllowConsoleDisable = At(3);
    g_AllowChannelDisable = At(4);
    g_FireAmpButtonsEnabled = At(5) == 1 ? 1 : 0;
    // The length is tested first because byte 6 is optional; a six-byte message therefore sets the
    // flag to 0.
    g_SixteenT1Frames = AtLeast(7) && At(6) == 1 ? 1 : 0;

    const struct {
        int typeCode;
        int count;
    } fireAmpButtons[] = {
        {RT_HEADSET_SPLIT, 1},
        {RT_FIRE_AMP_MSEL, 4},
        {RT_FIRE_AMP_APB, 4},
        {RT_FIRE_AMP_UNSEL, 1},
    };
    // Applies the flag in both directions, so a later message with byte 5 other than 1 disables
    // these ten buttons again.
    for (const auto& buttons : fireAmpButtons) {
        for (int id = 0; id < buttons.count; ++id) {
            if (PageObjectDbase* record = g_resourceDbase.GetRecord(buttons.typeCode, id))
                record->SetEnabled(g_FireAmpButtonsEnabled);
        }
    }
}

// Entries of a button code and up to 12 label characters; code 255 ends.
bool CopPcFBLabelMsg::Accepts() const {
    return true;
}
void CopPcFBLabelMsg::Process() {
    if (!Accepts())
        return;
    constexpr int kLabelLength = 12;
    int pos = 0;
    // Each entry is 13 bytes long: a code at 0 has its label in bytes 1 to 12, and the next code
    // is at 13.
    while (pos < Len()) {
        const int code = At(pos++);
        if (code == 255)
            break;
        // A label cut short by the end of the payload is applied with the characters present.
        const QString label = console::TrimmedPayloadText(Data(), pos, kLabelLength);
        // Advances before the code is looked up, so an unknown code is skipped together with its
        // label and the next entry stays aligned.
        pos += kLabelLength;
        console::LabelledButton button{};
        if (!console::FunctionButtonOfLabelCode(code, &button))
            continue;
        if (PageObjectDbase* record = g_resourceDbase.GetRecord(button.typeCode, button.id))
            record->SetName(label);
    }

    // Until the configuration is loaded, labels are only stored in the records and no one is
    // notified.
    if (console::IsConfigurationLoaded()) {
        console::NotifyEditor(console::kLiveUpdateChanged, 26, 0, {console::TopDialog::ResourcesManagement});
        console::UpdatePatchMemberNames(26, 0);
    }
}

// [cell hi, lo, 8 name characters, interface selector, channel, position, status, flags]
bool CopPcReceiverCellConfig::Accepts() const {
    // Bytes 1 and 255 give cell 511, the last one accepted; 2 and 0 give 512 and are refused.
    return At(0) * 256 + At(1) <= 511;
}
void CopPcReceiverCellConfig::Process() {
    if (!Accepts())
        return;
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
    if (!list)
        return;
    const int cell = At(0) * 256 + At(1);
    const QString name = console::TrimmedPayloadText(Data(), 2, 8);
    const int selector = At(10);
    const int channel = At(11);
    const int position = At(12);
    const int status = At(13);
    // Bit 0 is the force-vote flag and bit 1 the disable flag, so a value of 2 disables the cell
    // without forcing its vote.
    const int forceVote = At(14) & 1;
    const int disable = (At(14) >> 1) & 1;
    // A cell sent again is updated in place, which keeps a repeated download from adding it twice.
    if (list->HasCell(cell))
        list->UpdateCell(cell, channel, selector, position, name, status, forceVote, disable);
    else
        list->AddCell(cell, channel, selector, position, name, status, forceVote, disable);
    console::UpdateViews(0, RT_RECEIVER_LIST, 3, -1);
}

// [mask A lo, hi, mask B lo, hi, selected button]
bool CopPcConfigPpMSel::Accepts() const {
    return true;
}
void CopPcConfigPpMSel::Process() {
    if (!Accepts())
        return;
    // These masks come low byte first, unlike the cell and point numbers above. Bit i belongs to
    // button i.
    const int maskA = At(0) | (At(1) << 8);
    const int maskB = At(2) | (At(3) << 8);
    for (int i = 0; i < 16; ++i) {
        auto* button = dynamic_cast<FBPpMSelDbase*>(g_resourceDbase.GetRecord(RT_PP_MSEL, i));
        if (!button)
            continue;
        const bool a = (maskA >> i) & 1;
        const bool b = (maskB >> i) & 1;
        const bool selected = i == At(4);
        // The state is 0, 2 or 4, plus 1 for the selected button; mask B counts only where mask A
        // is set. With A = 6, B = 4 and button 2 selected, buttons 0, 1 and 2 get states 0, 2 and
        // 5, and only button 2 gets the second flag.
        if (!a) {
            button->m_nState = selected ? 1 : 0;
            button->m_nSecondFlag = 0;
        } else if (!b) {
            button->m_nState = selected ? 3 : 2;
            button->m_nSecondFlag = 0;
        } else {
            button->m_nState = selected ? 5 : 4;
            button->m_nSecondFlag = 1;
        }
        console::UpdateViews(i, RT_PP_MSEL, 3, -1);
    }
}

// COPPC_FIRE_AMP kind 0: [0, amplifier, restricted, owner console, name bytes 4 to the end].
void ProcessFireAmpConfig(const QByteArray& payload) {
    // Must precede the byte reads, since QByteArray::at requires an index inside the array.
    if (payload.size() < 20)
        return;
    const auto byte = [&payload](int i) {
        // Where char is signed, a byte of 255 would otherwise read as -1 and never match a console
        // number.
        return static_cast<int>(static_cast<unsigned char>(payload.at(i)));
    };
    const int amplifier = byte(1);
    PageObjectDbase* record = g_resourceDbase.FindRecord(RT_FIRE_AMP, amplifier);
    if (!record)
        return;
    record->SetPresent(1);
    // The restriction bars other consoles only: a restricted amplifier owned by this node takes
    // the enabling branch.
    if (byte(2) != 0 && byte(3) != g_ConsoleNodeId) {
        // Not for this console: its page objects go, and the back-end learns what is still shown.
        if (record->IsEnabled() && console::MainWindowExists()) {
            tavro::InstalledLink<console::RecordViewHost>()->RemovePageObjects(amplifier, RT_FIRE_AMP);
            // Built after the removal, so the page objects just taken away are gone by then. The
            // enabled test above must also stay ahead of SetEnabled(0), since it limits this work
            // to the change from enabled to disabled.
            PcCopFireAmpBitSetMsg().Send();
        }
        record->SetEnabled(0);
    } else {
        record->SetEnabled(1);
    }
    record->SetName(console::TrimmedPayloadText(payload, 4, static_cast<int>(payload.size()) - 4));
    console::UpdateViews(amplifier, RT_FIRE_AMP, console::kUpdEverything, -1);
}
