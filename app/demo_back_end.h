#pragma once
// The demonstration back-end behind the shell's back-end link: the in-process
// simulator, made afresh for every login (g_demoSimulator, and the back-end of
// Msg::Send while it exists).

#include "shell/back_end_link.h"

namespace app {

class DemoBackEnd final : public shell::DemoBackEndLink {
public:
    DemoBackEnd() = default;
    ~DemoBackEnd() override;
    DemoBackEnd(const DemoBackEnd&) = delete;
    DemoBackEnd& operator=(const DemoBackEnd&) = delete;

    void Recreate() override;
    void Remove() override;
    bool Exists() const override;
    void CloseDemoDialog() override;
    void EndSession() override;
};

}  // namespace app
