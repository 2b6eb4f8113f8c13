/*
 * Implements the two resets of the telephone and intercom records: the full reset that their
 * constructors run, and the lighter run-time reset that leaves presence and settings alone.
 */
#include "console/line_records.h"

TelephoneObjectDbase::TelephoneObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    // The base constructor cannot reach this override, so it is called here.
    TelephoneObjectDbase::ResetToDefaults();
}

// The other-console states and the line option keep their values.
void TelephoneObjectDbase::ResetRunTimeState() {
    m_csCallerId.clear();
    m_csDialedDigits.clear();
    m_nLineState = 0;
    m_nCallMode = 0;
    m_nLineFlag = 0;
}

void TelephoneObjectDbase::ResetToDefaults() {
    ResetBaseToDefaults();
    SetPresent(0);
    m_csCallerId.clear();
    m_csDialedDigits.clear();
    m_nLineState = 0;
    m_nCallMode = 0;
    m_nOtherConsoleState1 = 0;
    m_nOtherConsoleState2 = 0;
    m_nLineOption = 1;
    m_nLineFlag = 0;
}

IntercomObjectDbase::IntercomObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {
    IntercomObjectDbase::ResetToDefaults();
}

void IntercomObjectDbase::ResetRunTimeState() {
    m_nLineState = 0;
}

void IntercomObjectDbase::ResetToDefaults() {
    ResetBaseToDefaults();
    SetPresent(0);
    m_nLineState = 0;
}
