/*
 * Exercises single records of the resource database: presence and enabling, run-time and full
 * resets, line lists, page button states, the supervisory state machine and receiver cells. Tests
 * that need a filled database call CreateDefaults first, fetch a record from the global
 * g_resourceDbase, cast it to its class and write its public fields before calling the method
 * under test. FindRecord is used for records that may be absent, because GetRecord returns present
 * ones only. The fixture's fakes record what a record asks of the views, the main window and the
 * back-end, and some tests remove the main window to check that case.
 */
#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "tests/console/resdb_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace resdbtest;

class RecordTest : public ResdbTest {};

TEST_F(RecordTest, EnabledOnlyWhilePresentAndCountFollowsPresence) {
    CreateDefaults();
    PageObjectDbase* line = g_resourceDbase.FindRecord(102, 1);
    EXPECT_EQ(line->IsPresent(), 0);
    // An absent record ignores the request to be enabled, so the flag is still 0 afterwards.
    line->SetEnabled(1);
    EXPECT_EQ(line->IsEnabled(), 0);

    line->SetPresent(1);
    line->SetEnabled(1);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(102), 1);
    // Leaving presence also drops the enabled flag and takes the record out of its type's count,
    // here from 1 to 0.
    line->SetPresent(0);
    EXPECT_EQ(line->IsEnabled(), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(102), 0);
    line->SetPresent(1);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(102), 1);
    // Coming back present does not restore the old enabled flag; the record has to be enabled
    // again.
    EXPECT_EQ(line->IsEnabled(), 0);
}

