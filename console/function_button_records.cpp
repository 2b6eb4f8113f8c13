/*
 * Builds the function-button, page-button and call-director records and holds the rules by which
 * some of them change state. Most need only a constructor that passes its arguments to the base,
 * so one macro writes those. The line lists keep telephone lines as single bytes without
 * duplicates. The supervisory button runs a state machine fed by back-end events and access
 * changes, and the page button ties its idle state to whether a page is assigned.
 */
#include "console/function_button_records.h"

#include "console/msg.h"
#include "console/outgoing_msg_types.h"
#include "console/record_views.h"
#include "console/view_refresh.h"

// The body runs after the base constructor and the in-class initial values, so what it sets wins
// over both; an empty body leaves them as they are.
#define TAVRO_RECORD_CONSTRUCTOR(ClassName, body)                                 \
    ClassName::ClassName(int id, const QString& name, int typeCode, int category) \
        : PageObjectDbase(id, name, typeCode, category) {                         \
        body;                                                                     \
    }

TAVRO_RECORD_CONSTRUCTOR(FBAlertDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBAllMuteDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBBaseIntercomDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBPatchDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBRingDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBMonitorDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBSafetyDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBPhoneIcomDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBAlarmDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBMselTxDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBMselDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBPhoneAssistDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBRadioAssistDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBSpeedDialDb, )
TAVRO_RECORD_CONSTRUCTOR(FBPpAPBDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBHeadSetSplitDb, SetEnabled(0))
TAVRO_RECORD_CONSTRUCTOR(FBFireAmpMSELDb, SetEnabled(0))
TAVRO_RECORD_CONSTRUCTOR(FBFireAmpAPBDb, SetEnabled(0))
TAVRO_RECORD_CONSTRUCTOR(FBFireAmpUnselectDb, SetEnabled(0))
TAVRO_RECORD_CONSTRUCTOR(FBPagingDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBFlashDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBHoldDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBReleaseDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBSupervisoryDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBPpMSelDbase, )
TAVRO_RECORD_CONSTRUCTOR(FBPublicAddressDbase, FBPublicAddressDbase::ResetToDefaults())
TAVRO_RECORD_CONSTRUCTOR(CallDirDb, CallDirDb::ResetToDefaults())

#undef TAVRO_RECORD_CONSTRUCTOR

void FBPublicAddressDbase::ResetToDefaults() {
    ResetBaseToDefaults();
    SetPresent(0);
    m_nState = 0;
}

void CallDirDb::ResetToDefaults() {
    m_nValues[0] = m_nValues[1] = m_nValues[2] = 0;
}

namespace {
constexpr int kMaxLineId = 71;
}

bool FunctionButtonLineList::AddLine(int line) {
    if (line < 0 || line > kMaxLineId)
        return false;
    // Each line takes one byte; the range check above keeps the id within 0-71, which fits a char
    // whether or not it is signed.
    const char id = static_cast<char>(line);
    if (!m_lines.contains(id))
        m_lines.append(id);
    return true;
}

void FunctionButtonLineList::RemoveLine(int line) {
    if (line < 0 || line > kMaxLineId)
        return;
    m_lines.replace(QByteArray(1, static_cast<char>(line)), QByteArray());
}

// Machine states: 0 without access, 1 access with supervisory off, 2 on, 3 waiting for the
// switch-off. Gaining access, switching on, losing access and the off event go 0, 1, 2, 3, 0,
// while the shown state goes 2, 0, 1, 1, 2. A pair that fits no branch changes nothing.
void FBSupervisoryDbase::HandleEvent(int eventKind, bool accessFlag) {
    if (!console::MainWindowExists())
        return;
    int machine = m_nMachineState;
    int shown = m_nShownState;
    bool refresh = true;
    if (machine == 0 && eventKind == 2 && accessFlag) {
        machine = 1, shown = 0;
    } else if (machine == 1 && eventKind == 0 && accessFlag) {
        machine = 2, shown = 1;
    } else if (machine == 1 && eventKind == 2 && !accessFlag) {
        machine = 0, shown = 2;
    } else if (machine == 2 && eventKind == 1 && accessFlag) {
        machine = 1, shown = 0;
    } else if (machine == 2 && eventKind == 2 && !accessFlag) {
        // Access ended while supervisory is on: ask the back-end to switch it off.
        machine = 3;
        // The shown state stays 1 until the off event arrives, so there is nothing to redraw yet.
        refresh = false;
        Msg(kPcCopSupervisory).Send();
    } else if (machine == 3 && eventKind == 1 && !accessFlag) {
        machine = 0, shown = 2;
    } else {
        return;
    }
    m_nMachineState = machine;
    m_nShownState = shown;
    if (refresh)
        console::UpdateViews(m_nId, RT_SUPERVISORY, 3);
}

PageButtonDbase::PageButtonDbase(int id, const QString& name, int typeCode, int category, int pageAssigned)
    : PageObjectDbase(id, name, typeCode, category),
      m_nPageAssigned(pageAssigned),
      m_nState(pageAssigned ? 1 : 0) {}

void PageButtonDbase::ResetRunTimeState() {
    m_nState = m_nPageAssigned ? 1 : 0;
}

void PageButtonDbase::SetState(int state) {
    m_nState = (state == 0 && m_nPageAssigned) ? 1 : state;
}

void PageButtonDbase::SetPageAssigned(int value) {
    m_nPageAssigned = value;
    // Just 0 and 1 follow the assignment: a button in state 2 keeps it when its page is assigned
    // or removed.
    if (value == 1 && m_nState == 0)
        m_nState = 1;
    else if (value == 0 && m_nState == 1)
        m_nState = 0;
}
