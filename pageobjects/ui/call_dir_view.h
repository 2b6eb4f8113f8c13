#pragma once
// CallDirView: the page object of the console's call director (type code 163,
// configuration section 875) in the function-button colours.
//
// A push-to-talk button whose picture shows the call director's transmit
// state, with the off-hook indicator and the patch indicator beside it. The
// button is momentary: held (mouse or space key) it keys the call director,
// released it ends the transmission; both go through the function-button
// processing. The back-end's call-director message keeps the pictures current.

#include "pageobjects/call_director_rules.h"
#include "pageobjects/ui/momentary_button_input.h"
#include "pageobjects/ui/nubra_page_object.h"

#include <array>

class CallDirDb;
class IndicatorStatic;
class MetafileButton;

class CallDirView : public NubraPageObject {
    Q_OBJECT

public:
    static constexpr int kTypeCode = 163;
    static constexpr int kSectionKind = 875;
    static constexpr int kButtonId = 1;
    static constexpr int kButtonHoldOffMs = 200;

    explicit CallDirView(QWidget* parentPage);
    CallDirView(QWidget* parentPage, CallDirDb* record);
    ~CallDirView() override;

    int SectionId() const override { return kSectionKind; }
    // Section 875: binds the call director; false for other kinds or when it is not present.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    // 24 x 24 mm (twice the default object width, 2.4 times its height).
    void RecalcLayout() override;
    void UpdateView(int changeCode) override;
    void FocusChild() override;
    qintptr OnChildKillFocus(qintptr childId, qintptr lParam) override;

    CallDirDb* Director() const;
    MetafileButton* Button() const { return m_pButton; }
    // 0 the patch indicator (lower), 1 the off-hook indicator (upper).
    IndicatorStatic* Indicator(int n) const { return m_statics[static_cast<std::size_t>(n)]; }
    const pageobjects::CallDirLayoutRects& LayoutRects() const { return m_rects; }
    // "Call director" over the title band and the button.
    QString ToolTipAt(const QPoint& point) const override;

    void OnButtonPressed(int controlId);
    void OnButtonReleased(int controlId);

protected:
    void ForgetPress() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateWindows(CallDirDb* record);
    void UpdatePicture();
    void UpdatePatchIndicator();
    void UpdateOffHookIndicator();
    void SetIndicator(int n, PageObjectPictureId picture);

    MetafileButton* m_pButton = nullptr;
    std::array<IndicatorStatic*, 2> m_statics{};
    pageobjects::CallDirLayoutRects m_rects{};
    MomentaryButtonInput m_input{kButtonId, [this](int id) { OnButtonPressed(id); },
                                 [this](int id) { OnButtonReleased(id); }, [this] { BeginKeyPress(); }};
};
