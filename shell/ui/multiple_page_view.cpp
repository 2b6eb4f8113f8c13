#include "shell/ui/multiple_page_view.h"

#include "shell/mnemonic_text.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_indicator_pictures.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>

namespace {

constexpr int kTopStripHeight = 5;

}  // namespace

CMultiplePageView::CMultiplePageView(QWidget* parent) : QWidget(parent) {
    m_pTopStrip = new QLabel(this);
    m_pTopStrip->setObjectName(QStringLiteral("topStrip"));
    m_pTabBar = new QTabBar(this);
    m_pTabBar->setObjectName(QStringLiteral("tabControl"));
    m_pTabBar->setProperty("controlId", kTabControlId);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    m_pTabBar->setFont(font);
    m_pTabBar->setFocusPolicy(Qt::TabFocus);
    m_pTabBar->setExpanding(false);
    connect(m_pTabBar, &QTabBar::currentChanged, this, &CMultiplePageView::OnCurrentChanged);
    shell::EnsurePreTranslateFilter();
}

CMultiplePageView::~CMultiplePageView() {
    // Pages are deactivated before the view goes; the document deletes them.
    m_pTabBar->disconnect(this);
    for (const QPointer<TabPage>& page : m_tabPages) {
        if (page) {
            page->Deactivate();
            page->setParent(nullptr);
        }
    }
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CMultiplePageView::SetDocument(CMultiplePageDoc* document) {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (document)
        document->AddView(this);
}

QRect CMultiplePageView::PageArea() const {
    const int top = kTopStripHeight + m_pTabBar->sizeHint().height();
    return QRect(0, top, width(), std::max(0, height() - top));
}

int CMultiplePageView::AddTabTo(TabPage* page, const QString& name) {
    const bool first = m_pTabBar->count() == 0;
    int index;
    QRect area;
    {
        // The page is attached before anyone hears of the new tab.
        const QSignalBlocker block(m_pTabBar);
        index = m_pTabBar->addTab(shell::EscapeMnemonics(name));
        if (index < 0)
            return index;
        // Taken while the tabs are laid out (adding the tab did that): setting
        // the number label lays them out again and leaves them for the next
        // change, so the area afterwards would cost a third layout of every tab.
        // The label is lower than a tab, so the area is the same.
        area = PageArea();
        m_tabPages.insert(index, page);
        m_indicators.insert(index, shell::TabIndicator{});
        auto* number = new QLabel(QString::number(index + 1), m_pTabBar);
        number->setObjectName(QStringLiteral("tabNumber"));
        number->setContentsMargins(2, 0, 2, 0);
        m_pTabBar->setTabButton(index, QTabBar::LeftSide, number);
    }
    page->setGeometry(area);
    if (first) {
        m_pTabBar->setCurrentIndex(0);
        OnCurrentChanged(0);
    }
    return index;
}

TabPage* CMultiplePageView::AddTab(const QString& name) {
    auto* page = new TabPage(this, name);
    if (AddTabTo(page, name) < 0) {
        delete page;
        return nullptr;
    }
    return page;
}

void CMultiplePageView::AddTabForPage(TabPage* page, const QString& name) {
    if (!page)
        return;
    if (page->parentWidget() != this)
        page->setParent(this);
    page->hide();
    const int index = AddTabTo(page, name);
    if (index < 0)
        return;
    SetTabText(index, name);
    page->SetTabIndex(index);
}

int CMultiplePageView::DeleteTab(int index) {
    if (index < 0 || index >= m_pTabBar->count())
        return -1;
    m_tabPages.removeAt(index);
    m_indicators.removeAt(index);
    m_pTabBar->removeTab(index);
    return index;
}

TabPage* CMultiplePageView::GetTabPage(int index) const {
    if (index < 0 || index >= m_tabPages.size())
        return nullptr;
    return m_tabPages.at(index);
}

int CMultiplePageView::GetTabCount() const {
    return m_pTabBar->count();
}

void CMultiplePageView::RefreshTabs() {
    const QSignalBlocker block(m_pTabBar);
    while (m_pTabBar->count() > 0)
        m_pTabBar->removeTab(m_pTabBar->count() - 1);
    m_tabPages.clear();
    m_indicators.clear();
    m_pActivePage = nullptr;
}

void CMultiplePageView::SelectTab(int index, bool activate) {
    Q_UNUSED(activate);
    if (index < 0 || index >= m_pTabBar->count())
        return;
    m_pTabBar->setCurrentIndex(index);
}

void CMultiplePageView::SetTabText(int index, const QString& text) {
    if (index >= 0 && index < m_pTabBar->count())
        m_pTabBar->setTabText(index, shell::EscapeMnemonics(text));
}

QString CMultiplePageView::GetTabNumberText(int index) const {
    if (index < 0 || index >= m_pTabBar->count())
        return QString();
    const auto* label = qobject_cast<QLabel*>(m_pTabBar->tabButton(index, QTabBar::LeftSide));
    return label ? label->text() : QString();
}

void CMultiplePageView::SetTabIndicator(int index, const shell::TabIndicator& indicator) {
    if (index < 0 || index >= m_indicators.size())
        return;
    const bool newPicture = m_indicators[index].bitmapId != indicator.bitmapId;
    m_indicators[index] = indicator;
    if (newPicture) {
        const QPixmap picture = shell::TabIndicatorPicture(indicator.bitmapId);
        if (!picture.isNull() && m_pTabBar->iconSize() != picture.size())
            m_pTabBar->setIconSize(picture.size());
        m_pTabBar->setTabIcon(index, picture.isNull() ? QIcon() : QIcon(picture));
    }
    // A COLORREF is 0x00BBGGRR. An unchanged colour is not set again: setting one
    // lays out every tab of the bar when anything else changed them since.
    const ColorRef c = indicator.colour2Text;
    const QColor text = indicator.alertState ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) : QColor();
    if (m_pTabBar->tabTextColor(index) != text)
        m_pTabBar->setTabTextColor(index, text);
}

