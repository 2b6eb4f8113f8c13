#include "paging/page_list_dialog_rules.h"
#include "paging/channel_pageable.h"

#include "console/channel_object_dbase.h"
#include "console/cross_busy_info.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "paging/manual_page_rules.h"

#include <algorithm>

namespace paging {
namespace {

constexpr int kNoChannel = 255;
constexpr int kNoFrequency = 255;
constexpr int kEditModeText = 259;  // "Edit Mode &>>"
constexpr int kPageModeText = 260;  // "Page Mode &<<"

// Function-button and page-button states the indicator sets.
constexpr int kIndicatorIdle = 0;
constexpr int kFunctionButtonTransmit = 1;
constexpr int kFunctionButtonTalk = 2;
constexpr int kPageButtonTransmit = 2;
constexpr int kPageButtonTalk = 3;

bool IsTalk(int state) {
    return state == kPagingTalk || state == kPagingTalkMore;
}

bool PagingRuns(int state) {
    return state == kPagingTransmit || IsTalk(state) || state == kPagingBusy;
}

}  // namespace

PageListControls EvaluatePageListControls(const PageListControlInput& in) {
    PageListControls c;
    if (in.editMode) {
        c.insertTab = in.tabCount < kMaxTabs;
        c.editTab = in.tabCount > 0;
        c.deleteTab = in.tabCount > 0 && in.nameCount == 0;
        c.insertSingle = c.insertGroup = in.tabCount > 0 && in.nameCount < kMaxEntriesShown;
        c.editEntry = c.deleteEntry = in.nameCount > 0;
        c.save = true;
        c.nameList = c.tabs = true;
        c.clearStatus = !in.statusBlank;
    } else if (in.pagingState == kPagingIdle || in.pagingState == kPagingFailed) {
        c.nameList = c.tabs = true;
        c.clearStatus = !in.statusBlank;
        const bool selected = in.stackSelection >= 0 && in.stackSelection < in.stackCount;
        if (in.stackCount > 0) {
            c.stackList = c.clearStack = true;
            c.send = in.stackClass != PAGE_CLASS_MIXED || in.pagingMode == PAGING_MODE_SEQUENTIAL;
            c.stackDelete = selected;
        }
        // Moving needs a line to move.
        c.stackUp = in.stackCount >= 2 && selected && in.stackSelection != 0;
        c.stackDown = in.stackCount >= 2 && selected && in.stackSelection != in.stackCount - 1;
    } else {
        c.abort = PagingRuns(in.pagingState);
    }
    c.editModeTextId = in.editMode ? kPageModeText : kEditModeText;
    c.editModeShown = in.layoutAllowed;
    c.editModeEnabled = in.layoutAllowed && !PagingRuns(in.pagingState);
    if (in.manualPagingState != kPagingIdle)
        c.send = false;
    return c;
}

PagingIndicator EvaluatePagingIndicator(int pagingState, int activePageButton) {
    PagingIndicator indicator;
    const bool transmit = pagingState == kPagingTransmit;
    const bool talk = IsTalk(pagingState);
    indicator.picture =
        transmit ? IndicatorPicture::Transmit : (talk ? IndicatorPicture::Talk : IndicatorPicture::None);
    indicator.pageButtonRecord = activePageButton != 0xFFFF;
    if (indicator.pageButtonRecord)
        indicator.recordState = transmit ? kPageButtonTransmit : (talk ? kPageButtonTalk : kIndicatorIdle);
    else
        indicator.recordState =
            transmit ? kFunctionButtonTransmit : (talk ? kFunctionButtonTalk : kIndicatorIdle);
    return indicator;
}

SteeringFacts ConsoleSteeringFacts() {
    SteeringFacts facts;
    for (int channel = 0; channel < paging::kChannelCount; ++channel) {
        const auto* record =
            dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
        if (record && record->m_nSelected) {
            if (facts.selectedCount++ == 0)
                facts.selectedChannel = channel;
        }
    }
    facts.currentFrequency = [](int channel) -> std::optional<int> {
        if (channel < 0 || channel >= paging::kChannelCount)
            return std::nullopt;
        const auto* record =
            dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
        if (!record)
            return std::nullopt;
        const auto* data = record->GetCurrentInterface();
        return data ? data->m_nFrequency : 0;
    };
    return facts;
}

ResolvedSteering ResolveSteering(int channel, int frequency, const SteeringFacts& facts) {
    ResolvedSteering out{channel, frequency, false};
    if (out.channel == kNoChannel) {
        if (facts.selectedCount > 1)
            out.multipleSelected = true;
        else if (facts.selectedCount == 1)
            out.channel = facts.selectedChannel;
    }
    if (out.frequency == kNoFrequency && out.channel != kNoChannel && facts.currentFrequency) {
        if (const std::optional<int> current = facts.currentFrequency(out.channel))
            out.frequency = *current;
    }
    if (out.channel != kNoChannel)
        out.frequency = out.frequency >= 1 && out.frequency <= 16 ? out.frequency - 1 : 0;
    return out;
}

namespace {

// The cross-busy test of one candidate page against a run of pages; every
// resolution that meets several selected channels adds its text.
class CrossBusyTest {
public:
    CrossBusyTest(const SteeringFacts& facts, const CrossBusyInfo* table, std::vector<int>& texts)
        : m_facts(facts), m_table(table), m_texts(texts) {}

