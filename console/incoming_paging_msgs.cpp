#include "console/incoming_paging_msgs.h"

// [format 0-31, 8 characters of name, kind 0-13, sub-kind, value, option]
bool CopPcPageFormatConfiguration::Accepts() const {
    return At(0) < 32 && At(9) <= 13;
}
void CopPcPageFormatConfiguration::Process() {}

// [count, then per entry 3 code characters, option, code index hi, lo]
bool CopPcPageCustomConfiguration::Accepts() const {
    return true;
}
void CopPcPageCustomConfiguration::Process() {}

// [channel, byte passed on, ID format, unit ID (3 bytes, low first), frequency]
bool CopPcLastInboundID::Accepts() const {
    return true;
}
void CopPcLastInboundID::Process() {}

// [result, stack position, entry position, more flag, channel, frequency]
bool CopPcAnswerManualPage::Accepts() const {
    return true;
}
void CopPcAnswerManualPage::Process() {}

// [source, (not read), status, status text index, value hi, lo]; a status above 4
// only formats the text.
bool CopPcStatusManualPage::Accepts() const {
    return true;
}
void CopPcStatusManualPage::Process() {}

// [kind 0-3, patch 0-10, kind data]; kind 0 is [0, patch, state 0 or 1].
bool CopPcPatchMsg::Accepts() const {
    if (At(0) > 3 || At(1) > 10)
        return false;
    if (At(0) == 0)
        return AtLeast(3) && At(2) <= 1;
    return true;
}
void CopPcPatchMsg::Process() {}

// [page button hi, lo, safety pressed]
bool CopPcIsPageSafetyOn::Accepts() const {
    return true;
}
void CopPcIsPageSafetyOn::Process() {}

// [selected channel]
bool CopPcSelectedChannelAnswer::Accepts() const {
    return true;
}
void CopPcSelectedChannelAnswer::Process() {}

// [result, stack position, entry position]
bool CopPcVoiceAnnotationAnswer::Accepts() const {
    return true;
}
void CopPcVoiceAnnotationAnswer::Process() {}

// Kind 0 [0, result]; kind 1 [1, pool, 16 name characters]; other kinds change nothing.
bool CopPcSpeedDialMsg::Accepts() const {
    if (At(0) == 1)
        return AtLeast(18);
    return At(0) == 0;
}
void CopPcSpeedDialMsg::Process() {}
