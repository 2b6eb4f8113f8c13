#pragma once
// PageButtonObjectView: the page object of one single paging button (type
// code 167, configuration section 975), with the function-button look in the
// page-button colours.
//
// A click pages the entry of the button's page-list slot through the page list
// dialog, aborts that page when it runs already, and is refused with the error
// picture for 2 s while other paging is in progress. An entry that needs the
// safety button is verified with the back-end first. A slot that names no
// valid entry shows the disabled pictures and cannot be clicked.

#include "console/resource_types.h"
#include "pageobjects/page_button_rules.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "platform/timers.h"

class PageButtonDbase;

class PageButtonObjectView : public FunctionButtonPageObject {
    Q_OBJECT

public:
    static constexpr int kTypeCode = RT_PAGE_BUTTON;
    static constexpr int kSectionKind = 975;

    explicit PageButtonObjectView(QWidget* parentPage);
    // The button's caption is the record's name.
    PageButtonObjectView(QWidget* parentPage, PageObjectDbase* record);

    PageButtonDbase* PageButton() const;
    // "Single Button Page", then ": " and the record's name when one is bound.
    QString GetToolTipText() const override;
    bool IsErrorTimerRunning() const { return m_timers.IsActive(pageobjects::kPageButtonErrorTimer); }

protected:
    void UpdatePicture() override;
    void OnButtonPressed(int id) override;
    void OnButtonReleased(int id) override;
    void OnButtonClicked() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTimer(unsigned id);

    platform::TimerTable m_timers;
};
