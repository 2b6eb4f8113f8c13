#include "paging/page_list_file.h"

#include "foundation/c_scan.h"
#include "foundation/console_folders.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtCore/QStringEncoder>

#include <limits>

namespace paging {

namespace {

const QLatin1String kEndTab("[END TAB]");
const QLatin1String kEndGroup("[END GROUP]");
constexpr int kHeaderWordMax = 80;

// Entry-line layouts by their tab section.
enum class EntryLayout { NoIds, NoButton, Current };

// The file's lines as the sections look at them: trailing blanks, tabs, CR and
// LF removed. A CR inside a line (an 8-bit file keeps a lone one) ends the line
// as it does in a UTF-16 file, so no text read ever holds a line end.
class PageListLines {
public:
    explicit PageListLines(TextLineReader& file) : m_file(file) {}

    bool Read(QString& line) {
        if (m_pending.isEmpty()) {
            QString raw;
            if (!m_file.ReadString(raw))
                return false;
            m_pending = raw.split(u'\r');
        }
        line = m_pending.takeFirst();
        qsizetype end = line.size();
        while (end > 0 && IsTrailingBlank(line[end - 1]))
            --end;
        line.truncate(end);
        return true;
    }

private:
    static bool IsTrailingBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

    TextLineReader& m_file;
    QStringList m_pending;
};

// A number field: optional white space and sign, then decimal digits; 0 when
// there are none. Callers keep the low bits their field holds.
std::uint32_t DecimalField(QStringView text) {
    qsizetype pos = 0;
    return cscan::ScanUnsigned(text, &pos, 10).value_or(0);
}

std::uint8_t ByteField(QStringView text) {
    return static_cast<std::uint8_t>(DecimalField(text) & 0xFFu);
}

std::uint16_t ButtonField(QStringView text) {
    const auto button = static_cast<std::uint16_t>(DecimalField(text) & 0xFFFFu);
    return button < kPageButtonSlotCount ? button : kNoPageButtonSlot;
}

int IntField(QStringView text) {
    return static_cast<int>(DecimalField(text));
}

// Splits the quoted fields of an entry or member line. The line's first
// character (the opening quote) is dropped; each field runs to the next quote.
class QuotedFields {
public:
    explicit QuotedFields(const QString& line) : m_rest(QStringView(line).mid(1)) {}

    // The field at the front.
    QStringView Field() const {
        const qsizetype quote = m_rest.indexOf(u'"');
        return quote < 0 ? m_rest : m_rest.left(quote);
    }
    // Moves past the field and its two quotes; false (nothing moved) when the
    // line does not go on that far.
    bool Next() {
        const qsizetype length = Field().size();
        if (m_rest.size() < length + 2)
            return false;
        m_rest = m_rest.mid(length + 2);
        return true;
    }

private:
    QStringView m_rest;
};

class PageListReader {
public:
    PageListReader(TextLineReader& file, PageList& list) : m_lines(file), m_list(list) {}

    PageListReadResult Read() {
        QString line;
        while (m_lines.Read(line)) {
            const std::optional<int> section = PageListSectionNumber(line);
            if (!section)
                continue;
            switch (*section) {
                case kSectionTab0:
                    m_result.oldLayout = true;
                    ReadOldTab();
                    break;
                case kSectionTab1:
                    m_result.oldLayout = true;
                    ReadTab(EntryLayout::NoButton);
                    break;
                case kSectionTab2:
                    ReadTab(EntryLayout::Current);
                    break;
                case kSectionPagingMode:
                    ReadPagingMode();
                    break;
                default:
                    break;
            }
        }
        return m_result;
    }

private:
    // 2800: name, entry lines without ids; the tab's id is its position.
    void ReadOldTab() {
        QString line;
        if (!m_lines.Read(line))
            return;
        m_list.AppendTab(line, m_tabsRead++);
        while (m_lines.Read(line) && !line.startsWith(kEndTab))
            ParsePageEntryLine(line, EntryLayout::NoIds);
    }

