#pragma once
// GeneralIOObjectView: the page object of one general (auxiliary) input/output
// point of the back-end (type code 158, configuration section 900).
//
// One class serves the ten point kinds: outputs (a push button), inputs (one
// or two indicators), combined points and the two voter interfaces. Size,
// parts and tool tips follow the record's point kind; the pictures follow the
// point's states. The button is momentary: held, it sends the output command
// "pressed", released "released".

#include "pageobjects/general_io_rules.h"
#include "pageobjects/ui/momentary_button_input.h"
#include "pageobjects/ui/nubra_page_object.h"

#include <array>

class GeneralIOObjectDbase;
class IndicatorStatic;
class MetafileButton;

class GeneralIOObjectView : public NubraPageObject {
    Q_OBJECT

public:
    static constexpr int kTypeCode = 158;
    static constexpr int kSectionKind = 900;
    static constexpr int kButtonId = 1;
    static constexpr int kButtonHoldOffMs = 200;

    explicit GeneralIOObjectView(QWidget* parentPage);
    GeneralIOObjectView(QWidget* parentPage, GeneralIOObjectDbase* record);
    ~GeneralIOObjectView() override;

    int SectionId() const override { return kSectionKind; }
    // Section 900: binds the point and lays the view out for its kind. False
    // for other kinds, when no present point is named, or when the console
    // already shows the most points and this one is not among them (the view
    // is counted all the same; the reader destroys it).
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    void RecalcLayout() override;
    void UpdateView(int changeCode) override;
    void FocusChild() override;
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;

    GeneralIOObjectDbase* Point() const;
    MetafileButton* Button() const { return m_pButton; }
    // Null until the indicator first shows a picture.
    IndicatorStatic* Indicator(int n) const { return m_statics[static_cast<std::size_t>(n)]; }
    const pageobjects::GeneralIoLayoutRects& LayoutRects() const { return m_rects; }
    // The tool-tip text at point (view coordinates) for the point kind.
    QString ToolTipAt(const QPoint& point) const override;

    void OnButtonPressed(int controlId);
    void OnButtonReleased(int controlId);

protected:
    void ForgetPress() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Initialize(GeneralIOObjectDbase* record);
    // Size and parts for the record's point kind (nothing above kind 9).
    void LayoutForKind(const GeneralIOObjectDbase& point);
    void UpdateButton();
    void UpdateIndicator(int n);
    // The point's output pressed or released, unless its output failed (nothing unbound).
    static void SendOutput(const PageObjectDbase* record, bool pressed);
    // Counts the view on its record, and the record among the shown points.
    void CountOn(PageObjectDbase* record);

    MetafileButton* m_pButton = nullptr;
    std::array<IndicatorStatic*, 2> m_statics{};
    pageobjects::GeneralIoLayoutRects m_rects{};
    MomentaryButtonInput m_input{kButtonId, [this](int id) { OnButtonPressed(id); },
                                 [this](int id) { OnButtonReleased(id); }, [this] { BeginKeyPress(); }};
};
