#include "shell/ui/nubra_page_object.h"

#include "console/page_object_dbase.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

NubraPageObject::NubraPageObject(QWidget* parent) : PageObject(parent) {}

NubraPageObject::~NubraPageObject() {
    BindRecord(nullptr);
}

void NubraPageObject::BindRecord(PageObjectDbase* record) {
    if (m_pRecord == record)
        return;
    if (m_pRecord && m_pRecord->m_nViewCount > 0)
        --m_pRecord->m_nViewCount;
    m_pRecord = record;
    if (m_pRecord) {
        ++m_pRecord->m_nViewCount;
        m_nObjectType = m_pRecord->GetTypeCode();
        m_nObjectId = m_pRecord->GetId();
    }
}

bool NubraPageObject::LoadLayout(TextLineReader& file, int sectionId) {
    Q_UNUSED(file);
    Q_UNUSED(sectionId);
    return false;
}

void NubraPageObject::WriteLayout(TextLineWriter& file) {
    const QString name = SectionName();
    if (name.isEmpty())
        return;
    file.WriteString(QStringLiteral("[DB_%1_0 - %2]\n").arg(name).arg(SectionId()));
    const QPoint at = GetLogicalPosition();
    file.WriteString(QStringLiteral("%1 %2 %3\n").arg(GetObjectId()).arg(at.x()).arg(at.y()));
}

bool NubraPageObject::GetObjectName(QString& name) const {
    if (!m_pRecord)
        return false;
    name = m_pRecord->GetName();
    return true;
}

QRect NubraPageObject::GetInnerClientRect() const {
    QRect r = rect();
    if (r.width() > 6)
        r.adjust(3, 0, -3, 0);
    if (r.height() > 6)
        r.adjust(0, 3, 0, -3);
    return r;
}

void NubraPageObject::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!(focus == this || isAncestorOf(focus)))
        setFocus(Qt::MouseFocusReason);
    if (m_bDragEnabled)
        StartDrag();
    event->accept();
}
