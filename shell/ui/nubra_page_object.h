#pragma once
// The common base of the page-object views: a page object bound to a record
// of the resource database. It answers the record's type code and index,
// counts itself as a view of the record while bound, writes its placement to
// the configuration file, and takes the focus on a click before it starts a
// drag (only when dragging is enabled for the view).

#include "shell/ui/page_object.h"

#include <QtCore/QRect>

class PageObjectDbase;

class NubraPageObject : public PageObject {
    Q_OBJECT
public:
    explicit NubraPageObject(QWidget* parent = nullptr);
    ~NubraPageObject() override;

    // Binds the view to record (nullptr unbinds); the record counts one more
    // view while bound.
    void BindRecord(PageObjectDbase* record);
    PageObjectDbase* Record() const { return m_pRecord; }

    // Reads the view's placement for a section id of its class; false when
    // the id is not this class's, or the line or the record is missing (the
    // reader then destroys the object). The base knows no section.
    virtual bool LoadLayout(TextLineReader& file, int sectionId);
    // The name between "[DB_" and "_0 - %i]" and the section id of the
    // view's section head; the base has none and writes nothing.
    virtual QString SectionName() const { return QString(); }
    virtual int SectionId() const { return 0; }

    void ReadLayout(TextLineReader& file) override { Q_UNUSED(file); }
    // "[DB_<name>_0 - <section id>]" and "<record index> <x mm> <y mm>".
    void WriteLayout(TextLineWriter& file) override;
    // The type code and index of the record the view was bound to (255 and
    // 0 before any); they stay when the view is unbound.
    int GetObjectType() const override { return m_nObjectType; }
    int GetObjectId() const override { return m_nObjectId; }
    PageObjectDbase* GetRecord() const override { return m_pRecord; }

    // The page that now holds the object.
    virtual void SetPageName(ResourcePage* page) { Q_UNUSED(page); }
    // The bound record's name; false (name untouched) when unbound.
    bool GetObjectName(QString& name) const;
    // The client rectangle shrunk by 3 pixels on each side in each direction
    // in which it is wider or taller than 6 pixels.
    QRect GetInnerClientRect() const;

    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    bool IsDragEnabled() const { return m_bDragEnabled; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PageObjectDbase* m_pRecord = nullptr;
    int m_nObjectType = kNoObjectType;
    int m_nObjectId = 0;
    bool m_bDragEnabled = true;
};
