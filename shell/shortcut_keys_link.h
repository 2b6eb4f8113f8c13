#pragma once
// The keyboard-shortcut table as the document asks it for the docking
// windows' captions. The shortcut table installs the link; with none
// installed the table does not load and the captions stay as they are.

#include <QtCore/QString>

namespace shell {

class ShortcutKeysLink {
public:
    virtual ~ShortcutKeysLink() = default;
    // Loads the shortcut table from its file; false when it does not load.
    virtual bool LoadShortcutTable() { return false; }
    // The key name of the first shortcut bound to commandId; empty when none is.
    virtual QString KeyNameForCommand(int commandId) const {
        (void)commandId;
        return {};
    }
};

}  // namespace shell
