#include "console/incoming_paging_msgs.h"

#include "console/frame_timer_ids.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/status_text.h"
#include "console/view_refresh.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <array>

namespace {

constexpr int kLastPagingStatus = 4;
constexpr int kLastCustomCode = 254;
constexpr unsigned kPatchMessageMs = 3000;

// Speed-dial results 0-6: the string shown in the dialog's status field.
constexpr std::array<int, 7> kSpeedDialResultTexts = {
    IDS_SPEED_DIAL_SUCCESSFUL,         IDS_SPEED_DIAL_CANNOT_SEIZE_LINE, IDS_SPEED_DIAL_NO_LINE_SELECTED,
    IDS_SPEED_DIAL_NO_LINES_AVAILABLE, IDS_SPEED_DIAL_CANNOT_COMPLETE,   IDS_SPEED_DIAL_LINE_NOT_MAPPED,
    IDS_SPEED_DIAL_LINE_IN_PATCH,
};

// Patch error codes 0-18: the string shown in the patch window; other codes IDS_UNKNOWN_PATCH_ERROR.
constexpr std::array<int, 19> kPatchErrorTexts = {
    IDS_PATCH_CHANNEL_LOCAL,
    IDS_PATCH_CHANNEL_ALREADY_PATCHED,
    IDS_PATCH_CHANNEL_NOT_MAPPED,
    IDS_PATCH_LINE_LOCAL,
    IDS_PATCH_LINE_ALREADY_PATCHED,
    IDS_PATCH_NO_LINE_SPEECH_DETECTOR,
    IDS_PATCH_LINE_NOT_ACTIVE,
    IDS_PATCH_CALL_DIRECTOR_NOT_ACTIVE,
    IDS_PATCH_NO_CALL_DIRECTOR_SPEECH_DETECTOR,
    IDS_PATCH_CALL_DIRECTOR_ALREADY_PATCHED,
    IDS_PATCH_CALL_DIRECTOR_NOT_ALLOWED,
    IDS_PATCH_INTERFACE_FAILED,
    IDS_PATCH_EMPTY,
    IDS_PATCH_CROSS_MODE_ALERT,
    IDS_PATCH_CLEAR_AND_CODED,
    IDS_PATCH_FULL,
    IDS_PATCH_HEADSET_SPLIT,
    IDS_CHANNEL_CROSS_BUSY,
    IDS_PATCH_BUSY,
};

// Patch message kinds and member types.
enum PatchKind { kPatchActivation = 0, kPatchError = 1, kPatchTransmit = 2, kPatchMembership = 3 };
enum PatchMember { kMemberChannel = 0, kMemberLine = 1, kMemberCallDirector = 2 };

// Payload bytes as characters, one each.
QString Chars(const QByteArray& data, int from, int count) {
    return QString::fromLatin1(data.mid(from, count));
}

// Page history: the newest row's status and its copy for the page-history file.
void QueueWhenLogged(const console::PageHistRecord& record) {
    if (g_consoleSettings.SavePageHistToFile)
        tavro::Link<console::PageHistoryLink>().QueueLogRecord(record);
}

}  // namespace

// [format 0-31, 8 characters of name, kind 0-13, sub-kind, value, option]
bool CopPcPageFormatConfiguration::Accepts() const {
    return At(0) < 32 && At(9) <= 13;
}
void CopPcPageFormatConfiguration::Process() {
    auto* dialog = tavro::InstalledLink<console::ManualPageLink>();
    if (Accepts() && dialog)
        dialog->SetPagingFormat(At(0), Chars(Data(), 1, 8), At(9), At(10), At(11), At(12));
}

// [count, then per entry 3 code characters, option, code index hi, lo]
bool CopPcPageCustomConfiguration::Accepts() const {
    return true;
}
void CopPcPageCustomConfiguration::Process() {
    auto* dialog = tavro::InstalledLink<console::ManualPageLink>();
    if (!dialog)
        return;
    const int count = At(0);
    // Reading stops at an entry the payload does not hold completely.
    for (int n = 0, at = 1; n < count && at + 6 <= Len(); ++n, at += 6) {
        const int codeIndex = At(at + 4) * 256 + At(at + 5);
        // The dialog keeps codes 0-254 only.
        if (codeIndex <= kLastCustomCode)
            dialog->SetCustomCode(codeIndex, Chars(Data(), at, 3), At(at + 3));
    }
}

