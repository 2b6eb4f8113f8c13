#pragma once
// Docking windows that hold a page of objects.
//
// CDockPage is a docklet whose inside is one ResourcePage (the Miscellaneous
// Window, ExMiscWindow). CDockPageObjToolBar keeps its objects in one row
// while horizontal and in one column while vertical, with no overlap (the
// Toolbar, ExToolBar); its arrangement is computed by DockToolbarLayout.

#include "shell/dock_toolbar_layout.h"
#include "shell/ui/docklet.h"

class PageObject;
class ResourcePage;
class TextLineReader;
class TextLineWriter;

class CDockPage : public CslCmn::Docklet {
    Q_OBJECT
public:
    // The title bar's control id.
    static constexpr int kTitleBarId = 1;

    explicit CDockPage(const QString& title, QWidget* parent = nullptr);
    ~CDockPage() override;

    ResourcePage* GetPage() const { return m_pPage; }

    // The page fills the inside, below the title band while docked.
    void LayoutContents() override;

    // Writes the dock page block: the section line, "NAME", "ZOOM",
    // "[END HEADER]", each object's lines, "[END DOCKABLE PAGE]" and an empty line.
    static void WritePage(TextLineWriter& file, ResourcePage* page, const QString& sectionLine);
    // Reads the header up to "[END HEADER]": NAME and ZOOM apply to the page;
    // any other key shows "Invalid Page Header !" and stops the reading.
    void ReadHeader(TextLineReader& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ResourcePage* m_pPage = nullptr;
};

class CDockPageObjToolBar : public CDockPage {
    Q_OBJECT
public:
    explicit CDockPageObjToolBar(const QString& title, QWidget* parent = nullptr);

    bool IsHorizontal() const { return m_layout.IsHorizontal(); }
    int LargestWidth() const { return m_layout.LargestWidth(); }
    int LargestHeight() const { return m_layout.LargestHeight(); }
    CslCmn::DockletSizes& Sizes() override { return m_layout.Sizes(); }

    void LayoutContents() override;
    QSize CalcDynamicLayout(int length, unsigned mode) override;
    // Floating, the bar is one row as long as its objects (without objects, as
    // wide as it stands) and as high as the highest: its window takes that size
    // with its caption strip, and keeps it while it floats. Docked, the dock
    // area lays it out again.
    void RecalcControlBarFrame() override;
    // The largest object size (or the default object size) and the bar sizes that follow.
    void RecalcSize();
    // After loading: rearranges when an object lies off the bar's axis.
    void RecalcExtent();
    void ArrangeObjects();
    void RepackObjects();
    bool RemoveObjectAndCloseGap(PageObject* object);
    void ReorderObject(PageObject* object, PageObject* before, PageObject* after);
    void InsertObjectAt(PageObject* object, int xMm, int yMm);
    // An object dropped from elsewhere: onto the page, placed at (x, y), and
    // the bar grown to fit it.
    void AddDroppedObject(PageObject* object, int xMm, int yMm);

private:
    void OnTopLevelChanged(bool floating);
    // What the floating window adds to the bar: its frame and the caption strip.
    QSize FloatingFrameExtent() const;
    DockToolbarLayout::Borders Borders() const;
    // Loads the page's objects into the layout model (ids are list positions).
    void Load(const PageObject* exclude = nullptr);
    // Moves the object windows to the model's positions and takes its order.
    void Apply();
    int IdOf(const PageObject* object) const;

    DockToolbarLayout m_layout;
    QList<PageObject*> m_loaded;
};

// The Miscellaneous Window and the Toolbar: a resize marks the configuration modified.
class ExMiscWindow : public CDockPage {
    Q_OBJECT
public:
    using CDockPage::CDockPage;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class ExToolBar : public CDockPageObjToolBar {
    Q_OBJECT
public:
    using CDockPageObjToolBar::CDockPageObjToolBar;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