TEST_F(RecordTest, CreationStateOfEveryType) {
    CreateDefaults();
    struct Case {
        int type, id, present, enabled;
    };
    // The first five types start absent and therefore disabled. Types 169 and 172 to 175 start
    // present but disabled. Type 159 is looked up with id 1 because its default ids run from 1 to
    // 10.
    const Case cases[] = {
        {100, 0, 0, 0}, {102, 0, 0, 0}, {103, 0, 0, 0}, {120, 0, 0, 0}, {158, 0, 0, 0}, {104, 0, 1, 1},
        {105, 0, 1, 1}, {106, 0, 1, 1}, {108, 0, 1, 1}, {110, 0, 1, 1}, {114, 0, 1, 1}, {115, 0, 1, 1},
        {119, 0, 1, 1}, {122, 0, 1, 1}, {124, 0, 1, 1}, {134, 0, 1, 1}, {135, 0, 1, 1}, {151, 0, 1, 1},
        {152, 0, 1, 1}, {153, 0, 1, 1}, {154, 0, 1, 1}, {155, 0, 1, 1}, {156, 0, 1, 1}, {157, 0, 1, 1},
        {159, 1, 1, 1}, {160, 0, 1, 1}, {161, 0, 1, 1}, {162, 0, 1, 1}, {163, 0, 1, 1}, {169, 0, 1, 0},
        {170, 0, 1, 1}, {171, 0, 1, 1}, {172, 0, 1, 0}, {173, 0, 1, 0}, {174, 0, 1, 0}, {175, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // GetRecord would return null for the absent rows, so the lookup has to be the one that
        // ignores presence.
        const PageObjectDbase* r = g_resourceDbase.FindRecord(c.type, c.id);
        ASSERT_NE(r, nullptr) << c.type;
        EXPECT_EQ(r->IsPresent(), c.present) << c.type;
        EXPECT_EQ(r->IsEnabled(), c.enabled) << c.type;
        EXPECT_EQ(r->GetViewCount(), 0) << c.type;
    }
    // The static casts below hold only because the type code fixes the class of the record; a
    // wrong pairing would be undefined behaviour, not a failed check.
    auto state = [](int type) { return g_resourceDbase.FindRecord(type, 0); };
    EXPECT_EQ(static_cast<FBAlarmDbase*>(state(157))->m_nState, 1);
    EXPECT_EQ(static_cast<FBMselDbase*>(state(160))->m_nState, 1);
    EXPECT_EQ(static_cast<FBFireAmpMSELDb*>(state(173))->m_nState, 1);
    EXPECT_EQ(static_cast<FBSupervisoryDbase*>(state(155))->m_nShownState, 2);
    EXPECT_EQ(static_cast<TelephoneObjectDbase*>(state(102))->m_nLineOption, 1);
}

TEST_F(RecordTest, RunTimeResetsByClass) {
    CreateDefaults();
    // (type, id, state before, state after the run-time reset)
    struct Case {
        int type, id, after;
    };
    // Each state is set to 42 first, so 42 in the last column means the run-time reset leaves that
    // class alone. Types 160 and 173 go back to 1, the value they are created with, and not to 0.
    const Case cases[] = {
        {114, 0, 0}, {119, 0, 0}, {124, 0, 0},  {159, 1, 0},  {160, 1, 1},  {170, 0, 0},  {171, 0, 0},
        {173, 0, 1}, {174, 0, 0}, {104, 0, 42}, {105, 0, 42}, {151, 0, 42}, {157, 0, 42}, {152, 0, 42},
    };
    // The state field is reached through each concrete class, so the record is probed with one
    // cast after another and the address of the matching field is returned. A type added to the
    // table needs its class here too, or the result is null.
    auto stateOf = [](PageObjectDbase* r) -> int* {
        if (auto* p = dynamic_cast<FBPagingDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBPatchDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBMselTxDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBMselDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBPpAPBDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBPpMSelDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBFireAmpMSELDb*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBFireAmpAPBDb*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBAlertDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBAllMuteDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBRingDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBAlarmDbase*>(r))
            return &p->m_nState;
        if (auto* p = dynamic_cast<FBFlashDbase*>(r))
            return &p->m_nState;
        return nullptr;
    };
    for (const Case& c : cases) {
        PageObjectDbase* r = g_resourceDbase.FindRecord(c.type, c.id);
        int* state = stateOf(r);
        // Must stop the test before the write through the pointer below.
        ASSERT_NE(state, nullptr) << c.type;
        *state = 42;
        r->ResetRunTimeState();
        EXPECT_EQ(*state, c.after) << c.type;
    }

    // The reset treats entries of the same array differently: entry 0 keeps its 7 while entry 2
    // goes to 0.
    auto* callDir = static_cast<CallDirDb*>(g_resourceDbase.GetRecord(163, 0));
    callDir->m_nValues[0] = callDir->m_nValues[1] = callDir->m_nValues[2] = 7;
    callDir->ResetRunTimeState();
    EXPECT_EQ(callDir->m_nValues[0], 7);
    EXPECT_EQ(callDir->m_nValues[2], 0);

    auto* phone = static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(102, 3));
    phone->m_nLineState = phone->m_nCallMode = phone->m_nOtherConsoleState1 = 4;
    phone->m_nLineFlag = 9;
    // Lines are created with option 1, so a 0 that survives proves the run-time reset does not
    // touch the option. The other console's state likewise keeps its 4, while the line's own
    // state, flag and texts are cleared.
    phone->m_nLineOption = 0;
    phone->m_csCallerId = "555";
    phone->m_csDialedDigits = "911";
    phone->ResetRunTimeState();
    EXPECT_EQ(phone->m_nLineState, 0);
    EXPECT_EQ(phone->m_nCallMode, 0);
    EXPECT_EQ(phone->m_nLineFlag, 0);
    EXPECT_EQ(phone->m_nOtherConsoleState1, 4);
    EXPECT_EQ(phone->m_nLineOption, 0);
    EXPECT_TRUE(phone->m_csCallerId.isEmpty() && phone->m_csDialedDigits.isEmpty());
}

