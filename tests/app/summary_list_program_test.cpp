// The Summary List of the shipped "default.dmo" through the assembled program,
// with a caller-ID database of aliases: the callers of the demonstration
// dialog's calls as the list draws them beside the Status pictures.

#include "console/resource_types.h"
#include "foundation/foundation_globals.h"
#include "logs/logs_globals.h"
#include "pageobjects/summary_list_rules.h"
#include "pageobjects/ui/summary_list_object_view.h"
#include "shell/ui/resource_page.h"
#include "tests/app/demo_calls.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/local_caller_ids.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QHelpEvent>
#include <QtGui/QImage>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace {

constexpr int kSummaryPoliceMain = 25;
constexpr int kSummaryPoliceSouth = 26;

constexpr testsupport::LocalCallerId kSummaryAliases[] = {
    {"Chief Unit", "Zulk Unit", "0012", kSummaryPoliceMain},
    {"Sergeant Hale", "Zulk Unit", "0021", kSummaryPoliceSouth},
};

class SummaryListProgramTest : public democonsole::DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetLogsGlobals();
        ASSERT_NO_FATAL_FAILURE(testsupport::OpenLocalCallerIdDatabase(kSummaryAliases));
    }
    void TearDown() override {
        DemoConsoleTest::TearDown();
        ResetLogsGlobals();
        ResetFoundationGlobals();
    }

    SummaryListCustomListCtrl* List() {
        auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
        auto* view =
            misc ? qobject_cast<SummaryListObjectView*>(misc->FindObject(RT_SUMMARY_LIST, 0)) : nullptr;
        return view ? view->ListControl() : nullptr;
    }
};

// Where the caller text of a row ends as drawn, the row scrolled into sight:
// the rightmost dark pixel in the caller cell short of the pixel before the
// Status pictures (which their outline may reach); -1 when none.
struct DrawnCaller {
    int textRight = -1;
    int picturesLeft = 0;
};
DrawnCaller DrawnCallerOf(SummaryListCustomListCtrl* list, int row) {
    list->scrollToItem(list->topLevelItem(row));
    const QImage shot = list->viewport()->grab().toImage();
    const QHeaderView* head = list->header();
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    EXPECT_TRUE(rowRect.top() >= 0 && rowRect.bottom() < shot.height()) << row;
    DrawnCaller drawn;
    drawn.picturesLeft =
        head->sectionViewportPosition(pageobjects::kSummaryColStatus) - pageobjects::kSummaryPictureShift;
    for (int x = head->sectionViewportPosition(pageobjects::kSummaryColCaller); x < drawn.picturesLeft - 1;
         ++x) {
        for (int y = rowRect.top(); y <= rowRect.bottom(); ++y) {
            if (qGray(shot.pixel(x, y)) < 128)
                drawn.textRight = x;
        }
    }
    return drawn;
}

// "Chief Unit" called on Police Main shows whole beside the Status pictures at
// the shipped widths, where the pictures, which cover the caller column's end,
// cut it to "Chief Uni" before; "Sergeant Hale" on Police South does not fit:
// it is elided before the pictures and shows whole in the cell's tool tip.
TEST_F(SummaryListProgramTest, ACallersAliasShowsWholeBesideTheStatusPicturesOrElidedWithItsToolTip) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    SummaryListCustomListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    for (const auto& [channel, unit] :
         {std::pair{kSummaryPoliceMain, "0012"}, {kSummaryPoliceSouth, "0021"}}) {
        democalls::MakeDemoCall(frame, channel, democalls::kRegularCall, QString::fromLatin1(unit));
        democalls::MakeDemoCall(frame, channel, democalls::kPttIdCall, QString::fromLatin1(unit));
    }
    RunPosted();
    const QHeaderView* head = list->header();
    EXPECT_EQ(head->sectionSize(pageobjects::kSummaryColCaller), 80);

    const int chief = list->FindChannelRow(kSummaryPoliceMain);
    ASSERT_GE(chief, 0);
    ASSERT_EQ(list->GetItemText(chief, pageobjects::kSummaryColCaller), QStringLiteral("Chief Unit"));
    EXPECT_EQ(list->ShownText(chief, pageobjects::kSummaryColCaller), QStringLiteral("Chief Unit"));
    const DrawnCaller whole = DrawnCallerOf(list, chief);
    // The whole text's ink, ending clear of the pictures.
    const int callerLeft = head->sectionViewportPosition(pageobjects::kSummaryColCaller);
    const double advance = QFontMetricsF(list->font()).horizontalAdvance(QStringLiteral("Chief Unit"));
    EXPECT_GE(whole.textRight, callerLeft + static_cast<int>(std::floor(advance)));
    EXPECT_LT(whole.textRight, whole.picturesLeft - 2);

    const int hale = list->FindChannelRow(kSummaryPoliceSouth);
    ASSERT_GE(hale, 0);
    ASSERT_EQ(list->GetItemText(hale, pageobjects::kSummaryColCaller), QStringLiteral("Sergeant Hale"));
    const QString shown = list->ShownText(hale, pageobjects::kSummaryColCaller);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const DrawnCaller elided = DrawnCallerOf(list, hale);
    EXPECT_GT(elided.textRight, callerLeft);
    EXPECT_LT(elided.textRight, elided.picturesLeft - 2);

    // Resting the mouse on the cut alias shows it whole; on the whole one, nothing.
    const auto tipAt = [list, head, callerLeft](int row) {
        const QPoint at(callerLeft + head->sectionSize(pageobjects::kSummaryColCaller) / 2,
                        list->visualItemRect(list->topLevelItem(row)).center().y());
        QHelpEvent tip(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &tip);
    };
    tipAt(hale);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Sergeant Hale"));
    tipAt(chief);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

}  // namespace
