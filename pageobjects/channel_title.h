#pragma once
// The channel control's title and colours, without the window: the six title
// texts chosen by the channel's signalling type, the rectangle each is drawn
// in, the colours of the frame band, title area and texts by selection and
// emergency, and the cross drawn over the title of a channel that cannot be
// operated.

#include "console/console_state.h"  // ColorRef
#include "pageobjects/channel_layout.h"
#include "pageobjects/gdi_rect.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <vector>

class ChannelObjectDbase;

namespace pageobjects {

// What the title shows of a channel, read from its record and current interface.
struct ChannelTitleState {
    bool operational = false;
    bool enabledAtConsole = false;
    int selected = 0;
    int emergency = 0;  // 0 none, 1 acknowledged, 2 new
    int signalingType = CHAN_SIG_NONE;
    bool indicatorLayout = false;
    std::uint32_t featureMenuMask = 0;
    int upDownFunction = UPDOWN_NONE;
    int frequency = kFeatureNotConfigured;
    QStringList frequencyAliases;
    int mode = kFeatureNotConfigured;  // encryption mode: 0 analog, 1 clear, 2 coded
    int modeMask = 0;                  // bit 0 analog, 1 clear, 2 coded allowed
    int autoKey = kFeatureNotConfigured;
    int transmitKey = kFeatureNotConfigured;  // the crypto key in use
    int keyMask = 0;
    QStringList keyAliases;
    QString name;
    QString displayText;
    QString mobileDisplayText;
    QString displayLine2;
    QString displayLine3;
    QString displayLine4;
    int strike = 0;  // the display text is struck out
};

// The state of a channel record whose name is name.
ChannelTitleState ReadChannelTitleState(const ChannelObjectDbase& record, const QString& name);

// Row 1 first and second piece, row 2 first and second, row 3 first and second.
using ChannelTitleTexts = std::array<QString, 6>;
ChannelTitleTexts BuildChannelTitleTexts(const ChannelTitleState& state);

// The alias of the current frequency (1 to the number of aliases); empty otherwise.
QString FrequencyAlias(int frequency, const QStringList& aliases);
// The In and Out texts of a conventional digital channel with three title rows.
struct InOutTexts {
    QString in;
    QString out;
};
InOutTexts FormatInOutTexts(const ChannelTitleState& state);

// A text and the layout rectangle it is drawn in.
struct TitlePiece {
    int rect;
    QString text;
    bool struckOut;
    friend bool operator==(const TitlePiece&, const TitlePiece&) = default;
};
// Where the texts go: a row whose second piece is empty shows its first over
// the whole row, otherwise the first in the upper half and the second in the
// lower. Row 3 only with the indicator layout flag; a whole-row display text of
// a Trevi channel is struck out while the strike flag is set.
std::vector<TitlePiece> PlaceTitleTexts(const ChannelTitleTexts& texts, const ChannelTitleState& state);

struct ChannelColours {
    ColorRef background;  // frame band
    ColorRef title;       // title area
    ColorRef text;
    friend bool operator==(const ChannelColours&, const ChannelColours&) = default;
};
// The colours from the colour settings: selection and emergency count only while
// the channel is operational; an emergency colours the band and the texts,
// except the texts of a mobile-radio channel.
ChannelColours GetChannelColours(const ChannelTitleState& state);

// The cross over the title of a channel that cannot be operated: 8-pixel lines
// along the diagonals of the title area shrunk by 3, red when the channel is
// enabled here, yellow when not, over a grey shadow 2 pixels lower and further right.
struct TitleCross {
    GdiRect cross;
    GdiRect shadow;
    ColorRef colour;
};
inline constexpr int kTitleCrossWidth = 8;
inline constexpr ColorRef kTitleCrossShadow = MakeColorRef(192, 192, 192);
TitleCross MakeTitleCross(const GdiRect& titleArea, bool enabledAtConsole);

}  // namespace pageobjects
