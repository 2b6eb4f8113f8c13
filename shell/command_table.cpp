#include "shell/command_table.h"

#include <utility>

namespace shell {

void CommandTable::Register(int id, RunFunction run, UpdateFunction update) {
    m_commands[id] = Command{std::move(run), std::move(update)};
}

void CommandTable::RegisterDisabled(int id) {
    m_commands[id] = Command{};
}

void CommandTable::Unregister(int id) {
    m_commands.erase(id);
}

bool CommandTable::IsRegistered(int id) const {
    return m_commands.find(id) != m_commands.end();
}

CommandState CommandTable::State(int id) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !it->second.run)
        return {};
    if (!it->second.update)
        return {true, false};
    return it->second.update();
}

bool CommandTable::Execute(int id) const {
    if (!State(id).enabled)
        return false;
    // A copy: the command may replace or remove itself while it runs.
    const RunFunction run = m_commands.at(id).run;
    run();
    return true;
}

std::vector<int> CommandTable::Ids() const {
    std::vector<int> ids;
    ids.reserve(m_commands.size());
    for (const auto& entry : m_commands)
        ids.push_back(entry.first);
    return ids;
}

}  // namespace shell
