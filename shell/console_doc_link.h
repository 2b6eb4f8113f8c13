#pragma once
// What the docking windows ask of the console document: mark the
// configuration modified when a docking page is resized. The document
// installs the link when it is created; tests install a recording fake.

namespace shell {

class ConsoleDocLink {
public:
    virtual ~ConsoleDocLink() = default;
    virtual void SetConfigModified(bool modified) = 0;
};

// Installs the link (nullptr: no document). Not owned.
void SetConsoleDocLink(ConsoleDocLink* link);
ConsoleDocLink* GetConsoleDocLink();

}  // namespace shell
