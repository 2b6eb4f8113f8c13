#pragma once
// The paging subsystem's globals: the manual paging dialog, and the names of
// the speed-dial list file, shared by its reader and writer.

#include "paging/speed_dial_list.h"

#include <QtCore/QString>

#include <array>

class CManualPageDlg;
class SpdDialDlg;
class PageListDlg;

// The manual paging dialog while it exists (created hidden at start-up).
extern CManualPageDlg* g_pManualPageDlg;
// The paging facility dialog with the page list while it exists (created hidden at start-up).
extern PageListDlg* g_pPageListDlg;

// The speed-dial dialog while it exists (created hidden at start-up).
extern SpdDialDlg* g_pSpdDialDlg;

// The parse table of the speed-dial file: what the last load read, tab by tab.
extern std::array<SpdDialFileTab, paging::kSpdMaxTabs> g_spdDialFileTabs;

// Puts the globals back as they are at start-up.
void ResetPagingGlobals();

// Indexes into g_speedDialNames.
enum SpeedDialNameIndex : int {
    kSpdNameList = 0,     // "SPD_LIST", the document element
    kSpdNameTab = 1,      // "TAB"
    kSpdNameEntry = 2,    // "SPD_ENTRY"
    kSpdNameNumber = 3,   // "SPD_NUMBER"
    kSpdNameCircuit = 4,  // "SPD_CIRCUIT"
    kSpdNameAddress = 5,  // "SPD_ADDRESS"
    kSpdNameAlias = 6,    // "SPD_ALIAS"
    kSpdAttrName = 7,     // "name"
    kSpdAttrType = 8,     // "type"
    kSpdAttrButton = 9,   // "btn"
};

// Element names (0-6) and attribute names (7-9) of the speed-dial file.
inline constexpr const char* g_speedDialNames[10] = {"SPD_LIST",    "TAB",         "SPD_ENTRY", "SPD_NUMBER",
                                                     "SPD_CIRCUIT", "SPD_ADDRESS", "SPD_ALIAS", "name",
                                                     "type",        "btn"};

// The seven element names, each in angle brackets ("<SPD_LIST>" ...).
extern const QString g_speedDialStartTags[7];
