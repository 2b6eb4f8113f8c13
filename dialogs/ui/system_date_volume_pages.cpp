// The Date and Time and Volume pages of the System Settings sheet.
#include "dialogs/ui/system_prefsheet.h"
#include "shell/ui/focus_moves.h"

#include "console/console_state.h"
#include "platform/timers.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace dialogs {

namespace {

QGroupBox* Group(QWidget* page, const QRect& at, int textId) {
    auto* group = new QGroupBox(resources::LoadString(textId), page);
    group->setGeometry(at);
    // The frame and the controls inside it are siblings on the page. Lowering the frame keeps it
    // from covering controls that were created earlier and taking their clicks.
    group->lower();
    return group;
}

QLabel* Label(QWidget* page, const QRect& at, int textId, QWidget* buddy) {
    auto* label = new QLabel(resources::LoadString(textId), page);
    label->setGeometry(at);
    // A mnemonic in the label's text moves the focus to the buddy, as a label takes none itself.
    label->setBuddy(buddy);
    return label;
}

// A spin box that steps by 1, and by 5 once its arrow (or arrow key) has been
// held for 2 seconds.
class AcceleratedSpinBox final : public QSpinBox {
public:
    static constexpr qint64 kHoldMs = 2000;
    static constexpr int kFastStep = 5;
    explicit AcceleratedSpinBox(QWidget* parent) : QSpinBox(parent) {}

    void stepBy(int steps) override {
        const qint64 now = platform::TimerScheduler::instance().nowMs();
        // Pressed at 1000 ms, a step at 2999 ms still counts once, while at 3000 ms a step of 1
        // becomes 5 and one of -1 becomes -5.
        if (m_nHeldSince >= 0 && now - m_nHeldSince >= kHoldMs)
            steps *= kFastStep;
        // The base class keeps the result inside the range, so a fast step near an end stops at
        // the limit.
        QSpinBox::stepBy(steps);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Stamped before the base handler, which can step at once; that first step must see a
        // fresh hold time and stay at 1.
        m_nHeldSince = platform::TimerScheduler::instance().nowMs();
        QSpinBox::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_nHeldSince = -1;
        QSpinBox::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // A held key arrives as a series of auto-repeated presses. Restarting the time on each of
        // them would keep the hold from ever reaching 2 seconds.
        if (!event->isAutoRepeat())
            m_nHeldSince = platform::TimerScheduler::instance().nowMs();
        QSpinBox::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // Auto-repeat can also produce releases while the key is still down; only the real one
        // ends the hold.
        if (!event->isAutoRepeat())
            m_nHeldSince = -1;
        QSpinBox::keyReleaseEvent(event);
    }

private:
    // The scheduler time of the press, or -1 while nothing is held.
    qint64 m_nHeldSince = -1;
};

}  // namespace

// ---- Date and Time

