#pragma once
// Telephone and intercom line records (types 102 and 103). Both start not
// present; the back-end's configuration makes them present.

#include "console/page_object_dbase.h"

#include <cstdint>

class TelephoneObjectDbase : public PageObjectDbase {
public:
    TelephoneObjectDbase(int id, const QString& name, int typeCode, int category);

    // Empties both texts; line state, call mode and line flag := 0.
    void ResetRunTimeState() override;
    // Base, then not present, texts empty, states 0, line option 1, line flag 0.
    void ResetToDefaults() override;

    int m_nLineState = 0;  // 1: ringing
    QString m_csCallerId;
    QString m_csDialedDigits;
    int m_nCallMode = 0;
    int m_nOtherConsoleState1 = 0;
    int m_nOtherConsoleState2 = 0;
    int m_nLineOption = 1;
    std::uint8_t m_nLineFlag = 0;
};

class IntercomObjectDbase : public PageObjectDbase {
public:
    IntercomObjectDbase(int id, const QString& name, int typeCode, int category);

    void ResetRunTimeState() override;
    // Base, then not present, line state 0.
    void ResetToDefaults() override;

    int m_nLineState = 0;
};
