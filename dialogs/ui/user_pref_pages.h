#pragma once
// The four pages of the user preference sheet (dialogs/ui/user_prefs_sheet.h)
// and the Zoom page's sample button. Each page takes its copies of the
// settings it edits, and of the configuration's modified flag, when it is
// constructed (with the sheet); the rules without windows are in
// dialogs/user_pref_rules.h.

#include "dialogs/user_pref_rules.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "shell/ui/property_sheet.h"

#include <QtCore/QElapsedTimer>

#include <array>
#include <cstdint>
#include <vector>

class ExCComboBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace dialogs {

class ColorComboBox;
class UserPrefsSheet;

// An up-down control beside an edit (the platform's spin buttons): a range, a
// position that it writes into its buddy edit in decimal and that follows a
// number within the range typed there, and acceleration steps by how long an
// arrow is held ({seconds, step} pairs, the first at 0). The buddy takes
// digits only, and its Up and Down keys step the position as the arrows do.
class UpDownCtrl : public QWidget {
    Q_OBJECT
public:
    UpDownCtrl(QLineEdit* buddy, QWidget* parent);
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // Sets the position (clamped) and the buddy's text.
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    void SetAccel(std::vector<std::pair<int, int>> steps) { m_accel = std::move(steps); }
    // One step up (+1) or down (-1) as a held arrow would make it now.
    void Step(int direction);
    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

signals:
    // An arrow was pressed: the new position would be position + delta. The
    // receiver may take it (OnDelta); by default the control takes it itself.
    void Delta(int position, int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CurrentStep() const;
    void FollowBuddy(const QString& text);

    QLineEdit* m_pBuddy;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    std::vector<std::pair<int, int>> m_accel{{0, 1}};
    QElapsedTimer m_held;
};

// The base of the four pages: their sheet, and the activation they share.
class UserPrefPage : public shell::PropertyPage {
    Q_OBJECT
public:
    UserPrefsSheet* Sheet() const;
    // Marks the page modified (Preview stays enabled), then the base.
    bool OnSetActive() override;

protected:
    UserPrefPage(int templateId, const QString& caption);
    // Places a static control (a label or a group frame; no id) in dialog units.
    template <class T>
    T* Static(T* widget, int xDu, int yDu, int widthDu, int heightDu) {
        widget->setGeometry(Units().rect(xDu, yDu, widthDu, heightDu));
        return widget;
    }
    // The configuration's modified flag, and its setter.
    static bool ConfigModified();
    static void SetConfigModified(bool modified);
};

// ---- General Settings

class UserPrefWorkspaceDlg : public UserPrefPage {
    Q_OBJECT
public:
    static constexpr int IDD = 221;
    static constexpr int IDC_SHOW_TOOLTIPS = 1138;
    static constexpr int IDC_CALL_DELAY = 1163;
    static constexpr int IDC_CALL_DELAY_SPIN = 1164;
    static constexpr int IDC_LAST_PTT_IDS = 1165;
    static constexpr int IDC_LAST_PTT_IDS_SPIN = 1166;
    static constexpr int IDC_RECEIVER_COLUMNS = 1167;
    static constexpr int IDC_RECEIVER_COLUMNS_SPIN = 1168;
    static constexpr int IDC_RINGING_ON_TAB = 1196;
    static constexpr int IDC_EMERGENCY_ON_TAB = 1199;
    static constexpr int IDC_UNIQUE_CHAN_POSITION = 1419;
    static constexpr int IDC_UNIQUE_PHONE_POSITION = 1420;
    static constexpr int IDC_ENLARGED_INDICATORS = 1421;

    UserPrefWorkspaceDlg();
    void OnInitDialog() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    struct Values {
        std::uint32_t showTooltips, callLedDelay, lastPttId, uniqueChan, uniquePhone, enlarged, ringing,
            emergency, receiverColumns;
    };
    static Values Current();
    void Store(const Values& values);
    void OnEditChanged(QLineEdit* edit, UpDownCtrl* spin, bool raiseToMinimum);

