#pragma once
// The screens of this session as the docking layout's clamping sees them.

#include "shell/dock_state.h"

namespace shell {

class QtScreenGeometry : public ScreenGeometry {
public:
    QSize VirtualScreenSize() const override;
    WinRect WorkAreaNearest(const QPoint& point) const override;
    WinRect WorkAreaNearest(const WinRect& rect) const override;
    QSize IconSize() const override;
};

}  // namespace shell
