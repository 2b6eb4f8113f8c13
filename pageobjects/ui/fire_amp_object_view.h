#pragma once
// FireAmpObjectView: the page object of one fire amplifier (type code 172,
// configuration section 1100).
//
// It has no button: the amplifier's name stands in a title band whose colours
// show whether the amplifier is selected at this console, three indicators
// below show its call, second and transmit states, and a red cross marks an
// amplifier that is not available. Enter on the focused view asks the back-end
// to select or unselect the amplifier; the view changes only with the answer.

#include "pageobjects/fire_amp_rules.h"
#include "pageobjects/ui/nubra_page_object.h"

#include <array>

class FireAmpObjectDbase;
class IndicatorStatic;

class FireAmpObjectView : public NubraPageObject {
    Q_OBJECT

public:
    static constexpr int kTypeCode = 172;
    static constexpr int kSectionKind = 1100;

    explicit FireAmpObjectView(QWidget* parentPage);
    FireAmpObjectView(QWidget* parentPage, FireAmpObjectDbase* record);
    ~FireAmpObjectView() override;

    int SectionId() const override { return kSectionKind; }
    // Section 1100: binds the amplifier; false for other kinds or when no present amplifier is named.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    // A fixed 40 x 20 mm, whatever the default object size (nothing while unbound).
    void RecalcLayout() override;
    void UpdateView(int changeCode) override;
    // Sends the select or unselect request while the amplifier is available.
    void Activate() override;

    FireAmpObjectDbase* Amplifier() const;
    IndicatorStatic* Indicator(int n) const { return m_statics[static_cast<std::size_t>(n)]; }
    const pageobjects::FireAmpLayoutRects& LayoutRects() const { return m_rects; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Initialize(FireAmpObjectDbase* record);
    void UpdateIndicator(int n);

    std::array<IndicatorStatic*, 3> m_statics{};
    pageobjects::FireAmpLayoutRects m_rects{};
};
