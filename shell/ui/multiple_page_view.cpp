#include "shell/ui/multiple_page_view.h"

#include "shell/mnemonic_text.h"
#include "shell/record_view_directory.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_indicator_pictures.h"

#include <QtCore/QHash>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTab>
#include <QtWidgets/QTabBar>

#include <utility>

namespace {

constexpr int kTopStripHeight = 5;

}  // namespace

// The tab strip. Each tab shows its number left of its text, drawn by the bar
// in the place the style gives a tab's left button: the number is as wide as a
// label of it with two pixels of margin on either side. A real button widget
// would make the bar lay out every tab each time one is set, so adding N tabs
// would cost N * N.
class PageTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

    void SetNumber(int index, const QString& number) { setTabData(index, number); }
    QString Number(int index) const { return tabData(index).toString(); }

protected:
    void initStyleOption(QStyleOptionTab* option, int index) const override {
        QTabBar::initStyleOption(option, index);
        const QString number = Number(index);
        if (!number.isEmpty())
            option->leftButtonSize = NumberSize(number);
    }
    // The size Qt gives a tab with a left button: the button's width and four
    // pixels of padding more (the number is no higher than the text). The bar
    // lays out every tab each time one is added, so a tab's size is kept by its
    // text (as the bar has it then: elided or not), number, whether it has a
    // picture and the bar's picture size, which with the font and the style are
    // all it depends on.
    QSize tabSizeHint(int index) const override {
        const QString number = Number(index);
        const QSize picture = tabIcon(index).isNull() ? QSize() : iconSize();
        const TabSizeKey key{tabText(index), number, picture.width(), picture.height()};
        auto it = m_tabSizes.constFind(key);
        if (it == m_tabSizes.cend()) {
            QSize size = QTabBar::tabSizeHint(index);
            if (!number.isEmpty())
                size.rwidth() += NumberSize(number).width() + kButtonPadding;
            it = m_tabSizes.insert(key, size);
        }
        return it.value();
    }
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            const QString number = Number(i);
            if (number.isEmpty())
                continue;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            const QRect place = style()->subElementRect(QStyle::SE_TabBarTabLeftButton, &option, this);
            if (!place.intersects(event->rect()))
                continue;
            style()->drawItemText(&painter, place.adjusted(kNumberMargin, 0, -kNumberMargin, 0),
                                  Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), number,
                                  QPalette::WindowText);
        }
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_numberSizes.clear();
            m_tabSizes.clear();
        }
        QTabBar::changeEvent(event);
    }

private:
    static constexpr int kNumberMargin = 2;
    static constexpr int kButtonPadding = 4;

    QSize NumberSize(const QString& number) const {
        auto it = m_numberSizes.find(number);
        if (it == m_numberSizes.end()) {
            const QSize text =
                fontMetrics()
                    .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, number)
                    .size();
            it = m_numberSizes.insert(number, text + QSize(2 * kNumberMargin, 0));
        }
        return it.value();
    }

    mutable QHash<QString, QSize> m_numberSizes;
    struct TabSizeKey {
        QString text;
        QString number;
        int pictureWidth = -1;
        int pictureHeight = -1;
        bool operator==(const TabSizeKey&) const = default;
        friend size_t qHash(const TabSizeKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.number, key.pictureWidth, key.pictureHeight);
        }
    };
    mutable QHash<TabSizeKey, QSize> m_tabSizes;
};

CMultiplePageView::CMultiplePageView(QWidget* parent) : QWidget(parent) {
    m_pTopStrip = new QLabel(this);
    m_pTopStrip->setObjectName(QStringLiteral("topStrip"));
    m_pTabBar = new PageTabBar(this);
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

QTabBar* CMultiplePageView::TabBar() const {
    return m_pTabBar;
}

QRect CMultiplePageView::PageArea() const {
    const int top = kTopStripHeight + m_pTabBar->sizeHint().height();
    return QRect(0, top, width(), std::max(0, height() - top));
}

int CMultiplePageView::AddTabTo(TabPage* page, const QString& name) {
    const bool first = m_pTabBar->count() == 0;
    int index;
    {
        // The page is attached before anyone hears of the new tab.
        const QSignalBlocker block(m_pTabBar);
        index = m_pTabBar->addTab(shell::EscapeMnemonics(name));
        if (index < 0)
            return index;
        m_tabPages.insert(index, page);
        m_indicators.insert(index, shell::TabIndicator{});
        // The tabs' indicators are kept by position: whoever keeps them up to
        // date hears of every change of the tab list (also below).
        shell::NotePageLayoutChanged();
        m_pTabBar->SetNumber(index, QString::number(index + 1));
    }
    // Inside a batch the bar's height is taken once, with its first tab (every
    // tab is as high); the pages take their final place at the batch's end.
    QRect area = m_batchPageArea;
    if (m_batchDepth == 0 || first) {
        area = PageArea();
        m_batchPageArea = area;
    }
    page->setGeometry(area);
    if (first) {
        m_pTabBar->setCurrentIndex(0);
        OnCurrentChanged(0);
    }
    return index;
}

void CMultiplePageView::BeginTabBatch() {
    if (m_batchDepth++ > 0)
        return;
    // A hidden bar leaves its layout for when it shows again.
    m_batchHidBar = m_pTabBar->isVisible();
    if (m_batchHidBar)
        m_pTabBar->hide();
    m_batchPageArea = PageArea();
}

void CMultiplePageView::EndTabBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (m_batchHidBar)
        m_pTabBar->show();
    m_batchHidBar = false;
    LayOutChildren();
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
    shell::NotePageLayoutChanged();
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
    const TabBatch batch(this);
    const QSignalBlocker block(m_pTabBar);
    while (m_pTabBar->count() > 0)
        m_pTabBar->removeTab(m_pTabBar->count() - 1);
    m_tabPages.clear();
    m_indicators.clear();
    shell::NotePageLayoutChanged();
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
    return m_pTabBar->Number(index);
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
            shell::MoveFocus(target);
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
    shell::MoveFocus(stops.at(next), previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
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