    Values m_opening;
    bool m_bModifiedAtOpening;
    UpDownCtrl* m_pDelaySpin = nullptr;
    UpDownCtrl* m_pPttSpin = nullptr;
    UpDownCtrl* m_pColumnsSpin = nullptr;
};

// ---- Zoom

// The sample function button of the Zoom page: the hold key picture and the
// label "Hold", drawn at the zoom being edited.
class ZoomPreviewSample : public FunctionButtonPageObject {
    Q_OBJECT
public:
    explicit ZoomPreviewSample(QWidget* parentPage);
    void SetZoom(int percent) { m_nZoom = percent; }
    int Zoom() const { return m_nZoom; }
    QString GetToolTipText() const override;

protected:
    std::optional<int> LayoutZoom() const override { return m_nZoom; }
    void DrawLabel(QPainter& painter, const QRect& label) override;
    // A sample sends nothing.
    void OnButtonPressed(int) override {}
    void OnButtonReleased(int) override {}
    void OnButtonClicked() override {}
    bool OnSpaceDown() override { return true; }
    bool OnSpaceUp() override { return true; }

private:
    int m_nZoom = 100;
};

class UserPrefZoomDlg : public UserPrefPage {
    Q_OBJECT
public:
    static constexpr int IDD = 114;
    static constexpr int IDC_GRID = 1147;
    static constexpr int IDC_TARGET = 1148;
    static constexpr int IDC_FACTOR_SPIN = 1149;
    static constexpr int IDC_FACTOR = 1150;
    static constexpr int IDC_SAMPLE_FRAME = 1151;
    static constexpr int IDC_ITEMS_SIZE = 1152;
    static constexpr int IDC_KEYPAD_SIZE = 1710;

    UserPrefZoomDlg();
    void OnInitDialog() override;
    // The factor must be 30-300: otherwise the range message, the focus back in the edit, and false.
    bool DoDataExchange() override;
    bool OnApply() override;
    void OnCancel() override;

    ZoomPreviewSample* Sample() const { return m_pSample; }
    int ZoomValue() const { return m_nZoom; }
    const ZoomValues& Working() const { return m_working; }

private:
    void ApplyWorking();
    void OnZoomTargetChanged();
    void OnSpinDelta(int position, int delta);
    void OnFactorChanged();
    void StoreZoomValue();
    int WorkingZoomOfTarget() const;
    void UpdatePreview();

    ZoomValues m_working;
    ZoomValues m_opening;
    bool m_bModifiedAtOpening;
    int m_nZoom = 100;
    int m_nTarget = kZoomTargetMisc;
    QLineEdit* m_pFactor = nullptr;
    UpDownCtrl* m_pSpin = nullptr;
    QComboBox* m_pTarget = nullptr;
    QComboBox* m_pGrid = nullptr;
    QComboBox* m_pItemsSize = nullptr;
    ExCComboBox* m_pKeypad = nullptr;
    QWidget* m_pFrame = nullptr;
    ZoomPreviewSample* m_pSample = nullptr;
};

// ---- Colors

class UserPrefColorsDlg : public UserPrefPage {
    Q_OBJECT
public:
    static constexpr int IDD = 143;
    static constexpr int IDC_TYPE = 1155;
    static constexpr int IDC_ITEM = 1156;
    static constexpr int IDC_COLOR = 1157;
    static constexpr int IDC_CUSTOM = 1158;
    static constexpr int IDC_RESET = 1159;

    UserPrefColorsDlg();
    void OnInitDialog() override;
    bool OnApply() override;
    void OnCancel() override;

    const ColorArray& Working() const { return m_working; }

private:
    void FillItemList();
    void ShowElementColor(int item);
    ColorSetting SelectedSetting() const;
    void OnTypeChanged();
    void OnColorChosen(int entry);
    void OnCustom();
    void OnReset();
    void ApplyColors();

    ColorArray m_working{};
    ColorArray m_opening{};
    bool m_bModifiedAtOpening;
    int m_nCurrentType = 0;
    QComboBox* m_pType = nullptr;
    QListWidget* m_pItems = nullptr;
    ColorComboBox* m_pColors = nullptr;
};

// ---- Activity Log Setting

class UserPrefActLogSettingDlg : public UserPrefPage {
    Q_OBJECT
public:
    static constexpr int IDD = 106;

    UserPrefActLogSettingDlg();
    void OnInitDialog() override;
    bool OnApply() override;
    void OnCancel() override;

private:
    void Guard(int group);
    std::array<QCheckBox*, 10> m_boxes{};
    std::uint16_t m_opening;
    bool m_bModifiedAtOpening;
};

}  // namespace dialogs
