/*
 * Turns the state of a bound page-button record into a picture and an enabled or disabled button,
 * and turns a click into a paging action. The record holds the state, so code that changes it
 * calls UpdatePicture afterwards to make the change visible. A click weighs the record's slot
 * against the active slot and paging state of the shared page list, then aborts, refuses, asks for
 * safety verification or pages. A refusal puts the record into the error state, which OnTimer
 * later turns back into a ready state.
 */
#include "pageobjects/ui/page_button_object_view.h"

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/msg.h"
#include "console/paging_link.h"
#include "console/status_text.h"
#include "foundation/link.h"
#include "pageobjects/page_button_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_table.h"

PageButtonObjectView::PageButtonObjectView(QWidget* parentPage)
    : FunctionButtonPageObject(parentPage, kTypeCode, kSectionKind, HoldOff::None),
      m_timers([this](unsigned id) { OnTimer(id); }) {
    Button()->setText(resources::LoadString(pageobjects::kPageButtonCaption));
    SetColours(PAGE_BTN_BACKGROUND_COL, PAGE_BTN_TITLE_COL, PAGE_BTN_TEXT_COL);
}

// With a null record the default caption set by the delegated constructor stays.
PageButtonObjectView::PageButtonObjectView(QWidget* parentPage, PageObjectDbase* record)
    : PageButtonObjectView(parentPage) {
    if (record)
        Button()->setText(record->GetName());
    BindCounted(record);
}

// Null both when nothing is bound and when the bound record is of another class, so callers need
// only one check.
PageButtonDbase* PageButtonObjectView::PageButton() const {
    return dynamic_cast<PageButtonDbase*>(Record());
}

QString PageButtonObjectView::GetToolTipText() const {
    QString text = resources::LoadString(pageobjects::kPageButtonCaption);
    if (const PageObjectDbase* record = Record())
        text += QStringLiteral(": ") + record->GetName();
    return text;
}

void PageButtonObjectView::UpdatePicture() {
    const PageButtonDbase* record = PageButton();
    MetafileButton* button = Button();
    if (!record || !button)
        return;
    // The record's id serves as its page-list slot; validity is asked anew at each refresh because
    // it is not kept in the view.
    const bool valid = tavro::Link<console::PageListLink>().IsPageButtonValid(record->GetId());
    const std::optional<pageobjects::PageButtonLook> look =
        pageobjects::PageButtonLookFor(record->GetState(), valid);
    // Without a look for this state, the picture, the enabling and the timer all stay as they
    // were.
    if (!look)
        return;
    if (const PageObjectImageStore* store = PageObjectImageStore::Instance())
        button->SetPicture(store->Get(look->picture));
    switch (look->enable) {
        case pageobjects::PageButtonLook::Enable::Enable:
            button->setEnabled(true);
            break;
        case pageobjects::PageButtonLook::Enable::Disable:
            // Must come before the disabling, while the button can still hold the focus that is to
            // be handed on.
            MoveFocusToNext(button);
            button->setEnabled(false);
            break;
        case pageobjects::PageButtonLook::Enable::Keep:
            break;
    }
    if (look->startErrorTimer)
        m_timers.SetTimer(pageobjects::kPageButtonErrorTimer, pageobjects::kPageButtonErrorMs);
}

void PageButtonObjectView::OnTimer(unsigned id) {
    if (id != pageobjects::kPageButtonErrorTimer)
        return;
    // The ready state is chosen from the record's present page assignment, so the state held
    // before the error need not be remembered.
    if (PageButtonDbase* record = PageButton()) {
        record->SetState(record->GetPageAssigned() ? pageobjects::kPageButtonReadySafety
                                                   : pageobjects::kPageButtonReady);
        UpdatePicture();
    }
    // Also reached when no record is bound any more, so the timer ends in either case.
    m_timers.KillTimer(pageobjects::kPageButtonErrorTimer);
}

// Both actions are empty because paging starts on the click; the press only takes the shared press
// state, from 0 to 2, until EndPress returns it to 0.
void PageButtonObjectView::OnButtonPressed(int id) {
    if (id == kButtonId)
        TakePress(kButtonId, {}, {});
}

void PageButtonObjectView::OnButtonReleased(int id) {
    if (id == kButtonId)
        EndPress(kButtonId);
}

void PageButtonObjectView::OnButtonClicked() {
    PageButtonDbase* record = PageButton();
    // Fetched as a pointer because the page list may not be installed; the click then does
    // nothing.
    auto* list = tavro::InstalledLink<console::PageListLink>();
    if (!record || !list)
        return;
    const int slot = record->GetId();
    const bool safety = record->GetPageAssigned() != 0;
    switch (pageobjects::PageButtonClickAction(slot, list->GetActivePageButton(), list->GetPagingState(),
                                               tavro::Link<console::ManualPageLink>().GetPagingState(),
                                               safety)) {
        case pageobjects::PageButtonClick::Abort:
            list->Abort();
            // Frees the active slot, so the next click is no longer weighed against the aborted
            // page.
            list->SetActivePageButton(console::kNoPageButton);
            break;
        case pageobjects::PageButtonClick::Busy:
            // The active slot is left alone here, since it belongs to the paging in progress.
            record->SetState(pageobjects::kPageButtonError);
            UpdatePicture();
            tavro::Link<console::StatusBarLink>().SetMessageString(
                resources::LoadString(pageobjects::kPageButtonBusyText));
            break;
        case pageobjects::PageButtonClick::VerifySafety:
            // The slot is marked active before the request goes out, but PressPageButton is not
            // called in this branch.
            list->SetActivePageButton(slot);
            tavro::Link<console::StatusBarLink>().SetMessageString(console::FillFirstField(
                resources::LoadString(pageobjects::kPageButtonSafetyText), record->GetName()));
            Msg(PCCOP_PAGE_BUTTON, pageobjects::PageButtonSafetyPayload(slot)).Send();
            break;
        case pageobjects::PageButtonClick::Page:
            list->SetActivePageButton(slot);
            list->PressPageButton(slot);
            break;
    }
}

void PageButtonObjectView::paintEvent(QPaintEvent* event) {
    FunctionButtonPageObject::paintEvent(event);
    // The tip follows the label the view draws.
    RefreshToolTipText();
}