TEST_F(RecordTest, ResetsToDefaults) {
    CreateDefaults();
    // Base behaviour: view count 0, present, enabled.
    PageObjectDbase* alert = g_resourceDbase.GetRecord(104, 0);
    // Taking presence away clears the enabled flag as well, so all three values checked below
    // differ from their defaults before the reset.
    alert->SetPresent(0);
    alert->m_nViewCount = 3;
    alert->ResetToDefaults();
    EXPECT_EQ(alert->GetViewCount(), 0);
    EXPECT_EQ(alert->IsPresent(), 1);
    EXPECT_EQ(alert->IsEnabled(), 1);

    // Lines and public address: base, then not present.
    auto* phone = static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(102, 0));
    phone->SetPresent(1);
    phone->m_nViewCount = 2;
    phone->m_nLineOption = 0;
    phone->m_nOtherConsoleState2 = 5;
    phone->ResetToDefaults();
    EXPECT_EQ(phone->IsPresent(), 0);
    EXPECT_EQ(phone->GetViewCount(), 0);
    // The full reset restores the creation value 1, where the run-time reset leaves a 0 as it is.
    EXPECT_EQ(phone->m_nLineOption, 1);
    EXPECT_EQ(phone->m_nOtherConsoleState2, 0);
    auto* pa = static_cast<FBPublicAddressDbase*>(g_resourceDbase.FindRecord(120, 1));
    pa->SetPresent(1);
    pa->m_nState = 3;
    pa->ResetToDefaults();
    EXPECT_EQ(pa->IsPresent(), 0);
    EXPECT_EQ(pa->m_nState, 0);
    // Both records were made present above, so a reset that changed the flag without adjusting the
    // count would leave 1 here.
    EXPECT_EQ(g_resourceDbase.GetPresentCount(102), 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(120), 0);

    // Call director: values only.
    auto* callDir = static_cast<CallDirDb*>(g_resourceDbase.GetRecord(163, 0));
    callDir->m_nViewCount = 1;
    callDir->m_nValues[1] = 4;
    callDir->ResetToDefaults();
    EXPECT_EQ(callDir->m_nValues[1], 0);
    // A view count still at 1 shows that this class does not go through the base reset, which sets
    // it to 0.
    EXPECT_EQ(callDir->GetViewCount(), 1);

    // Fire amplifier: states 0, disabled, present.
    auto* amp = static_cast<FireAmpObjectDbase*>(g_resourceDbase.GetRecord(172, 5));
    // This type is created disabled, so it is enabled first to give the reset something to undo.
    amp->SetEnabled(1);
    amp->m_nStates[3] = 2;
    amp->m_nFurtherValue = 6;
    amp->ResetToDefaults();
    EXPECT_EQ(amp->IsEnabled(), 0);
    EXPECT_EQ(amp->IsPresent(), 1);
    EXPECT_EQ(amp->m_nStates[3], 0);
    EXPECT_EQ(amp->m_nFurtherValue, 0);
}

TEST_F(RecordTest, GeneralIoDefaultsClearItsPoint) {
    CreateDefaults();
    auto* io = static_cast<GeneralIOObjectDbase*>(g_resourceDbase.FindRecord(158, 17));
    io->SetPresent(1);
    io->m_nElementFlags[2] = 0;
    io->m_nElement2State = 3;
    io->m_nExtraValue = 8;
    // The global array is indexed by record id. Entry 17 must become 0xFFFF, while its neighbour
    // 18 is filled only to show that the reset touches no more than its own entry.
    g_generalIoPoints[17] = 1234;
    g_generalIoPoints[18] = 99;
    io->ResetToDefaults();
    EXPECT_EQ(g_generalIoPoints[17], 0xFFFF);
    EXPECT_EQ(g_generalIoPoints[18], 99);
    EXPECT_EQ(io->IsPresent(), 0);
    EXPECT_EQ(io->m_nElementFlags[2], 1);
    EXPECT_EQ(io->m_nElement2State, 0);
    EXPECT_EQ(io->m_nExtraValue, 0);
    EXPECT_EQ(g_resourceDbase.GetPresentCount(158), 0);
}

