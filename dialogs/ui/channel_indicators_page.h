#pragma once
// ChannelIndicatorsPage: the "Indicators" page of the channel configuration
// sheet (dialog 224). For each channel row it edits the channel control's
// display size, its indicator layout flag and which indicators stand in which
// of the 13 positions, on a preview of the control. Indicators are dragged
// from the available list onto free positions, between positions and off the
// preview; a row's layout can be copied to another row of the same family.
// Nothing reaches the records before OnOK.
//
// Dragging stays inside the page: the drag carries a token of this page, and
// a drag carrying anything else is refused. The page is the only widget that
// receives the drag events; it finds the drop target under the pointer (one
// of positions 2-12, or the page itself) as the platform's drop-target lookup
// would, and tells the targets when the pointer enters and leaves them.

#include "dialogs/indicator_layout_edit.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "pageobjects/ui/picture.h"
#include "platform/timers.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <array>
#include <climits>
#include <memory>
#include <vector>

class ListCtrl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMimeData;
class QPushButton;

namespace dialogs {
class IndicatorPositionStatic;
class IndicatorPreviewPicture;
}  // namespace dialogs

class ChannelIndicatorsPage : public dialogs::ChannelConfigPage {
    Q_OBJECT
public:
    static constexpr int IDD = 224;
    enum ControlId : int {
        IDC_CHANNELS_GROUP = 1655,
        IDC_CHANNEL_LIST = 1330,
        IDC_COPY = 1331,
        IDC_PASTE = 1332,
        IDC_COPY_FROM = 1333,
        IDC_PREVIEW_FRAME = 1397,
        IDC_PREVIEW_TITLE = 1463,
        IDC_POSITION_0 = dialogs::kFirstPositionControl,  // 1357-1369: positions 0-12
        IDC_PREVIEW_BUTTONS = 1336,
        IDC_SIZE_GROUP = 1656,
        IDC_DISPLAY_SIZE = 1334,
        IDC_LAYOUT_GROUP = 1657,
        IDC_LAYOUT_FLAG = 1462,
        IDC_AVAILABLE_GROUP = 1658,
        IDC_AVAILABLE = 1335,
    };
    // The timer of the blinking drop highlight, and its period.
    static constexpr unsigned kHighlightTimer = 5;
    static constexpr unsigned kHighlightMs = 100;
    // The drag delay while a press may start a drag.
    static constexpr int kHeldDragDelayMs = 5000;
    // The program's cursor over what can be dragged.
    static constexpr int IDC_DRAG_CURSOR = 168;
    // Item height of the available list, its picture width and text indent.
    static constexpr int kItemHeight = 37;
    static constexpr int kItemPictureWidth = 30;
    static constexpr int kItemTextIndent = 35;

    // One drop target: a position control (2-12) or the page itself.
    class IndicatorDropTarget {
    public:
        void Register(ChannelIndicatorsPage* page, QWidget* window) {
            m_pPage = page;
            m_pWindow = window;
        }
        void Revoke() {
            m_pPage = nullptr;
            m_pWindow = nullptr;
        }
        QWidget* Window() const { return m_pWindow; }
        bool IsRegistered() const { return m_pPage != nullptr; }
        bool OnDragEnter();
        bool OnDragOver();
        bool OnDrop();
        void OnDragLeave();

    private:
        ChannelIndicatorsPage* m_pPage = nullptr;
        QWidget* m_pWindow = nullptr;
    };

    // Raises the drag delay while a press may start a drag, and restores it.
    class IndicatorDropSource {
    public:
        void HoldDragDelay(bool hold);
        bool IsHeld() const { return m_bHeld; }

    private:
        int m_nSavedDelay = 0;
        bool m_bHeld = false;
    };

    // The "Available indicators" list: owner-drawn entries (picture, then the
    // caption) whose data is the element; a press may start a drag.
    class IndicatorsListBox : public QListWidget {
    public:
        explicit IndicatorsListBox(ChannelIndicatorsPage* page);
        // The entry's rectangle in global coordinates.
        QRect EntryScreenRect(QListWidgetItem* item) const;

    protected:
        void mousePressEvent(QMouseEvent* event) override;
        void mouseMoveEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;
        void keyPressEvent(QKeyEvent* event) override;

    private:
        ChannelIndicatorsPage* m_pPage;
    };

    ChannelIndicatorsPage();
    ~ChannelIndicatorsPage() override;

