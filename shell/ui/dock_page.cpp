/*
 * Gives a docking window one page of objects as its inside, and for the bar variant also arranges
 * those objects and sizes the window around them. The bar's operations share one cycle: Load
 * copies the page's objects into the layout model, the model computes, and Apply writes positions
 * and order back to the page. The ids exchanged with the model are indexes into m_loaded, so they
 * hold only until the next Load. The order that Apply leaves on the page is also the order in
 * which WritePage saves the objects.
 */
#include "shell/ui/dock_page.h"

#include "console/message_box_service.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/page_header.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

// ---------------------------------------------------------------- CDockPage

CDockPage::CDockPage(const QString& title, QWidget* parent) : CslCmn::Docklet(kTitleBarId, title, parent) {
    m_pPage = new ResourcePage(Inside());
    m_pPage->installEventFilter(this);
    m_pPage->show();
    LayoutContents();
}

CDockPage::~CDockPage() {
    // Deleting the page here takes it out of the inside's children, so Qt's own child clean-up
    // does not meet it again.
    delete m_pPage;
}

void CDockPage::LayoutContents() {
    // The inside lies below the caption strip (the title while docked).
    if (m_pPage)
        m_pPage->setGeometry(InsideRect());
    Docklet::LayoutContents();
}

bool CDockPage::eventFilter(QObject* watched, QEvent* event) {
    // A click on the page gives the focus back to its focus object.
    if (watched == m_pPage && event->type() == QEvent::MouseButtonPress) {
        if (PageObject* object = m_pPage->GetFocusObject()) {
            QWidget* focus = QApplication::focusWidget();
            // A focus already on the object or on a child of it, such as a field inside, stays
            // where it is. The press is not consumed, so the page still receives it.
            if (!(focus == object || object->isAncestorOf(focus)))
                shell::MoveFocus(object, Qt::MouseFocusReason);
        }
    }
    return Docklet::eventFilter(watched, event);
}

void CDockPage::paintEvent(QPaintEvent* event) {
    // The bands around the inside in the button face colour.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    Docklet::paintEvent(event);
}

// Without a page nothing is written, not even the section line. The object lines come from the
// callback, which walks the page's list in its current order.
void CDockPage::WritePage(TextLineWriter& file, ResourcePage* page, const QString& sectionLine) {
    if (!page)
        return;
    pageheader::WriteDockPage(file, sectionLine, page->GetName(), page->GetZoom(),
                              [page](TextLineWriter& out) {
                                  for (PageObject* object : page->Objects())
                                      object->WriteLayout(out);
                              });
}

void CDockPage::ReadHeader(TextLineReader& file) {
    // Name and zoom apply even when the header also held an invalid key; the message box comes
    // after them.
    const pageheader::DockPageHeader header = pageheader::ReadDockPageHeader(file);
    if (header.name)
        m_pPage->SetName(*header.name);
    if (header.zoom) {
        m_pPage->SetZoom(*header.zoom);
        // Objects already on the page still have the layout of the old zoom.
        m_pPage->RecalcObjectLayouts();
    }
    if (header.invalidKey)
        console::ShowMessageBox(resources::LoadString(IDS_INVALID_PAGE_HEADER), QString());
    if (header.endFound && isFloating())
        RecalcControlBarFrame();
}

// ------------------------------------------------------ CDockPageObjToolBar

CDockPageObjToolBar::CDockPageObjToolBar(const QString& title, QWidget* parent)
    : CDockPage(title, parent), m_layout(g_pPageScaler) {
    // A repack asked for through the page comes back to the bar, so that a floating window can
    // follow the new length.
    GetPage()->SetRepackHook([this]() { RepackObjects(); });
    // After the docklet's own handling, which gives the strip its look.
    connect(this, &QDockWidget::topLevelChanged, this, &CDockPageObjToolBar::OnTopLevelChanged);
}

// The base constructor connected its handler first, so the strip's look and the minimum size
// already suit the new place when this runs. What is left on docking is to lift the maximum size
// that floating had fixed.
void CDockPageObjToolBar::OnTopLevelChanged(bool floating) {
    if (floating) {
        RecalcControlBarFrame();
        return;
    }
    // Docked, its length is the dock area's again.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize CDockPageObjToolBar::FloatingFrameExtent() const {
    // A floating dock window without the window manager's frame draws a frame
    // of its own around the caption strip and the inside.
    const int frame = style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    const int strip = titleBarWidget() ? titleBarWidget()->sizeHint().height() : 0;
    // With a frame of 4 and a strip of 20 pixels the extent is 8 by 28.
    return {2 * frame, 2 * frame + strip};
}

void CDockPageObjToolBar::RecalcControlBarFrame() {
    if (!isFloating()) {
        Docklet::RecalcControlBarFrame();
        return;
    }
    const QSize extent = FloatingFrameExtent();
    // A row (the objects arranged so when they stood in a column) as high as
    // its highest object, then as long as its objects.
    CalcDynamicLayout(height() - extent.height(), LM_HORZ | CslCmn::LM_COMMIT | CslCmn::LM_LENGTHY);
    const QSize bar = CalcDynamicLayout(width() - extent.width(), LM_HORZ | CslCmn::LM_COMMIT);
    // A bar of 300 by 60 with an extent of 8 by 28 needs a window of 308 by 88. Minimum and
    // maximum height are equal below, so the height is fixed; the width is fixed only while there
    // are objects.
    const QSize window = bar + extent;
    // Its objects decide its length; without objects the operator may size it.
    const bool hasObjects = !GetPage()->Objects().isEmpty();
    setMinimumSize(hasObjects ? window.width() : MinimumSizes().floatingWidth, window.height());
    setMaximumSize(hasObjects ? window.width() : QWIDGETSIZE_MAX, window.height());
    resize(window);
}