shell::TabIndicator CMultiplePageView::GetTabIndicator(int index) const {
    return m_indicators.value(index);
}

int CMultiplePageView::GetCurrentTab() const {
    return m_pTabBar->currentIndex();
}

void CMultiplePageView::OnCurrentChanged(int index) {
    Q_UNUSED(index);
    // The page being left may always be left; it is deactivated first.
    TabPage* next = GetTabPage(GetCurrentTab());
    if (m_pActivePage && m_pActivePage != next)
        m_pActivePage->Deactivate();
    OnTabChanged();
}

void CMultiplePageView::OnTabChanged() {
    TabPage* page = GetTabPage(GetCurrentTab());
    m_pActivePage = page;
    if (page) {
        page->setGeometry(PageArea());
        page->Activate();
    }
    if (m_pDocument)
        m_pDocument->StoreCurrentPage(page);
    if (page)
        page->RestoreFocus();
}

bool CMultiplePageView::PreTranslateKeyPress(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    const int current = GetCurrentTab();
    if (event->key() == Qt::Key_PageUp) {
        if (current > 0)
            SelectTab(current - 1, true);
        return true;
    }
    if (event->key() == Qt::Key_PageDown) {
        if (current + 1 < GetTabCount())
            SelectTab(current + 1, true);
        return true;
    }
    return false;
}

int CMultiplePageView::NextDlgCtl(QWidget* target, bool previous, bool direct) {
    if (direct) {
        if (target && isAncestorOf(target))
            target->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    // The view's tab stops in focus-chain order.
    QList<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            stops.append(w);
    }
    if (stops.isEmpty())
        return 1;
    const int at = stops.indexOf(QApplication::focusWidget());
    int next = 0;
    if (at < 0)
        next = previous ? int(stops.size()) - 1 : 0;
    else
        next = (at + (previous ? int(stops.size()) - 1 : 1)) % int(stops.size());
    stops.at(next)->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return 1;
}

void CMultiplePageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutChildren();
}

bool CMultiplePageView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        LayOutChildren();
    return QWidget::event(event);
}

void CMultiplePageView::LayOutChildren() {
    m_pTopStrip->setGeometry(0, 0, width(), kTopStripHeight);
    m_pTabBar->setGeometry(0, kTopStripHeight, width(), m_pTabBar->sizeHint().height());
    const QRect area = PageArea();
    for (const QPointer<TabPage>& page : m_tabPages) {
        if (page)
            page->setGeometry(area);
    }
}
