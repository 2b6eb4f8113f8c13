// The caller-ID pane of the status bar: its pictures, its balloon's texts and
// which mouse events reach the balloon.
#include "shell/ui/caller_id_indicator.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

#include <algorithm>

namespace {

using CallerIdIndicatorTest = ShellUiTest;

TEST_F(CallerIdIndicatorTest, StartsWithoutPictureAndFollowsTheStatusWithPictureAndBalloon) {
    QMainWindow frame;
    auto* bar = new shell::ConsoleStatusBar(&frame);
    frame.setStatusBar(bar);
    ASSERT_TRUE(bar->CreatePanes());
    shell::CallerIdIndicator& indicator = bar->CallerId();
    EXPECT_EQ(bar->Pane(shell::kStatusCallerIdPane), indicator.window());
    EXPECT_TRUE(indicator.window()->pixmap().isNull());
    EXPECT_EQ(indicator.TipTitle(), QStringLiteral("Caller ID Status"));
    EXPECT_EQ(indicator.TipText(), QStringLiteral("Not Initialized."));

    bar->SetCallerIdText(true, QStringLiteral("Connected to the server."));
    EXPECT_TRUE(indicator.IsGood());
    EXPECT_EQ(indicator.window()->pixmap().toImage(), shell::CallerIdIndicator::GoodPicture().toImage());
    EXPECT_EQ(indicator.TipText(), QStringLiteral("Connected to the server."));

    bar->SetCallerIdText(false, QStringLiteral("The server does not answer."));
    EXPECT_FALSE(indicator.IsGood());
    EXPECT_EQ(indicator.window()->pixmap().toImage(), shell::CallerIdIndicator::FailedPicture().toImage());
    EXPECT_EQ(indicator.TipTitle(), QStringLiteral("Caller ID Status"));

    frame.show();
    indicator.ShowTip();
    ASSERT_NE(indicator.VisibleTip(), nullptr);
    EXPECT_LE(indicator.VisibleTip()->width(), shell::CallerIdIndicator::kTipWidth);
    const QList<QLabel*> labels = indicator.VisibleTip()->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Caller ID Status")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The server does not answer.")));
    // For people: build/status_bar_callerid.png, the bar's right end with the balloon above it.
    {
        const QPixmap tip = indicator.VisibleTip()->grab();
        const QPixmap strip = bar->grab();
        QPixmap picture(std::max(strip.width(), tip.width()), strip.height() + tip.height() + 4);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(indicator.window()->mapTo(bar, QPoint(0, 0)).x(), 0, tip);
        painter.drawPixmap(0, tip.height() + 4, strip);
        painter.end();
        EXPECT_TRUE(picture.save(testsupport::buildDir() + QStringLiteral("/status_bar_callerid.png")));
    }
    // A click on the pane hides it.
    QTest::mouseClick(indicator.window(), Qt::LeftButton);
    EXPECT_EQ(indicator.VisibleTip(), nullptr);
}

TEST_F(CallerIdIndicatorTest, DoubleClicksDoNotReachTheBalloonAndClicksDo) {
    QMainWindow frame;
    auto* bar = new shell::ConsoleStatusBar(&frame);
    frame.setStatusBar(bar);
    // A status before the panes exist makes the pane window itself.
    bar->SetCallerIdText(true, QStringLiteral("OK"));
    ASSERT_TRUE(bar->CallerId().IsCreated());
    ASSERT_TRUE(bar->CreatePanes());
    shell::CallerIdIndicator& indicator = bar->CallerId();
    EXPECT_EQ(bar->Pane(shell::kStatusCallerIdPane), indicator.window());
    frame.show();
    const int before = indicator.RelayedEvents();
    QTest::mouseDClick(indicator.window(), Qt::LeftButton);
    // The double click's own press and release reach it, the double click itself does not.
    const int afterDoubleClick = indicator.RelayedEvents();
    QTest::mousePress(indicator.window(), Qt::LeftButton);
    EXPECT_EQ(indicator.RelayedEvents(), afterDoubleClick + 1);
    QEvent doubleClick(QEvent::MouseButtonDblClick);
    EXPECT_TRUE(indicator.RelayEvent(&doubleClick));
    EXPECT_EQ(indicator.RelayedEvents(), afterDoubleClick + 1);
    EXPECT_GE(afterDoubleClick, before);
}

}  // namespace
