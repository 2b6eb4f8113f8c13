#pragma once
// The page model the main frame walks for the view refresh, the removal and
// repainting of page objects and the page-tab indicators: the document's pages,
// the Miscellaneous Window's page and the Toolbar's page, each a list of page
// objects bound to console records.
//
// The page framework's widgets implement these interfaces (a page object is a
// PageModelObject, a resource page a PageModelPage, the document the
// DocumentPages); the frame's logic only sees them, so it runs headless in tests
// over fakes.

#include "console/console_state.h"  // ColorRef
#include "shell/page_view_index.h"

class PageObjectDbase;

namespace shell {

// One page object as the frame sees it.
class PageModelObject {
public:
    virtual ~PageModelObject() = default;

    // The record the object is bound to; nullptr when it is bound to none.
    virtual PageObjectDbase* GetRecord() const = 0;
    // The record id and type code the object was placed for (kept by the object
    // itself; they stay when the record goes away).
    virtual int GetObjectId() const = 0;
    virtual int GetObjectType() const = 0;

    // The bound record changed: apply the change code (the view kind's own set).
    virtual void UpdateView(int changeCode) = 0;
    // Summary list views: a channel of the list changed.
    virtual void OnChannelChanged(int changeCode, int channel) {
        (void)changeCode;
        (void)channel;
    }
    // Receiver list views: the list record changed; extra is -1 when the caller had none.
    virtual void OnRecordChanged(int changeCode, int extra) {
        (void)changeCode;
        (void)extra;
    }
    // Repaint, erasing the background.
    virtual void InvalidateView() = 0;
    // Moving and sizing by the operator allowed or not.
    virtual void SetLayoutAllowed(bool allowed) = 0;
};

// One page: its objects in list order.
class PageModelPage {
public:
    virtual ~PageModelPage() = default;

    virtual int ObjectCount() const = 0;
    virtual PageModelObject* ObjectAt(int index) const = 0;
    // Takes object off the page and destroys it when the page agrees; false
    // (object untouched) when it does not. The object is gone after true.
    virtual bool RemoveObject(PageModelObject* object) = 0;
    // Closes the gaps after a removal (the Toolbar packs its objects); others do nothing.
    virtual void RepackObjects() {}
    // Repaint the whole page, erasing the background.
    virtual void InvalidatePage() {}
    // The page's objects by record, kept up to date by the page; nullptr for a
    // page that keeps none (the view refresh then looks at every object).
    virtual const PageViewIndex* ViewIndex() const { return nullptr; }
};

// How a page tab shows its alert state.
struct TabIndicator {
    int alertState = 0;        // 0 nothing, bit 0 a line rings, bit 1 a channel in emergency
    int bitmapId = 0;          // the tab picture's resource id
    ColorRef colour1Back = 0;  // first colour pair
    ColorRef colour1Text = 0;
    ColorRef colour2Back = 0;  // second colour pair
    ColorRef colour2Text = 0;
    int picturePlacement1 = 7;
    int picturePlacement2 = 2;
};

// The document's pages as the tabbed view shows them, tab i holding page i.
class DocumentPages {
public:
    virtual ~DocumentPages() = default;

    virtual int PageCount() const = 0;
    virtual PageModelPage* PageAt(int index) const = 0;
    // The page in view; -1 when there is none.
    virtual int CurrentPageIndex() const = 0;
    // Shows the indicator on tab i (picture, colours, stored alert state).
    virtual void SetTabIndicator(int tab, const TabIndicator& indicator) {
        (void)tab;
        (void)indicator;
    }
};

// Everything the frame walks, in walk order: the document pages (none before a
// document exists), the Miscellaneous Window's page, the Toolbar's page. A
// docking window without a page gives nullptr.
struct PageSet {
    DocumentPages* document = nullptr;
    PageModelPage* misc = nullptr;
    bool miscVisible = false;
    PageModelPage* toolbar = nullptr;
};

}  // namespace shell
