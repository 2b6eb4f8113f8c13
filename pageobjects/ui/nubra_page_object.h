#pragma once
// The common base of the page-object views: a page object bound to a record
// of the resource database. It answers the record's type code, index,
// category and name, reads
// and writes its placement in the configuration file, draws a 3-D focus frame
// that follows the focus of the view and of its child controls, and sets the
// tag texts (window texts) of the view and its child buttons. A click takes
// the focus before it starts a drag (only when dragging is enabled).

#include "pageobjects/view_placement.h"
#include "pageobjects/view_tag_text.h"
#include "shell/held_press.h"
#include "shell/ui/page_object.h"

#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class PageObjectDbase;

class IndicatorStatic;
class QColor;
class QPainter;

class NubraPageObject : public PageObject {
    Q_OBJECT
public:
    explicit NubraPageObject(QWidget* parent = nullptr);
    ~NubraPageObject() override;

    // Binds the view to record (nullptr unbinds). The base never changes the
    // record's view count: each concrete view counts itself where it binds.
    void BindRecord(PageObjectDbase* record);
    // Binds record and counts this view on it; nothing for nullptr.
    void BindAndCount(PageObjectDbase* record);
    PageObjectDbase* Record() const { return m_pRecord; }

    // The type code of the records this view shows (set by every concrete view).
    int GetTypeCode() const { return m_nTypeCode; }
    void SetTypeCode(int typeCode) { m_nTypeCode = typeCode; }

    // Reads the view's placement for a section id of its class; false when
    // the id is not this class's, or the line or the record is missing (the
    // reader then destroys the object). The base knows no section.
    virtual bool LoadLayout(TextLineReader& file, int sectionId);
    // The section id of the view's section head (the base has none and
    // writes nothing), and the name between "[DB_" and "_0 - %i]", which the
    // configuration file's section table gives for the id.
    virtual int SectionId() const { return 0; }
    virtual QString SectionName() const;

    // Reads one placement line: binds the present record of this view's type
    // that it names, moves the view to its position and refreshes it (255).
    // A line that names no present record leaves the view unbound and unplaced.
    void ReadLayout(TextLineReader& file) override;
    // "[DB_<name>_0 - <section id>]" and "<record index> <x mm> <y mm>".
    void WriteLayout(TextLineWriter& file) override;
    // The type code and index of the record the view was bound to (255 and
    // 0 before any); they stay when the view is unbound.
    int GetObjectType() const override { return m_nObjectType; }
    int GetObjectId() const override { return m_nObjectId; }
    PageObjectDbase* GetRecord() const override { return m_pRecord; }

    // The page that now holds the object: its name becomes tag 6 (the place part
    // of the tag texts). Nothing for nullptr.
    void SetPageName(ResourcePage* page) override;
    // The bound record's category (0-7); 8 when unbound.
    virtual int GetObjectCategory() const;
    // The bound record's name; false (name untouched) when unbound.
    bool GetObjectName(QString& name) const;
    // Runs after each focus-frame change; views pass the focus on to their main child.
    virtual void FocusChild() {}
    // A child control lost the focus (WM_CHILDKILLFOCUS): when the focus left
    // the view as a whole, the frame is redrawn as for the view's own loss.
    virtual qintptr OnChildKillFocus(qintptr childId, qintptr lParam);
    // A child control took the focus (WM_CHILDSETFOCUS): unless the view itself
    // holds the focus, handled as the view's own gain of focus.
    virtual qintptr OnChildSetFocus(qintptr childId, qintptr lParam);
    // A bold font fitted to rect for text (see the source); owned by the view.
    virtual QFont* CreateFittingFont(const QRect& rect, const QString& text);
    // Draws text in the painter's font with the top centre of its box at
    // topCentre (centre and top alignment), not clipped.
    static void DrawTextTopCentre(QPainter& painter, QPoint topCentre, const QString& text);
    // Sets the view's window text to its tag text.
    virtual void UpdateTagText();
    // The end of a view's construction: the page's name as its place tag (its
    // own tag text when it stands on no page), then shown.
    void ShowWithTags();
    // Sets child's window text to its tag text for a button of kind (pageobjects::ChildButtonKind).
    virtual void SetChildTagText(QWidget* child, int buttonKind);

    // Tags 0-6 (0 the object name, 1-5 view parts, 6 the page name).
    const QString& Tag(int n) const { return m_csTags[static_cast<std::size_t>(n)]; }
    void SetTag(int n, const QString& text) { m_csTags[static_cast<std::size_t>(n)] = text; }

