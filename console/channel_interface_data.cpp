#include "console/channel_interface_data.h"

ChannelInterfaceData::ChannelInterfaceData() {
    m_elementLayout.fill(255);
    m_elementLayout[0] = 0;
    m_elementLayout[1] = 1;
}

void ChannelInterfaceData::ResetLayout() {
    m_nDisplaySize = 2;
    m_nUpDownFunction = 0;
    m_nFeatureMenuMask = 0;
    m_nIndicatorLayout = 0;
    m_elementLayout.fill(255);
    m_elementLayout[1] = 1;
    m_elementLayout[0] = 0;
}
