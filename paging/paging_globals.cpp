// The paging globals; the start tags of the speed-dial file, built from its element names.
#include "paging/paging_globals.h"

namespace {
QString startTag(int index) {
    return QLatin1Char('<') + QLatin1String(g_speedDialNames[index]) + QLatin1Char('>');
}
}  // namespace

const QString g_speedDialStartTags[7] = {startTag(0), startTag(1), startTag(2), startTag(3),
                                         startTag(4), startTag(5), startTag(6)};

CManualPageDlg* g_pManualPageDlg = nullptr;
SpdDialDlg* g_pSpdDialDlg = nullptr;
std::array<SpdDialFileTab, paging::kSpdMaxTabs> g_spdDialFileTabs;
PageListDlg* g_pPageListDlg = nullptr;

void ResetPagingGlobals() {
    g_pManualPageDlg = nullptr;
    g_pSpdDialDlg = nullptr;
    g_pPageListDlg = nullptr;
    for (SpdDialFileTab& tab : g_spdDialFileTabs)
        tab.Reset();
}
