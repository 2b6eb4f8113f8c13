#pragma once
// PageListBox: the paging facility dialog's list of the current tab's names.
// Rows are 20 pixels high and sorted by their texts in 16-bit code-unit order;
// each row carries its entry's position in the tab. Its delegate draws an
// invalid entry grey on the inactive-border colour, a group in bold Arial, a
// selected row highlighted only while it may join the stack, and a red frame
// round the current row.

#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

#include <vector>

class PageListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kRowHeight = 20;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PageListBox : public QListWidget {
    Q_OBJECT
public:
    // Item data of a row.
    enum Role : int {
        PositionRole = Qt::UserRole,  // the entry's position in its tab
        ValidRole,                    // IsItemValid
        GroupRole,                    // IsItemGroup
        SelectableRole,               // IsItemSelectable
    };

    explicit PageListBox(QWidget* parent = nullptr);

    // Adds a row at its sorted place (after the rows of the same text); its row.
    int AddName(const QString& text, int position, bool valid, bool group, bool selectable);
    // Rows to add at once.
    struct Name {
        QString text;
        int position = 0;
        bool valid = false;
        bool group = false;
        bool selectable = false;
        QString toolTip;
    };
    // Adds the names where AddName for each in turn puts them, in one pass:
    // sorted first, then appended. The row each one landed on, in the order given.
    std::vector<int> AddNames(const std::vector<Name>& names);
    // The row whose entry position is position; -1 when none.
    int RowOfPosition(int position) const;
    int PositionOfRow(int row) const;
    // Multiple selection (page mode, a click toggles a row) or single (edit mode).
    void SetMultipleSelection(bool multiple);
};
