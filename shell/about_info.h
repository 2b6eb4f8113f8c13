#pragma once
// What the About box shows, and the trace switch it can flip.
//
// The values come from the console state that the back-end reports; until that
// state is installed as the provider, the About box shows the start values
// (empty texts, console number -1, slave, no CAB hardware number).

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>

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

// Installs where the About box reads its values (an empty function: the defaults).
void SetAboutInfoProvider(std::function<AboutInfo()> provider);
AboutInfo CurrentAboutInfo();

// The CAB hardware text: the reported version text from number 0x3001 on,
// otherwise a part number built from the number's hexadecimal digits, or
// "UNKNOWN" padded to 16 characters when the digits do not fit the pattern.
QString CabHardwareText(quint16 cabHardwareNumber, const QString& cabHardwareVersion);

// The activity-log trace switch, reached through this seam until the activity
// log installs its own. The default keeps a plain flag.
class ActLogTraceSwitch {
public:
    virtual ~ActLogTraceSwitch() = default;
    virtual bool IsActLogTraceOn() const = 0;
    virtual void SetActLogTrace(bool on) = 0;
};
void SetActLogTraceSwitch(ActLogTraceSwitch* traceSwitch);  // nullptr: the default flag; not owned
ActLogTraceSwitch& GetActLogTraceSwitch();

// Back to the defaults (tests).
void ResetAboutInfo();

}  // namespace shell