SystemTimeDateDlg::SystemTimeDateDlg()
    : PropertyPage(168, resources::LoadString(IDS_SP_DATE_TIME_PAGE)),
      m_rules(QDateTime::currentDateTime(), platform::TimerScheduler::instance().nowMs()),
      m_nFormat(static_cast<int>(g_TimeFormat12Hour)) {
    SetTemplateSize(228, 231);
    Group(this, Units().rect(7, 7, 214, 32), IDS_SP_TIME_FORMAT);
    auto* twelve =
        AddControl(IDC_12H, new QRadioButton(resources::LoadString(IDS_SP_12H), this), 20, 21, 40, 10);
    auto* twentyFour =
        AddControl(IDC_24H, new QRadioButton(resources::LoadString(IDS_SP_24H), this), 80, 21, 40, 10);
    auto* formats = new QButtonGroup(this);
    formats->addButton(twelve);
    formats->addButton(twentyFour);
    shell::TabToCheckedOption(formats);
    Group(this, Units().rect(7, 44, 214, 64), IDS_SP_DATE_AND_TIME);
    // The upper limits of hour, minute, second, day and month lie one past the last calendar
    // value. A step up from minute 59 therefore reaches 60 and fires valueChanged, and CheckValues
    // lets the field's check function decide what to show, instead of the spin box stopping at 59.
    const struct {
        int id;
        int x;
        int y;
        int width;
        int low;
        int high;
    } spins[] = {{IDC_HOUR, 72, 60, 30, 0, 24},    {IDC_MINUTE, 106, 60, 30, 0, 60},
                 {IDC_SECOND, 140, 60, 30, 0, 60}, {IDC_DAY, 72, 84, 30, 1, 32},
                 {IDC_MONTH, 106, 84, 30, 1, 13},  {IDC_YEAR, 140, 84, 40, 1980, 2100}};
    for (const auto& s : spins) {
        auto* spin = AddControl(s.id, new AcceleratedSpinBox(this), s.x, s.y, s.width, 13);
        spin->setRange(s.low, s.high);
        spin->setAlignment(Qt::AlignRight);
        // Copied for the lambda, which outlives this table; a captured reference to s would dangle
        // once the constructor returns.
        const int id = s.id;
        connect(spin, &QSpinBox::valueChanged, this, [this, id] { CheckValues(id); });
        // The AM and PM buttons are created between the seconds and the day because Tab follows
        // the order of creation.
        if (s.id == IDC_SECOND) {
            for (int ampm : {IDC_AM, IDC_PM}) {
                auto* button = AddControl(
                    ampm,
                    new QPushButton(resources::LoadString(ampm == IDC_AM ? IDS_SP_AM : IDS_SP_PM), this),
                    ampm == IDC_AM ? 176 : 198, 59, 20, 14);
                button->setCheckable(true);
                // Otherwise the button could become the dialog's default button and be pressed by
                // Enter.
                button->setAutoDefault(false);
            }
        }
    }
    Label(this, Units().rect(15, 62, 56, 9), IDS_SP_TIME, control(IDC_HOUR));
    Label(this, Units().rect(15, 86, 56, 9), IDS_SP_DATE, control(IDC_DAY));
    connect(twelve, &QRadioButton::clicked, this, &SystemTimeDateDlg::OnTwelveHour);
    connect(twentyFour, &QRadioButton::clicked, this, &SystemTimeDateDlg::OnTwentyFourHour);
    // AM and PM act as a pair.
    connect(control<QPushButton>(IDC_AM), &QPushButton::clicked, this,
            [this](bool on) { control<QPushButton>(IDC_PM)->setChecked(!on); });
    // setChecked does not emit clicked, so the two handlers do not trigger each other. Clicking
    // the button that is already down releases it and presses the other one.
    connect(control<QPushButton>(IDC_PM), &QPushButton::clicked, this,
            [this](bool on) { control<QPushButton>(IDC_AM)->setChecked(!on); });
}

int SystemTimeDateDlg::Value(int id) const {
    return control<QSpinBox>(id)->value();
}

void SystemTimeDateDlg::SetValue(int id, int value) {
    auto* spin = control<QSpinBox>(id);
    // Leaves a field that needs no correction alone, so that checking a value does not disturb the
    // text being typed.
    if (spin->value() != value)
        spin->setValue(value);
}

void SystemTimeDateDlg::OnInitDialog() {
    const DateTimeValues& v = m_rules.Opening();
    // The fields are filled one by one, and each change calls CheckValues. Without the flag, the
    // day could be corrected against a date that is only half filled in.
    m_bChecking = true;
    SetValue(IDC_MINUTE, v.minute);
    SetValue(IDC_SECOND, v.second);
    SetValue(IDC_YEAR, v.year);
    SetValue(IDC_MONTH, v.month);
    SetValue(IDC_DAY, v.day);
    SetValue(IDC_HOUR, v.hour);
    m_bChecking = false;
    if (m_nFormat == 1) {
        control<QRadioButton>(IDC_12H)->setChecked(true);
        // The hour field holds the 24-hour value up to here; this call converts it and sets the AM
        // and PM buttons.
        ShowTwelveHour(v.hour);
    } else {
        control<QRadioButton>(IDC_24H)->setChecked(true);
        control(IDC_AM)->hide();
        control(IDC_PM)->hide();
    }
}

void SystemTimeDateDlg::ShowTwelveHour(int hour24) {
    const TwelveHour shown = ToTwelveHour(hour24);
    control(IDC_AM)->show();
    control(IDC_PM)->show();
    // Both buttons are set here because their click handlers, which keep them opposite, do not run
    // for a change made by code.
    control<QPushButton>(IDC_AM)->setChecked(!shown.pm);
    control<QPushButton>(IDC_PM)->setChecked(shown.pm);
    // The new number is a conversion and not an edit, so the hour check is held off.
    m_bChecking = true;
    SetValue(IDC_HOUR, shown.hour);
    m_bChecking = false;
}

void SystemTimeDateDlg::OnTwelveHour() {
    // 1 stands for the 12-hour display and 0 for the 24-hour one. Converting again while already
    // in 12-hour form would take a shown 2 PM for hour 2 and lose the afternoon.
    if (m_nFormat == 1)
        return;
    m_nFormat = 1;
    ShowTwelveHour(Value(IDC_HOUR));
}

