// The docking layout in the workspace file on arbitrary files: every bar read
// onto two screens, its lines on each dock bar (with the floating bars' docked
// places), and the saved layout written back and read again.

#include "foundation/configparser.h"
#include "shell/dock_state.h"
#include "shell/main_frame_rules.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Two monitors side by side.
class TwoScreens final : public shell::ScreenGeometry {
public:
    QSize VirtualScreenSize() const override { return {3840, 1080}; }
    shell::WinRect WorkAreaNearest(const QPoint& point) const override {
        return point.x() < 1920 ? shell::WinRect{0, 0, 1920, 1040} : shell::WinRect{1920, 0, 3840, 1040};
    }
    shell::WinRect WorkAreaNearest(const shell::WinRect& rect) const override {
        return WorkAreaNearest(QPoint(rect.left / 2 + rect.right / 2, rect.top / 2 + rect.bottom / 2));
    }
    QSize IconSize() const override { return {32, 32}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TwoScreens screens;
    ConfigParser profile;
    profile.read(fuzzfiles::Write("workspace.ini", data, size));
    shell::SECDockStateEx state(screens, [](const QString&) {});
    state.LoadState(profile, QStringLiteral("console.dmo.V2"));
    // Each bar stands at most once in the lines of a dock bar.
    for (int dockBar :
         {shell::kDockBarTop, shell::kDockBarBottom, shell::kDockBarLeft, shell::kDockBarRight}) {
        std::vector<bool> placed(state.bars.size(), false);
        for (const std::vector<std::size_t>& line : shell::BarLinesWithDockedPlaces(state.bars, dockBar)) {
            for (std::size_t index : line) {
                if (index >= placed.size() || placed[index])
                    std::abort();
                placed[index] = true;
            }
        }
    }

    ConfigParser saved;
    state.SaveState(saved, QStringLiteral("console.dmo.V2"));
    shell::SECDockStateEx again(screens, [](const QString&) {});
    again.LoadState(saved, QStringLiteral("console.dmo.V2"));
    return 0;
}
