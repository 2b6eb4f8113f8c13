#pragma once
// A property sheet: pages shown one at a time under a row of tabs, with OK,
// Cancel and optionally an Apply button (the preference sheets label it
// "Preview") at the right-hand end of the button row.
//
// The sheet runs the pages' hooks:
// - OnInitDialog, once, the first time a page is shown (before its first OnSetActive);
// - OnSetActive each time a page becomes the shown one, then the sheet's title
//   becomes the caption format filled with the page's caption;
// - OnKillActive when the page is left (another tab, OK); false keeps it shown.
//   By default it runs the page's DoDataExchange, which reads and checks its
//   fields (false, after telling the operator, keeps the page shown);
// - OK: the shown page is deactivated, then every page shown at least once in
//   this run applies (OnApply, which runs OnOK by default) in page order, and
//   the sheet closes; a page answering false from OnApply becomes the shown page
//   and the sheet stays open;
// - Apply: the shown page's DoDataExchange first (nothing applies when it
//   refuses), then the same applying without leaving the shown page, and the
//   sheet stays open; IsApplyClosing() tells a page which of the two it is in;
// - Cancel (also Escape, the caption's close button and done() with anything but
//   Accepted): OnCancel of every page shown at least once, in page order.
// A page that was never shown takes no part in OK, Apply or Cancel.

#include "shell/ui/dialog_base.h"
#include "shell/ui/dialog_units.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <map>
#include <vector>

class QPushButton;
class QTabWidget;

namespace shell {

class PropertySheet;

// The button of a property sheet's button row with the id of its control.
enum SheetButtonId : int {
    kSheetOk = 1,             // IDOK
    kSheetCancel = 2,         // IDCANCEL
    kSheetApplyNow = 0x3021,  // ID_APPLY_NOW
};

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    ~PropertyPage() override;

    // The sheet the page was added to (nullptr before).
    PropertySheet* sheet() const { return m_pSheet; }
    // The page's caption: the text of its tab and what fills the sheet's title.
    QString caption() const { return m_caption; }
    int templateId() const { return m_nTemplateId; }
    // The page was shown at least once in this run of its sheet.
    bool WasShown() const { return m_bShown; }

    template <class T = QWidget>
    T* control(int id) const {
        return qobject_cast<T*>(FindControl(id));
    }

    // A modified page enables the sheet's Apply button; applying clears the mark.
    void SetModified(bool modified = true);
    bool IsModified() const { return m_bModified; }

    // The hooks the sheet runs (see the top of this file).
    virtual void OnInitDialog() {}
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return DoDataExchange(); }
    virtual bool DoDataExchange() { return true; }
    virtual bool OnApply() {
        OnOK();
        return true;
    }
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    // templateId: the page's dialog template; caption: its tab text.
    PropertyPage(int templateId, const QString& caption);

    // The page's size, in dialog units of its font; the sheet makes room for its largest page.
    void SetTemplateSize(int widthDu, int heightDu);
    QSize TemplateSize() const { return m_templateSize; }
    template <class T>
    T* AddControl(int id, T* widget, int xDu, int yDu, int widthDu, int heightDu) {
        widget->setGeometry(m_units.rect(xDu, yDu, widthDu, heightDu));
        RegisterControl(id, widget);
        return widget;
    }
    const DialogUnits& Units() const { return m_units; }

private:
    friend class PropertySheet;

    QWidget* FindControl(int id) const;
    void RegisterControl(int id, QWidget* widget);

    int m_nTemplateId;
    QString m_caption;
    DialogUnits m_units;
    QSize m_templateSize;
    std::map<int, QPointer<QWidget>> m_controls;
    PropertySheet* m_pSheet = nullptr;
    bool m_bShown = false;
    bool m_bModified = false;
};

class PropertySheet : public DialogBase {
    Q_OBJECT
public:
    enum class Buttons { OkCancel, OkCancelApply };

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* GetPage(int index) const;
    // The shown page and its index (-1 before the sheet is shown).
    int GetActiveIndex() const { return m_nActive; }
    PropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    // Leaves the shown page (which may refuse) and shows page index; false when refused.
    bool SetActivePage(int index);
    // Presses a button of the row as the operator would (PSM_PRESSBUTTON).
    void PressButton(SheetButtonId button);
    // While pages apply: true for OK, false for Apply.
    bool IsApplyClosing() const { return m_bApplyClosing; }
    // The sheet's title: the caption format with page's caption for its %s.
    void SetTitleForPage(const PropertyPage& page);

    // Accepted runs the OK handling (which may keep the sheet open); anything
    // else the Cancel handling. accept(), reject() and Escape come here.
    void done(int result) override;
    // The end of the session hides the sheet before its pages hear of it.
    void EndWithSession(int result) override {
        hide();
        DialogBase::EndWithSession(result);
    }

protected:
    // captionFormat holds one %s, the caption of the shown page. The first page
    // added is shown first.
    PropertySheet(QWidget* parent, int helpTopic, const QString& captionFormat, Buttons buttons);

    // Adds page at the end of the page order; the sheet owns it. Null is skipped.
    void AddPage(PropertyPage* page);
    // Relabels the Apply button (the preference sheets' "Preview").
    void SetApplyText(const QString& text);
    // Runs once, when the sheet is first shown, after its first page was activated.
    virtual void OnInitDialog() {}

    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    // Ctrl+Tab (step 1) and Ctrl+Shift+Tab (-1): the next or previous page, round the ends.
    void ShowNeighbourPage(int step);
    void ActivatePage(int index);
    bool ApplyShownPages(bool closing);
    void UpdateApplyButton();
    void FitPages();
    // Puts OK, Cancel and Apply at the end of the Tab order, after the pages'
    // controls (a page's controls join the window's order after the buttons).
    void KeepButtonsLastInTabOrder();

    friend class PropertyPage;

    QString m_captionFormat;
    QTabWidget* m_pTabs = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pApply = nullptr;
    std::vector<PropertyPage*> m_pages;
    int m_nActive = -1;
    bool m_bStarted = false;
    bool m_bSwitching = false;
    bool m_bApplyClosing = false;
    bool m_bEnded = false;
};

}  // namespace shell
