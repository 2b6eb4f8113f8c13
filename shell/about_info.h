#pragma once
// What the About box shows, and the trace switch it can flip.
//
// The values come from the console state that the back-end reports, through
// the link below (foundation/link.h); until one is installed the About box shows
// the start values (empty texts, console number -1, slave, no CAB hardware number).

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace shell {

struct AboutInfo {
    QString userName;
    int consoleNodeId = -1;
    int isMasterConsole = 0;
    QString databaseRevision;
    QString copSoftwareVersion;
    QString configFileName;
    quint16 cabHardwareNumber = 0;
    QString cabHardwareVersion;
    QString cabSoftwareVersion;
};

// Where the About box reads its values.
class AboutInfoSource {
public:
    virtual ~AboutInfoSource() = default;
    virtual AboutInfo Current() const { return AboutInfo(); }
};
AboutInfo CurrentAboutInfo();

// The values the back-end reported, read from the console's globals when the
// box opens; the program installs it.
class ConsoleStateAboutInfo final : public AboutInfoSource {
public:
    AboutInfo Current() const override;
};

// The CAB hardware text: the reported version text from number 0x3001 on,
// otherwise a part number built from the number's hexadecimal digits, or
// "UNKNOWN" padded to 16 characters when the digits do not fit the pattern.
QString CabHardwareText(quint16 cabHardwareNumber, const QString& cabHardwareVersion);

// The activity-log trace switch, a link the activity log implements. With none
// installed the switch is a plain flag.
class ActLogTraceSwitch {
public:
    virtual ~ActLogTraceSwitch() = default;
    virtual bool IsActLogTraceOn() const { return m_bTraceOn; }
    virtual void SetActLogTrace(bool on) { m_bTraceOn = on; }

private:
    bool m_bTraceOn = false;
};

// The flag of the switch used while none is installed goes back to off (tests).
void ResetAboutInfo();

}  // namespace shell
