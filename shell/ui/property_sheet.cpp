/*
 * Runs a tabbed dialog whose pages are set up on first showing and asked before they are left or
 * applied. Once the sheet has been shown, tab clicks, the shortcuts and SetActivePage meet in
 * OnTabChanged through the tab widget's signal; it asks the old page, then hands the new one to
 * ActivatePage. OK and Apply share ApplyShownPages, OK by way of done(). m_nActive is the page
 * last activated, which can briefly differ from the tab widget's index, and m_bSwitching marks
 * index changes that must run no hooks. The first show fixes the window's size from the pages
 * added by then.
 */
#include "shell/ui/property_sheet.h"

#include "foundation/syserrx.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace shell {

// ---- PropertyPage

PropertyPage::PropertyPage(int templateId, const QString& caption)
    : QWidget(nullptr), m_nTemplateId(templateId), m_caption(caption), m_units(font()) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetTemplateSize(int widthDu, int heightDu) {
    m_templateSize = QSize(m_units.x(widthDu), m_units.y(heightDu));
    setMinimumSize(m_templateSize);
}

void PropertyPage::RegisterControl(int id, QWidget* widget) {
    TAVRO_VERIFY(m_controls.find(id) == m_controls.end());
    m_controls[id] = widget;
}

QWidget* PropertyPage::FindControl(int id) const {
    const auto it = m_controls.find(id);
    // The map holds guarded pointers, so a control that has since been destroyed also comes back
    // as nullptr.
    return it == m_controls.end() ? nullptr : it->second.data();
}

void PropertyPage::SetModified(bool modified) {
    m_bModified = modified;
    // A page may be marked before it joins a sheet; the mark is kept, and the first show brings
    // the Apply button in line with it.
    if (m_pSheet)
        m_pSheet->UpdateApplyButton();
}

// ---- PropertySheet

PropertySheet::PropertySheet(QWidget* parent, int helpTopic, const QString& captionFormat, Buttons buttons)
    : DialogBase(parent, helpTopic), m_captionFormat(captionFormat) {
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_pOk = AddControl(kSheetOk, new QPushButton(QStringLiteral("OK"), this));
    m_pCancel = AddControl(kSheetCancel, new QPushButton(QStringLiteral("Cancel"), this));
    row->addWidget(m_pOk);
    row->addWidget(m_pCancel);
    if (buttons == Buttons::OkCancelApply) {
        m_pApply = AddControl(kSheetApplyNow, new QPushButton(QStringLiteral("&Apply"), this));
        row->addWidget(m_pApply);
        m_pApply->setEnabled(false);
        connect(m_pApply, &QPushButton::clicked, this, [this] { PressButton(kSheetApplyNow); });
    }
    for (QPushButton* button : {m_pOk, m_pCancel, m_pApply}) {
        if (button)
            button->setMinimumSize(Units().x(50), Units().y(14));
    }
    layout->addLayout(row);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, [this] { PressButton(kSheetOk); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { PressButton(kSheetCancel); });
    connect(m_pTabs, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
    // Ctrl+Tab and Ctrl+Shift+Tab change the page whichever control has the
    // focus: the tab widget sees them only when no control took them first, and
    // a drop-down list takes them for its type-ahead search.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { ShowNeighbourPage(step); });
    }
}

// Adding count keeps the remainder from going negative: with 3 pages, step -1 from page 0 gives (0
// - 1 + 3) % 3 = 2.
void PropertySheet::ShowNeighbourPage(int step) {
    const int count = m_pTabs->count();
    if (count < 2 || m_nActive < 0)
        return;
    // The page left may refuse (OnTabChanged); the sheet then stays where it is.
    m_pTabs->setCurrentIndex((m_nActive + step + count) % count);
}

PropertyPage* PropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

void PropertySheet::AddPage(PropertyPage* page) {
    if (!page)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
    // Adding the first tab makes it current and emits currentChanged, which must not count as a
    // page change. The old flag is restored, not cleared, so that a switch already under way stays
    // marked.
    const bool wasSwitching = m_bSwitching;
    m_bSwitching = true;
    m_pTabs->addTab(page, page->caption());
    m_bSwitching = wasSwitching;
    KeepButtonsLastInTabOrder();
}

// Each button in turn is moved behind the last control that takes the focus. From OK, Cancel,
// field the order becomes Cancel, field, OK and then field, OK, Cancel. Run it again whenever a
// page may have created controls.
void PropertySheet::KeepButtonsLastInTabOrder() {
    for (QPushButton* button : {m_pOk, m_pCancel, m_pApply}) {
        // Qt orders only controls that take the focus: the last such goes first.
        QWidget* last = previousInFocusChain();
        while (last != this && last->focusPolicy() == Qt::NoFocus)
            last = last->previousInFocusChain();
        if (button && last != this && last != button)
            QWidget::setTabOrder(last, button);
    }
}

void PropertySheet::SetApplyText(const QString& text) {
    if (m_pApply)
        m_pApply->setText(text);
}

