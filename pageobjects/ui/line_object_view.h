#pragma once
// The line views: the page object of one telephone line (TelephoneObjectView,
// type code 102) or one intercom line (IntercomObjectView, type code 103).
//
// A title band carries the line's name (and, on a telephone, the caller ID);
// below it a large button shows the line state and two small indicators beside
// it show the patch membership (telephone only) and the line's status. A click
// on the button sends the line request to the back-end and writes a console-log
// line; the pictures follow the back-end's status through the change codes. A
// telephone view opens the line keypad while a call it asked for is up.

#include "pageobjects/line_view_rules.h"
#include "pageobjects/ui/nubra_page_object.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>

#include <array>
#include <climits>

class IndicatorStatic;
class MetafileButton;
class TelephoneObjectDbase;
class IntercomObjectDbase;

class LineObjectView : public NubraPageObject {
    Q_OBJECT

public:
    static constexpr int kButtonId = 1;
    static constexpr int kButtonHoldOffMs = 200;

    ~LineObjectView() override;

    // Sections 175 and 200 (either view takes either kind); the record is
    // looked up by the view's own type code. False for other kinds or when no
    // present record is named.
    bool LoadLayout(TextLineReader& file, int sectionKind) override;
    void RecalcLayout() override;
    void UpdateView(int changeCode) override;
    void FocusChild() override;

    MetafileButton* Button() const { return m_pButton; }
    IndicatorStatic* Indicator(int n) const { return m_statics[static_cast<std::size_t>(n)]; }
    const pageobjects::LineLayoutRects& LayoutRects() const { return m_rects; }
    // The tool-tip text at point (view coordinates); empty where there is none.
    QString ToolTipAt(const QPoint& point) const override = 0;
    // The button was clicked.
    virtual void OnLineButton() = 0;

protected:
    LineObjectView(QWidget* parentPage, PageObjectDbase* record, int typeCode);
    // The part of construction that needs the derived class.
    void CreateWindows();
    void Relayout(int widthMm, bool wide);

    virtual void UpdatePicture() = 0;
    virtual void UpdatePatchIndicator() {}
    virtual void UpdateStatusIndicator() = 0;
    virtual void UpdateKeypadKeys() {}
    virtual void UpdateKeypadNumber() {}
    virtual QString InfoText() const { return {}; }

    void SetButtonPicture(const pageobjects::PictureChange& picture);
    void SetIndicator(int n, const pageobjects::PictureChange& picture);
    // Writes the console-log line of a press.
    void LogPress() const;
    // Swallows mouse presses while another page-object press is in progress.
    bool FilterPress(QEvent* event) const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    MetafileButton* m_pButton = nullptr;
    std::array<IndicatorStatic*, 2> m_statics{};
    pageobjects::LineLayoutRects m_rects{};
};

class IntercomObjectView : public LineObjectView {
    Q_OBJECT

public:
    static constexpr int kTypeCode = 103;
    static constexpr int kSectionKind = 200;

    explicit IntercomObjectView(QWidget* parentPage);
    IntercomObjectView(QWidget* parentPage, IntercomObjectDbase* record);

    int SectionId() const override { return kSectionKind; }
    IntercomObjectDbase* Line() const;
    QString ToolTipAt(const QPoint& point) const override;
    // Sends the intercom select [id] while the line is present.
    void OnLineButton() override;

protected:
    void UpdatePicture() override;
    void UpdateStatusIndicator() override;
};

class TelephoneObjectView : public LineObjectView {
    Q_OBJECT

public:
    static constexpr int kTypeCode = 102;
    static constexpr int kSectionKind = 175;

    explicit TelephoneObjectView(QWidget* parentPage);
    TelephoneObjectView(QWidget* parentPage, TelephoneObjectDbase* record);
    ~TelephoneObjectView() override;

    int SectionId() const override { return kSectionKind; }
    TelephoneObjectDbase* Line() const;
    void RecalcLayout() override;
    QString ToolTipAt(const QPoint& point) const override;
    // Sends the telephone request [0, 0, id, 0] while the line is present and
    // working; a press on an idle line asks for the keypad once the call is up.
    void OnLineButton() override;
    // Opens the keypad when it was asked for and the call is up; the request
    // is used up either way.
    void Activate() override;
    // The keypad reported its closing at position (left | top << 16).
    void OnPopupClosed(qintptr position);

    QWidget* KeypadPopup() const { return m_pKeypad; }
    bool IsPopupRequested() const { return m_bPopup; }
    // Where the keypad opens: the shared position while UNIQUE_PHONE_DLG_LOCATION
    // is on, else this view's own.
    QPoint* PopupPosition();

protected:
    void UpdatePicture() override;
    void UpdatePatchIndicator() override;
    void UpdateStatusIndicator() override;
    void UpdateKeypadKeys() override;
    void UpdateKeypadNumber() override;
    QString InfoText() const override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CloseKeypad();
    bool Wide() const;

    QPointer<QWidget> m_pKeypad;
    QPoint m_ptPopup{INT_MAX, INT_MAX};
    bool m_bPopup = false;
};
