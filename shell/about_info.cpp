#include "shell/about_info.h"

#include "console/console_state.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace shell {
namespace {

// Fixed product part number, release and service-release fields.
constexpr char kPartNumberTemplate[] = "4071932-00 SR00 ";

}  // namespace

AboutInfo CurrentAboutInfo() {
    return tavro::Link<AboutInfoSource>().Current();
}

AboutInfo ConsoleStateAboutInfo::Current() const {
    AboutInfo info;
    info.userName = g_csUserName;
    info.consoleNodeId = g_ConsoleNodeId;
    info.isMasterConsole = g_IsMasterConsole;
    info.databaseRevision = g_DatabaseRevision;
    info.copSoftwareVersion = g_CopSoftwareVersion;
    info.configFileName = g_csConfigFileName;
    info.cabHardwareNumber = g_CabHardwareNumber;
    info.cabHardwareVersion = g_CabHardwareVersion;
    info.cabSoftwareVersion = g_CabSoftwareVersion;
    return info;
}

QString CabHardwareText(quint16 number, const QString& version) {
    if (number >= 0x3001)
        return version;
    const QString h = QString::number(number, 16).toUpper();
    QString text = QString::fromLatin1(kPartNumberTemplate);
    if (h.size() == 4) {
        text[8] = h[0];
        text[9] = h[1];
        if (h[2] == u'0') {
            text[13] = h[3];
        } else {
            text[13] = h[2];
            text[14] = h[3];
        }
    } else if (h.size() == 3) {
        text[9] = h[0];
        if (h[1] == u'0') {
            text[13] = h[2];
        } else {
            text[13] = h[1];
            text[14] = h[2];
        }
    } else {
        text = resources::LoadString(IDS_UNKNOWN_HARDWARE);
    }
    return text;
}

void ResetAboutInfo() {
    tavro::LinkSlot<AboutInfoSource>::Reset();
    tavro::LinkSlot<ActLogTraceSwitch>::Reset();
    tavro::Link<ActLogTraceSwitch>().SetActLogTrace(false);
}

}  // namespace shell
