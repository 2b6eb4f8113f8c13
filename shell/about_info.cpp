#include "shell/about_info.h"

#include "resources/string_table.h"

namespace shell {
namespace {

std::function<AboutInfo()>& provider() {
    static std::function<AboutInfo()> p;
    return p;
}

class FlagTraceSwitch final : public ActLogTraceSwitch {
public:
    bool IsActLogTraceOn() const override { return m_on; }
    void SetActLogTrace(bool on) override { m_on = on; }
    bool m_on = false;
};

FlagTraceSwitch& defaultSwitch() {
    static FlagTraceSwitch s;
    return s;
}

ActLogTraceSwitch* g_traceSwitch = nullptr;

// Fixed product part number, release and service-release fields.
constexpr char kPartNumberTemplate[] = "4071932-00 SR00 ";

}  // namespace

void SetAboutInfoProvider(std::function<AboutInfo()> p) {
    provider() = std::move(p);
}

AboutInfo CurrentAboutInfo() {
    return provider() ? provider()() : AboutInfo{};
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
        text = resources::LoadString(364);
    }
    return text;
}

void SetActLogTraceSwitch(ActLogTraceSwitch* traceSwitch) {
    g_traceSwitch = traceSwitch;
}

ActLogTraceSwitch& GetActLogTraceSwitch() {
    return g_traceSwitch ? *g_traceSwitch : defaultSwitch();
}

void ResetAboutInfo() {
    provider() = nullptr;
    g_traceSwitch = nullptr;
    defaultSwitch().m_on = false;
}

}  // namespace shell
