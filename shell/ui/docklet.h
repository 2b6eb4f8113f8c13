#pragma once
// The base of the console's docking windows: a QDockWidget with a thin title
// bar of its own drawn above the contents while docked, minimum sizes for
// the size negotiation, and notifications to the main window whenever the
// bar's size, docking or visibility changes (WM_DOCKLETRESIZED,
// WM_DOCKLETCHANGED), so the main frame can re-lay out the bars and mark the
// configuration modified.
//
// The docklet's caption strip is the dock widget's title bar in both places,
// and the place the bar is dragged by (while the layout may change): docked,
// the docklet's title (its caption over an etched line) when the title is
// shown, else a thin gripper; floating, the floating frame's caption with its
// close box. The strip is never exchanged, so a bar that floats or docks is
// not hidden and shown again on the way.

#include "shell/docklet_layout.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDockWidget>

class QAbstractButton;
class QMenu;

namespace CslCmn {

class DockletTitleBar : public QWidget {
    Q_OBJECT
public:
    // Docked with the title shown, docked without it (the gripper), floating.
    enum class Look { Title, Gripper, FloatingCaption };
    // The gripper band's thickness.
    static constexpr int kGripperHeight = 7;

    explicit DockletTitleBar(QWidget* parent);
    // The character height of the title font plus 5 pixels.
    int GetTitleHeight() const;
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    Look GetLook() const { return m_look; }
    void SetLook(Look look);
    // The floating caption's close box, shown while the bar may be closed.
    QAbstractButton* CloseButton() const { return m_closeButton; }
    void SetCloseShown(bool shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The title bar shows no tool tip.
    bool event(QEvent* event) override;

private:
    void PlaceCloseButton();

    QString m_caption;
    Look m_look = Look::Gripper;
    QAbstractButton* m_closeButton = nullptr;
    bool m_closeShown = false;
};

class Docklet : public QDockWidget {
    Q_OBJECT
public:
    // The bar menu's commands.
    static constexpr int ID_ALLOW_DOCKING = 43040;
    static constexpr int ID_HIDE = 43041;

    Docklet(int titleBarId, const QString& title, QWidget* parent = nullptr);
    ~Docklet() override;

    void SetMinimumSizes(int dockedWidth, int dockedHeight, int floatingWidth, int floatingHeight);
    const DockletMinimumSizes& MinimumSizes() const { return m_minimums; }

    // Shows the title while docked (else the gripper), then lays out the contents.
    void ShowTitle(bool show);
    bool IsTitleShown() const { return m_bTitleShown; }
    int GetTitleHeight() const;
    // The caption (window title) goes to the floating frame, or to the title bar.
    void UpdateTitle();
    DockletTitleBar* TitleBar() const { return m_pTitleBar; }
    int TitleBarId() const { return m_titleBarId; }

    // The widget that holds the contents; its rectangle is the bar's inside.
    QWidget* Inside() const { return m_pInside; }
    // A widget that fills the inside below the title bar (the bar keeps it).
    void SetContent(QWidget* content);
    QWidget* Content() const { return m_pContent; }
    QRect InsideRect() const;

    // Places the contents in the inside, below the caption strip.
    virtual void LayoutContents();

    // The size negotiation (mode flags LM_*); with LM_COMMIT the length is
    // stored and WM_DOCKLETRESIZED is posted to the main window.
    virtual QSize CalcDynamicLayout(int length, unsigned mode);
    // The mode flags of the bar's current place.
    unsigned CurrentMode() const;
    virtual DockletSizes& Sizes() { return m_sizes; }

    // The bar menu commands: WM_DOCKLETCHANGED (1 for Allow Docking, 2 for
    // Hide) to the main window, then the command.
    void OnCommand(int id);
    // Shows a hidden bar or hides a shown one, then WM_DOCKLETCHANGED (2).
    // Answers whether the bar is now visible.
    bool OnDockStateChanged();

    // Re-lays out the frame that holds the bar (a floating bar takes its size).
    virtual void RecalcControlBarFrame();

    QSize sizeHint() const override;

    // The tool hit at pos (docklet coordinates): -1 on the shown title bar,
    // which has no tool tip; otherwise 0, leaving tool tips to the contents.
    int OnToolHitTest(const QPoint& pos) const;

    // The bar menu: "Allow Docking" (checked while the bar may dock) and
    // "Hide", each running OnCommand with its id. The caller owns it.
    QMenu* CreateBarMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The content follows the inside's size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnTopLevelChanged(bool floating);
    void ApplyMinimumSize();
    // The caption strip's look for the bar's place and title flag.
    void UpdateTitleLook();

    QWidget* m_pInside = nullptr;
    DockletTitleBar* m_pTitleBar = nullptr;
    QPointer<QWidget> m_pContent;
    bool m_bTitleShown = false;
    int m_titleBarId;
    DockletMinimumSizes m_minimums;
    DockletSizes m_sizes;
    bool m_bNegotiating = false;
};

}  // namespace CslCmn
