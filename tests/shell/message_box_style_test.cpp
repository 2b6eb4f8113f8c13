/*
 * Checks the message box helpers against fixed expectations: decoding a style value into buttons,
 * icon, focus and results, reducing mixed line breaks to line feeds, and handing out queued
 * answers. The decoders and the line break helper are driven from tables, one row per input. The
 * answer queue keeps its contents between calls, so its test resets it on entry and again on exit.
 */
#include "shell/message_box_style.h"

#include <gtest/gtest.h>

namespace {

using msgbox::ButtonSet;
using msgbox::IconKind;

struct StyleCase {
    quint32 style;
    ButtonSet buttons;
    // The icon digit is matched as a whole, not bit by bit: 0x0200 gives Stop, but 0x0300 falls
    // back to Warning.
    IconKind icon;
    // The 0x6000 bits count together: 0x2008 focuses IDNO, 0x6008 focuses IDCANCEL, and 0x4004
    // stays on IDYES.
    int focus;
    // IDCANCEL even for the Ok and Close sets, which have no Cancel button; a YesNo box gives IDNO
    // instead.
    int cancel;
    // Independent of the focus: 0x2004 starts on IDNO, yet closing by itself still yields IDYES.
    int autoClose;
    bool closeBox;
};

// Every style value in use, plus values that only the exact-value rules decide.
const StyleCase kCases[] = {
    {0x0000, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0001, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0031, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0003, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0100, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0101, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x0200, ButtonSet::Ok, IconKind::Stop, IDOK, IDCANCEL, IDOK, false},
    {0x0201, ButtonSet::Ok, IconKind::Stop, IDOK, IDCANCEL, IDOK, false},
    {0x0404, ButtonSet::YesNo, IconKind::Question, IDYES, IDNO, IDYES, true},
    {0x0408, ButtonSet::YesNoCancel, IconKind::Question, IDYES, IDCANCEL, IDYES, true},
    {0x0800, ButtonSet::Ok, IconKind::Info, IDOK, IDCANCEL, IDOK, false},
    {0x0300, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
    {0x1110, ButtonSet::Close, IconKind::Warning, IDCLOSE, IDCANCEL, IDCLOSE, false},
    {0x2004, ButtonSet::YesNo, IconKind::Warning, IDNO, IDNO, IDYES, true},
    {0x2102, ButtonSet::OkCancel, IconKind::Warning, IDCANCEL, IDCANCEL, IDOK, true},
    {0x0002, ButtonSet::OkCancel, IconKind::Warning, IDOK, IDCANCEL, IDOK, true},
    {0x2204, ButtonSet::YesNo, IconKind::Stop, IDNO, IDNO, IDYES, true},
    {0x2404, ButtonSet::YesNo, IconKind::Question, IDNO, IDNO, IDYES, true},
    {0x2008, ButtonSet::YesNoCancel, IconKind::Warning, IDNO, IDCANCEL, IDYES, true},
    {0x6008, ButtonSet::YesNoCancel, IconKind::Warning, IDCANCEL, IDCANCEL, IDYES, true},
    {0x4004, ButtonSet::YesNo, IconKind::Warning, IDYES, IDNO, IDYES, true},
    {0x10001, ButtonSet::Ok, IconKind::Warning, IDOK, IDCANCEL, IDOK, false},
};

TEST(MessageBoxStyle, DecodesEveryField) {
    for (const StyleCase& c : kCases) {
        // A failed EXPECT does not end the loop, so the trace tells which style a failure belongs
        // to.
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style);
        EXPECT_EQ(msgbox::ButtonSetOf(c.style), c.buttons);
        EXPECT_EQ(msgbox::IconOf(c.style), c.icon);
        EXPECT_EQ(msgbox::FocusedButtonOf(c.style), c.focus);
        EXPECT_EQ(msgbox::CancelResultOf(c.style), c.cancel);
        EXPECT_EQ(msgbox::AutoCloseResultOf(c.style), c.autoClose);
        EXPECT_EQ(msgbox::KeepsCloseBox(c.style), c.closeBox);
    }
}

// A carriage return is dropped when it touches a line feed on either side. In "\n\r\n" both line
// feeds survive, giving an empty line, while a lone "\r" stays in the text.
TEST(MessageBoxStyle, ACarriageReturnBesideALineFeedEndsNoSecondLine) {
    const struct {
        QString text;
        QString drawn;
    } cases[] = {
        {QStringLiteral("one\n\rtwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\r\ntwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\n\rtwo\n\rthree"), QStringLiteral("one\ntwo\nthree")},
        {QStringLiteral("one\n\r\ntwo"), QStringLiteral("one\n\ntwo")},
        {QStringLiteral("one\n\n\rtwo"), QStringLiteral("one\n\ntwo")},
        {QStringLiteral("\r\none\n\r"), QStringLiteral("\none\n")},
        {QStringLiteral("one\rtwo"), QStringLiteral("one\rtwo")},
        {QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(msgbox::LineFeedsOnly(c.text), c.drawn);
    }
}

TEST(MessageBoxStyle, AnswerQueueIsFirstInFirstOut) {
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(IDYES);
    msgbox::QueueAnswer(IDCANCEL);
    EXPECT_EQ(msgbox::QueuedAnswerCount(), 2);
    EXPECT_EQ(msgbox::TakeQueuedAnswer(), IDYES);
    EXPECT_EQ(msgbox::TakeQueuedAnswer(), IDCANCEL);
    // Taking from an empty queue gives nullopt, which cannot be mistaken for a button id.
    EXPECT_EQ(msgbox::TakeQueuedAnswer(), std::nullopt);
    msgbox::ResetAnswerQueue();
}

}  // namespace
