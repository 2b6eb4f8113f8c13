#include "console/incoming_console_msgs.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"

// Accepted and ignored; the payload is not read.
bool CopPcLogErrorToPc::Accepts() const {
    return true;
}
void CopPcLogErrorToPc::Process() {}

// [status, day, month, year lo, year hi, hour, minute, second, 12-hour flag]
bool CopPcTimeDate::Accepts() const {
    return true;
}
void CopPcTimeDate::Process() {}

// [frame 0-15, alarm status, nine 16-bit counters]; an alarm status of 5 or more reads as 0.
bool CopPcT1Status::Accepts() const {
    return At(0) <= 15;
}
void CopPcT1Status::Process() {}

// [network error count, interface error count]
bool CopPcKeypadLeds::Accepts() const {
    return true;
}
void CopPcKeypadLeds::Process() {}

// [target kind, console, channel, enabled, all-consoles flag]
bool CopPcEnableDisable::Accepts() const {
    return true;
}
void CopPcEnableDisable::Process() {}

// [16 characters of version, 3 characters of revision]
bool CopPcSoftwareNumber::Accepts() const {
    return true;
}
void CopPcSoftwareNumber::Process() {
    if (!Accepts())
        return;
    QString version;
    for (int i = 0; i < 16; ++i)
        version += QChar(At(i));
    QString revision;
    for (int i = 16; i < 19; ++i)
        revision += QChar(At(i));
    g_CopSoftwareVersion = version;
    g_DatabaseRevision = revision;
}

// [target 0, status text index, value hi, value lo]; other targets are ignored.
bool CopPcStringToDisplay::Accepts() const {
    return At(0) == 0;
}
void CopPcStringToDisplay::Process() {}

// [channel 0-127, RAC lo, RAC hi]
bool CopPcCurrentRAC::Accepts() const {
    return At(0) < 128;
}
void CopPcCurrentRAC::Process() {}

// [link 0 or 1, alarm status, ten 16-bit counters]
bool CopPcT3Status::Accepts() const {
    return At(0) <= 1;
}
void CopPcT3Status::Process() {}

// [kind, kind data]. Kinds 0 and 1 set or clear one relation [kind, a, b, c, d];
// kinds 2-5 carry entries of 4 bytes; 254 asks for an acknowledgement.
bool CopPcCrossBusyInfo::Accepts() const {
    if (At(0) <= 1)
        return AtLeast(5);
    return true;
}
void CopPcCrossBusyInfo::Process() {
    CrossBusyInfo* table = g_CrossBusyInfo;
    if (!Accepts() || !table)
        return;

    const auto addEntries = [&] {
        // A remainder shorter than an entry is dropped.
        for (int n = 1; n + 4 <= Len(); n += 4)
            table->AddPair(At(n), At(n + 1), At(n + 2), At(n + 3));
    };

    switch (At(0)) {
        case 0:
            table->SetCrossBusy(At(1), At(2), At(3), At(4));
            break;
        case 1:
            table->ClearCrossBusy(At(1), At(2), At(3), At(4));
            break;
        case 2:
            table->ClearList();
            addEntries();
            table->RebuildMatrix();
            break;
        case 3:
            table->ClearList();
            addEntries();
            break;
        case 4:
            addEntries();
            break;
        case 5:
            addEntries();
            table->RebuildMatrix();
            break;
        case 254:
            Msg(PCCOP_CONFIG_ACK).Send();
            break;
        default:
            break;
    }
}

// Eight indicator states, 255 = unchanged.
bool CabPcSenseState::Accepts() const {
    return true;
}
void CabPcSenseState::Process() {}
