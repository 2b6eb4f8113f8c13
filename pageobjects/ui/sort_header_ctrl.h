#pragma once
// SortHeaderCtrl: a list's column header that shows one sort arrow, on the
// column the list is sorted by (up ascending, down descending).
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

protected:
    void paintEvent(QPaintEvent* event) override;
    // The sorted column's heading text is shortened to end before the arrow.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int m_sortedColumn = -1;
    std::vector<Arrow> m_arrows;  // per column
};
