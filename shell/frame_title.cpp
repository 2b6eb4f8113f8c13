/*
 * Joins the first line of the program name, the configuration's bare file name and the demo text.
 */
#include "shell/frame_title.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>

namespace shell {
QString FrameTitleFor(const QString& name) {
    const QString program = resources::LoadString(IDS_PROGRAM_NAME);
    QString title = program.left(program.indexOf(QLatin1Char('\n')));
    if (!name.isEmpty()) {
        // A missing separator gives -1, so a name without folders is kept from position 0.
        const qsizetype cut =
            std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
        title += QStringLiteral(" - [") + name.mid(cut + 1) + QLatin1Char(']');
    }
    return title + resources::LoadString(IDS_DEMO_MODE);
}

}  // namespace shell