DockToolbarLayout::Borders CDockPageObjToolBar::Borders() const {
    // Measured from the widgets as they stand, so the result follows the last layout of the
    // inside.
    return {width() - Inside()->width(), height() - Inside()->height()};
}

void CDockPageObjToolBar::LayoutContents() {
    // The Toolbar has no title band: the page fills the inside.
    if (GetPage())
        GetPage()->setGeometry(InsideRect());
    Docklet::LayoutContents();
}

void CDockPageObjToolBar::Load(const PageObject* exclude) {
    // Scaler and zoom are read again on every load, so a change since the last one takes effect.
    m_layout.SetScaler(g_pPageScaler);
    m_layout.SetZoom(GetPage()->GetZoom());
    for (int id : m_layout.Order())
        m_layout.RemoveObject(id);
    m_loaded = GetPage()->Objects();
    for (qsizetype i = 0; i < m_loaded.size(); ++i) {
        // An excluded object keeps its place in m_loaded, so IdOf still finds it: with the second
        // of three excluded, the model holds ids 0 and 2, and 1 stays free for it.
        if (m_loaded[i] != exclude)
            m_layout.AddObject(static_cast<int>(i), m_loaded[i]->GetLogicalPosition(), m_loaded[i]->size());
    }
}

void CDockPageObjToolBar::Apply() {
    QList<PageObject*> order;
    for (const DockToolbarLayout::Object& o : m_layout.Objects()) {
        // An id outside the list gives null here and is passed over.
        PageObject* object = m_loaded.value(o.id);
        if (!object)
            continue;
        object->SetLogicalPosition(o.position);
        order.append(object);
    }
    GetPage()->SetObjectOrder(order);
}

int CDockPageObjToolBar::IdOf(const PageObject* object) const {
    return object ? static_cast<int>(m_loaded.indexOf(const_cast<PageObject*>(object))) : -1;
}

// Replaces the base negotiation, so it has to post WM_DOCKLETRESIZED itself. Positions go back to
// the page only when the model reports an arrangement.
QSize CDockPageObjToolBar::CalcDynamicLayout(int length, unsigned mode) {
    Load();
    const DockToolbarLayout::LayoutResult result = m_layout.CalcDynamicLayout(length, mode, Borders());
    if (result.arranged)
        Apply();
    if (result.postResized)
        shell::PostToMainWindow(WM_DOCKLETRESIZED, 0, 0);
    return result.size;
}

// Positions are not written back here; for a floating bar, RecalcControlBarFrame loads and
// arranges the objects anew.
void CDockPageObjToolBar::RecalcSize() {
    Load();
    m_layout.RecalcSize(Borders());
    RecalcControlBarFrame();
}

void CDockPageObjToolBar::RecalcExtent() {
    Load();
    m_layout.RecalcExtent();
    Apply();
}

void CDockPageObjToolBar::ArrangeObjects() {
    Load();
    m_layout.ArrangeObjects();
    Apply();
}

void CDockPageObjToolBar::RepackObjects() {
    Load();
    m_layout.RepackObjects();
    Apply();
    // A floating bar is as long as its objects stand now.
    if (isFloating())
        RecalcControlBarFrame();
}

bool CDockPageObjToolBar::RemoveObjectAndCloseGap(PageObject* object) {
    Load();
    const int id = IdOf(object);
    if (id < 0 || !m_layout.RemoveObjectAndCloseGap(id))
        return false;
    // The page drops the object before Apply, so that the order handed over and the page's own
    // list cover the same objects.
    GetPage()->RemoveObject(object);
    Apply();
    return true;
}

void CDockPageObjToolBar::ReorderObject(PageObject* object, PageObject* before, PageObject* after) {
    Load();
    const int id = IdOf(object);
    if (id < 0)
        return;
    // A null neighbour, or one that is not on the page, counts as no neighbour on that side.
    const auto optionalId = [this](PageObject* o) -> std::optional<int> {
        const int i = IdOf(o);
        return i < 0 ? std::nullopt : std::optional<int>(i);
    };
    m_layout.ReorderObject(id, optionalId(before), optionalId(after));
    Apply();
}

void CDockPageObjToolBar::InsertObjectAt(PageObject* object, int xMm, int yMm) {
    Load();
    const int id = IdOf(object);
    if (id < 0)
        return;
    // Hidden while the positions change, and only after the id check, so an object not on the page
    // keeps its visibility.
    object->hide();
    m_layout.InsertObjectAt(id, xMm, yMm);
    Apply();
    object->show();
}

void CDockPageObjToolBar::AddDroppedObject(PageObject* object, int xMm, int yMm) {
    ResourcePage* page = GetPage();
    if (!object || !page)
        return;
    page->AddObject(object);
    // setParent hides a widget; the show after Apply brings it back.
    if (object->parentWidget() != page)
        object->setParent(page);
    object->RecalcLayout();
    // Loaded without the new object, because AddDroppedObject enters it together with its size;
    // loading it as well would give the model the same id twice. The size must be recalculated
    // before this point.
    Load(object);
    object->hide();
    m_layout.AddDroppedObject(IdOf(object), object->size(), xMm, yMm, Borders());
    Apply();
    object->show();
    RecalcControlBarFrame();
}

// ------------------------------------------------------------ ExMiscWindow, ExToolBar

void ExMiscWindow::resizeEvent(QResizeEvent* event) {
    // Resizes made by the program count as well, such as the one RecalcControlBarFrame gives a
    // floating window.
    tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    CDockPage::resizeEvent(event);
}

void ExToolBar::resizeEvent(QResizeEvent* event) {
    tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
    CDockPageObjToolBar::resizeEvent(event);
}
