#include "shell/link_indicators.h"

#include "console/console_state.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace shell {
namespace {
constexpr int kExpressSize = 3;
}  // namespace

int LinkSenseLevelFromExpress(const QByteArray& buffer) {
    if (buffer.size() < kExpressSize)
        return -1;
    const auto b0 = static_cast<unsigned char>(buffer[0]);
    const auto b1 = static_cast<unsigned char>(buffer[1]);
    if ((b0 & 0x80) == 0)
        return -1;
    return ((b0 & 7) << 1) | (b1 >> 7);
}

std::optional<std::array<bool, kLinkSenseIndicatorCount>> LinkSenseLedStates(int level) {
    if (level < 0 || level > kLinkSenseMaxLevel)
        return std::nullopt;
    std::array<bool, kLinkSenseIndicatorCount> on{};
    for (int i = 0; i < kLinkSenseIndicatorCount; ++i)
        on[static_cast<std::size_t>(i)] = i < level;
    return on;
}

QString ErrorCountersText(int networkErrors, int interfaceErrors) {
    if (networkErrors == 0 && interfaceErrors == 0)
        return {};
    QString text = resources::LoadString(IDS_LINK_ERROR);
    if (networkErrors != 0)
        text += resources::LoadString(IDS_NETWORK_ERRORS) + QString::number(networkErrors);
    if (interfaceErrors != 0)
        text += resources::LoadString(IDS_INTERFACE_ERRORS) + QString::number(interfaceErrors);
    return text;
}

QString ErrorCountersText() {
    return ErrorCountersText(g_NetworkErrorCount, g_InterfaceErrorCount);
}

}  // namespace shell
