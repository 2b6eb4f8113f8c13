// The speed-dial list file on arbitrary bytes: load and walk it as the
// directory dialog does, write what was read the way the dialog saves its
// lists, and read that back: it must give the same tabs and entries.

#include "paging/paging_globals.h"
#include "paging/speed_dial_list.h"
#include "shell/window_message.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Tab {
    QString name;
    std::vector<SpdDialEntryData> entries;
    bool operator==(const Tab&) const = default;
};

// Walks the file and collects the tabs and entries in the order the messages name them.
bool Read(const QString& path, std::vector<Tab>* tabs) {
    tabs->clear();
    XMLSpeedDialList reader([tabs](unsigned message, int tab, int slot) {
        const SpdDialFileTab& parsed = g_spdDialFileTabs[static_cast<std::size_t>(tab)];
        if (message == WM_SPEEDDIAL_TAB_LOADED) {
            tabs->push_back({parsed.name, {}});
        } else if (message == WM_SPEEDDIAL_ENTRY_LOADED) {
            const SpdDialEntryData* entry = parsed.FindSlot(slot);
            if (!entry || !entry->inUse || tabs->empty() || static_cast<std::size_t>(tab) + 1 != tabs->size())
                std::abort();
            tabs->back().entries.push_back(*entry);
        }
    });
    if (reader.Load(path) != 0)
        return false;
    reader.WalkTree();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Tab> first;
    if (!Read(fuzzfiles::Write("Spddial.xml", data, size), &first))
        return 0;
    XMLSpeedDialList writer;
    writer.StartDocument();
    for (const Tab& tab : first) {
        writer.GoToRoot();
        writer.WriteTab(tab.name);
        for (const SpdDialEntryData& e : tab.entries) {
            writer.WriteEntry(e.name, e.number, e.circuitType, e.circuitNumber, e.address, e.alias, e.button);
            writer.GoToParent();
        }
    }
    const QString saved = fuzzfiles::Path("saved.xml");
    if (writer.Save(saved) == 0)
        std::abort();
    std::vector<Tab> second;
    if (!Read(saved, &second) || second != first)
        std::abort();
    return 0;
}
