#pragma once
// The frame's commands by id: each has a run and an update function, as menu
// commands have on the original framework. The menus, a WM_COMMAND posted by any
// code and (later) keyboard shortcuts all reach a command through this table.
//
// A command whose window is not built yet is registered disabled: its menu item
// shows greyed and a posted WM_COMMAND does nothing. A command that is not
// registered at all is treated the same way.
//
// Like the framework, Execute asks the update function first and does not run a
// disabled command, whoever asks for it.

#include <functional>
#include <map>
#include <vector>

namespace shell {

struct CommandState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

class CommandTable {
public:
    using RunFunction = std::function<void()>;
    using UpdateFunction = std::function<CommandState()>;

    // Registers (or replaces) command id. Without an update function the
    // command is always enabled and never checked.
    void Register(int id, RunFunction run, UpdateFunction update = {});
    // Registers id as a command whose window does not exist yet: always disabled.
    void RegisterDisabled(int id);
    void Unregister(int id);

    bool IsRegistered(int id) const;
    // The command's state now; disabled for an unknown or not-built command.
    CommandState State(int id) const;
    // Runs id when it is registered, built and enabled now; true when it ran.
    bool Execute(int id) const;
    // The registered ids, ascending.
    std::vector<int> Ids() const;

private:
    struct Command {
        RunFunction run;
        UpdateFunction update;
    };
    std::map<int, Command> m_commands;
};

}  // namespace shell
