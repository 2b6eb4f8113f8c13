#include "pageobjects/page_button_rules.h"

#include "console/paging_link.h"

namespace pageobjects {

std::optional<PageButtonLook> PageButtonLookFor(int state, bool slotValid) {
    using E = PageButtonLook::Enable;
    switch (state) {
        case kPageButtonReady:
            return slotValid ? PageButtonLook{PIC_pagebtn_idle, E::Enable}
                             : PageButtonLook{PIC_pagebtn_idle_dis, E::Disable};
        case kPageButtonReadySafety:
            return slotValid ? PageButtonLook{PIC_pagebtn_idlesafety_en, E::Enable}
                             : PageButtonLook{PIC_pagebtn_idlesafety_dis, E::Disable};
        case kPageButtonTransmit:
            return PageButtonLook{PIC_pagebtn_tx};
        case kPageButtonTalk:
            return PageButtonLook{PIC_pagebtn_talk};
        case kPageButtonError:
            return PageButtonLook{PIC_pagebtn_error, E::Keep, true};
        default:
            return std::nullopt;
    }
}

PageButtonClick PageButtonClickAction(int slot, int activeButton, int listPagingState, int manualPagingState,
                                      bool safety) {
    if (activeButton == slot)
        return PageButtonClick::Abort;
    if (activeButton != console::kNoPageButton || listPagingState != 0 || manualPagingState != 0)
        return PageButtonClick::Busy;
    return safety ? PageButtonClick::VerifySafety : PageButtonClick::Page;
}

QByteArray PageButtonSafetyPayload(int slot) {
    QByteArray payload(2, '\0');
    payload[0] = static_cast<char>((slot >> 8) & 0xFF);
    payload[1] = static_cast<char>(slot & 0xFF);
    return payload;
}

}  // namespace pageobjects
