#pragma once
// The tag texts of the page-object views: the window texts of a view and of its
// child buttons, built from the object name, view-specific parts and the page
// that holds the view, so that tools reading window texts can tell them apart.

#include <QtCore/QString>

#include <array>

namespace pageobjects {

// Tag 0 the object name, tags 1-5 view-specific parts, tag 6 the page name.
using ViewTags = std::array<QString, 7>;

// Button kinds of SetChildTagText.
enum ChildButtonKind : int {
    kChildTransmitButton = 1,  // "TX_BTN,"
    kChildMuteButton = 2,      // "MT_BTN,"
    kChildUpButton = 3,        // "UP_BTN,"
    kChildDownButton = 4,      // "DN_BTN,"
};

// The place part from the page name: " ;" none, "Misc;" the Miscellaneous
// Window (string 137), "TBar;" the Toolbar (string 136), "MTab;" a tab page.
// Exact, case-sensitive comparisons.
QString TagPlaceSuffix(const QString& pageName);

// Tags 0-5 each followed by "," (" ," when empty), then the place suffix.
QString ViewTagText(const ViewTags& tags);

// Tag 0 and "," (" ," when empty), the button kind's part ("BUTTON," for any
// other kind), then the place suffix.
QString ChildTagText(const ViewTags& tags, int buttonKind);

}  // namespace pageobjects