    // 2801 and 2802: name, id, entry lines and group sections.
    void ReadTab(EntryLayout layout) {
        QString line;
        if (!m_lines.Read(line))
            return;
        // A tab whose id cannot be read takes the next free one.
        const int nextId = m_list.NextTabID();
        CPageTabData* tab = m_list.AppendTab(line, nextId);
        ++m_tabsRead;
        if (!m_lines.Read(line)) {
            TAVRO_LOG(QStringLiteral("Assertion failure: cFile.ReadString (csTemp)"));
        } else if (const std::optional<int> id = cscan::ScanInt(line)) {
            tab->m_iTabID = *id;
        } else {
            TAVRO_LOG(QStringLiteral(
                "Assertion failure: _stscanf_s(csTemp, _T(\"%i\"), &pPageTabData->m_iTabID) == 1"));
        }
        while (m_lines.Read(line) && !line.startsWith(kEndTab)) {
            if (line.isEmpty())
                continue;
            if (line.startsWith(u'['))
                ReadGroupSection(line);
            else
                ParsePageEntryLine(line, layout);
        }
    }

    void ReadPagingMode() {
        QString line;
        if (!m_lines.Read(line)) {
            TAVRO_LOG(QStringLiteral("Assertion failure: cFile.ReadString (csTemp)"));
            return;
        }
        qsizetype pos = 0;
        const std::optional<std::uint32_t> mode = cscan::ScanUnsigned(line, &pos, 10);
        if (!mode) {
            TAVRO_LOG(QStringLiteral("Assertion failure: _stscanf_s (csTemp, _T(\"%u\"), &temp) == 1"));
            return;
        }
        // Only the two modes exist: another value would leave the run's
        // de-key bytes undefined.
        if (*mode != PAGING_MODE_WITHOUT_DEKEY && *mode != PAGING_MODE_SEQUENTIAL) {
            TAVRO_LOG(QStringLiteral("Page list file: paging mode %1 refused, mode %2 kept")
                          .arg(*mode)
                          .arg(m_list.PagingModeValue()));
            return;
        }
        m_list.SetPagingMode(static_cast<int>(*mode));
    }

    void ParsePageEntryLine(const QString& line, EntryLayout layout) {
        if (line.isEmpty() || m_list.TabCount() == 0)
            return;
        QuotedFields fields(line);
        auto entry = std::make_unique<CPageData>();
        CPageTabData* tab = m_list.GetTabs().back().get();
        if (layout == EntryLayout::NoIds) {
            entry->m_iPageID = static_cast<int>(tab->m_Pages.size());
        } else {
            entry->m_iPageID = IntField(fields.Field());
            if (!fields.Next())
                return;
        }
        entry->m_csPageName = fields.Field().toString();
        if (!fields.Next())
            return;
        entry->m_byFormat = ByteField(fields.Field());
        if (!fields.Next())
            return;
        entry->m_csCode = fields.Field().toString();
        if (!fields.Next())
            return;
        entry->m_byChannel = ByteField(fields.Field());
        if (!fields.Next())
            return;
        entry->m_byFrequency = ByteField(fields.Field());
        if (!fields.Next())
            return;
        entry->m_bySite = ByteField(fields.Field());
        // The site is the last field every layout needs: the button and its
        // safety flag are read only when the line holds them.
        std::uint16_t button = kNoPageButtonSlot;
        int safety = 0;
        if (layout == EntryLayout::Current && fields.Next()) {
            button = ButtonField(fields.Field());
            if (button != kNoPageButtonSlot && fields.Next())
                safety = IntField(fields.Field());
        }
        entry->m_bIndividual = true;
        entry->m_bSelected = false;
        entry->m_bSafetyButton = false;
        m_list.AssignPageButton(*entry, tab->m_iTabID, button, safety);
        tab->m_Pages.push_back(std::move(entry));
    }

