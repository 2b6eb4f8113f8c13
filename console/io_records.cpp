#include "console/io_records.h"

#include "foundation/syserrx.h"

std::array<std::uint16_t, kGeneralIoPointCount> g_generalIoPoints = [] {
    std::array<std::uint16_t, kGeneralIoPointCount> points;
    points.fill(kNoGeneralIoPoint);
    return points;
}();

void ResetGeneralIoPoints() {
    g_generalIoPoints.fill(kNoGeneralIoPoint);
}

GeneralIOObjectDbase::GeneralIOObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    GeneralIOObjectDbase::ResetToDefaults();
}

void GeneralIOObjectDbase::ResetToDefaults() {
    m_nElementFlags[0] = m_nElementFlags[1] = m_nElementFlags[2] = 1;
    m_nElement0State = m_nElement1State = m_nElement2State = 0;
    m_nPointKind = 0;
    m_nExtraValue = 0;
    SetPresent(0);
    // The point table has one entry per possible general I/O id.
    if (TAVRO_VERIFY(m_nId < kGeneralIoPointCount))
        g_generalIoPoints[m_nId] = kNoGeneralIoPoint;
}

FireAmpObjectDbase::FireAmpObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    FireAmpObjectDbase::ResetToDefaults();
}

void FireAmpObjectDbase::ResetToDefaults() {
    m_nStates[0] = m_nStates[1] = m_nStates[2] = m_nStates[3] = 0;
    SetEnabled(0);
    SetPresent(1);
    m_nFurtherValue = 0;
}