TEST_F(RecordTest, RemoveViewsAndResetRemovesViewsFirst) {
    CreateDefaults();
    PageObjectDbase* phone = g_resourceDbase.FindRecord(102, 9);
    phone->SetPresent(1);
    phone->RemoveViewsAndReset();
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 9, 102}}));
    EXPECT_EQ(phone->IsPresent(), 0);

    // Without a main window the reset still runs.
    tavro::InstallLink<console::RecordViewHost>(nullptr);
    phone->SetPresent(1);
    phone->RemoveViewsAndReset();
    EXPECT_EQ(phone->IsPresent(), 0);
    // The count is still the one call from the first half, as there was no main window to ask the
    // second time.
    EXPECT_EQ(frame.objectCalls.size(), 1u);
}

TEST_F(RecordTest, LineListsOfFlashHoldAndRelease) {
    CreateDefaults();
    auto* flash = static_cast<FBFlashDbase*>(g_resourceDbase.GetRecord(152, 0));
    EXPECT_TRUE(flash->AddLine(3));
    // Adding a line twice succeeds both times but stores it once, so a single RemoveLine empties
    // the list.
    EXPECT_TRUE(flash->AddLine(3));
    EXPECT_EQ(flash->GetLines(), Bytes({3}));
    flash->RemoveLine(3);
    EXPECT_TRUE(flash->GetLines().isEmpty());
    // The default lines have ids 0 to 71, so 72 is the first refused; the list stays unchanged.
    EXPECT_FALSE(flash->AddLine(72));
    EXPECT_TRUE(flash->GetLines().isEmpty());

    auto* hold = static_cast<FBHoldDbase*>(g_resourceDbase.GetRecord(115, 0));
    auto* release = static_cast<FBReleaseDbase*>(g_resourceDbase.GetRecord(122, 0));
    // 71 is the highest line id. The lists keep the order of adding and are not sorted, as the
    // results {71, 5} and {71, 0, 5} show.
    for (int line : {71, 0, 5})
        hold->AddLine(line), release->AddLine(line);
    hold->RemoveLine(0);
    // Removing a line that is out of range changes nothing.
    hold->RemoveLine(72);
    EXPECT_EQ(hold->GetLines(), Bytes({71, 5}));
    EXPECT_EQ(release->GetLines(), Bytes({71, 0, 5}));
}

TEST_F(RecordTest, PageButtonStates) {
    // The last argument tells whether a page is assigned, which decides the resting state: 1 with
    // a page, 0 without. SetState(0) and the run-time reset both go to the resting state, so this
    // button reads 1 after either.
    PageButtonDbase assigned(1, "A", 167, 4, 1);
    EXPECT_EQ(assigned.GetState(), 1);
    assigned.SetState(2);
    EXPECT_EQ(assigned.GetState(), 2);
    assigned.SetState(0);
    EXPECT_EQ(assigned.GetState(), 1);
    assigned.SetState(2);
    assigned.ResetRunTimeState();
    EXPECT_EQ(assigned.GetState(), 1);

    PageButtonDbase unassigned(2, "B", 167, 4, 0);
    EXPECT_EQ(unassigned.GetState(), 0);
    unassigned.SetState(0);
    EXPECT_EQ(unassigned.GetState(), 0);
    unassigned.SetPageAssigned(1);
    EXPECT_EQ(unassigned.GetState(), 1);
    unassigned.SetPageAssigned(0);
    EXPECT_EQ(unassigned.GetState(), 0);
    // Changing the assignment moves the button only between the resting states 0 and 1; an active
    // state such as 3 survives it both ways.
    unassigned.SetState(3);
    unassigned.SetPageAssigned(1);
    EXPECT_EQ(unassigned.GetState(), 3);
    unassigned.SetPageAssigned(0);
    EXPECT_EQ(unassigned.GetState(), 3);
}

