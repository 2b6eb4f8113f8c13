/*
 * Turns a channel record into what its title shows: texts, their places and colours.
 * ReadChannelTitleState copies the record and its current interface into a plain state, and the
 * later functions work from that state or from simple arguments. The texts travel as six slots,
 * two per row: BuildChannelTitleTexts fills them and PlaceTitleTexts maps them to rectangles, so
 * both must keep the same slot order.
 */
#include "pageobjects/channel_title.h"

#include "console/channel_object_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace pageobjects {

namespace {

// The frequency command of the features popup (feature-menu mask bit).
constexpr std::uint32_t kFrequencyMenuBit = 0x2;
// A mode mask that allows the coded mode only, and the coded mode.
constexpr int kCodedOnlyMask = 4;
constexpr int kCodedMode = 2;

// Entry n of list; empty for an index outside it.
QString EntryOrEmpty(const QStringList& list, int n) {
    return n >= 0 && n < list.size() ? list.at(n) : QString();
}

bool HasValue(int feature) {
    return feature != kFeatureNotConfigured && feature != kFeatureNoValue;
}

}  // namespace

ChannelTitleState ReadChannelTitleState(const ChannelObjectDbase& record, const QString& name) {
    ChannelTitleState s;
    s.operational = record.IsOperational();
    s.enabledAtConsole = record.IsEnabledAtConsole() != 0;
    s.selected = record.m_nSelected;
    s.emergency = record.m_nEmergencyState;
    s.name = name;
    // The record's display lines: the display text with its strike flag (kept as
    // its highlight), the call-type text as line 2, the two status texts as
    // lines 3 and 4, and the mobile radio's display line 0.
    s.displayText = record.GetDisplayText();
    s.strike = record.m_nDisplayTextHighlight;
    s.displayLine2 = record.m_csCallTypeText;
    s.displayLine3 = record.m_csStatusText;
    s.displayLine4 = record.m_csStatusText2;
    s.mobileDisplayText = record.m_csRadioDisplayText[0];
    // Without a current interface the fields below keep their defaults, so the signalling type
    // stays CHAN_SIG_NONE.
    if (const ChannelInterfaceData* data = record.GetCurrentInterface()) {
        s.signalingType = data->m_nSignalingType;
        s.indicatorLayout = data->m_nIndicatorLayout != 0;
        s.featureMenuMask = data->m_nFeatureMenuMask;
        s.upDownFunction = data->m_nUpDownFunction;
        s.frequency = data->m_nFrequency;
        s.frequencyAliases = data->m_frequencyNames;
        s.mode = data->m_nMode;
        s.modeMask = data->m_nDigitalModeKind;
        s.autoKey = data->m_nAutoKey;
        s.transmitKey = data->m_nKeyInUse;
        s.keyMask = data->m_nCkrMask;
        s.keyAliases = data->m_ckrNames;
    }
    return s;
}

// Frequencies count from 1 and the list from 0: frequency 3 reads entry 2, while 0 or a number
// past the list gives no text.
QString FrequencyAlias(int frequency, const QStringList& aliases) {
    return frequency >= 1 && frequency <= aliases.size() ? aliases.at(frequency - 1) : QString();
}

InOutTexts FormatInOutTexts(const ChannelTitleState& s) {
    InOutTexts t;
    t.in = s.displayLine3.isEmpty() ? resources::LoadString(IDS_NONE)
                                    : resources::LoadString(IDS_IN_PREFIX) + s.displayLine3;

    // The mask must be exactly 4, the bit of mode 2 alone: mask 6 with mode 1 is not coded, mask 6
    // with mode 2 is.
    const bool coded = s.modeMask == kCodedOnlyMask || s.mode == kCodedMode;
    const bool autoKeyOn = s.autoKey == 1;
    // The key in use names its alias; without one, a channel that has keys shows
    // the first alias. An alias index outside the list gives an empty alias.
    int alias = -1;
    // The key is a zero-based index, unlike the frequency: key 1 names the second alias. The
    // fallback asks only whether the mask is non-zero, not which bit is set.
    if (coded && HasValue(s.transmitKey))
        alias = s.transmitKey;
    else if (coded && s.keyMask != 0)
        alias = 0;
    // Tested before the automatic key, so a channel without a coded key shows the none text even
    // while the automatic key is on.
    if (alias < 0)
        t.out = resources::LoadString(IDS_NONE);
    else if (autoKeyOn)
        t.out = resources::LoadString(IDS_AUTO_KEY);
    else
        t.out = resources::LoadString(IDS_OUT_PREFIX) + EntryOrEmpty(s.keyAliases, alias);
    return t;
}

