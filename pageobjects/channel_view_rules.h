#pragma once
// The window-free rules of the channel control: which picture each indicator,
// button and change code shows for a channel's state, and where the up/down
// steps go from the current value. The control (pageobjects/ui) applies them.

#include "pageobjects/page_object_pictures.h"

#include <optional>
#include <span>
#include <utility>

class ChannelObjectDbase;

namespace pageobjects {

// An entry of a picture table without a picture: the indicator is hidden.
inline constexpr PageObjectPictureId kNoPicture = PIC_COUNT;

// The picture table of the indicator that change code refreshes, indexed by the
// state value (one past the last listed value long); empty for codes that
// refresh no table-driven indicator. Code 7 gives the plain table, code 51 the
// call-mode table; ChannelIndicatorPicture applies their special rules.
std::span<const PageObjectPictureId> ChannelIndicatorTable(int changeCode);

// What a table-driven indicator code (0-2, 5-20, 22-24, 43-53) shows for the
// channel's state: a picture or kNoPicture (hidden). Nothing for other codes.
// A state at or past the table's end, and a channel that is not operational,
// hide the indicator.
std::optional<PageObjectPictureId> ChannelIndicatorPicture(const ChannelObjectDbase& channel, int changeCode);

// The mute button's picture; nothing for a mute state other than 0 and 1 (the
// picture stays as it is).
std::optional<PageObjectPictureId> MuteButtonPicture(bool operational, int muteState, bool selected,
                                                     bool allMuteOn);
// The up and down buttons' pictures for an up/down function; nothing for a
// function without pictures.
std::optional<std::pair<PageObjectPictureId, PageObjectPictureId>> UpDownButtonPictures(int function,
                                                                                        bool operational);

// The up/down steps: dir is the button's control id, kChannelUpButton (3) or
// kChannelDownButton (4). Each gives the value to send, or nothing.
int VolumeStep(int volume, int dir);
// Frequency or private line f of n (0xFFFF none, 0xFFFE no value yet).
std::optional<int> StepFrequencyValue(int f, int n, int dir);
// Talkgroup t; count is the interface's talkgroup count, current the record's
// current talkgroup count.
std::optional<int> StepTalkgroupValue(int t, int count, int current, int dir);
// Encryption mode m (0 analog, 1 clear, 2 coded) over the allowed modes in mask
// (bit 0 analog, bit 1 clear, bit 2 coded). From "no value yet" with no mode
// allowed there is nothing to send.
std::optional<int> StepModeValue(int m, int mask, int dir);
// Crypto key reference k (0-15) over the 16-bit key mask, wrapping both ways.
std::optional<int> StepCkrValue(int k, int mask, int dir);

// The lowest set bit of mask at or above start (a start outside 0-15 is 0); 16 for none.
int FindNextKeyBit(int start, int mask);
// The highest set bit of mask at or below start (a start outside 0-15 is 15); -1 for none.
int FindPreviousKeyBit(int start, int mask);

// The row of the channel features popup that a channel change code refreshes
// (in the channel control and in the summary list); -1 for none.
int FeaturePopupRow(int changeCode);

}  // namespace pageobjects
