#include "paging/ui/page_list_box.h"

#include "paging/page_list_dialog_rules.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFont>
#include <QtGui/QPainter>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The system colour of an inactive window border, the background of an invalid entry.
const QColor kInactiveBorder(244, 247, 252);
const QColor kGrayText(109, 109, 109);
const QColor kFocusFrame(255, 0, 0);
constexpr int kTextMargin = 2;

}  // namespace

void PageListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    painter->save();
    const QPalette& palette = option.palette;
    QColor background = palette.color(QPalette::Base);
    QColor foreground = palette.color(QPalette::Text);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected && index.data(PageListBox::SelectableRole).toBool()) {
        background = palette.color(QPalette::Active, QPalette::Highlight);
        foreground = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    painter->fillRect(option.rect, background);
    if (!index.data(PageListBox::ValidRole).toBool()) {
        foreground = kGrayText;
        painter->fillRect(option.rect, kInactiveBorder);
    }
    QFont font = option.font;
    if (index.data(PageListBox::GroupRole).toBool()) {
        font = QFont(QStringLiteral("Arial"));
        font.setPointSizeF(option.font.pointSizeF());
        font.setBold(true);
    }
    painter->setFont(font);
    painter->setPen(foreground);
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(kFocusFrame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize PageListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
}

PageListBox::PageListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new PageListItemDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetMultipleSelection(true);
}

namespace {

// A row of the name list. Its text, its entry's position and states are
// members, so that a row is one item without a list of role values to grow.
class NameRow final : public QListWidgetItem {
public:
    explicit NameRow(PageListBox::Name&& name)
        : QListWidgetItem(nullptr, UserType),
          m_text(std::move(name.text)),
          m_position(name.position),
          m_valid(name.valid),
          m_group(name.group),
          m_selectable(name.selectable),
          m_textTip(name.textTip) {}

    QVariant data(int role) const override {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_text;
            case PageListBox::PositionRole:
                return m_position;
            case PageListBox::ValidRole:
                return m_valid;
            case PageListBox::GroupRole:
                return m_group;
            case PageListBox::SelectableRole:
                return m_selectable;
            case Qt::ToolTipRole:
                return m_textTip ? QVariant(m_text) : QListWidgetItem::data(role);
            default:
                return QListWidgetItem::data(role);
        }
    }
    void setData(int role, const QVariant& value) override {
        bool changed = true;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                changed = Change(m_text, value.toString());
                break;
            case PageListBox::PositionRole:
                changed = Change(m_position, value.toInt());
                break;
            case PageListBox::ValidRole:
                changed = Change(m_valid, value.toBool());
                break;
            case PageListBox::GroupRole:
                changed = Change(m_group, value.toBool());
                break;
            case PageListBox::SelectableRole:
                changed = Change(m_selectable, value.toBool());
                break;
            case Qt::ToolTipRole:
                m_textTip = false;  // a tip of its own from now on
                break;
            default:
                break;
        }
        // The view hears of a change as of any other.
        if (changed)
            QListWidgetItem::setData(role, value);
    }

    // The row takes another name (its old role values, if any, give way to the members).
    void Assign(PageListBox::Name&& name) {
        m_text = std::move(name.text);
        m_position = name.position;
        m_valid = name.valid;
        m_group = name.group;
        m_selectable = name.selectable;
        m_textTip = name.textTip;
    }

private:
    template <class T>
    static bool Change(T& member, const T& value) {
        if (member == value)
            return false;
        member = value;
        return true;
    }

    QString m_text;
    int m_position;
    bool m_valid;
    bool m_group;
    bool m_selectable;
    bool m_textTip;
};

}  // namespace

namespace {

// A text's place in the sort: its first code units packed most significant
// first, so that comparing the words compares the texts as far as they reach.
struct SortKey {
    static constexpr int kUnits = 12;  // a page list name's length
    std::array<quint64, 3> words{};
    const QString* text = nullptr;
    int index = 0;

    SortKey(const QString& t, int i) : text(&t), index(i) {
        const int n = static_cast<int>(std::min<qsizetype>(t.size(), kUnits));
        for (int u = 0; u < n; ++u)
            words[static_cast<std::size_t>(u / 4)] |= quint64(t[u].unicode()) << (48 - 16 * (u % 4));
    }
    // The texts' order (code units, a shorter prefix first), then the order given.
    friend bool operator<(const SortKey& a, const SortKey& b) {
        for (std::size_t w = 0; w < a.words.size(); ++w) {
            if (a.words[w] != b.words[w])
                return a.words[w] < b.words[w];
        }
        const qsizetype la = a.text->size(), lb = b.text->size();
        const int c = la <= kUnits && lb <= kUnits ? (la < lb   ? -1
                                                      : la > lb ? 1
                                                                : 0)
                                                   : paging::ComparePageListNames(*a.text, *b.text);
        return c != 0 ? c < 0 : a.index < b.index;
    }
};

}  // namespace

std::vector<int> PageListBox::SetNames(std::vector<Name> names) {
    std::vector<SortKey> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        order.emplace_back(names[i].text, static_cast<int>(i));
    std::sort(order.begin(), order.end());
    std::vector<int> landed(names.size());
    selectionModel()->clear();
    {
        // The view hears of the new rows once, as of a new model, not row by row. The
        // rows there take the first names, so that a list refilled keeps its items.
        const QSignalBlocker quiet(model());
        const int target = static_cast<int>(order.size());
        while (count() > target)
            delete takeItem(count() - 1);
        for (int row = 0; row < target; ++row) {
            const auto index = static_cast<std::size_t>(order[static_cast<std::size_t>(row)].index);
            landed[index] = row;
            if (row < count())
                static_cast<NameRow*>(item(row))->Assign(std::move(names[index]));
            else
                addItem(new NameRow(std::move(names[index])));
        }
    }
    reset();
    return landed;
}

int PageListBox::RowOfPosition(int position) const {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(PositionRole).toInt() == position)
            return row;
    }
    return -1;
}

int PageListBox::PositionOfRow(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(PositionRole).toInt() : -1;
}

void PageListBox::SetMultipleSelection(bool multiple) {
    clearSelection();
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}
