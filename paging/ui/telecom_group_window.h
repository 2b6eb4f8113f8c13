#pragma once
// The window of a telecom group (CTelecomGroup): the member list, the message
// line, the activation, transmit and close buttons and the size grip, with the
// drop target that turns page objects dropped on the list into members and an
// own member dropped outside the list into a removal. The window reports its
// buttons, activation, keys and mouse to its group, which decides.

#include "shell/ui/dialog_base.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QListWidget>

class CTelecomGroup;
class QLabel;
class QMimeData;
class QPushButton;
class QSizeGrip;
class MetafileButton;

namespace paging {

// The list image of a member item (0-5), beside its data in Qt::UserRole.
inline constexpr int kMemberImageRole = Qt::UserRole + 1;

// The drop target of the window: points in the window's client area.
class COleTelecomGroupDropTarget {
public:
    enum Effect { kNone = 0, kMove = 2 };
    explicit COleTelecomGroupDropTarget(CTelecomGroup& owner) : m_owner(owner) {}

    Effect OnDragEnter(const QMimeData* data, QPoint point);
    Effect OnDragOver(QPoint point) const;
    bool OnDrop(QPoint point);
    void OnDragLeave();

    bool Accepted() const { return m_bAccepted; }
    int MemberType() const { return m_nType; }
    int MemberId() const { return m_nId; }

private:
    CTelecomGroup& m_owner;
    QRect m_rcList;
    bool m_bOwnDrag = false;
    bool m_bAccepted = false;
    int m_nType = -1;
    int m_nId = -1;
};

// The member list: item data type x 65536 + id in Qt::UserRole; a drag of an
// item starts the group's own-member drag.
class TelecomMemberList : public QListWidget {
    Q_OBJECT
public:
    explicit TelecomMemberList(CTelecomGroup& owner, QWidget* parent);
    // The row of the item with this data; -1 when none.
    int FindItem(int itemData) const;
    int ItemData(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CTelecomGroup& m_owner;
    QPoint m_pressPos;
    int m_nPressRow = -1;
};

class TelecomGroupWindow : public shell::DialogBase {
    Q_OBJECT
public:
    TelecomGroupWindow(CTelecomGroup& owner, QWidget* parent);
    // A button held as the window goes ends as its release would.
    ~TelecomGroupWindow() override;

    TelecomMemberList* List() const { return m_pList; }
    QLabel* Message() const { return m_pMessage; }
    MetafileButton* ActivateButton() const { return m_pActivate; }
    MetafileButton* TransmitButton() const { return m_pTransmit; }
    QPushButton* CloseButton() const { return m_pClose; }
    QSizeGrip* Grip() const { return m_pGrip; }
    COleTelecomGroupDropTarget& DropTarget() { return m_dropTarget; }

    // Enter does not close the window; Escape and the close button run the group's OnCancel.
    void accept() override {}
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CTelecomGroup& m_owner;
    QLabel* m_pMessage;
    QPushButton* m_pClose;
    TelecomMemberList* m_pList;
    MetafileButton* m_pTransmit;
    MetafileButton* m_pActivate;
    QSizeGrip* m_pGrip;
    COleTelecomGroupDropTarget m_dropTarget;
};

}  // namespace paging
