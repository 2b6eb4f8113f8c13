/*
 * Turns clicks on console and channel marks into requests: nothing, a refusal, or a question with
 * the bytes to send once it is confirmed. The methods are static and keep no state; they read the
 * permissions and records afresh at each call and change none of them. Each click method first
 * checks its permission and ids, then builds the text with AboutTo and the bytes with Payload.
 */
#include "dialogs/enable_disable_model.h"

#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace dialogs {

namespace {

// Ids without a record are skipped, so a row's place in the list can differ from its id: records 0
// and 2 give rows 0 and 1.
std::vector<EnableDisableEntry> Present(int typeCode, int count) {
    std::vector<EnableDisableEntry> entries;
    for (int id = 0; id < count; ++id) {
        if (const PageObjectDbase* record = g_resourceDbase.GetRecord(typeCode, id))
            entries.push_back({record->GetName(), id});
    }
    return entries;
}

QString NameOf(int typeCode, int id) {
    const PageObjectDbase* record = g_resourceDbase.GetRecord(typeCode, id);
    return record ? record->GetName() : QString();
}

bool ValidConsole(int console) {
    return console >= 0 && console < EnableDisableModel::kConsoleCount &&
           g_resourceDbase.GetRecord(RT_ICOM_LINE, console) != nullptr;
}

}  // namespace

std::vector<EnableDisableEntry> EnableDisableModel::Channels() {
    return Present(RT_CHANNEL, kChannelCount);
}

std::vector<EnableDisableEntry> EnableDisableModel::Consoles() {
    return Present(RT_ICOM_LINE, kConsoleCount);
}

QByteArray EnableDisableModel::Payload(bool consoleForm, int console, int channel, bool enable,
                                       bool allConsoles) {
    QByteArray payload;
    // Each value becomes one byte: disabling channel 5 at console 2 gives 0, 2, 5, 0, 0.
    for (int value : {consoleForm ? 1 : 0, console, channel, enable ? 1 : 0, allConsoles ? 1 : 0})
        payload.append(static_cast<char>(value & 0xFF));
    return payload;
}

QString EnableDisableModel::AboutTo(bool enable, const QString& what) {
    return resources::LoadString(IDS_ED_ABOUT_TO) +
           resources::LoadString(enable ? IDS_ED_ENABLE : IDS_ED_DISABLE) + what;
}

EnableDisableRequest EnableDisableModel::ConsoleClick(int console, bool checked) {
    if (!g_AllowConsoleDisable || !ValidConsole(console))
        return {};
    if (console == g_ConsoleNodeId)
        return {EnableDisableRequest::Kind::OwnConsole, resources::LoadString(IDS_ED_NOT_SELF), {}};
    // checked is the mark before the click, so a set mark asks to disable and a clear one to
    // enable.
    const bool enable = !checked;
    return {EnableDisableRequest::Kind::Ask, AboutTo(enable, NameOf(RT_ICOM_LINE, console)),
            Payload(true, console, 0, enable, false)};
}

EnableDisableRequest EnableDisableModel::ChannelClick(int selectedConsole, int channel, bool checked) {
    if (!g_AllowChannelDisable || !ValidConsole(selectedConsole) || channel < 0 || channel >= kChannelCount ||
        !g_resourceDbase.GetRecord(RT_CHANNEL, channel))
        return {};
    const bool enable = !checked;
    return {EnableDisableRequest::Kind::Ask,
            AboutTo(enable, NameOf(RT_CHANNEL, channel) + resources::LoadString(IDS_ED_ON) +
                                NameOf(RT_ICOM_LINE, selectedConsole)),
            Payload(false, selectedConsole, channel, enable, false)};
}

EnableDisableRequest EnableDisableModel::AllConsoles(int selectedConsole, int channel, bool enable) {
    // Only the upper bound of selectedConsole is tested and its record is not looked up, because
    // the request does not use it: the payload carries console 0 with the all-consoles byte set.
    if (!g_AllowChannelDisable || selectedConsole >= kConsoleCount || channel < 0 ||
        channel >= kChannelCount || !g_resourceDbase.GetRecord(RT_CHANNEL, channel))
        return {};
    return {EnableDisableRequest::Kind::Ask,
            AboutTo(enable, NameOf(RT_CHANNEL, channel) + resources::LoadString(IDS_ED_ON) +
                                resources::LoadString(IDS_ED_ALL_CONSOLES)),
            Payload(false, 0, channel, enable, true)};
}

}  // namespace dialogs