TEST_F(RecordTest, SupervisoryStateMachine) {
    FBSupervisoryDbase supervisory(0, "Supervisory", 155, 3);
    struct Step {
        int event;
        bool flag;
        int machine, shown;
        bool refresh, sends;
    };
    // Event 0 means switched on, 1 switched off and 2 a change of access, with the flag telling
    // whether access exists. Machine state 0 is without access, 1 off, 2 on, and 3 access lost
    // while on, waiting for the off event. The steps form one sequence, each starting from the
    // state the previous one left, so their order matters.
    const Step steps[] = {
        {1, true, 0, 2, false, false},   // nothing in state 0 but access gained
        {2, true, 1, 0, true, false},    // access gained
        {2, true, 1, 0, false, false},   // no transition
        {0, true, 2, 1, true, false},    // supervisory on
        {1, true, 1, 0, true, false},    // supervisory off
        {0, true, 2, 1, true, false},    // on again
        {2, false, 3, 1, false, true},   // access lost while on: back-end told
        {0, false, 3, 1, false, false},  // no transition
        {1, false, 0, 2, true, false},   // back-end switched it off
        {2, true, 1, 0, true, false},   {2, false, 0, 2, true, false},  // access lost while off
    };
    int i = 0;
    for (const Step& s : steps) {
        // Cleared for each step, so that a refresh or message left from an earlier step cannot
        // satisfy the checks.
        views.calls.clear();
        backEnd.sent.clear();
        supervisory.HandleEvent(s.event, s.flag);
        EXPECT_EQ(supervisory.m_nMachineState, s.machine) << "step " << i;
        EXPECT_EQ(supervisory.m_nShownState, s.shown) << "step " << i;
        const std::vector<ViewCall> refresh = {{0, 155, 3, -1}};
        const std::vector<SentMsg> supervisoryMsg = {{12, {}}};
        EXPECT_EQ(views.calls, s.refresh ? refresh : std::vector<ViewCall>()) << "step " << i;
        EXPECT_EQ(backEnd.sent, s.sends ? supervisoryMsg : std::vector<SentMsg>()) << "step " << i;
        ++i;
    }

    // Without a main window nothing happens.
    tavro::InstallLink<console::RecordViewHost>(nullptr);
    supervisory.HandleEvent(2, true);
    // With a main window this event would move state 0 to 1, as the second step did. Staying at 0
    // shows that the transition itself is skipped, not just the refresh.
    EXPECT_EQ(supervisory.m_nMachineState, 0);
}

TEST_F(RecordTest, ChannelReceiverEntries) {
    ChannelObjectDbase channel(4, "Channel 5", 100, 0);
    EXPECT_EQ(channel.IsPresent(), 0);
    EXPECT_EQ(channel.GetVolume(), 8);
    // Writing position 3 of an empty list grows it to four entries, with -1 in the unset positions
    // 0 to 2. Reading past the end also gives -1.
    channel.SetReceiverCell(0, 3, 17);
    EXPECT_EQ(channel.GetReceiverCell(0), -1);
    EXPECT_EQ(channel.GetReceiverCell(3), 17);
    EXPECT_EQ(channel.GetReceiverCell(4), -1);
    channel.SetReceiverCell(0, 64, 1);  // past the last position
    channel.SetReceiverCell(1, 0, 1);   // no second interface
    EXPECT_EQ(channel.GetInterface(0)->m_votingReceivers.size(), 4u);

    // Modes 1 and 3 only record the site count; there is still one interface object.
    channel.SetSiteMode(1);
    channel.SetInterfaceCount(2);
    channel.SetReceiverCell(1, 0, 1);
    EXPECT_EQ(channel.GetInterface(1), nullptr);

    // Mode 2 does create the second interface, so the write that was ignored before is now stored.
    channel.SetSiteMode(2);
    channel.SetInterfaceCount(2);
    channel.SetReceiverCell(1, 0, 9);
    EXPECT_EQ(channel.GetInterface(1)->m_votingReceivers, std::vector<int>{9});
    // Removal closes the gap: {-1, -1, -1, 17} without entry 1 becomes {-1, -1, 17}, and 17 moves
    // from position 3 to 2.
    channel.RemoveReceiverCell(0, 1);
    EXPECT_EQ(channel.GetInterface(0)->m_votingReceivers, (std::vector<int>{-1, -1, 17}));
    channel.ClearReceiverCells();
    EXPECT_TRUE(channel.GetInterface(0)->m_votingReceivers.empty());
    EXPECT_TRUE(channel.GetInterface(1)->m_votingReceivers.empty());
}