void PropertySheet::SetTitleForPage(const PropertyPage& page) {
    QString title = m_captionFormat;
    setWindowTitle(title.replace(QStringLiteral("%s"), page.caption()));
}

void PropertySheet::showEvent(QShowEvent* event) {
    if (!m_bStarted) {
        // Set before any hook runs, so a SetActivePage call made from a hook is a real page change
        // and not just a preselected tab. Later shows skip the whole block.
        m_bStarted = true;
        FitPages();
        if (!m_pages.empty())
            ActivatePage(std::max(0, m_pTabs->currentIndex()));
        OnInitDialog();
        KeepButtonsLastInTabOrder();
        UpdateApplyButton();
    }
    DialogBase::showEvent(event);
}

// Width and height are maximised separately: pages of 200 x 100 and 150 x 180 both get a minimum
// of 200 x 180, so changing tabs never needs another window size.
void PropertySheet::FitPages() {
    QSize largest;
    for (PropertyPage* page : m_pages)
        largest = largest.expandedTo(page->TemplateSize());
    for (PropertyPage* page : m_pages)
        page->setMinimumSize(largest);
    adjustSize();
    setFixedSize(sizeHint());
}

void PropertySheet::ActivatePage(int index) {
    PropertyPage* page = GetPage(index);
    if (!page)
        return;
    // Stored before the hooks run, so that GetActivePage already answers the new page inside them.
    // The result of OnSetActive is not used: a page cannot refuse to be shown.
    m_nActive = index;
    if (!page->m_bShown) {
        page->m_bShown = true;
        page->OnInitDialog();
        KeepButtonsLastInTabOrder();
    }
    page->OnSetActive();
    SetTitleForPage(*page);
}

// Going from page 0 to page 2, the tab widget's index runs 2, 0, 2: back to 0 while OnKillActive
// decides, and on to 2 only if it agrees. The flag keeps these inner changes from re-entering this
// slot.
void PropertySheet::OnTabChanged(int index) {
    if (m_bSwitching || !m_bStarted || index == m_nActive)
        return;
    // The tab widget has shown the new page already. The page being left is put
    // back on show while it decides, since it may tell the operator why it cannot
    // be left: the box then stands over that page, not over one not yet set up.
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(m_nActive);
    m_bSwitching = false;
    if (PropertyPage* left = GetActivePage(); left && !left->OnKillActive())
        return;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
    ActivatePage(index);
}

bool PropertySheet::SetActivePage(int index) {
    if (!GetPage(index))
        return false;
    if (!m_bStarted) {
        // Before the first show only the tab is selected, with no hooks; showEvent later activates
        // whichever tab is current.
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(index);
        m_bSwitching = false;
        return true;
    }
    if (index == m_nActive)
        return true;
    m_pTabs->setCurrentIndex(index);
    // The signal is handled before setCurrentIndex returns, so m_nActive already tells whether the
    // old page gave way.
    return m_nActive == index;
}

bool PropertySheet::ApplyShownPages(bool closing) {
    // OK leaves the shown page first; Apply keeps it shown and active, and only
    // reads and checks its fields. Either way no page applies when it refuses.
    if (PropertyPage* active = GetActivePage();
        active && !(closing ? active->OnKillActive() : active->DoDataExchange()))
        return false;
    // Set only after the shown page's check, so IsApplyClosing() is still false while OnKillActive
    // or DoDataExchange runs.
    m_bApplyClosing = closing;
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = m_pages[static_cast<size_t>(i)];
        if (!page->m_bShown)
            continue;
        // A refusal stops the loop, but pages before this one stay applied with their marks
        // cleared. The refusing page is brought up without asking the shown page through
        // OnKillActive.
        if (!page->OnApply()) {
            m_bApplyClosing = false;
            m_bSwitching = true;
            m_pTabs->setCurrentIndex(i);
            m_bSwitching = false;
            ActivatePage(i);
            return false;
        }
        page->m_bModified = false;
    }
    m_bApplyClosing = false;
    UpdateApplyButton();
    return true;
}

void PropertySheet::UpdateApplyButton() {
    if (!m_pApply)
        return;
    bool modified = false;
    for (PropertyPage* page : m_pages)
        modified = modified || page->m_bModified;
    m_pApply->setEnabled(modified);
}

void PropertySheet::PressButton(SheetButtonId button) {
    switch (button) {
        case kSheetOk:
            done(Accepted);
            break;
        case kSheetCancel:
            done(Rejected);
            break;
        case kSheetApplyNow:
            if (m_pApply && m_bStarted && !m_bEnded)
                ApplyShownPages(false);
            break;
    }
}

void PropertySheet::done(int result) {
    // Once the sheet has ended, a further call runs no page hooks. A refused OK returns before the
    // flag is set, so the operator can correct the page and press OK or Cancel again.
    if (!m_bEnded) {
        if (result == Accepted) {
            if (!ApplyShownPages(true))
                return;
        } else {
            for (PropertyPage* page : m_pages) {
                if (page->m_bShown)
                    page->OnCancel();
            }
        }
        m_bEnded = true;
    }
    DialogBase::done(result);
}

}  // namespace shell
