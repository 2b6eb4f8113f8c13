/*
 * Reads pages into plain structs and writes them back as text. Begin calls select a current page,
 * ObjectSection appends to it, and a failed dock begin or EndPage clears it. The write methods
 * walk the stored pages instead and never touch that pointer.
 */
#include "shell/config_page_recorder.h"

#include "shell/config_sections.h"

#include <algorithm>

namespace shell {

bool ConfigPageRecorder::BeginTabPage(TextLineReader& file) {
    const pageheader::TabPageHeader header = pageheader::ReadTabPageHeader(file);
    tabPages.push_back({header.name.value_or(QString()), header.zoom, {}});
    // Taken again after every push_back, because growth of tabPages can move the pages and leave
    // an older pointer dangling.
    m_current = &tabPages.back();
    return true;
}

bool ConfigPageRecorder::BeginDockPage(pageheader::DockPageKind kind, TextLineReader& file) {
    const bool toolbar = kind == pageheader::DockPageKind::Toolbar;
    // A missing dock page leaves its header lines unread and clears the current page, so later
    // objects cannot land on the previous one.
    if (!(toolbar ? hasToolbar : hasMiscWindow)) {
        m_current = nullptr;
        return false;
    }
    Page& page = dockPages[toolbar ? 1 : 0];
    const pageheader::DockPageHeader header = pageheader::ReadDockPageHeader(file);
    // A header value that was not read keeps what the page already holds, such as the zoom of 100.
    page.name = header.name.value_or(page.name);
    page.zoom = header.zoom.value_or(page.zoom);
    m_current = &page;
    return true;
}

bool ConfigPageRecorder::ObjectSection(int sectionId, TextLineReader& file) {
    // Refused before reading, so the placement line stays in the file for the caller.
    if (!knownObjectIds.empty() &&
        std::find(knownObjectIds.begin(), knownObjectIds.end(), sectionId) == knownObjectIds.end())
        return false;
    QString line;
    if (!file.ReadString(line))
        return true;
    // Without a current page the placement line is still consumed, but dropped.
    if (m_current)
        m_current->objects.push_back({sectionId, line});
    return true;
}

void ConfigPageRecorder::WriteObjects(TextLineWriter& file, const Page& page) {
    for (const Object& object : page.objects) {
        // Id 150 gives "[DB_CHANNEL_0 - 150]".
        file.WriteString(QStringLiteral("[DB_%1_0 - %2]\n")
                             .arg(PageObjectSectionName(object.sectionId))
                             .arg(object.sectionId));
        file.WriteString(object.placement + QLatin1Char('\n'));
    }
}

void ConfigPageRecorder::WriteTabPages(TextLineWriter& file) {
    for (const Page& page : tabPages) {
        pageheader::WriteTabPageHeader(file, page.name, page.zoom);
        WriteObjects(file, page);
        file.WriteString(QStringLiteral("[END PAGE]\n\n"));
    }
}

void ConfigPageRecorder::WriteDockPages(TextLineWriter& file) {
    // The order must match the indexes BeginDockPage uses in dockPages: 0 for the Miscellaneous
    // Window, 1 for the Toolbar.
    const struct {
        bool exists;
        pageheader::DockPageKind kind;
    } docks[] = {{hasMiscWindow, pageheader::DockPageKind::MiscellaneousWindow},
                 {hasToolbar, pageheader::DockPageKind::Toolbar}};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!docks[i].exists)
            continue;
        const Page& page = dockPages[i];
        pageheader::WriteDockPage(file, pageheader::DockPageSectionLine(docks[i].kind), page.name, page.zoom,
                                  [&page](TextLineWriter& out) { WriteObjects(out, page); });
    }
}

}  // namespace shell
