/*
 * Checks a queue of unit IDs with labels that shows its newest entry first and is limited by the
 * global g_LastPttId. The limit applies whenever entries are counted or read, but surplus entries
 * are dropped only by the next push. The tests change that global, so each ends with
 * ResetConsoleSettings to keep its value from reaching other tests.
 */
#include "console/unit_id_queue.h"
#include "console/console_state.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The entries as GetAt shows them, "id/label", newest first.
std::vector<std::string> Shown(const UnitIdQueue& queue) {
    // Reads up to GetCount only, so entries hidden by a lowered setting do not appear in the
    // result.
    std::vector<std::string> shown;
    for (unsigned i = 0; i < queue.GetCount(); ++i)
        shown.push_back((queue.GetAt(i).first + u'/' + queue.GetAt(i).second).toStdString());
    return shown;
}

}  // namespace

TEST(UnitIdQueue, PushesMoveToTheFrontAndTheSettingLimitsWhatCounts) {
    struct Case {
        const char* what;
        unsigned setting;
        std::function<void(UnitIdQueue&)> run;
        std::vector<std::string> shown;
    };
    // An entry is the pair of ID and label. Pushing an equal pair moves it to the front, while the
    // same ID with another label, even one differing only in case, becomes an entry of its own.
    const Case cases[] = {
        {"A, B, A with the same labels",
         4,
         [](UnitIdQueue& q) {
             q.Push("A", "PTT");
             q.Push("B", "PTT");
             q.Push("A", "PTT");
         },
         {"A/PTT", "B/PTT"}},
        {"A twice",
         4,
         [](UnitIdQueue& q) {
             q.Push("A", "PTT");
             q.Push("A", "PTT");
         },
         {"A/PTT"}},
        {"one ID with two labels",
         4,
         [](UnitIdQueue& q) {
             q.Push("A", "X");
             q.Push("A", "Y");
         },
         {"A/Y", "A/X"}},
        {"labels compare with case",
         4,
         [](UnitIdQueue& q) {
             q.Push("A", "ptt");
             q.Push("A", "PTT");
         },
         {"A/PTT", "A/ptt"}},
        {"five IDs keep the last four",
         4,
         [](UnitIdQueue& q) {
             for (const char* id : {"1", "2", "3", "4", "5"})
                 q.Push(id, "PTT");
         },
         {"5/PTT", "4/PTT", "3/PTT", "2/PTT"}},
        {"setting 0 keeps nothing", 0, [](UnitIdQueue& q) { q.Push("A", "PTT"); }, {}},
        {"setting 10",
         10,
         [](UnitIdQueue& q) {
             for (int i = 0; i < 12; ++i)
                 q.Push(QString::number(i), "PTT");
         },
         {"11/PTT", "10/PTT", "9/PTT", "8/PTT", "7/PTT", "6/PTT", "5/PTT", "4/PTT", "3/PTT", "2/PTT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before the pushes, because a push trims to the setting in force at that
        // moment.
        g_LastPttId = c.setting;
        UnitIdQueue queue;
        c.run(queue);
        EXPECT_EQ(Shown(queue), c.shown);
        // Past the end, and at 0 with the setting 0, the shared empty entry.
        EXPECT_EQ(queue.GetAt(queue.GetCount()), UnitIdQueue::Entry());
    }
    ResetConsoleSettings();
}

TEST(UnitIdQueue, LoweredSettingCountsAtOnceAndTheNextPushTrims) {
    g_LastPttId = 4;
    UnitIdQueue queue;
    for (const char* id : {"1", "2", "3", "4"})
        queue.Push(id, "PTT");
    g_LastPttId = 2;
    EXPECT_EQ(Shown(queue), (std::vector<std::string>{"4/PTT", "3/PTT"}));
    EXPECT_EQ(queue.GetAt(2), UnitIdQueue::Entry());
    // Raised again before a push, the hidden entries come back.
    g_LastPttId = 4;
    EXPECT_EQ(queue.GetCount(), 4u);
    g_LastPttId = 2;
    // This push runs with the setting at 2: 5 goes in front, 4 stays, and 3 and 2 are dropped for
    // good. Raising the setting afterwards therefore shows two entries, not four.
    queue.Push("5", "PTT");
    g_LastPttId = 4;
    EXPECT_EQ(Shown(queue), (std::vector<std::string>{"5/PTT", "4/PTT"}));
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0u);
    ResetConsoleSettings();
}