void SystemTimeDateDlg::OnTwentyFourHour() {
    if (m_nFormat == 0)
        return;
    // Hiding keeps the checked state, so PM can still be read below for the conversion.
    control(IDC_AM)->hide();
    control(IDC_PM)->hide();
    m_nFormat = 0;
    m_bChecking = true;
    SetValue(IDC_HOUR, ToTwentyFourHour(Value(IDC_HOUR), control<QPushButton>(IDC_PM)->isChecked()));
    m_bChecking = false;
}

void SystemTimeDateDlg::CheckValues(int changedId) {
    // The SetValue calls below fire valueChanged and come back here; the flag ends that nested
    // call at once.
    if (m_bChecking)
        return;
    m_bChecking = true;
    switch (changedId) {
        case IDC_HOUR:
            SetValue(IDC_HOUR, CheckHour(Value(IDC_HOUR), m_nFormat == 1));
            break;
        case IDC_MINUTE:
        case IDC_SECOND:
            SetValue(changedId, CheckMinuteOrSecond(Value(changedId)));
            break;
        case IDC_MONTH:
            // The month is settled first because the day check depends on it. Going from month 3
            // to 4 with day 31 shown hands CheckDay the pair 31 and 4.
            SetValue(IDC_MONTH, CheckMonth(Value(IDC_MONTH)));
            SetValue(IDC_DAY, CheckDay(Value(IDC_DAY), Value(IDC_MONTH), Value(IDC_YEAR)));
            break;
        case IDC_YEAR:
            SetValue(IDC_YEAR, CheckYear(Value(IDC_YEAR)));
            // The length of February depends on the year, so 29 February has to be checked again
            // when the year changes.
            SetValue(IDC_DAY, CheckDay(Value(IDC_DAY), Value(IDC_MONTH), Value(IDC_YEAR)));
            break;
        case IDC_DAY:
            SetValue(IDC_DAY, CheckDay(Value(IDC_DAY), Value(IDC_MONTH), Value(IDC_YEAR)));
            break;
        default:
            break;
    }
    m_bChecking = false;
}

DateTimeValues SystemTimeDateDlg::Shown() const {
    DateTimeValues v;
    v.hour = Value(IDC_HOUR);
    // The returned hour is in 24-hour form under either display; format separately tells which
    // display was chosen.
    if (m_nFormat == 1)
        v.hour = ToTwentyFourHour(v.hour, control<QPushButton>(IDC_PM)->isChecked());
    v.minute = Value(IDC_MINUTE);
    v.second = Value(IDC_SECOND);
    v.day = Value(IDC_DAY);
    v.month = Value(IDC_MONTH);
    v.year = Value(IDC_YEAR);
    v.format = m_nFormat;
    return v;
}

bool SystemTimeDateDlg::OnSetActive() {
    // The page counts as modified as soon as it becomes active, before any field is edited.
    SetModified(true);
    return true;
}

bool SystemTimeDateDlg::OnApply() {
    m_rules.Apply(Shown(), platform::TimerScheduler::instance().nowMs());
    // Runs after the rules have taken the shown values.
    OnOK();
    return true;
}

void SystemTimeDateDlg::OnCancel() {
    m_rules.Cancel(platform::TimerScheduler::instance().nowMs());
}

// ---- Volume