// [channel, byte passed on, ID format, unit ID (3 bytes, low first), frequency]
bool CopPcLastInboundID::Accepts() const {
    return true;
}
void CopPcLastInboundID::Process() {
    if (auto* dialog = tavro::InstalledLink<console::ManualPageLink>())
        dialog->OnLastInboundId(At(0), At(1), At(2), At(3) + 256 * At(4) + 65536 * At(5), At(6));
}

// [result, stack position + 1, entry position + 1, more flag, channel, frequency]
bool CopPcAnswerManualPage::Accepts() const {
    return true;
}
void CopPcAnswerManualPage::Process() {
    const int result = At(0);
    const int stack = At(1);
    console::PageHistRecord record;
    auto& history = tavro::Link<console::PageHistoryLink>();
    if (console::MainWindowExists() && history.LatestRecord(&record)) {
        const int status = result != 0 ? 1 : 2;
        record.status = status;
        if (stack == 0 && (record.channel == console::PageHistRecord::kNoValue ||
                           record.frequency == console::PageHistRecord::kNoValue)) {
            record.channel = At(4);
            record.frequency = At(5);
            history.SetLatestChannel(record);
        }
        QueueWhenLogged(record);
        history.SetLatestStatus(status);
    }
    if (stack != 0) {
        if (auto* list = tavro::InstalledLink<console::PageListLink>())
            list->OnPageAnswer(result, stack, At(2), At(3));
    } else if (auto* manual = tavro::InstalledLink<console::ManualPageLink>()) {
        manual->OnManualPageAnswer(result, 0, At(3));
    }
}

// [source, (not read), status, status text index, value hi, lo]; a status above 4
// only formats the text.
bool CopPcStatusManualPage::Accepts() const {
    return true;
}
void CopPcStatusManualPage::Process() {
    const int status = At(2);
    const int value = At(4) * 256 + At(5);
    // Unlike the status bar's texts, the value goes in as it comes.
    const QString text = console::FormatStatusText(At(3), value, value);
    if (status > kLastPagingStatus)
        return;
    if (At(0) != 0) {
        if (auto* list = tavro::InstalledLink<console::PageListLink>())
            list->SetPagingStatus(status, text);
    } else if (auto* manual = tavro::InstalledLink<console::ManualPageLink>()) {
        manual->SetPagingStatus(status, text);
    }
}

// [kind 0-3, patch 0-10, kind data]: kind 0 [0, patch, state 0 or 1]; kind 1
// [1, patch, error code, ...]; kind 2 [2, patch, a, b]; kind 3 [3, patch, in
// patch, second flag, member type, member id].
bool CopPcPatchMsg::Accepts() const {
    if (At(0) > kPatchMembership || At(1) > 10)
        return false;
    switch (At(0)) {
        case kPatchActivation:
            return AtLeast(3) && At(2) <= 1;
        case kPatchError:
        case kPatchTransmit:
            return AtLeast(4);
        default:
            return AtLeast(6);
    }
}
void CopPcPatchMsg::Process() {
    if (!Accepts())
        return;
    const int patch = At(1);
    auto* windows = tavro::InstalledLink<console::PatchWindowLink>();
    const bool exists = windows && windows->PatchExists(patch);

    switch (At(0)) {
        case kPatchActivation:
            if (auto* button = dynamic_cast<FBPatchDbase*>(g_resourceDbase.GetRecord(RT_PATCH, patch))) {
                button->m_nState = At(2);
                console::UpdateViews(patch, RT_PATCH, console::kUpdPicture);
            }
            if (exists)
                windows->SetActivationState(patch, At(2));
            break;
        case kPatchTransmit:
            if (exists) {
                const int state = At(2) != 0 ? (At(3) == 0 ? 1 : 0) : (At(3) != 0 ? 2 : 0);
                windows->SetTransmitState(patch, state);
            }
            break;
        case kPatchError:
            if (exists && windows->PatchHasWindow(patch)) {
                const int code = At(2);
                const int text = code < static_cast<int>(kPatchErrorTexts.size()) ? kPatchErrorTexts[code]
                                                                                  : IDS_UNKNOWN_PATCH_ERROR;
                windows->ShowMessage(patch, text);
                // The message goes away by itself.
                tavro::Link<console::FrameTimerLink>().SetTimer(
                    console::kPatchMessageTimerBase + static_cast<unsigned>(patch), kPatchMessageMs);
            }
            break;
        case kPatchMembership: {
            if (!exists)
                break;
            const bool inPatch = At(2) != 0;
            const bool secondFlag = At(3) != 0;
            const int type = At(4);
            const QByteArray ids(1, static_cast<char>(At(5)));
            const bool found = windows->FindMember(patch, type, At(5)) >= 0;
            if (type == kMemberChannel) {
                if (!inPatch && !secondFlag) {
                    if (found)
                        windows->RemoveMembers(patch, type, ids);
                } else {
                    if (!found)
                        windows->AddMembers(patch, type, ids);
                    windows->SetMemberStates(patch, type, ids, inPatch ? 0 : 1);
                }
            } else if (type == kMemberLine || type == kMemberCallDirector) {
                if (inPatch) {
                    if (!found)
                        windows->AddMembers(patch, type, ids);
                    windows->SetMemberStates(patch, type, ids, 0);
                } else if (found) {
                    windows->RemoveMembers(patch, type, ids);
                }
            }
            break;
        }
        default:
            break;
    }
}

