#pragma once
// Pages without windows for the configuration reader and writer: each page
// keeps its header and, per object section, the section id and the placement
// line it read, and writes them back the same way. The fuzz target, the
// benchmark and the tests read and write whole files through it; the
// document uses real pages instead.

#include "shell/config_file.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <vector>

namespace shell {

class ConfigPageRecorder final : public ConfigPageSink, public ConfigWriteSource {
public:
    struct Object {
        int sectionId = 0;
        QString placement;  // the line after the head
    };
    struct Page {
        QString name;
        int zoom = 100;
        std::vector<Object> objects;
    };

    // Object sections of these ids are read (all page-object ids when empty).
    std::vector<int> knownObjectIds;
    // Whether the two docking pages exist.
    bool hasMiscWindow = true;
    bool hasToolbar = true;

    std::vector<Page> tabPages;
    std::array<Page, 2> dockPages;  // Miscellaneous Window, Toolbar
    QRect normalRect{0, 0, 1024, 768};
    bool maximized = false;

    // ConfigPageSink
    bool BeginTabPage(TextLineReader& file) override;
    bool BeginDockPage(pageheader::DockPageKind kind, TextLineReader& file) override;
    void EndPage() override { m_current = nullptr; }
    bool ObjectSection(int sectionId, TextLineReader& file) override;

    // ConfigWriteSource
    QRect NormalRect() const override { return normalRect; }
    bool IsMaximized() const override { return maximized; }
    void WriteTabPages(TextLineWriter& file) override;
    void WriteDockPages(TextLineWriter& file) override;

private:
    static void WriteObjects(TextLineWriter& file, const Page& page);
    Page* m_current = nullptr;
};

}  // namespace shell
