#include "app/demo_back_end.h"

#include "shell/ui/session_windows.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/tavro_demo_dialog.h"

namespace app {

DemoBackEnd::~DemoBackEnd() {
    Remove();
}

void DemoBackEnd::Recreate() {
    Remove();
    SetDemoSimulator(new DemoCopSimulator());
}

void DemoBackEnd::Remove() {
    delete g_demoSimulator;
    SetDemoSimulator(nullptr);
}

void DemoBackEnd::CloseDemoDialog() {
    // Hidden and unpublished at once; it goes once no code of its own can wait further up the stack.
    shell::DeletePublishedAfterSessionDialogs(g_demoDialog);
}

void DemoBackEnd::EndSession() {
    if (g_demoSimulator)
        g_demoSimulator->EndSessionActivity();
}

bool DemoBackEnd::Exists() const {
    return g_demoSimulator != nullptr;
}

}  // namespace app
