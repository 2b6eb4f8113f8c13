#pragma once
// FunctionButtonPageObject: a square page object with the record's name in a
// label band and one picture button below it. The button's press, click and
// release run the function-button processing with the view's type code and
// object number; the picture follows the record's state.
//
// FunctionButtonView<type, section> is one view class per function-button
// type: the type fixes the picture rules and the hold-off kind.

#include "console/resource_types.h"
#include "pageobjects/gdi_rect.h"
#include "pageobjects/ui/nubra_page_object.h"
#include "platform/timers.h"

#include <optional>

class MetafileButton;
class QPainter;

class FunctionButtonPageObject : public NubraPageObject {
    Q_OBJECT
public:
    static constexpr int kButtonId = 1;
    static constexpr int kOwnHoldOffMs = 200;
    static constexpr int kSharedHoldOffMs = 300;
    enum class HoldOff { Own, Shared, None };

    FunctionButtonPageObject(QWidget* parentPage, int typeCode, int sectionKind, HoldOff holdOff);
    ~FunctionButtonPageObject() override;

    MetafileButton* Button() const { return m_pButton; }
    // The record's state (0 while unbound or for a record without one).
    int RecordState() const;

    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    int SectionId() const override { return m_nSectionKind; }
    void RecalcLayout() override;
    // 0 background, 1 label band and label, 2 label, 3 picture, 255 all.
    void UpdateView(int changeCode) override;
    void FocusChild() override;
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;

    // The tool-tip text, fixed at the first mouse message over the view (empty before).
    const QString& ToolTipText() const { return m_csToolTip; }
    // The text the tool tip takes at the first mouse message.
    virtual QString GetToolTipText() const;

    // Counts the view on record (the Resources Management form).
    void BindCounted(PageObjectDbase* record);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void UpdatePicture();
    // The zoom the view is laid out at: its page's (nothing: 100).
    virtual std::optional<int> LayoutZoom() const { return PageZoom(); }
    // Draws the label into its band: the record's name, in the label colour.
    virtual void DrawLabel(QPainter& painter, const QRect& label);
    virtual void OnButtonPressed(int id);
    virtual void OnButtonReleased(int id);
    virtual void OnButtonClicked();
    // A Space key-down (no repeat) while nothing is pressed; true swallows it.
    virtual bool OnSpaceDown();
    // A Space key-up; true swallows it.
    virtual bool OnSpaceUp();
    // The keyboard and mouse filter; true swallows the event.
    bool PreTranslateMessage(QEvent* event);
    // The colour settings of the background, the label band and the label text.
    void SetColours(int background, int title, int text);
    // Takes the tool-tip text again, once it has been fixed (a view whose tip follows its label).
    void RefreshToolTipText();

private:
    MetafileButton* m_pButton = nullptr;
    int m_nSectionKind;
    int m_nBackgroundCol;
    int m_nTitleCol;
    int m_nTextCol;
    bool m_bToolTipFixed = false;
    QString m_csToolTip;
    PageObjectDbase* m_pCounted = nullptr;
    pageobjects::GdiRect m_inner, m_label, m_buttonRect;
};

// One class per function-button type.
template <int TypeCode, int SectionKind, FunctionButtonPageObject::HoldOff Kind>
class FunctionButtonView : public FunctionButtonPageObject {
public:
    static constexpr int kTypeCode = TypeCode;
    static constexpr int kSectionKind = SectionKind;
    explicit FunctionButtonView(QWidget* parentPage)
        : FunctionButtonPageObject(parentPage, TypeCode, SectionKind, Kind) {}
    FunctionButtonView(QWidget* parentPage, PageObjectDbase* record)
        : FunctionButtonPageObject(parentPage, TypeCode, SectionKind, Kind) {
        BindCounted(record);
    }
};

// The speed-dial button: the function-button look, but a click dials the
// entry assigned to the button in the speed-dial dialog instead of running
// the function-button processing. State 2 shows the error picture for 2 s.
class FBSpeedDialView : public FunctionButtonPageObject {
public:
    static constexpr int kTypeCode = RT_SPEED_DIAL_BUTTON;
    static constexpr int kSectionKind = 1000;
    static constexpr unsigned kErrorTimer = 20;
    static constexpr unsigned kErrorMs = 2000;

    explicit FBSpeedDialView(QWidget* parentPage);
    FBSpeedDialView(QWidget* parentPage, PageObjectDbase* record);

    void UpdateView(int changeCode) override;
    QString GetToolTipText() const override;
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;
    bool IsErrorTimerRunning() const { return m_timers.IsActive(kErrorTimer); }

protected:
    void UpdatePicture() override;
    void OnButtonPressed(int id) override;
    void OnButtonReleased(int id) override;
    void OnButtonClicked() override;
    bool OnSpaceDown() override;
    bool OnSpaceUp() override;

private:
    void OnTimer(unsigned id);
    int* State();

    platform::TimerTable m_timers;
};