// Slots not filled here stay empty, and an empty second slot later keeps its row whole. A channel
// that is not operational keeps only its name.
ChannelTitleTexts BuildChannelTitleTexts(const ChannelTitleState& s) {
    ChannelTitleTexts t;
    t[0] = s.name;
    if (!s.operational)
        return t;
    switch (s.signalingType) {
        case CHAN_SIG_MOBILE:
            if (s.indicatorLayout) {
                t[2] = s.mobileDisplayText;
                t[4] = s.displayText;
            } else {
                t[0] = s.mobileDisplayText;
                t[2] = s.displayText;
            }
            break;
        case CHAN_SIG_TREVI:
            t[2] = s.displayText;
            t[3] = s.displayLine2;
            // Filled whatever the layout flag says; PlaceTitleTexts leaves row 3 out without it.
            t[4] = s.displayLine3;
            t[5] = s.displayLine4;
            break;
        default:
            t[2] = s.displayText;
            t[3] = s.displayLine2;
            if ((s.featureMenuMask & kFrequencyMenuBit) != 0 || s.upDownFunction == UPDOWN_FREQUENCY) {
                const QString alias = FrequencyAlias(s.frequency, s.frequencyAliases);
                // This test must follow the assignments of slots 2 and 3. If either has text, the
                // alias goes beside the name; if both are empty, it fills row 2 and the name keeps
                // the whole of row 1.
                if (!t[2].isEmpty() || !t[3].isEmpty())
                    t[1] = alias;
                else
                    t[2] = alias;
            }
            if (s.indicatorLayout && s.signalingType == CHAN_SIG_CONV_PAVO) {
                const InOutTexts io = FormatInOutTexts(s);
                t[4] = io.in;
                t[5] = io.out;
            }
            break;
    }
    return t;
}

std::vector<TitlePiece> PlaceTitleTexts(const ChannelTitleTexts& t, const ChannelTitleState& s) {
    std::vector<TitlePiece> pieces;
    auto placeRow = [&](int row, const QString& first, const QString& second, bool struckWhole) {
        // Row 1 with two texts gives pieces in rectangles 18 and 19, with one text a single piece
        // in 17. An empty first text still yields its piece.
        if (second.isEmpty()) {
            pieces.push_back({row, first, struckWhole});
        } else {
            pieces.push_back({UpperHalf(row), first, false});
            pieces.push_back({LowerHalf(row), second, false});
        }
    };
    placeRow(kRectTitleRow1, t[0], t[1], false);
    placeRow(kRectTitleRow2, t[2], t[3], s.signalingType == CHAN_SIG_TREVI && s.strike != 0);
    if (s.indicatorLayout)
        placeRow(kRectTitleRow3, t[4], t[5], false);
    return pieces;
}

ChannelColours GetChannelColours(const ChannelTitleState& s) {
    const bool selected = s.operational && s.selected != 0;
    const int emergency = s.operational ? s.emergency : 0;
    auto colour = [](ColorSetting setting) { return g_ColorSettings[setting]; };

    ChannelColours c;
    c.text = colour(selected ? CHAN_TEXT_SEL_COL : CHAN_TEXT_UNSEL_COL);
    c.background = colour(CHAN_BACKGROUND_COL);
    if (emergency == 1 || emergency == 2) {
        c.background = colour(emergency == 1 ? CHAN_ACKED_EMERGENCY_COL : CHAN_NEW_EMERGENCY_COL);
        // Runs after the background is replaced, so the texts take the emergency colour instead of
        // the selection colour; the title area still follows selection.
        if (s.signalingType != CHAN_SIG_MOBILE)
            c.text = c.background;
    }
    c.title = colour(selected ? CHAN_TITLE_SEL_COL : CHAN_TITLE_UNSEL_COL);
    return c;
}

TitleCross MakeTitleCross(const GdiRect& titleArea, bool enabledAtConsole) {
    const GdiRect cross = titleArea.shrunk(3);
    return {cross, cross.translated(2, 2),
            enabledAtConsole ? MakeColorRef(255, 0, 0) : MakeColorRef(255, 255, 0)};
}

}  // namespace pageobjects
