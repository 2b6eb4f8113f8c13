#pragma once
// The window base of everything that stands on a page.
//
// A page object has a position in page coordinates (millimetres at zoom 100,
// relative to its page's client origin), starts a drag when pressed, paints
// its background, can shrink a font until a text fits, and offers the virtual
// operations through which pages, the document, the docking windows and the
// configuration file talk to any page object without knowing its kind.
//
// The subclass creates the object as a child of its page and places it with
// SetLogicalPosition. Destroying the widget deletes the object.

#include "foundation/text_lines.h"
#include "shell/page_model.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class ResourcePage;

class PageObject : public QWidget, public shell::PageModelObject {
    Q_OBJECT
public:
    // The record type of an object bound to no record.
    static constexpr int kNoObjectType = 255;

    explicit PageObject(QWidget* parent = nullptr);
    ~PageObject() override;

    // The background colour (the system's button face).
    virtual QColor GetBackColor() const;
    // A second colour (button face); nothing in the page framework uses it.
    virtual QColor GetAltColor() const;
    // Recomputes size and child rectangles from the page scaler at the zoom of
    // the page that holds the object (after creation, a zoom change, a move).
    virtual void RecalcLayout() {}
    // Reads / writes the object's placement in the configuration file.
    virtual void ReadLayout(TextLineReader& file) { Q_UNUSED(file); }
    virtual void WriteLayout(TextLineWriter& file) { Q_UNUSED(file); }
    // The type code and index of the bound record (255 and 0 while unbound).
    int GetObjectType() const override { return kNoObjectType; }
    int GetObjectId() const override { return 0; }
    // The bound record (none for a plain page object).
    PageObjectDbase* GetRecord() const override { return nullptr; }
    // Redraws after a change of the record (the base repaints everything).
    void UpdateView(int changeCode) override {
        Q_UNUSED(changeCode);
        update();
    }
    void InvalidateView() override { update(); }
    // The object's main action (Enter on the object, or a drop while layout
    // editing is off).
    virtual void Activate() {}
    // The page that now holds the object (after a drop); the base keeps nothing.
    virtual void SetPageName(ResourcePage* page) { Q_UNUSED(page); }
    // Layout editing switched on or off.
    void SetLayoutAllowed(bool allowed) override { Q_UNUSED(allowed); }

    // Stores the position (millimetres) and moves the widget to it, converted
    // at the zoom of the page that holds it (100 without a page), keeping its size.
    void SetLogicalPosition(QPoint mm);
    QPoint GetLogicalPosition() const { return m_position; }

    // The page that holds the object (its parent), or nullptr.
    ResourcePage* Page() const;
    // The zoom of that page, or nothing when the parent is no page.
    std::optional<int> PageZoom() const;

    // Announces a drag of this object: posts WM_PAGEOBJECTDRAG (1, the object
    // and its page) to the main window, which starts the drag.
    void StartDrag();
    // A left press at point (widget pixels) may become a drag: the drag starts
    // once the pointer moves past the platform's drag distance with the left
    // button still down. A release before that (a click or a tap) starts none.
    void ArmDrag(QPoint at) { m_dragFrom = at; }

    // The logical size of a font: width 0 means the font's natural width.
    struct LogicalFontSize {
        int width = 0;
        int height = 0;
        friend bool operator==(const LogicalFontSize&, const LogicalFontSize&) = default;
    };
    // True when text already fits the available width (byWidth) or height
    // with font; fitted is then untouched. Otherwise shrinks a copy of the
    // font's logical width (byWidth) or height by 1 until the text fits or
    // the width or height reaches 1, writes the last logical size to fitted
    // and answers false. The given font is never changed.
    bool ShrinkFontToFit(const QFont& font, const QString& text, bool byWidth, QSize available,
                         LogicalFontSize* fitted);

    // The logical size of font, and the font of a logical size (base: font).
    static bool GetLogFont(const QFont& font, LogicalFontSize* size);
    static bool CreateFontIndirect(const QFont& base, const LogicalFontSize& size, QFont* out);

    // The font a subclass made for its text (owned; none at first).
    QFont* ObjectFont() const { return m_font.get(); }
    void SetObjectFont(std::unique_ptr<QFont> font) { m_font = std::move(font); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_position;
    std::optional<QPoint> m_dragFrom;
    std::unique_ptr<QFont> m_font;
};