    void ReadGroupSection(const QString& headerLine) {
        const std::optional<int> section = PageListSectionNumber(headerLine);
        if (!section || (*section != kSectionGroup0 && *section != kSectionGroup1))
            return;
        auto group = std::make_unique<CPageData>();
        group->m_bIndividual = false;
        std::uint16_t button = kNoPageButtonSlot;
        int safety = 0;

        QString line;
        if (!m_lines.Read(line))
            TAVRO_LOG(QStringLiteral("Assertion failure: cFile.ReadString (csTemp)"));
        else if (const std::optional<int> id = cscan::ScanInt(line))
            group->m_iPageID = *id;
        if (m_lines.Read(line)) {
            // Name, button and safety are separated by commas (the name ends at
            // the first one in either layout, so a name never holds a comma).
            const qsizetype comma = line.indexOf(u',');
            group->m_csPageName = comma < 0 ? line : line.left(comma);
            if (*section == kSectionGroup1 && comma >= 0) {
                const QStringView rest = QStringView(line).mid(comma + 1);
                const qsizetype second = rest.indexOf(u',');
                button = ButtonField(second < 0 ? rest : rest.left(second));
                if (button != kNoPageButtonSlot && second >= 0)
                    safety = IntField(rest.mid(second + 1));
            }
        }
        bool cut = false;
        while (m_lines.Read(line) && !line.startsWith(kEndGroup)) {
            QuotedFields fields(line);
            CGroupPageData member;
            member.m_iTabID = IntField(fields.Field());
            if (!fields.Next())
                continue;
            member.m_iPageID = IntField(fields.Field());
            // Member positions travel as one byte: a group holds at most 50.
            if (static_cast<int>(group->m_GroupMembers.size()) >= kMaxGroupMembers) {
                cut = true;
                continue;
            }
            group->m_GroupMembers.push_back(member);
        }
        if (cut)
            TAVRO_LOG(QStringLiteral("Page list file: group \"%1\" cut to %2 members")
                          .arg(group->m_csPageName)
                          .arg(kMaxGroupMembers));
        if (m_list.TabCount() == 0)
            return;
        CPageTabData* tab = m_list.GetTabs().back().get();
        m_list.AssignPageButton(*group, tab->m_iTabID, button, safety);
        tab->m_Pages.push_back(std::move(group));
    }

    PageListLines m_lines;
    PageList& m_list;
    PageListReadResult m_result;
    int m_tabsRead = 0;
};

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

QString Quoted(int value) {
    return Quoted(QString::number(value));
}

void WriteGroup(QString& out, const CPageData& group) {
    out += QStringLiteral("[PAGE_LIST_BEGIN_GROUP_1 - %1]\n").arg(kSectionGroup1);
    out += QString::number(group.m_iPageID) + u'\n';
    out += group.m_csPageName + u',' + QString::number(group.m_wPageButton) + u',' +
           QString::number(group.m_bSafetyButton ? 1 : 0) + u'\n';
    for (const CGroupPageData& member : group.m_GroupMembers)
        out += Quoted(member.m_iTabID) + Quoted(member.m_iPageID) + u'\n';
    out += kEndGroup + u'\n';
}

void WriteEntry(QString& out, const CPageData& entry) {
    out += Quoted(entry.m_iPageID) + Quoted(entry.m_csPageName) + Quoted(entry.m_byFormat) +
           Quoted(entry.m_csCode) + Quoted(entry.m_byChannel) + Quoted(entry.m_byFrequency) +
           Quoted(entry.m_bySite) + Quoted(entry.m_wPageButton) + Quoted(entry.m_bSafetyButton ? 1 : 0) +
           u'\n';
}

}  // namespace

std::optional<int> PageListSectionNumber(const QString& line) {
    // "[%s - %i]": the bracket, a word of at most 80 characters, blanks, the
    // dash, the number (the closing bracket is not looked at).
    if (!line.startsWith(u'['))
        return std::nullopt;
    qsizetype pos = 1;
    if (!cscan::ScanWord(line, &pos, kHeaderWordMax))
        return std::nullopt;
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != u'-')
        return std::nullopt;
    ++pos;
    return cscan::ScanInt(line, &pos);
}

PageListReadResult ReadPageList(TextLineReader& file, PageList& list) {
    list.DeleteAllTabs();
    return PageListReader(file, list).Read();
}

QString PageListText(const PageList& list) {
    QString out;
    for (const auto& tab : list.GetTabs()) {
        out += QStringLiteral("[PAGE_LIST_BEGIN_TAB_2 - %1]\n").arg(kSectionTab2);
        out += tab->m_csPageTabName + u'\n';
        out += QString::number(tab->m_iTabID) + u'\n';
        for (const auto& page : tab->m_Pages) {
            if (page->m_bIndividual)
                WriteEntry(out, *page);
            else
                WriteGroup(out, *page);
        }
        out += kEndTab + u'\n';
    }
    out += QStringLiteral("[PAGE_LIST_PAGING_MODE_0 - %1]\n%2\n")
               .arg(kSectionPagingMode)
               .arg(static_cast<unsigned>(list.PagingModeValue()));
    return out;
}

QByteArray PageListFileBytes(const PageList& list) {
    QString text = PageListText(list);
    text.replace(u'\n', QLatin1String("\r\n"));
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

QString PageListFilePath() {
    return GetConsoleFolder(kFolderPageList) + u'/' + resources::LoadString(IDS_PAGE_LIST_FILE_NAME);
}

}  // namespace paging
