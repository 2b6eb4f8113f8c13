#pragma once
// Function-button records (category 3) and the page-button and speed-dial-button
// records. Most carry one button state that the back-end's status messages set
// and the page objects read.

#include "console/page_object_dbase.h"

#include <QtCore/QByteArray>

// Declares a record with one button state: its value at creation and, when
// resetState is true, the same value restored by the run-time reset.
#define TAVRO_STATE_RECORD(ClassName, initialState, resetState)             \
    class ClassName : public PageObjectDbase {                              \
    public:                                                                 \
        ClassName(int id, const QString& name, int typeCode, int category); \
        void ResetRunTimeState() override {                                 \
            if (resetState)                                                 \
                m_nState = initialState;                                    \
        }                                                                   \
        int m_nState = initialState;                                        \
    }

TAVRO_STATE_RECORD(FBAlertDbase, 0, false);
TAVRO_STATE_RECORD(FBAllMuteDbase, 0, false);
TAVRO_STATE_RECORD(FBBaseIntercomDbase, 0, false);
TAVRO_STATE_RECORD(FBPatchDbase, 0, true);
TAVRO_STATE_RECORD(FBRingDbase, 0, false);
TAVRO_STATE_RECORD(FBMonitorDbase, 0, false);
TAVRO_STATE_RECORD(FBSafetyDbase, 0, false);
TAVRO_STATE_RECORD(FBPhoneIcomDbase, 0, false);
TAVRO_STATE_RECORD(FBAlarmDbase, 1, false);
TAVRO_STATE_RECORD(FBMselTxDbase, 0, true);
TAVRO_STATE_RECORD(FBMselDbase, 1, true);
TAVRO_STATE_RECORD(FBPhoneAssistDbase, 0, false);
TAVRO_STATE_RECORD(FBRadioAssistDbase, 0, false);
TAVRO_STATE_RECORD(FBSpeedDialDb, 0, true);
TAVRO_STATE_RECORD(FBPpAPBDbase, 0, true);
// Created disabled.
TAVRO_STATE_RECORD(FBHeadSetSplitDb, 0, false);
TAVRO_STATE_RECORD(FBFireAmpMSELDb, 1, true);
TAVRO_STATE_RECORD(FBFireAmpAPBDb, 0, true);

#undef TAVRO_STATE_RECORD

// Paging list (114) and manual paging (119).
class FBPagingDbase : public PageObjectDbase {
public:
    FBPagingDbase(int id, const QString& name, int typeCode, int category);
    void ResetRunTimeState() override { m_nState = 0; }
    void SetState(int state) { m_nState = state; }
    int GetState() const { return m_nState; }
    int m_nState = 0;
};

// Public address (120): created not present; its defaults leave it not present.
class FBPublicAddressDbase : public PageObjectDbase {
public:
    FBPublicAddressDbase(int id, const QString& name, int typeCode, int category);
    void ResetToDefaults() override;
    int m_nState = 0;
};

// The line list of the flash, hold and release buttons: telephone line ids 0-71, no duplicates.
class FunctionButtonLineList {
public:
    // Appends the line when it is not listed yet; false (nothing done) for a line above 71.
    bool AddLine(int line);
    // Removes every occurrence of the line; lines above 71 are ignored.
    void RemoveLine(int line);
    const QByteArray& GetLines() const { return m_lines; }

private:
    QByteArray m_lines;
};

#define TAVRO_LINE_LIST_RECORD(ClassName)                                    \
    class ClassName : public PageObjectDbase {                               \
    public:                                                                  \
        ClassName(int id, const QString& name, int typeCode, int category);  \
        bool AddLine(int line) { return m_lineList.AddLine(line); }          \
        void RemoveLine(int line) { m_lineList.RemoveLine(line); }           \
        const QByteArray& GetLines() const { return m_lineList.GetLines(); } \
        int m_nState = 0;                                                    \
                                                                             \
    private:                                                                 \
        FunctionButtonLineList m_lineList;                                   \
    }

TAVRO_LINE_LIST_RECORD(FBFlashDbase);
TAVRO_LINE_LIST_RECORD(FBHoldDbase);
TAVRO_LINE_LIST_RECORD(FBReleaseDbase);

#undef TAVRO_LINE_LIST_RECORD

// Supervisory button (155): its shown state follows a small state machine.
class FBSupervisoryDbase : public PageObjectDbase {
public:
    FBSupervisoryDbase(int id, const QString& name, int typeCode, int category);
    // Event kinds: 0 supervisory on, 1 supervisory off (from the back-end),
    // 2 a change of supervisory access. accessFlag: the operator has supervisory access.
    void HandleEvent(int eventKind, bool accessFlag);
    int m_nShownState = 2;
    int m_nMachineState = 0;
};

// Pre-programmed multi-select (171).
class FBPpMSelDbase : public PageObjectDbase {
public:
    FBPpMSelDbase(int id, const QString& name, int typeCode, int category);
    void ResetRunTimeState() override { m_nState = 0; }
    int m_nState = 0;
    int m_nSecondFlag = 0;  // set by the pre-programmed multi-select configuration
};

// Fire-amplifier unselect (175): no state; created disabled.
class FBFireAmpUnselectDb : public PageObjectDbase {
public:
    FBFireAmpUnselectDb(int id, const QString& name, int typeCode, int category);
};

// Call director (163).
class CallDirDb : public PageObjectDbase {
public:
    CallDirDb(int id, const QString& name, int typeCode, int category);
    void ResetRunTimeState() override { m_nValues[2] = 0; }
    // All three values := 0; presence, enabling and view count stay.
    void ResetToDefaults() override;
    // As the back-end's call-director message sets them.
    int OffHookFlag() const { return m_nValues[0]; }
    int TransmitState() const { return m_nValues[1]; }    // 0 idle, 1 transmitting, 2 error
    int PatchMembership() const { return m_nValues[2]; }  // 0 none, 2 patch without memory, 3-12 patch 1-10
    int m_nValues[3] = {0, 0, 0};
};

// Single page button (167).
class PageButtonDbase : public PageObjectDbase {
public:
    PageButtonDbase(int id, const QString& name, int typeCode, int category, int pageAssigned);
    void ResetRunTimeState() override;
    // A request of 0 becomes 1 while a page is assigned.
    void SetState(int state);
    int GetState() const { return m_nState; }
    void SetPageAssigned(int value);
    int GetPageAssigned() const { return m_nPageAssigned; }

private:
    int m_nPageAssigned;
    int m_nState;
};
