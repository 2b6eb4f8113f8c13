#pragma once
// The assembled program as the paging benchmarks use it: its main frame, the
// paging and speed-dial dialogs created hidden as at start-up, and the records
// a demonstration login leaves (lines, line pools, page-button records).

#include "app/demo_config_builder.h"
#include "app/wiring.h"
#include "foundation/link.h"
#include "shell/paging_links.h"
#include "shell/ui/main_frame.h"

#include <QtCore/QCoreApplication>

namespace benchratio {

struct PagingProgram {
    app::Program program;
    PagingProgram() {
        program.CreateMainFrame();
        QCoreApplication::sendPostedEvents();
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(program.Frame());
        app::PrepareDemoRecords(program);
    }
    ~PagingProgram() { program.BackEnd().Remove(); }
    PagingProgram(const PagingProgram&) = delete;
    PagingProgram& operator=(const PagingProgram&) = delete;
};

}  // namespace benchratio
