/*
 * Holds one process-wide pointer to the link, not owned, null until set.
 */
#include "shell/console_doc_link.h"

namespace shell {

namespace {
ConsoleDocLink* g_link = nullptr;
}  // namespace

void SetConsoleDocLink(ConsoleDocLink* link) {
    g_link = link;
}

ConsoleDocLink* GetConsoleDocLink() {
    return g_link;
}

}  // namespace shell
