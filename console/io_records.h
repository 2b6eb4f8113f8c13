#pragma once
// General input/output points (type 158) and fire amplifiers (type 172).

#include "console/page_object_dbase.h"

#include <array>
#include <cstdint>

// Back-end point number of each general I/O record, by record id; 0xFFFF = no point.
inline constexpr int kGeneralIoPointCount = 2048;
inline constexpr std::uint16_t kNoGeneralIoPoint = 0xFFFF;
extern std::array<std::uint16_t, kGeneralIoPointCount> g_generalIoPoints;
// Sets every entry to 0xFFFF.
void ResetGeneralIoPoints();

class GeneralIOObjectDbase : public PageObjectDbase {
public:
    // Created not present (runs the defaults).
    GeneralIOObjectDbase(int id, const QString& name, int typeCode, int category);
    // Flags := 1, states and extra value := 0, not present, no back-end point.
    // The view count and the enabled flag of the base are not touched here.
    void ResetToDefaults() override;

    int m_nElement0State = 0;
    int m_nElement1State = 0;
    int m_nPointKind = 0;  // 0-9
    int m_nElement2State = 0;
    int m_nExtraValue = 0;
    int m_nElementFlags[3] = {1, 1, 1};
};

class FireAmpObjectDbase : public PageObjectDbase {
public:
    // Created present and disabled (runs the defaults).
    FireAmpObjectDbase(int id, const QString& name, int typeCode, int category);
    void ResetToDefaults() override;

    // The amplifier's status as the back-end's fire-amplifier state sets it.
    int CallState() const { return m_nStates[0]; }         // 0 none, 1 call, 2 busy
    int TransmitState() const { return m_nStates[1]; }     // 0 none, 1 transmit, 2 transmit busy
    int SelectedFlag() const { return m_nStates[2]; }      // 1: selected at this console
    int SecondState() const { return m_nStates[3]; }       // 0 none, 1 busy
    int AvailableFlag() const { return m_nFurtherValue; }  // 1: the amplifier can be used

    int m_nStates[4] = {0, 0, 0, 0};
    int m_nFurtherValue = 0;
};
