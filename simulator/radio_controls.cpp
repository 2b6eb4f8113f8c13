// The radio's own controls on a channel: the indicators, display menu and keys
// of a mobile radio, and the answers to the Trevi feature requests (type 75).
#include "simulator/payload_reader.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/trevi_calls.h"

#include "console/actlog_event.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/msg_types.h"

#include <array>

namespace TavroDemoCOPSimulator {

namespace {

// Sizes the zone names and page ranges and is also the modulus for paging, so a new page needs an
// entry in both arrays and a position in each channel's m_menuPositions.
constexpr int kMenuPageCount = 3;
constexpr int kDisplayBytes = 16;
constexpr const char* kZoneNames[kMenuPageCount] = {"Z1", "Z2", "Z3"};
constexpr const char* kPositionNames[] = {"Police", "Sherriff", "State", "FBI",
                                          "Fire",   "SWAT",     "Depot", "Logistics"};
// Runs parallel to kPositionNames, so both arrays need the same length and order. State, FBI and
// Logistics (positions 2, 3 and 7) have the indicator on.
constexpr int kPositionIndicator[] = {0, 0, 1, 1, 0, 0, 0, 1};
struct PositionRange {
    int first;
    int last;
};
// Both ends are inclusive and index kPositionNames: the first page offers all eight names, the
// second FBI to SWAT, the third Depot and Logistics.
constexpr PositionRange kPageRanges[kMenuPageCount] = {{0, 7}, {3, 5}, {6, 7}};

// Indicator kinds of the mobile radio messages.
constexpr int kIndicatorPosition = 30;
constexpr int kIgnoredIndicator = 32;
// A feature request longer than this is not answered.
constexpr int kMaxFeatureBytes = 18;
// The value of a talkgroup, group-call-area, call-mode, modifier or status
// request: the byte after the four-byte feature header, where the console's
// senders put it ([header, value, 0]).
constexpr int kFeatureValueByte = 4;
// Talkgroup bytes of the exit-active-service reports.
constexpr std::uint8_t kExitGroupTalkgroup = 52;
constexpr std::uint8_t kExitPrivateTalkgroup = 82;
constexpr std::uint8_t kExitCallAlertTalkgroup = 108;

// Actions 1 to 4 go through ActionPairs and send indicators. The last two act on the channel
// itself and are dealt with before that lookup.
enum KeyAction : int {
    kActionIndicator1 = 1,
    kActionIndicator2 = 2,
    kActionIndicator3 = 3,
    kActionIndicator4 = 4,
    kActionNextPage = 5,
    kActionToggle = 6,
};

// The kind goes out in the message, while the indicator only selects the stored state to read. Two
// kinds may share one state, as 6 and 23 do for mobile type 2.
struct IndicatorPair {
    int kind;
    int indicator;  // index into the interface's indicator states
};

// Each action's (kind, indicator) pairs by mobile type; empty: nothing sent.
std::vector<IndicatorPair> ActionPairs(int action, int mobileType) {
    switch (action) {
        case kActionIndicator1:
            if (mobileType == 2)
                return {{20, 0}, {5, 0}};
            if (mobileType == 0 || mobileType == 3)
                return {{20, 0}, {2, 0}};
            // Unlike the other actions, this one sends something for every mobile type, so its
            // list is never empty.
            return {{20, 0}, {kIgnoredIndicator, 0}};
        case kActionIndicator2:
            if (mobileType == 0)
                return {{3, 9}};
            if (mobileType == 2)
                return {{6, 2}, {23, 2}};
            return {};
        case kActionIndicator3:
            if (mobileType == 0)
                return {{4, 10}};
            if (mobileType == 2)
                return {{7, 3}, {24, 3}};
            if (mobileType == 3)
                return {{24, 3}};
            return {};
        case kActionIndicator4:
            if (mobileType == 2)
                return {{8, 1}, {22, 1}};
            if (mobileType == 3)
                return {{22, 1}};
            return {};
        default:
            return {};
    }
}

}  // namespace

// Reports all indicators of the mobile type as off, as a count followed by kind and state pairs:
// type 0 gives 4, 2, 0, 3, 0, 4, 0, 20, 0. A type without a list sends no indicators but still
// goes on to the display.
void TavroDemoCOPSimulator::InitChannelInterface(int number, int mobileType) {
    Channel* channel = GetChannel(number);
    if (!channel)
        return;
    std::vector<int> kinds;
    switch (mobileType) {
        case 0:
            kinds = {2, 3, 4, 20};
            break;
        case 2:
            kinds = {5, 6, 7, 8, 20, 23, 22, 24};
            break;
        case 3:
            kinds = {20, 22, 24};
            break;
        default:
            break;
    }
    if (!kinds.empty()) {
        QByteArray bytes = MakeBytes({static_cast<int>(kinds.size())});
        for (int kind : kinds)
            bytes.append(MakeBytes({kind, 0}));
        channel->Reply(CHAN_STAT_TEXT_INDICATORS, bytes);
    }
    SendMobileDisplay(number);
}

void TavroDemoCOPSimulator::SendMobileDisplay(int number) {
    Channel* channel = GetChannel(number);
    const ChannelObjectDbase* record = channel ? channel->Record() : nullptr;
    if (!record)
        return;
    const int page = channel->m_menuPage;
    // Page and position index fixed arrays below, so values outside them end the call without
    // sending anything.
    if (page < 0 || page >= kMenuPageCount)
        return;
    const int position = channel->m_menuPositions[static_cast<std::size_t>(page)];
    if (position < 0 || position >= static_cast<int>(std::size(kPositionNames)))
        return;
    const ChannelInterfaceData* data = record->GetCurrentInterface();
    if (data && data->m_nMobileType == 3)
        channel->Reply(CHAN_STAT_TEXT_INDICATORS, {1, kIndicatorPosition, kPositionIndicator[position]});
    QByteArray text = QByteArray(kZoneNames[page]) + "  " + kPositionNames[position];
    // Cutting first keeps the padding length from going negative. "Z1  Police" has 10 characters
    // and gets 6 spaces; the longest present name, Logistics, makes 13, so nothing is cut now.
    // With the leading 0 the reply is always 17 bytes.
    text = text.left(kDisplayBytes);
    text.append(QByteArray(kDisplayBytes - text.size(), ' '));
    channel->Reply(CHAN_STAT_RADIO_DISPLAY, MakeBytes({0}) + text);
}

void TavroDemoCOPSimulator::RunKeyAction(Channel& channel, int action) {
    if (action == kActionNextPage) {
        // Wraps from the last page to the first. Each page keeps its own position, so coming back
        // shows the name last chosen there.
        channel.m_menuPage = (channel.m_menuPage + 1) % kMenuPageCount;
        SendMobileDisplay(channel.Number());
        return;
    }
    if (action == kActionToggle) {
        // Only the stored flag flips; nothing is sent to the console.
        channel.m_keyActionToggle = channel.m_keyActionToggle ? 0 : 1;
        return;
    }
    const ChannelObjectDbase* record = channel.Record();
    const ChannelInterfaceData* data = record ? record->GetCurrentInterface() : nullptr;
    if (!data)
        return;
    const std::vector<IndicatorPair> pairs = ActionPairs(action, data->m_nMobileType);
    if (pairs.empty())
        return;
    QByteArray bytes = MakeBytes({static_cast<int>(pairs.size())});
    // The leading count is already written, so a missing indicator abandons the whole message
    // rather than sending fewer pairs than announced.
    for (const IndicatorPair& pair : pairs) {
        if (pair.indicator >= static_cast<int>(data->m_textIndicators.size()))
            return;  // the interface does not hold that indicator
        const int state = data->m_textIndicators[static_cast<std::size_t>(pair.indicator)];
        // Sends the opposite of the stored state without storing it here. With indicator 1 at 0,
        // action 4 on mobile type 2 sends 2, 8, 1, 22, 1.
        bytes.append(MakeBytes({pair.kind, state == 0 ? 1 : 0}));
    }
    channel.Reply(CHAN_STAT_TEXT_INDICATORS, bytes);
}

void TavroDemoCOPSimulator::StepMenuPosition(Channel& channel, int step) {
    const int page = channel.m_menuPage;
    if (page < 0 || page >= kMenuPageCount)
        return;
    const PositionRange range = kPageRanges[page];
    int& position = channel.m_menuPositions[static_cast<std::size_t>(page)];
    // Leaving the range at one end enters it at the other: on the second page 5 + 1 gives 3, and 3
    // - 1 gives 5. A larger step lands on the end as well; the excess is not carried over.
    position += step;
    if (position > range.last)
        position = range.first;
    else if (position < range.first)
        position = range.last;
    SendMobileDisplay(channel.Number());
}

// ---- Trevi features

void TavroDemoCOPSimulator::HandleChannelFeature(const QByteArray& payload) {
    if (payload.size() > kMaxFeatureBytes)
        return;
    const PayloadReader in(payload);
    const int feature = in.At(1);
    const int number = in.At(2);
    // Echoes the request's header with the answer kind in place of the feature, adds a 0 and then
    // the values. It reads byte 3, so a three-byte request throws before anything is sent; only
    // leaving active service manages without that byte.
    const auto answer = [&](int kind, const QByteArray& values) {
        QByteArray bytes = MakeBytes({in.At(0), kind, number, in.At(3), 0});
        bytes.append(values);
        MessageSimulator::Send(COPPC_TREVI, bytes);
    };
    switch (feature) {
        case CHAN_FEAT_TALKGROUP:
            // The requested talkgroup is confirmed by sending the same byte twice; the other
            // one-byte features send it once.
            return answer(kTreviAnswerTalkgroup,
                          MakeBytes({in.At(kFeatureValueByte), in.At(kFeatureValueByte)}));
        case CHAN_FEAT_GROUP_CALL_AREA:
            return answer(kTreviAnswerGroupCallArea, MakeBytes({in.At(kFeatureValueByte)}));
        case CHAN_FEAT_CALL_MODE:
            return answer(kTreviAnswerCallMode, MakeBytes({in.At(kFeatureValueByte)}));
        case CHAN_FEAT_GROUP_CALL_MODIFIER:
            return answer(kTreviAnswerGroupCallModifier, MakeBytes({in.At(kFeatureValueByte)}));
        case CHAN_FEAT_PRIVATE_ID:
            // Together with the upper limit above, this accepts exactly 18 bytes, so the ID is
            // always the 13 bytes from 5 to 17.
            in.Require(kMaxFeatureBytes);
            return answer(kTreviAnswerPrivateId, payload.mid(5, kMaxFeatureBytes - 5));
        case CHAN_FEAT_STATUS:
            return answer(kTreviAnswerStatus, MakeBytes({in.At(kFeatureValueByte)}));
        case CHAN_FEAT_EXIT_ACTIVE_SERVICE:
            if (Channel* channel = GetChannel(number))
                ExitActiveService(*channel);
            return;
        case CHAN_FEAT_CALL_ID: {
            Channel* channel = GetChannel(number);
            ChannelObjectDbase* record = channel ? channel->Record() : nullptr;
            ChannelInterfaceData* data = record ? record->GetCurrentInterface() : nullptr;
            if (!data)
                return;
            // Checked before the call mode changes, so a short request throws with the interface
            // untouched. A channel without an interface has already returned quietly by then.
            in.Require(kMaxFeatureBytes);
            const int previousMode = data->m_nCallMode;
            // The private mode is set only for the transmission below; the earlier value is kept
            // so it can be put back.
            data->m_nCallMode = kTreviPrivateCall;
            answer(kTreviAnswerPrivateId, payload.mid(5, kMaxFeatureBytes - 5));
            // The transmit command comes back through the message switch.
            record->Transmit(1);
            // Transmit runs other handlers before it returns, and these may replace the record or
            // its interface. The old mode is written back only if the channel still leads to the
            // same data; otherwise the pointer is not used again.
            if (ChannelObjectDbase* again = channel->Record(); again && again->GetCurrentInterface() == data)
                data->m_nCallMode = previousMode;
            return;
        }
        default:
            return;
    }
}

// Reports the end of the running call, then clears it. The kind of call is read first, because it
// selects the report and the later steps reset it; with no call active nothing is sent.
void TavroDemoCOPSimulator::ExitActiveService(Channel& channel) {
    const ChannelObjectDbase* record = channel.Record();
    if (!record)
        return;
    const int active = record->GetCurrentInterfaceValue();
    if (active == kTreviNoCall)
        return;
    TreviEventContext context = TreviCalls::ContextOf(channel);
    // The report carries no caller: the interface's own private ID stands in.
    context.unit = TreviCalls::PrivateIdUnit(*record);
    // Private calls and call alerts share the same stop event and differ only in the talkgroup
    // byte, 82 or 108.
    if (active == kTreviPrivateCall || active == kTreviCallAlert) {
        context.talkgroup = active == kTreviPrivateCall ? kExitPrivateTalkgroup : kExitCallAlertTalkgroup;
        TreviCalls::SendEvent(channel, context, ACT_LOG_PC_STOPPED, kTreviOriginNetwork);
    } else {
        context.talkgroup = kExitGroupTalkgroup;
        // A group call ends through its own routine; any other remaining kind gets the plain group
        // stop event with the same talkgroup, 52.
        if (active == kTreviGroupCall)
            TreviCalls::EndGroupCall(channel, context);
        else
            TreviCalls::SendEvent(channel, context, ACT_LOG_GC_STOPPED, kTreviOriginNetwork);
    }
    // These steps are common to every kind of call and follow the stop report, so the console
    // hears what ended before the channel shows no call.
    TreviCalls::SendActiveCall(channel, kTreviNoCall);
    TreviCalls::SendCallModeReset(channel);
    ReleaseChannelCall(channel);
}

}  // namespace TavroDemoCOPSimulator
