/*
 * Keeps a record's presence, enabled state and view count, and holds the resource database's
 * present count for its type in step. That count moves only when presence changes between zero and
 * nonzero, so the constructor, SetPresent, a reset and the destructor together count a record once
 * at most. Repainting and removing page objects goes through the main window's link, keyed by id
 * and type code.
 */
#include "console/page_object_dbase.h"

#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"

PageObjectDbase::PageObjectDbase(int id, const QString& name, int typeCode, int category)
    : m_nId(static_cast<std::uint16_t>(id)), m_nTypeCode(typeCode), m_nCategory(category), m_csName(name) {
    // Created present: the type's present count must include this record.
    g_resourceDbase.IncrementPresentCount(m_nTypeCode);
}

PageObjectDbase::~PageObjectDbase() {
    if (m_bPresent)
        g_resourceDbase.DecrementPresentCount(m_nTypeCode);
}

void PageObjectDbase::RemoveViewsAndReset() {
    // Views go first, so the reset zeroes the view count after their removal.
    tavro::Link<console::RecordViewHost>().RemovePageObjects(m_nId, m_nTypeCode);
    ResetToDefaults();
}

void PageObjectDbase::ResetToDefaults() {
    ResetBaseToDefaults();
}

void PageObjectDbase::ResetBaseToDefaults() {
    m_nViewCount = 0;
    // Tested before m_bPresent is set, since a present record is already counted.
    if (!m_bPresent)
        g_resourceDbase.IncrementPresentCount(m_nTypeCode);
    m_bPresent = 1;
    m_bEnabled = 1;
}

void PageObjectDbase::SetName(const QString& name) {
    m_csName = name;
    RefreshViews();
}

void PageObjectDbase::RefreshViews() const {
    tavro::Link<console::RecordViewHost>().InvalidatePageObjects(m_nId, m_nTypeCode);
}

void PageObjectDbase::SetEnabled(int value) {
    m_bEnabled = m_bPresent ? value : 0;
}

void PageObjectDbase::SetPresent(int value) {
    if (m_bPresent && !value) {
        m_bEnabled = 0;
        g_resourceDbase.DecrementPresentCount(m_nTypeCode);
    } else if (!m_bPresent && value) {
        // Enabled stays 0 on return until SetEnabled or a reset raises it.
        g_resourceDbase.IncrementPresentCount(m_nTypeCode);
    }
    m_bPresent = value;
}
