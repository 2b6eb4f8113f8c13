#pragma once
// Links: how one part of the program reaches another that it may not include.
//
// A link is an interface (a class with virtual functions) that the lower part
// declares and the higher part implements. One implementation at a time is
// installed for each interface; the program installs the real ones where it is
// assembled (app/), tests install recording fakes. Nobody owns through a link.
//
// Every virtual function of a link interface has a body that does nothing (and
// answers false, 0 or an empty value), so "no link installed" means "nothing
// happens": Link<I>() then returns the interface's own do-nothing object.
//
//     tavro::Link<console::ViewRefreshSink>().UpdateViews(...);    // always safe
//     if (auto* login = tavro::InstalledLink<console::LoginDialogLink>())  // "is one open?"
//     tavro::InstallLink<console::ViewRefreshSink>(&frame);       // nullptr uninstalls
//     tavro::ScopedLink<console::ViewRefreshSink> views(&fake);   // tests: until scope end
//
// The user-interface thread installs and calls links.

#include <type_traits>
#include <utility>

namespace tavro {

namespace detail {
// Remembers how to empty a slot, so ResetAllLinks can reach every one used.
void RegisterLinkReset(void (*reset)());
}  // namespace detail

// The one slot of an interface.
template <class Interface>
class LinkSlot {
public:
    // The installed link, or nullptr.
    static Interface* Installed() noexcept { return s_installed; }
    // The installed link, or the interface's do-nothing object.
    static Interface& Get() {
        if (s_installed)
            return *s_installed;
        static Interface none;
        return none;
    }
    // Installs link (nullptr: none) and returns the one installed before.
    static Interface* Install(Interface* link) {
        if (!s_registered) {
            s_registered = true;
            detail::RegisterLinkReset(&Reset);
        }
        return std::exchange(s_installed, link);
    }
    // Removes link when it is the installed one (for destructors).
    static void Uninstall(const Interface* link) noexcept {
        if (s_installed == link)
            s_installed = nullptr;
    }
    static void Reset() noexcept { s_installed = nullptr; }

private:
    inline static Interface* s_installed = nullptr;
    inline static bool s_registered = false;
};

// The interface must always be named: an object often implements several.
template <class Interface>
Interface& Link() {
    return LinkSlot<Interface>::Get();
}
template <class Interface>
Interface* InstalledLink() noexcept {
    return LinkSlot<Interface>::Installed();
}
template <class Interface>
Interface* InstallLink(std::type_identity_t<Interface>* link) {
    return LinkSlot<Interface>::Install(link);
}
template <class Interface>
void UninstallLink(const std::type_identity_t<Interface>* link) noexcept {
    LinkSlot<Interface>::Uninstall(link);
}

// Installs a link for its lifetime and puts the previous one back (tests).
template <class Interface>
class ScopedLink {
public:
    explicit ScopedLink(std::type_identity_t<Interface>* link)
        : m_previous(LinkSlot<Interface>::Install(link)) {}
    ~ScopedLink() { LinkSlot<Interface>::Install(m_previous); }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;

private:
    Interface* m_previous;
};

// Empties every slot that was ever installed (test fixtures).
void ResetAllLinks();

}  // namespace tavro
