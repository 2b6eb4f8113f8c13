#pragma once
// The speed-dial list file "Spddial.xml": its reader and writer (XMLSpeedDialList)
// and the parse table the reader fills (g_spdDialFileTabs, paging_globals.h).
//
//     <?xml version="1.0" encoding="UTF-8"?>
//     <SPD_LIST>
//       <TAB>Police<SPD_ENTRY name="Desk">
//           <SPD_ALIAS btn="3">Desk</SPD_ALIAS>      (only with a button)
//           <SPD_NUMBER>5551234</SPD_NUMBER>
//           <SPD_ADDRESS>Main street</SPD_ADDRESS>
//           <SPD_CIRCUIT type="1">4</SPD_CIRCUIT>
//       </SPD_ENTRY></TAB>
//     </SPD_LIST>
//
// The reader walks the document (on a pool thread while the loading dialog
// runs), checks every tab and entry against the limits below, copies what it
// accepts into the parse table and then tells the directory dialog through the
// poster: WM_SPEEDDIAL_TAB_LOADED (tab index) and WM_SPEEDDIAL_ENTRY_LOADED
// (tab index, slot index). A slot is written completely before the message that
// names it is posted, and the dialog reads it only in that message's handler.

#include "foundation/xmlparser.h"

#include <QtCore/QString>

#include <array>
#include <atomic>
#include <bitset>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace paging {

// Limits a valid file keeps.
inline constexpr int kSpdMaxTabs = 100;
inline constexpr int kSpdMaxEntriesPerTab = 5000;
inline constexpr int kSpdMaxEntries = 10000;
inline constexpr int kSpdButtonCount = 512;  // speed-dial buttons 0-511
inline constexpr int kSpdMaxTabName = 32;
inline constexpr int kSpdMaxEntryName = 20;
inline constexpr int kSpdMaxNumber = 32;
inline constexpr int kSpdMaxAddress = 50;
inline constexpr int kSpdMaxAlias = 12;
// The characters a number to dial may hold.
inline constexpr char16_t kSpdNumberChars[] = u"0123456789,*#";

// Circuit types: the line selected in the dialog, one telephone line, a line pool.
enum SpdCircuitType : int { kCircuitSelected = 0, kCircuitLine = 1, kCircuitPool = 2 };
inline constexpr int kSelectedCircuitNumber = 255;
inline constexpr int kLastLineCircuit = 71;
inline constexpr int kLastPoolCircuit = 15;

}  // namespace paging

// One entry of the list.
struct SpdDialEntryData {
    QString name;
    int inUse = 0;  // 1 when the slot holds a parsed entry
    QString number;
    int circuitType = 0;
    int circuitNumber = -1;
    QString address;
    QString alias;
    int button = -1;  // -1: no speed-dial button
    bool operator==(const SpdDialEntryData&) const = default;
};

// One parsed tab: its name, whether the walk read it, and its 5000 entry slots.
// The slots come in blocks of 100 made on first use and kept for the whole
// process, so a slot never moves once the dialog may read it.
class SpdDialFileTab {
public:
    static constexpr int kBlockSize = 100;

    QString name;
    int present = 0;

    // The slot (0-4999), its block made when missing. Only the reading walk calls it.
    SpdDialEntryData& Slot(int index);
    // The slot when its block exists and index is in range, else null.
    const SpdDialEntryData* FindSlot(int index) const;
    // Present and in-use flags cleared (the slots' blocks stay).
    void ClearFlags();
    // Back to the start-up state: no name, no blocks.
    void Reset();

private:
    using Block = std::array<SpdDialEntryData, kBlockSize>;
    std::array<std::unique_ptr<Block>, paging::kSpdMaxEntriesPerTab / kBlockSize> m_blocks;
};

class XMLSpeedDialList : public XMLParser {
public:
    // Hands a window message (message, wParam, lParam) to the directory dialog;
    // called on the walking thread.
    using Poster = std::function<void(unsigned message, int wParam, int lParam)>;

    explicit XMLSpeedDialList(Poster poster = {});
    ~XMLSpeedDialList() override;

    // Clears the parse table's flags, the current entry and the counters, then
    // loads the document: 0 when loaded, 1 when missing or not well-formed.
    int Load(const QString& path);
    bool OnNode(const QDomNode& node) override { return ProcessNode(node); }
    // The reader of one node of the walk; false for a rejected tab name or entry.
    bool ProcessNode(const QDomNode& node);
    // Checks the current entry and stores it into the last tab read; false when rejected.
    bool StoreEntry();
    void ClearCurrentEntry();

    // Writing: a new document with the declaration and the root, a tab under the
    // root (it stays current), an entry under the current tab (it stays current).
    void StartDocument();
    void WriteTab(const QString& name);
    void WriteEntry(const QString& name, const QString& number, int circuitType, int circuitNumber,
                    const QString& address, const QString& alias, int button);

    // Ends a walk at its next node, from any thread; the reader then walks no more.
    void RequestStop() { m_stopRequested.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }

    SpdDialEntryData& CurrentEntry() { return m_entry; }
    int TabsRead() const { return m_nTabsRead; }
    int EntriesStored() const { return m_nEntriesStored; }
    int EntriesInTab() const { return m_nEntriesInTab; }
    int ButtonsStored() const { return m_nButtonsStored; }

private:
    bool ReadTabName();
    bool ReadEntry();
    void Post(unsigned message, int wParam, int lParam) const;

    Poster m_poster;
    SpdDialEntryData m_entry;
    int m_nTabsRead = 0;
    int m_nEntriesStored = 0;
    int m_nEntriesInTab = 0;
    int m_nButtonsStored = 0;
    // Buttons taken by the entries stored so far in this load.
    std::bitset<paging::kSpdButtonCount> m_buttonsTaken;
    std::atomic_bool m_stopRequested{false};
};

namespace paging {

// One load's walk of the list file: its own reader, walked once on a pool thread
// while the user-interface thread may stop it. A walk stopped before it started
// never starts, and Stop returns only once a running walk has returned, so that
// nothing of it touches the parse table or posts a message afterwards.
class SpeedDialWalk {
public:
    enum class Result { Read, Refused, Stopped };

    explicit SpeedDialWalk(XMLSpeedDialList::Poster poster) : m_reader(std::move(poster)) {}
    // The reader loads the document before the walk is queued.
    XMLSpeedDialList& Reader() { return m_reader; }
    // The pool thread's job: the whole walk (Read), one that met a refused tab or
    // entry (Refused), or none or part of it when stopped (Stopped).
    Result Run();
    // Stops the walk and waits until a running walk has returned; never from the walk's thread.
    void Stop();

private:
    enum class State { Waiting, Walking, Ended };

    XMLSpeedDialList m_reader;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    State m_state = State::Waiting;
};

// A decimal integer as the reader converts it: leading white space and a sign
// allowed, stops at the first other character, 0 without digits; clamped to int.
int SpdToInt(const QString& text);

// The full name of the list file: the speed-dial folder, "/", "Spddial.xml".
QString SpeedDialFilePath();

}  // namespace paging
