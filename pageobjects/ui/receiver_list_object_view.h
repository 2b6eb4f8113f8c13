#pragma once
// ReceiverListObjectView: the page object of the voting-receiver list (type
// code 135, configuration section 1050).
//
// Under a title band with the record's name stand the list of the record's
// channels with their receivers (one or more per row, each with a status
// picture) and two buttons. The operator puts the list's cell cursor on a
// receiver and holds Force Vote (the receiver is the voted one while the
// button is held) or presses Disable (toggles the receiver's disabled state);
// each press and each release sends the receiver-cell message, and the
// back-end's status answer repaints the receiver's picture. A refresh of the
// list while a button is held, and the loss of the focus by a held button,
// send the release first.
//
// Tab walks list, Force Vote (when enabled), Disable (when enabled) and the
// view. While layout editing is allowed the operator resizes the view by its
// handles and the column dividers; the placement line keeps the view's size
// and the column widths.

#include "console/resource_types.h"
#include "pageobjects/receiver_list_rules.h"
#include "pageobjects/ui/nubra_page_object.h"
#include "shell/ui/pre_translate.h"

class MetafileButton;
class ReceiverListCustomListCtrl;
class ReceiverListObjectDbase;
namespace pageobjects {
class ViewResizeGrip;
}

class ReceiverListObjectView : public NubraPageObject, public shell::PreTranslateTarget {
    Q_OBJECT

public:
    static constexpr int kTypeCode = RT_RECEIVER_LIST;
    static constexpr int kSectionKind = pageobjects::kReceiverListSectionKind;
    static constexpr int kListId = 1;
    static constexpr int kForceVoteId = 2;
    static constexpr int kDisableId = 3;
    static constexpr int kButtonHoldOffMs = 200;

    explicit ReceiverListObjectView(QWidget* parentPage);
    // Counts the view on record (when there is one) and binds it.
    ReceiverListObjectView(QWidget* parentPage, ReceiverListObjectDbase* record);
    ~ReceiverListObjectView() override;

    int SectionId() const override { return kSectionKind; }
    // Section 1050: reads the placement line, fills the list and counts the
    // view; false for other kinds or when the line names no present record.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    // The twelve numbers of the placement line; a line with fewer than three
    // binds nothing, the size and widths are taken only when all their
    // numbers are there.
    void ReadLayout(TextLineReader& file) override;
    void WriteLayout(TextLineWriter& file) override;
    // 80 x 56 mm with one receiver per row, 120 x 56 mm with more.
    void RecalcLayout() override;
    // The resize handles and the column dividers work only while layout editing is allowed.
    void SetLayoutAllowed(bool allowed) override;
    void UpdateView(int changeCode) override;
    // Codes 6 and 7 update the cell given in extra; others go to UpdateView.
    void OnRecordChanged(int changeCode, int extra) override;
    void FocusChild() override;
    // Arrow keys on the buttons go nowhere (not even to the page's focus moves).
    bool PreTranslateKeyPress(QKeyEvent* event) override;
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;

    ReceiverListObjectDbase* Receivers() const;
    ReceiverListCustomListCtrl* List() const { return m_list; }
    MetafileButton* ForceVoteButton() const { return m_pForceVote; }
    MetafileButton* DisableButton() const { return m_pDisable; }
    pageobjects::ViewResizeGrip* ResizeGrip() const { return m_pGrip; }
    int CurrentCell() const { return m_nCurrentCell; }
    int PressedButton() const { return HeldButton(); }
    const pageobjects::ReceiverListRects& LayoutRects() const { return m_rects; }
    // The smallest size the operator may give the view.
    QSize MinimumTrackSize() const;

    // Empties and fills the list from the record (a held button is released first).
    void RefreshList();
    void UpdateReceiverCell(int cell);
    void UpdateReceiverCellState(int cell);
    void UpdateButtons();

protected:
    QString ToolTipAt(const QPoint& point) const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Initialize(ReceiverListObjectDbase* record);
    void OnListNotify(qintptr notice);
    void OnButtonPressed(int id);
    void OnButtonReleased(int id);
    // Writes the name (unless statusOnly) and status of cell into the list; false when nothing changed.
    bool WriteCell(int cell, bool statusOnly);
    void ApplyButtonChange(MetafileButton* button, pageobjects::ReceiverButtonChange change,
                           PageObjectPictureId enabledPicture, PageObjectPictureId disabledPicture);
    void DisableButtons();
    bool HandleTab(QObject* from, bool backwards);
    void MoveChildren();

    ReceiverListCustomListCtrl* m_list = nullptr;
    MetafileButton* m_pForceVote = nullptr;
    MetafileButton* m_pDisable = nullptr;
    pageobjects::ViewResizeGrip* m_pGrip = nullptr;
    pageobjects::ReceiverListRects m_rects{};
    int m_nCurrentCell = -1;
};