// [page button hi, lo, safety pressed]
bool CopPcIsPageSafetyOn::Accepts() const {
    return true;
}
void CopPcIsPageSafetyOn::Process() {
    auto* list = tavro::InstalledLink<console::PageListLink>();
    if (!list)
        return;
    // A late answer for a press the operator has since cancelled (a second press
    // on the button aborts it) changes nothing: only the active page button pages.
    const int button = At(0) * 256 + At(1);
    if (button != list->GetActivePageButton())
        return;
    QString text;
    if (At(2) != 0) {
        list->PressPageButton(button);
    } else {
        list->SetActivePageButton(console::kNoPageButton);
        text = resources::LoadString(IDS_SAFETY_NOT_PRESSED);
    }
    if (console::MainWindowExists())
        tavro::Link<console::StatusBarLink>().SetMessageString(text);
}

// [selected channel]
bool CopPcSelectedChannelAnswer::Accepts() const {
    return true;
}
void CopPcSelectedChannelAnswer::Process() {
    if (auto* list = tavro::InstalledLink<console::PageListLink>())
        list->OnSelectedChannelAnswer(At(0));
}

// [result, stack position + 1, entry position + 1]
bool CopPcVoiceAnnotationAnswer::Accepts() const {
    return true;
}
void CopPcVoiceAnnotationAnswer::Process() {
    if (console::MainWindowExists()) {
        console::PageHistRecord record;
        record.voiceAnnotation = 1;
        record.typeText = resources::LoadString(IDS_VOICE_ANNOTATION);
        record.formatText = resources::LoadString(IDS_NO_CODE);
        record.codeText = record.formatText;
        record.status = At(0) != 0 ? 1 : 2;
        auto& history = tavro::Link<console::PageHistoryLink>();
        history.AddPageRecord(record);
        // The file gets the row as the window holds it, time stamp included.
        history.LatestRecord(&record);
        QueueWhenLogged(record);
    }
    if (At(1) != 0) {
        if (auto* list = tavro::InstalledLink<console::PageListLink>())
            list->OnVoiceAnnotationAnswer(At(1), At(2));
    } else if (auto* manual = tavro::InstalledLink<console::ManualPageLink>()) {
        manual->OnVoiceAnnotationAnswer(0);
    }
}

// Kind 0 [0, result]; kind 1 [1, pool, 16 name characters]; other kinds change nothing.
bool CopPcSpeedDialMsg::Accepts() const {
    if (At(0) == 1)
        return AtLeast(18);
    return At(0) == 0;
}
void CopPcSpeedDialMsg::Process() {
    if (!Accepts())
        return;
    if (At(0) == 1) {
        g_resourceDbase.SetLinePool(At(1), Chars(Data(), 2, 16).trimmed(), 1);
        return;
    }
    auto* dialog = tavro::InstalledLink<console::SpeedDialLink>();
    if (!dialog)
        return;
    dialog->SetDialing(0);
    if (At(1) < kSpeedDialResultTexts.size())
        dialog->SetStatusText(kSpeedDialResultTexts[At(1)]);
}