    ResolvedSteering Resolve(const StackPage& page) {
        const ResolvedSteering r = ResolveSteering(page.channel, page.frequency, m_facts);
        if (r.multipleSelected)
            m_texts.push_back(kMultipleChannelsText);
        return r;
    }

    bool AgainstPages(const StackPage& candidate, const std::vector<StackPage>& pages, std::size_t first) {
        const ResolvedSteering c = Resolve(candidate);
        for (std::size_t i = first; i < pages.size(); ++i) {
            const ResolvedSteering p = Resolve(pages[i]);
            if (m_table && m_table->IsCrossBusy(c.channel, c.frequency, p.channel, p.frequency))
                return true;
        }
        return false;
    }

    bool AgainstStack(const StackPage& candidate, const StackPages& stack) {
        const ResolvedSteering c = Resolve(candidate);
        for (const auto& line : stack) {
            for (const StackPage& page : line) {
                const ResolvedSteering p = Resolve(page);
                if (m_table && m_table->IsCrossBusy(c.channel, c.frequency, p.channel, p.frequency))
                    return true;
            }
        }
        return false;
    }

private:
    const SteeringFacts& m_facts;
    const CrossBusyInfo* m_table;
    std::vector<int>& m_texts;
};

}  // namespace

StackCheck CheckStackCandidate(const StackPages& stack, const StackCandidate& candidate, int stackClass,
                               int pagingMode, const SteeringFacts& facts, const CrossBusyInfo* crossBusy,
                               const ClassifyFormat& classify) {
    StackCheck check;
    check.stackClass = stackClass;
    if (static_cast<int>(stack.size()) >= kMaxStackLines)
        return check;
    if (!candidate.group && (!candidate.valid || candidate.pages.empty()))
        return check;
    if (pagingMode != PAGING_MODE_WITHOUT_DEKEY) {
        check.accepted = true;
        return check;
    }
    CrossBusyTest test(facts, crossBusy, check.statusTexts);
    int newClass = stackClass;
    if (candidate.group) {
        bool crossBusyFound = false;
        for (std::size_t i = 0; i < candidate.pages.size(); ++i) {
            const StackPage& member = candidate.pages[i];
            if (!crossBusyFound)
                crossBusyFound =
                    test.AgainstStack(member, stack) || test.AgainstPages(member, candidate.pages, i + 1);
            newClass = classify(member.format, newClass);
            if (newClass == PAGE_CLASS_MIXED) {
                check.statusTexts.push_back(kMixedPavoText);
                return check;
            }
        }
        if (crossBusyFound)
            check.statusTexts.push_back(kCrossBusyGroupText);
    } else {
        const StackPage& page = candidate.pages.front();
        if (test.AgainstStack(page, stack)) {
            check.statusTexts.push_back(kCrossBusyRejectedText);
            return check;
        }
        newClass = classify(page.format, newClass);
        if (newClass == PAGE_CLASS_MIXED) {
            check.statusTexts.push_back(kMixedPavoText);
            return check;
        }
    }
    check.accepted = true;
    check.stackClass = newClass;
    return check;
}

int ComputeStackClass(const StackPages& stack, const ClassifyFormat& classify) {
    int pageClass = PAGE_CLASS_NONE;
    for (const auto& line : stack) {
        for (const StackPage& page : line) {
            pageClass = classify(page.format, pageClass);
            if (pageClass == PAGE_CLASS_MIXED)
                return pageClass;
        }
    }
    return pageClass;
}

int ComparePageListNames(const QString& a, const QString& b) {
    // A case-sensitive compare of QString goes by 16-bit code units, a shorter prefix first.
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int PageListInsertRow(const std::vector<QString>& sortedNames, const QString& name) {
    const auto at =
        std::upper_bound(sortedNames.begin(), sortedNames.end(), name,
                         [](const QString& x, const QString& y) { return ComparePageListNames(x, y) < 0; });
    return static_cast<int>(at - sortedNames.begin());
}

QString WithoutChars(const QString& text, QStringView forbidden) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!forbidden.contains(c))
            out.append(c);
    }
    return out;
}

}  // namespace paging
