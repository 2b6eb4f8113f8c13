#pragma once
// SortHeaderCtrl: a list's column header that shows one sort arrow, on the
// column the list is sorted by (up ascending, down descending).
//
// The arrow stands centred above its heading's text, in a strip the header
// keeps for it over every heading: it never covers or shortens the text, so a
// heading reads the same whether the list is sorted by it or not, in a column
// as narrow as a site's configuration gives it.
//
// Install it with (new SortHeaderCtrl)->Attach(list); the list takes
// ownership. The header's sectionClicked signal tells the owner which
// heading the operator clicked.

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

#include <vector>

class SortHeaderCtrl : public QHeaderView {
    Q_OBJECT

public:
    enum class Arrow { None, Up, Down };

    explicit SortHeaderCtrl(QWidget* parent = nullptr);

    // Becomes list's header in place of the one it has, keeping the columns'
    // widths; its headings stay clickable.
    void Attach(QTreeView* list);

    // Shows the arrow for the direction on column and removes it from the
    // column that carried it before; the same column again only turns it round.
    void SetSortArrow(int column, bool ascending);
    int SortedColumn() const { return m_sortedColumn; }
    Arrow ArrowOf(int column) const;
    // Where the arrow is drawn, in the viewport's coordinates; empty when none is.
    QRect ArrowRect() const;

    // The headings' height and the strip above their texts.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Every heading's text stands below the arrow's strip.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int m_sortedColumn = -1;
    std::vector<Arrow> m_arrows;  // per column
};