SystemVolumeDlg::SystemVolumeDlg() : PropertyPage(231, resources::LoadString(IDS_SP_VOLUME_PAGE)) {
    SetTemplateSize(222, 274);
    Group(this, Units().rect(7, 7, 208, 72), IDS_SP_CALL_DIRECTOR_VOLUME);
    const struct {
        int slider;
        int value;
        int text;
        int y;
    } sliders[] = {{IDC_RECEIVE, IDC_RECEIVE_VALUE, IDS_SP_CD_RECEIVE, 19},
                   {IDC_TRANSMIT, IDC_TRANSMIT_VALUE, IDS_SP_CD_TRANSMIT, 47}};
    for (const auto& s : sliders) {
        auto* slider = AddControl(s.slider, new QSlider(Qt::Horizontal, this), 34, s.y + 10, 172, 18);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setTickInterval(1);
        // QSlider's default page step of 10 is more than the whole range of 0 to 7, so one click
        // in the groove would jump to the end.
        slider->setPageStep(1);
        Label(this, Units().rect(15, s.y, 150, 9), s.text, slider);
        auto* value = AddControl(s.value, new QLabel(this), 15, s.y + 14, 14, 10);
        value->setAlignment(Qt::AlignCenter);
        // Keeps the number beside the slider current while it moves; the overload must be named
        // because setNum also takes a double.
        connect(slider, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
    }
    const struct {
        int group;
        int y;
        int ids[3];
        int texts[3];
    } radios[] = {
        {IDS_SP_GRANT_TONE,
         82,
         {IDC_GRANT_NONE, IDC_GRANT_SOFT, IDC_GRANT_LOUD},
         {IDS_SP_GRANT_NONE, IDS_SP_GRANT_SOFT, IDS_SP_GRANT_LOUD}},
        {IDS_SP_PAGING_TONE,
         111,
         {IDC_PAGING_NONE, IDC_PAGING_SOFT, IDC_PAGING_LOUD},
         {IDS_SP_PAGING_NONE, IDS_SP_PAGING_SOFT, IDS_SP_PAGING_LOUD}},
        {IDS_SP_OVERRIDE_TONE,
         154,
         {IDC_OVERRIDE_NONE, IDC_OVERRIDE_SOFT, IDC_OVERRIDE_LOUD},
         {IDS_SP_OVERRIDE_NONE, IDS_SP_OVERRIDE_SOFT, IDS_SP_OVERRIDE_LOUD}},
    };
    for (const auto& r : radios) {
        // The paging frame is taller to hold the check box: it spans 111 to 151, the box lies at
        // 136 to 146, and the next group starts at 154.
        Group(this, Units().rect(7, r.y, 208, r.group == IDS_SP_PAGING_TONE ? 40 : 26), r.group);
        auto* buttons = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            // The three options stand 65 units apart, at x = 15, 80 and 145.
            auto* radio = AddControl(r.ids[i], new QRadioButton(resources::LoadString(r.texts[i]), this),
                                     15 + i * 65, r.y + 12, 55, 10);
            buttons->addButton(radio, r.ids[i]);
        }
        shell::TabToCheckedOption(buttons);
        // The check box stands in the paging group under its options: Tab reaches it
        // there, before the override group's options.
        if (r.group == IDS_SP_PAGING_TONE)
            AddControl(IDC_PARALLEL, new QCheckBox(resources::LoadString(IDS_SP_PARALLEL_OP), this), 15, 136,
                       180, 10);
    }
    Group(this, Units().rect(7, 183, 208, 48), IDS_SP_CHANNEL_VOLUME);
    for (int id : {IDC_EMERGENCY, IDC_SELECT}) {
        const int y = id == IDC_EMERGENCY ? 197 : 213;
        auto* list = AddControl(id, new QComboBox(this), 70, y - 2, 70, 13);
        // This entry must stay in row 0, which OnInitDialog selects for a stored value outside 8
        // to 15.
        list->addItem(resources::LoadString(IDS_SP_NO_EFFECT), 255);
        for (int volume = 8; volume <= 15; ++volume)
            list->addItem(QString::number(volume), volume);
        Label(this, Units().rect(15, y, 52, 9), id == IDC_EMERGENCY ? IDS_SP_EMERGENCY : IDS_SP_SELECT, list);
        // activated fires for the user's choice only, so filling the page does not write the
        // setting. A choice goes into the global at once, without waiting for OnApply.
        connect(list, &QComboBox::activated, this, [list, id] {
            const auto value = static_cast<std::uint32_t>(list->currentData().toInt());
            (id == IDC_EMERGENCY ? g_EmergChanVolume : g_SelectChanVolume) = value;
        });
    }
    connect(control<QCheckBox>(IDC_PARALLEL), &QCheckBox::clicked, this,
            [](bool on) { g_ParallelOpPagingToneFeedback = on ? 1 : 0; });
    for (int id : {IDC_PAGING_NONE, IDC_PAGING_SOFT, IDC_PAGING_LOUD})
        connect(control<QRadioButton>(id), &QRadioButton::clicked, this, &SystemVolumeDlg::OnPagingChoice);
}

void SystemVolumeDlg::OnPagingChoice() {
    auto* parallel = control<QCheckBox>(IDC_PARALLEL);
    // None clears the flag itself, not just the box. Going from Soft with the box checked to None
    // and back to Soft leaves the box enabled but unchecked, while going from Soft to Loud keeps
    // the mark.
    if (control<QRadioButton>(IDC_PAGING_NONE)->isChecked()) {
        g_ParallelOpPagingToneFeedback = 0;
        parallel->setChecked(false);
        parallel->setEnabled(false);
    } else {
        parallel->setChecked(g_ParallelOpPagingToneFeedback != 0);
        parallel->setEnabled(true);
    }
}