    // The client rectangle shrunk by 3 pixels on each side in each direction
    // in which it is wider or taller than 6 pixels: the area inside the frame.
    QRect GetInnerClientRect() const;
    // True when the view or one of its descendants holds the focus.
    bool HasFocusInside() const;
    // Draws the focus frame (none below 7 x 7 pixels).
    void DrawFocusFrame(QPainter& painter) const;
    // Moves the focus away from child before it is disabled: to the next
    // enabled, visible sibling that takes the focus by tab, wrapping around,
    // then two levels up; to the main window when nothing is found.
    static void MoveFocusToNext(QWidget* child);

    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    bool IsDragEnabled() const { return m_bDragEnabled; }

    // --- the shared press (g_pageObjectPressState) ---------------------------------------
    // A view with push buttons holds the press of one of them from the press's report to
    // its release, through TakePress and EndPress. Every way the view goes away while it
    // holds one (destroyed, hidden by a change of page or layout, disabled, its session
    // ended, which destroys it) ends the press here as its release would: the release's
    // message goes out once and the press state returns to 0, so that no other page object
    // is left refusing input and the back-end hears the release of what it heard pressed.

    // What a release sends, given the record the view is bound to at that moment (null
    // while unbound).
    using ReleaseAction = std::function<void(PageObjectDbase* record)>;

    // The control id of the button whose press the view holds; 0 none.
    int HeldButton() const;
    // The view takes no press while it is hidden, disabled or its session is being ended.
    bool IsAway() const;
    // Ends the press the view holds as its release would, without a release report of
    // its button (which then reports none): the press state returns to 0 when this view
    // set it, and the release action runs. Nothing when the view holds no press.
    void LetGoOfPress();

protected:
    // Space begins a press on one of the view's buttons: the press state becomes 1 before
    // the button reports the press.
    void BeginKeyPress();
    // Whether a press takes the press state the page objects share (a view outside it,
    // the receiver list, still has its press ended when it goes away).
    enum class SharedPress { Yes, No };
    // The press of button controlId was reported: unless the view is away, press runs with
    // the bound record, the press state becomes 2 when it was 0 (unless shared is No), and
    // the view holds the press until EndPress(controlId) or until it goes away; release
    // runs once then. A press of another button ends the held one first. False, nothing
    // run, while the view is away.
    bool TakePress(int controlId, const ReleaseAction& press, ReleaseAction release,
                   SharedPress shared = SharedPress::Yes);
    // TakePress for a function button whose press and release the function-button
    // processing of this view's type and number handles ("pressed", "released"):
    // it finds the record itself, so the release goes out also once the view is gone.
    bool TakeFunctionButtonPress(int controlId);
    // The release of button controlId was reported: when the view holds that press, the
    // press state returns to 0 and the release action runs; false (nothing) otherwise, so
    // that a second release report of one press sends nothing.
    bool EndPress(int controlId);
    // The view's buttons forget the press the base let go while the view still exists
    // (hidden, disabled): none is left down, and none reports a release of it later.
    // Views with input helpers of their own reset them too.
    virtual void ForgetPress();

    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The tool-tip text at a point of the view; empty where the view shows none.
    virtual QString ToolTipAt(const QPoint& point) const;
    // Answers a tool-tip event over the view or one of its children (`over`) with the
    // text at that point; with tool tips off, or no text there, the tip is hidden.
    bool AnswerToolTip(QEvent* event, QWidget* over);
    // ReadLayout, then the bound record counts this view; false when no record was bound.
    bool ReadCountedLayout(TextLineReader& file);
    // Fills inner with colour, leaving out the indicators that are shown.
    void FillAroundIndicators(QPainter& painter, const QRect& inner,
                              std::span<IndicatorStatic* const> indicators, const QColor& colour);

    // A view whose Activate is its main action runs it when an ordinary left click on
    // the view ends on it: the drag the press announced never started, so no drop back on
    // the page activates it.
    void SetActivatedByClick(bool on) { m_bActivatedByClick = on; }

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSetFocusHandling();
    void OnKillFocusHandling();
    // The press state back to 0 when this view set it.
    void EndSharedPress();

    PageObjectDbase* m_pRecord = nullptr;
    pageobjects::ViewTags m_csTags;
    int m_nTypeCode = kNoObjectType;
    int m_nObjectType = kNoObjectType;
    int m_nObjectId = 0;
    bool m_bDragEnabled = true;
    bool m_bActivatedByClick = false;
    // Where the left press of a click on the view itself went; none once released.
    std::optional<QPoint> m_clickFrom;
    // The held button's press with its release action; the session's end lets it go too.
    shell::HeldPress m_held;
    bool m_bHeldShared = true;
    bool m_bHidden = false;
};
