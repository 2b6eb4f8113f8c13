/*
 * Reads the speed-dial XML into the shared parse table and builds such a document for writing.
 * Load parses the document and resets the counters; the walk then hands each node to ProcessNode,
 * which passes tab texts to ReadTabName and entries to ReadEntry, and StoreEntry checks, stores
 * and announces the result. An entry goes into the tab read last, so document order decides where
 * it lands. SpeedDialWalk runs the walk once and lets another thread stop it and wait for its end.
 * The writing methods add below the parser's current node, so the document comes first, then a
 * tab, then its entries.
 */
#include "paging/speed_dial_list.h"

#include "foundation/atomic_file.h"
#include "foundation/console_folders.h"
#include "foundation/syserrx.h"
#include "paging/paging_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/window_message.h"

#include <QtCore/QFile>

#include <limits>

using namespace paging;

namespace {

// The strings are built once, on first use. The index is not checked and must be 0-9.
const QString& ElementName(int index) {
    static const QString names[] = {QLatin1String(g_speedDialNames[0]), QLatin1String(g_speedDialNames[1]),
                                    QLatin1String(g_speedDialNames[2]), QLatin1String(g_speedDialNames[3]),
                                    QLatin1String(g_speedDialNames[4]), QLatin1String(g_speedDialNames[5]),
                                    QLatin1String(g_speedDialNames[6]), QLatin1String(g_speedDialNames[7]),
                                    QLatin1String(g_speedDialNames[8]), QLatin1String(g_speedDialNames[9])};
    return names[index];
}

// The path of a tab's text and entries, and of an entry's children.
const QString& TabPath() {
    static const QString path = g_speedDialStartTags[kSpdNameList] + g_speedDialStartTags[kSpdNameTab];
    return path;
}
const QString& EntryPath() {
    static const QString path = TabPath() + g_speedDialStartTags[kSpdNameEntry];
    return path;
}

// An empty string passes, so StoreEntry tests for emptiness separately.
bool IsNumberText(const QString& number) {
    const QStringView allowed(kSpdNumberChars);
    for (QChar c : number) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

// Type 0 is valid only with number 255. An entry read without a circuit keeps type 0 and number -1
// and so fails here.
bool CircuitValid(int type, int number) {
    switch (type) {
        case kCircuitSelected:
            return number == kSelectedCircuitNumber;
        case kCircuitLine:
            return number >= 0 && number <= kLastLineCircuit;
        case kCircuitPool:
            return number >= 0 && number <= kLastPoolCircuit;
        default:
            return false;
    }
}

// Text of XML white space only (space, tab, CR, LF) is no text for this reader,
// however it was written (literally or as character references).
bool IsBlank(const QString& text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

bool IsButton(int button) {
    return button >= 0 && button < kSpdButtonCount;
}

}  // namespace

// ---- SpdDialFileTab

SpdDialEntryData& SpdDialFileTab::Slot(int index) {
    // Index 250 is element 50 of block 2. The index is not checked here; StoreEntry keeps it below
    // 5000 through its per-tab limit.
    std::unique_ptr<Block>& block = m_blocks[static_cast<std::size_t>(index / kBlockSize)];
    if (!block)
        block = std::make_unique<Block>();
    return (*block)[static_cast<std::size_t>(index % kBlockSize)];
}

// Never makes a block: an index in range whose block was not needed yet gives null, just like one
// out of range.
const SpdDialEntryData* SpdDialFileTab::FindSlot(int index) const {
    if (index < 0 || index >= kSpdMaxEntriesPerTab)
        return nullptr;
    const std::unique_ptr<Block>& block = m_blocks[static_cast<std::size_t>(index / kBlockSize)];
    return block ? &(*block)[static_cast<std::size_t>(index % kBlockSize)] : nullptr;
}

// The texts of an earlier load stay in the slots, so a reader has to go by present and inUse
// before using anything else.
void SpdDialFileTab::ClearFlags() {
    present = 0;
    for (const std::unique_ptr<Block>& block : m_blocks) {
        if (!block)
            continue;
        for (SpdDialEntryData& slot : *block)
            slot.inUse = 0;
    }
}

void SpdDialFileTab::Reset() {
    name.clear();
    present = 0;
    // This frees the slots, so references from Slot and pointers from FindSlot must not be used
    // afterwards.
    for (std::unique_ptr<Block>& block : m_blocks)
        block.reset();
}

// ---- XMLSpeedDialList

XMLSpeedDialList::XMLSpeedDialList(Poster poster) : m_poster(std::move(poster)) {}

XMLSpeedDialList::~XMLSpeedDialList() = default;

void XMLSpeedDialList::Post(unsigned message, int wParam, int lParam) const {
    // The default poster is empty, and calling an empty std::function throws.
    if (m_poster)
        m_poster(message, wParam, lParam);
}

void XMLSpeedDialList::ClearCurrentEntry() {
    m_entry = SpdDialEntryData();
}

// The flags are cleared before the document is parsed, so a failed load leaves no tab marked
// present. A stop request is not cleared: a reader that was stopped stays stopped through a new
// Load.
int XMLSpeedDialList::Load(const QString& path) {
    for (SpdDialFileTab& tab : g_spdDialFileTabs)
        tab.ClearFlags();
    ClearCurrentEntry();
    m_nTabsRead = 0;
    m_nEntriesStored = 0;
    m_nEntriesInTab = 0;
    m_nButtonsStored = 0;
    m_buttonsTaken.reset();
    return XMLParser::Load(path) == 0 ? 0 : 1;
}

bool XMLSpeedDialList::ProcessNode(const QDomNode& node) {
    // The request is looked at once per node. An entry already being read is still finished,
    // stored and posted before the walk ends.
    if (StopRequested()) {
        StopWalk();
        return false;
    }
    if (node.isDocument()) {
        m_tag.clear();
        return true;
    }
    // The node's own type: the cursor's mirror keeps the previous node's name and
    // text for a comment or processing instruction.
    if (node.nodeType() == QDomNode::TextNode && !IsBlank(Text()) && PathEndsWith(TabPath()))
        return ReadTabName();
    // The path holds a node's ancestors without the node itself, hence the separate name test.
    // Blank text was skipped above because the indentation between entries would otherwise be
    // taken for a further tab name.
    if (node.isElement() && Name() == ElementName(kSpdNameEntry) && PathEndsWith(TabPath()))
        return ReadEntry();
    return true;
}

bool XMLSpeedDialList::ReadTabName() {
    const QString name = Text();
    // The tab count is tested first because it is also the index into the table below. A name of
    // 32 characters passes, one of 33 is refused.
    if (m_nTabsRead >= kSpdMaxTabs || name.isEmpty() || name.size() > kSpdMaxTabName)
        return false;
    SpdDialFileTab& tab = g_spdDialFileTabs[static_cast<std::size_t>(m_nTabsRead)];
    tab.name = name;
    tab.present = 1;
    Post(WM_SPEEDDIAL_TAB_LOADED, m_nTabsRead, 0);
    ++m_nTabsRead;
    // Slots are numbered per tab, so the next entry goes into slot 0 of the tab just read.
    m_nEntriesInTab = 0;
    return true;
}

bool XMLSpeedDialList::ReadEntry() {
    // The moves to children and siblings below shift the parser's own cursor and path, so the path
    // is kept here and put back once the entry is stored. A missing name attribute leaves the name
    // empty, which StoreEntry refuses.
    const QString savedPath = m_path;
    ClearCurrentEntry();
    if (FindAttribute(ElementName(kSpdAttrName)))
        m_entry.name = GetAttributeValue();

    // The children in their fixed order; a child out of that order ends the reading.
    auto at = [this](int element) { return Name() == ElementName(element) && PathEndsWith(EntryPath()); };
    // The text of the current element's first child; "" without one.
    auto firstChildText = [this](bool textNodeOnly, bool* found = nullptr) {
        QString text;
        if (found)
            *found = false;
        // GoToParent undoes the step down, so that the GoToNextSibling after this call starts from
        // the element and not from its text.
        if (GoToFirstChild()) {
            if ((!textNodeOnly || IsTextNode()) && !IsBlank(Text())) {
                text = Text();
                if (found)
                    *found = true;
            }
            GoToParent();
        }
        return text;
    };
    if (GoToFirstChild()) {
        // Each child is tried once, and the cursor moves on only when it matched. With the address
        // before the number, the number test fails, the address is read, and the number that
        // follows does not match the circuit test. The number then stays empty and StoreEntry
        // refuses the entry.
        bool more = true;
        if (at(kSpdNameAlias)) {
            if (FindAttribute(ElementName(kSpdAttrButton)))
                m_entry.button = SpdToInt(GetAttributeValue());
            m_entry.alias = firstChildText(true);
            more = GoToNextSibling();
        }
        if (more && at(kSpdNameNumber)) {
            m_entry.number = firstChildText(false);
            more = GoToNextSibling();
        }
        if (more && at(kSpdNameAddress)) {
            m_entry.address = firstChildText(false);
            more = GoToNextSibling();
        }
        if (more && at(kSpdNameCircuit)) {
            if (FindAttribute(ElementName(kSpdAttrType)))
                m_entry.circuitType = SpdToInt(GetAttributeValue());
            bool found = false;
            const QString text = firstChildText(false, &found);
            // A circuit without text has no number and is rejected.
            if (found)
                m_entry.circuitNumber = SpdToInt(text);
        }
    }
    const bool stored = StoreEntry();
    // On with the entry's next sibling: its children are not walked again.
    m_path = savedPath;
    SelectNode(QDomNode());
    return stored;
}

bool XMLSpeedDialList::StoreEntry() {
    const SpdDialEntryData& e = m_entry;
    // Both limits are tested before anything is stored, so the 10000th entry of the file is still
    // accepted and the next one is refused.
    if (m_nEntriesStored >= kSpdMaxEntries || m_nEntriesInTab >= kSpdMaxEntriesPerTab)
        return false;
    if (e.name.isEmpty() || e.name.size() > kSpdMaxEntryName || e.address.size() > kSpdMaxAddress)
        return false;
    if (e.number.isEmpty() || e.number.size() > kSpdMaxNumber || !IsNumberText(e.number))
        return false;
    // Button and alias go together: a button needs an alias of 1-12 characters, and the next test
    // refuses an alias without a button.
    if (IsButton(e.button) &&
        (e.alias.isEmpty() || e.alias.size() > kSpdMaxAlias || m_nButtonsStored >= kSpdButtonCount))
        return false;
    if (!IsButton(e.button) && !e.alias.isEmpty())
        return false;
    if (!CircuitValid(e.circuitType, e.circuitNumber))
        return false;
    // A button outside 0-511 (with its empty alias) is no button.
    if (!IsButton(m_entry.button))
        m_entry.button = -1;
    // Returning true means the entry does not count as refused, and the walk goes on. No counter
    // changes and no button is taken.
    if (m_nTabsRead == 0) {
        // No tab to hold it: dropped.
        ClearCurrentEntry();
        return true;
    }
    // One button dials one entry: a later entry naming a button already taken keeps
    // its number but not the button, which would otherwise be shared by two rows.
    if (IsButton(m_entry.button) && m_buttonsTaken.test(static_cast<std::size_t>(m_entry.button))) {
        syserr::Log(
            __FILE__, __LINE__,
            QStringLiteral("Speed dial: entry \"%1\" names button %2, already taken; loaded without button")
                .arg(m_entry.name)
                .arg(m_entry.button));
        m_entry.button = -1;
        m_entry.alias.clear();
    }
    const int tabIndex = m_nTabsRead - 1;
    SpdDialEntryData& slot = g_spdDialFileTabs[static_cast<std::size_t>(tabIndex)].Slot(m_nEntriesInTab);
    slot = m_entry;
    // The current entry carries inUse 0, so the flag has to be set after the copy.
    slot.inUse = 1;
    // Posted before the counters move on, while m_nEntriesInTab is still the index of the slot
    // just filled.
    Post(WM_SPEEDDIAL_ENTRY_LOADED, tabIndex, m_nEntriesInTab);
    ++m_nEntriesStored;
    ++m_nEntriesInTab;
    if (IsButton(m_entry.button)) {
        ++m_nButtonsStored;
        m_buttonsTaken.set(static_cast<std::size_t>(m_entry.button));
    }
    ClearCurrentEntry();
    return true;
}

void XMLSpeedDialList::StartDocument() {
    NewDocument();
    AddXmlDeclaration(QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
    AddElement(ElementName(kSpdNameList));
}

void XMLSpeedDialList::WriteTab(const QString& name) {
    AddElement(ElementName(kSpdNameTab));
    SetText(name);
}

// AddElement makes the new element current, so each child is left with GoToParent to keep the next
// one its sibling. The children are written in the order in which ReadEntry expects them.
void XMLSpeedDialList::WriteEntry(const QString& name, const QString& number, int circuitType,
                                  int circuitNumber, const QString& address, const QString& alias,
                                  int button) {
    AddElement(ElementName(kSpdNameEntry));
    SetAttribute(ElementName(kSpdAttrName), name);
    // The unsigned comparison covers both ends: -1 becomes a huge value and fails like 512 does.
    // Without a button the alias is not written, since StoreEntry refuses an alias that has no
    // button.
    if (static_cast<unsigned>(button) < static_cast<unsigned>(kSpdButtonCount)) {
        AddElement(ElementName(kSpdNameAlias));
        SetAttribute(ElementName(kSpdAttrButton), QString::number(button));
        SetText(alias);
        GoToParent();
    }
    AddElement(ElementName(kSpdNameNumber));
    SetText(number);
    GoToParent();
    AddElement(ElementName(kSpdNameAddress));
    SetText(address);
    GoToParent();
    AddElement(ElementName(kSpdNameCircuit));
    SetAttribute(ElementName(kSpdAttrType), QString::number(circuitType));
    SetText(QString::number(circuitNumber & 0xFF));
    GoToParent();
}

namespace paging {

// ---- SpeedDialWalk

SpeedDialWalk::Result SpeedDialWalk::Run() {
    {
        // Only a waiting walk may start. After an earlier Stop, or on a second Run, the reader is
        // left alone.
        const std::lock_guard lock(m_mutex);
        if (m_state != State::Waiting)
            return Result::Stopped;
        m_state = State::Walking;
    }
    // The mutex is not held during the walk; otherwise Stop could not get in to request the end
    // until the walk was over.
    const bool whole = m_reader.WalkTree();
    // The stop request is asked first, because a stopped walk also comes back incomplete and would
    // look refused. A request that arrives just as a whole walk ends also gives Stopped.
    const Result result = m_reader.StopRequested() ? Result::Stopped : whole ? Result::Read : Result::Refused;
    {
        // The state changes under the mutex, so a Stop between testing its condition and going to
        // sleep cannot miss the change.
        const std::lock_guard lock(m_mutex);
        m_state = State::Ended;
    }
    m_ended.notify_all();
    return result;
}

void SpeedDialWalk::Stop() {
    std::unique_lock lock(m_mutex);
    // Marking the walk Ended makes a later Run return at once, and there is nothing to wait for.
    if (m_state == State::Waiting) {
        m_state = State::Ended;
        return;
    }
    m_reader.RequestStop();
    // The wait releases the mutex so that Run can set Ended. If the walk has already ended, the
    // condition holds and Stop returns at once.
    m_ended.wait(lock, [this] { return m_state == State::Ended; });
}

// For example " -12x" gives -12: the space is skipped, the sign is noted and the x ends the
// digits.
int SpdToInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Held at 2147483648, one above the largest int, so that further digits cannot overflow
        // the long long. Negated it is exactly the smallest int; without a sign the check below
        // lowers it to 2147483647.
        if (value > std::numeric_limits<int>::max())
            value = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

QString SpeedDialFilePath() {
    return GetConsoleFolder(kFolderSpeedDial) + QLatin1Char('/') +
           resources::LoadString(IDS_SPEED_DIAL_FILE_NAME);
}

}  // namespace paging
