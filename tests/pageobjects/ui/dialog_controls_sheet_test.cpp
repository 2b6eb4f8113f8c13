// Draws every dialog control in its states into <build>/dialog_controls.png,
// for people to look at. The states are made with real mouse and keys.

#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/ex_combo_box.h"
#include "pageobjects/ui/ex_edit.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/sort_header_ctrl.h"
#include "pageobjects/ui/sort_list_by_text.h"
#include "shell/ui/color_ref.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>

namespace {

// A sheet of labelled pictures, laid out left to right in rows.
class Sheet {
public:
    // Drawing below 1100 pixels is lost, so raise the height when more rows are added; save() cuts
    // off the part not used.
    Sheet() : m_image(980, 1100, QImage::Format_RGB32) {
        m_image.fill(QApplication::palette().color(QPalette::Window));
    }
    void heading(const QString& text) {
        newRow();
        QPainter p(&m_image);
        QFont f = QApplication::font();
        f.setBold(true);
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QPoint(12, m_y + 16), text);
        m_y += 24;
    }
    // A picture goes to a new row when its right edge would pass 968, 12 short of the sheet's
    // width. Each one takes at least 60 pixels, for its label, plus a gap of 14: pictures 190 wide
    // stand at 12, 216, 420 and 624, and the fifth, at 828, would end at 1018 and wraps.
    void add(const QString& label, const QImage& picture) {
        if (m_x + picture.width() > m_image.width() - 12)
            newRow();
        QPainter p(&m_image);
        p.drawImage(m_x, m_y, picture);
        p.setPen(QColor(90, 90, 90));
        QFont f = QApplication::font();
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(QRect(m_x, m_y + picture.height() + 2, qMax(picture.width(), 60), 14), Qt::AlignLeft,
                   label);
        m_x += qMax(picture.width(), 60) + 14;
        m_rowHeight = qMax(m_rowHeight, picture.height() + 20);
    }
    // Calling it on a row that is still empty moves nothing down, so heading(), add() and the test
    // can each ask for a new row.
    void newRow() {
        if (m_x > 12)
            m_y += m_rowHeight + 6;
        m_x = 12;
        m_rowHeight = 0;
    }
    // The open row has not been added to m_y yet, so its height is added here.
    bool save(const QString& path) {
        return m_image.copy(0, 0, m_image.width(), m_y + m_rowHeight + 8).save(path);
    }

private:
    QImage m_image;
    int m_x = 12, m_y = 8, m_rowHeight = 0;
};

// Renders the widget itself and not the screen, so controls that overlap at the same place in the
// host still come out whole.
QImage Grab(QWidget* w) {
    return w->grab().toImage();
}

}  // namespace

