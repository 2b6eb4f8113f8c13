#pragma once
// Puts a recording back-end between the program's console and its simulator:
// each time the program makes its back-end (at a login), what Msg::Send hands
// it is recorded in spy, then answered by the simulator.

#include "app/wiring.h"
#include "foundation/link.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"

namespace testsupport {

inline void WatchProgramBackEnd(app::Program& program, RecordingBackEndMaker& maker, RecordingBackEnd& spy) {
    maker.onRecreate = [&program, &spy] {
        program.BackEnd().Recreate();
        spy.answer = [simulator = tavro::InstalledLink<MsgBackEnd>()](const Msg& m) {
            simulator->ReceiveFromPc(m);
        };
        tavro::InstallLink<MsgBackEnd>(&spy);
    };
    maker.onRemove = [&program] { program.BackEnd().Remove(); };
    maker.onCloseDemoDialog = [&program] { program.BackEnd().CloseDemoDialog(); };
    maker.onEndSession = [&program] { program.BackEnd().EndSession(); };
}

}  // namespace testsupport