void SystemVolumeDlg::OnInitDialog() {
    VolumeSettings s = VolumeRules::Current();
    // The range comes first so that the slider limits the value: a stored 9 shows as 7, and the
    // label takes its number from the slider.
    control<QSlider>(IDC_RECEIVE)->setRange(0, 7);
    control<QSlider>(IDC_RECEIVE)->setValue(s.receive);
    // Set by hand because a slider that already stands at 0 emits no valueChanged for a stored 0,
    // and the label would stay empty.
    control<QLabel>(IDC_RECEIVE_VALUE)->setNum(control<QSlider>(IDC_RECEIVE)->value());
    control<QSlider>(IDC_TRANSMIT)->setRange(0, 7);
    control<QSlider>(IDC_TRANSMIT)->setValue(s.transmit);
    control<QLabel>(IDC_TRANSMIT_VALUE)->setNum(control<QSlider>(IDC_TRANSMIT)->value());
    // An unknown grant tone falls back to none, whereas an unknown override tone further down
    // falls back to soft.
    if (s.grant < 0 || s.grant > 2)
        s.grant = 0;
    control<QRadioButton>(s.grant == 1   ? IDC_GRANT_SOFT
                          : s.grant == 2 ? IDC_GRANT_LOUD
                                         : IDC_GRANT_NONE)
        ->setChecked(true);
    auto* parallel = control<QCheckBox>(IDC_PARALLEL);
    if (s.paging == 1 || s.paging == 2) {
        control<QRadioButton>(s.paging == 1 ? IDC_PAGING_SOFT : IDC_PAGING_LOUD)->setChecked(true);
        parallel->setChecked(s.parallel != 0);
        parallel->setEnabled(true);
    } else {
        // NONE leaves the stored flag; any other value resets the volume and the flag.
        if (s.paging != 0)
            s.parallel = 0;
        // With paging 0 and parallel 1 the flag stays 1 although the box is shown unchecked; with
        // paging 5 both become 0.
        s.paging = 0;
        control<QRadioButton>(IDC_PAGING_NONE)->setChecked(true);
        parallel->setChecked(false);
        parallel->setEnabled(false);
    }
    if (s.overrideTone < 0 || s.overrideTone > 2)
        s.overrideTone = 1;
    control<QRadioButton>(s.overrideTone == 0   ? IDC_OVERRIDE_NONE
                          : s.overrideTone == 1 ? IDC_OVERRIDE_SOFT
                                                : IDC_OVERRIDE_LOUD)
        ->setChecked(true);
    // Writes the tone values back as corrected above, so opening the page is enough to replace
    // those that were out of range.
    VolumeRules::Store(s);
    for (int id : {IDC_EMERGENCY, IDC_SELECT}) {
        auto* list = control<QComboBox>(id);
        const int stored = id == IDC_EMERGENCY ? s.emergency : s.select;
        // Volume 8 is in row 1 and 15 in row 8, so a stored 12 selects row 5. Other values, 255
        // included, select row 0, and the stored number itself is not changed here.
        const int index = stored >= 8 && stored <= 15 ? list->findData(stored) : 0;
        list->setCurrentIndex(index);
    }
}

bool SystemVolumeDlg::OnSetActive() {
    SetModified(true);
    return true;
}

bool SystemVolumeDlg::OnApply() {
    // Starting from the current settings preserves the fields not set below, such as the emergency
    // and select volumes.
    VolumeSettings s = VolumeRules::Current();
    s.receive = std::min(control<QSlider>(IDC_RECEIVE)->value(), 7);
    s.transmit = std::min(control<QSlider>(IDC_TRANSMIT)->value(), 7);
    // The last branch also covers the case that no button is checked: 1 for the grant tone, but 2
    // for paging and override.
    s.grant = control<QRadioButton>(IDC_GRANT_NONE)->isChecked()   ? 0
              : control<QRadioButton>(IDC_GRANT_LOUD)->isChecked() ? 2
                                                                   : 1;
    s.paging = control<QRadioButton>(IDC_PAGING_NONE)->isChecked()   ? 0
               : control<QRadioButton>(IDC_PAGING_SOFT)->isChecked() ? 1
                                                                     : 2;
    s.overrideTone = control<QRadioButton>(IDC_OVERRIDE_NONE)->isChecked()   ? 0
                     : control<QRadioButton>(IDC_OVERRIDE_SOFT)->isChecked() ? 1
                                                                             : 2;
    // With paging None the box is unchecked and disabled, so 0 is applied even if the flag was 1
    // when the page opened.
    s.parallel = control<QCheckBox>(IDC_PARALLEL)->isChecked() ? 1 : 0;
    m_rules.Apply(s);
    OnOK();
    return true;
}

void SystemVolumeDlg::OnCancel() {
    m_rules.Cancel();
}

}  // namespace dialogs