TEST(DialogControlsSheet, EveryControlInItsStates) {
    QWidget host;
    host.resize(900, 500);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    Sheet sheet;

    // The features popup's row colours: lighter face while hovered or pressed,
    // darker face and blue caption while focused.
    const ColorRef face = shell::FromQColor(QApplication::palette().color(QPalette::Button));
    // The button belongs to host and sits at (10, 10) like the others, so the sections delete
    // theirs before making the next. Adding or taking 0x0F0F0F shifts red, green and blue by 15
    // each, which holds while each channel of face lies between 15 and 240; beyond that a carry or
    // borrow spills into the neighbouring channel. Blue is the high byte, so 0xFF0000 is the blue
    // caption.
    auto row = [&](unsigned style, const QString& caption, unsigned in, unsigned out,
                   QSize size = {190, 32}) {
        auto* b = new CButtonST(true, style, &host);
        b->setText(caption);
        b->setGeometry(QRect(QPoint(10, 10), size));
        b->SetBitmaps(in, 0xFF00FF, out, 0xFF00FF);
        b->SetTextLeftAligned(true, false);
        b->SetColor(0, face + 0x0F0F0F, false);
        b->SetColor(4, face - 0x0F0F0F, false);
        b->SetColor(5, 0xFF0000, false);
        b->show();
        return b;
    };
    // The spot must lie inside the host and clear of the controls, which reach no further than x
    // 370 and y 150.
    auto away = [&] { QTest::mouseMove(&host, QPoint(880, 480)); };
    away();  // no control starts hovered

    sheet.heading(QStringLiteral("Bitmap button (push, with menu mark): states"));
    {
        CButtonST* b = row(CButtonST::BS_PUSHBUTTON, QStringLiteral("Frequency"), 257, 0);
        b->SetComboArrowMark(true, false);
        away();
        sheet.add(QStringLiteral("normal"), Grab(b));
        QTest::mouseMove(b, QPoint(100, 16));
        sheet.add(QStringLiteral("hovered"), Grab(b));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(100, 16));
        sheet.add(QStringLiteral("pressed (focused)"), Grab(b));
        // setDown(false) lifts the button without a release, so no click follows; the pointer is
        // moved off after that to leave the focus look alone.
        b->setDown(false);
        b->setFocus();
        away();
        sheet.add(QStringLiteral("focused"), Grab(b));
        QTest::mouseMove(b, QPoint(100, 16));
        sheet.add(QStringLiteral("focused, hovered"), Grab(b));
        away();
        b->clearFocus();
        b->setEnabled(false);
        sheet.add(QStringLiteral("disabled"), Grab(b));
        b->SetKeepEnabledLook(true);
        sheet.add(QStringLiteral("disabled, keeps enabled look"), Grab(b));
        delete b;
    }

    sheet.heading(QStringLiteral("Bitmap button as check box (in picture while checked)"));
    {
        CButtonST* b = row(CButtonST::BS_AUTOCHECKBOX, QStringLiteral("Repeat disable"), 263, 254);
        away();
        sheet.add(QStringLiteral("unchecked"), Grab(b));
        QTest::mouseMove(b, QPoint(100, 16));
        sheet.add(QStringLiteral("unchecked, hovered"), Grab(b));
        // An automatic check box changes its own state on a click, while the BS_CHECKBOX further
        // down gets its state from SetCheck. The focus is cleared afterwards so that the picture
        // shows the checked look alone.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(100, 16));
        b->clearFocus();
        away();
        sheet.add(QStringLiteral("checked"), Grab(b));
        delete b;
        CButtonST* m = row(CButtonST::BS_CHECKBOX, QStringLiteral("Marker tone"), 456, 453);
        m->SetCheck(true);
        sheet.add(QStringLiteral("checked (owner-set)"), Grab(m));
        delete m;
    }

    sheet.heading(QStringLiteral("Row pictures at the three sizes; top-bar buttons without caption"));
    {
        // The same two captions at heights 27, 32 and 40; the picture ids go up by 20 with each
        // size, as in 235, 255 and 275.
        const struct {
            unsigned in, out;
            const char* caption;
            QSize size;
        } rows[] = {{235, 0, "Unit ID Queue", {170, 27}},   {255, 0, "Unit ID Queue", {170, 32}},
                    {275, 0, "Unit ID Queue", {170, 40}},   {242, 0, "Encryption mode", {190, 27}},
                    {262, 0, "Encryption mode", {190, 32}}, {282, 0, "Encryption mode", {190, 40}}};
        for (const auto& r : rows) {
            CButtonST* b = row(CButtonST::BS_PUSHBUTTON, QString::fromLatin1(r.caption), r.in, r.out, r.size);
            sheet.add(QStringLiteral("%1 x %2").arg(r.size.width()).arg(r.size.height()), Grab(b));
            delete b;
        }
        sheet.newRow();
        for (unsigned id : {143u, 144u, 1004u, 999u}) {
            CButtonST* b = row(CButtonST::BS_PUSHBUTTON, QString(), id, 0, QSize(27, 27));
            sheet.add(QString::number(id), Grab(b));
            delete b;
        }
        // The first id is shown while checked and the second while not, so each label names the id
        // expected in the picture.
        CButtonST* keep = row(CButtonST::BS_AUTOCHECKBOX, QString(), 142, 141, QSize(27, 27));
        sheet.add(QStringLiteral("141"), Grab(keep));
        keep->SetCheck(true);
        sheet.add(QStringLiteral("142"), Grab(keep));
        delete keep;
        // Every row picture of the table at the medium size.
        sheet.newRow();
        // A 30-pixel picture takes a cell of 74, so 13 fit in a row and the 51 ids fill three rows
        // and 12 places of a fourth; add() breaks the rows.
        for (unsigned id : {255u, 256u, 257u, 260u, 261u, 262u, 336u, 263u, 254u, 264u, 253u, 265u, 266u,
                            267u, 352u, 268u, 354u, 311u, 313u, 304u, 301u, 316u, 307u, 374u, 378u, 367u,
                            413u, 370u, 324u, 327u, 330u, 333u, 339u, 342u, 348u, 345u, 432u, 435u, 429u,
                            438u, 423u, 420u, 425u, 460u, 444u, 441u, 456u, 450u, 453u, 269u, 996u}) {
            CButtonST* b = row(CButtonST::BS_PUSHBUTTON, QString(), id, 0, QSize(30, 32));
            sheet.add(QString::number(id), Grab(b));
            delete b;
        }
    }

    sheet.heading(QStringLiteral("List with row colours, sort arrow, combo and edits"));
    {
        auto* list = new ExCListCtrl(&host);
        list->setGeometry(10, 10, 360, 140);
        (new SortHeaderCtrl)->Attach(list);
        list->InsertColumn(0, QStringLiteral("Name"), 120);
        list->InsertColumn(1, QStringLiteral("Number"), 110);
        list->InsertColumn(2, QStringLiteral("Note"), 120);
        const char* rows[][3] = {{"dispatch West", "5551200", "day"},
                                 {"Ambulance 4", "5557777", "emergency"},
                                 {"animal control", "5550101", ""},
                                 {"Bridge office", "5553434", "night"}};
        for (const auto& r : rows) {
            const int i = list->InsertItem(list->GetItemCount(), QString::fromLatin1(r[0]));
            list->SetItemText(i, 1, QString::fromLatin1(r[1]));
            list->SetItemText(i, 2, QString::fromLatin1(r[2]));
        }
        {
            SortListByText sorter(list, 0);
            sorter.Sort(true);
        }
        // The unchecked cast relies on Attach() above having put a SortHeaderCtrl in as the list's
        // header. The arrow is set by hand, so its column and direction must repeat those given to
        // the sorter.
        static_cast<SortHeaderCtrl*>(list->header())->SetSortArrow(0, true);
        // Set after the sort, so index 1 means the second row in sorted order.
        list->SetItemBackColor(1, 0x3030D0);  // red row
        list->SetItemTextColor(1, 0xFFFFFF);
        list->show();
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetItemBounds(2).center());
        sheet.add(QStringLiteral("report list: row 1 coloured, row 2 selected and focused"), Grab(list));

        auto* combo = new ExCComboBox(&host);
        combo->setGeometry(10, 10, 170, 26);
        for (quint32 v : {30u, 10u, 20u})
            combo->AddItem(QStringLiteral("Talkgroup %1").arg(v), v);
        combo->SetCurSel(20, true);
        combo->show();
        sheet.add(QStringLiteral("combo ordered by data"), Grab(combo));

        auto* edit = new ExCEdit(&host);
        edit->setGeometry(10, 10, 140, 26);
        edit->SetAllowedRange(u'0', u'9');
        edit->SetBeep({});
        edit->show();
        edit->setFocus();
        // The a and the x are refused, which leaves 55512.
        QTest::keyClicks(edit, QStringLiteral("55a51x2"));
        sheet.add(QStringLiteral("digits only: typed 55a51x2"), Grab(edit));
        edit->setEnabled(false);
        sheet.add(QStringLiteral("disabled"), Grab(edit));
    }

    // Apart from the window becoming active, saving is the one thing checked here; the looks are
    // left to people.
    EXPECT_TRUE(sheet.save(testsupport::buildPath(QStringLiteral("dialog_controls.png"))));
}
