#include "console/actlog_link.h"
#include "console/config_windows_link.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"

namespace console {
namespace {
MainFrameLink* g_mainFrameLink = nullptr;
PagingLink* g_pagingLink = nullptr;
ActLogLink* g_actLogLink = nullptr;
ConfigWindowsLink* g_configWindowsLink = nullptr;
}  // namespace

void SetMainFrameLink(MainFrameLink* link) {
    g_mainFrameLink = link;
}
MainFrameLink* GetMainFrameLink() {
    return g_mainFrameLink;
}
void SetPagingLink(PagingLink* link) {
    g_pagingLink = link;
}
PagingLink* GetPagingLink() {
    return g_pagingLink;
}
void SetActLogLink(ActLogLink* link) {
    g_actLogLink = link;
}
ActLogLink* GetActLogLink() {
    return g_actLogLink;
}
void SetConfigWindowsLink(ConfigWindowsLink* link) {
    g_configWindowsLink = link;
}
ConfigWindowsLink* GetConfigWindowsLink() {
    return g_configWindowsLink;
}

}  // namespace console