    // First showing: the rectangles, the rows and their records, the targets.
    void OnInitDialog() override;
    bool IsInitialized() const { return m_bInitialized; }
    // Applies every row to its channel record (only after the page was shown).
    void OnOK() override;

    ListCtrl* channelList() const { return m_pChannelList; }
    IndicatorsListBox* availableList() const { return m_pAvailable; }
    // The working record of row (null without one).
    IndicatorLayoutEdit* RowEdit(int row) const;
    IndicatorLayoutEdit* SelectedEdit() const;

    void RefreshChannel();
    void RefreshIndicators(IndicatorLayoutEdit* edit);
    void ApplySizeAndLayout();
    void OnSizeOrLayoutChanged();
    void OnCopy();
    void OnPaste();

    // ---- Drag and drop
    bool CanStartDrag(QWidget* window) const;
    bool CanDropOn(QWidget* target) const;
    void SetDropHighlight(QWidget* window, bool start);
    void DropIndicator(QWidget* target);
    void OnTimer(unsigned id);
    // The drop target under a point of the page; null outside every one.
    IndicatorDropTarget* TargetAt(QPoint pagePoint);
    // A drag of this page is being attempted or running.
    bool IsDragPending() const { return m_pending.armed; }
    bool IsDragging() const { return m_bDragging; }
    int DragOrigin() const { return m_nDragOrigin; }
    QWidget* HighlightWindow() const { return m_pHighlight.data(); }
    bool IsHighlightDrawn() const { return m_bHighlightDrawn; }
    bool IsHighlightTimerRunning() const { return m_timers.IsActive(kHighlightTimer); }
    // The data a drag of this page carries; a drag is ours only with it.
    QMimeData* MakeDragData() const;
    bool IsOwnDrag(const QMimeData* mime) const;
    // The cursor shown over what can be dragged.
    static QCursor DragCursor();

    // The pictures: an element's, on the row (empty slots and values above 53: idle).
    pageobjects::Picture IndicatorPicture(const IndicatorLayoutEdit* edit, int element) const;

protected:
    // The selection changed, or the page became the shown one.
    void RefreshChannelRow() override { RefreshChannel(); }
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class IndicatorsListBox;
    friend class dialogs::IndicatorPositionStatic;

    void BuildControls();
    // The working record of a channel list row, owned by the page.
    quintptr MakeRowEdit(int channel, int iface);
    void ShowPosition(int position, const pageobjects::Picture& picture, bool idle);
    void CancelCopyIfSource();
    void SetPasteState(bool pending);
    int SelectedRow() const;
    void UpdateDragCursors();

    // A press that may become a drag.
    void ArmDrag(int origin, const QRect& screenRect);
    void OnDragPointerMoved(QPoint globalPos);
    void CancelDragAttempt();
    void BeginDrag();
    void OnSlotClicked(int id);
    void OnListPressed(QPoint globalPos);
    void TrackTarget(IndicatorDropTarget* target);

    ListCtrl* m_pChannelList = nullptr;
    IndicatorsListBox* m_pAvailable = nullptr;
    QComboBox* m_pSize = nullptr;
    QCheckBox* m_pLayoutFlag = nullptr;
    QPushButton* m_pCopy = nullptr;
    QPushButton* m_pPaste = nullptr;
    QLabel* m_pCopyFrom = nullptr;
    QFrame* m_pFrame = nullptr;
    dialogs::IndicatorPreviewPicture* m_pTitle = nullptr;
    dialogs::IndicatorPreviewPicture* m_pButtons = nullptr;
    std::array<dialogs::IndicatorPositionStatic*, CHAN_POS_COUNT> m_positionControls{};
    dialogs::IndicatorPreviewGeometry m_geometry;

    std::vector<std::unique_ptr<IndicatorLayoutEdit>> m_edits;
    bool m_bInitialized = false;
    dialogs::AliasReader m_aliases;
    int m_nCopySource = INT_MAX;
    bool m_bCopyPending = false;

    // Drag and drop.
    std::array<IndicatorDropTarget, 12> m_targets;  // positions 2-12, then the page
    IndicatorDropSource m_dropSource;
    platform::TimerTable m_timers;
    struct PendingDrag {
        bool armed = false;
        int origin = 0;
        QRect screenRect;
        platform::TimerScheduler::Handle hold = 0;
        bool holdRunning = false;
    } m_pending;
    bool m_bDragging = false;
    int m_nDragOrigin = 0;
    IndicatorDropTarget* m_pCurrentTarget = nullptr;
    QPointer<QWidget> m_pHighlight;
    bool m_bHighlightDrawn = false;
};
