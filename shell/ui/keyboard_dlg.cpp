#include "shell/ui/keyboard_dlg.h"

#include "shell/ui/dialog_base.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/focus_moves.h"
#include "shell/window_message.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWhatsThis>

KeyboardDlg* g_pKeyboardDlg = nullptr;

namespace {

struct KeyDef {
    int id;
    const char* caption;  // two characters: shifted one first, shown on two lines
    int width;            // dialog units
};

constexpr int kKeyHeight = 25;
constexpr int kKeyWidth = 30;

// Rows left to right, with their top in dialog units.
const KeyDef kRow1[] = {{1045, "~`", 34},        {1046, "!1", kKeyWidth}, {1047, "@2", kKeyWidth},
                        {1048, "#3", kKeyWidth}, {1049, "$4", kKeyWidth}, {1050, "%5", kKeyWidth},
                        {1051, "^6", kKeyWidth}, {1052, "&7", kKeyWidth}, {1053, "*8", kKeyWidth},
                        {1054, "(9", kKeyWidth}, {1055, ")0", kKeyWidth}, {1056, "_-", kKeyWidth},
                        {1057, "+=", kKeyWidth}, {1092, "Backspace", 46}};
const KeyDef kRow2[] = {{1093, "       TAB\nchange focus", 50},
                        {1066, "Q", kKeyWidth},
                        {1067, "W", kKeyWidth},
                        {1068, "E", kKeyWidth},
                        {1069, "R", kKeyWidth},
                        {1070, "T", kKeyWidth},
                        {1071, "Y", kKeyWidth},
                        {1072, "U", kKeyWidth},
                        {1073, "I", kKeyWidth},
                        {1074, "O", kKeyWidth},
                        {1075, "P", kKeyWidth},
                        {1058, "{[", kKeyWidth},
                        {1059, "}]", kKeyWidth},
                        {1060, "|\\", kKeyWidth}};
const KeyDef kRow3[] = {{1094, "CAPS LOCK", 64},
                        {1076, "A", kKeyWidth},
                        {1077, "S", kKeyWidth},
                        {1078, "D", kKeyWidth},
                        {1079, "F", kKeyWidth},
                        {1080, "G", kKeyWidth},
                        {1081, "H", kKeyWidth},
                        {1082, "J", kKeyWidth},
                        {1083, "K", kKeyWidth},
                        {1084, "L", kKeyWidth},
                        {1061, ":;", kKeyWidth},
                        {1062, "\"'", kKeyWidth},
                        {1095, "   ENTER\n(OK button)", 46}};
const KeyDef kRow4[] = {{1096, "SHIFT", 78},     {1085, "Z", kKeyWidth},  {1086, "X", kKeyWidth},
                        {1087, "C", kKeyWidth},  {1088, "V", kKeyWidth},  {1089, "B", kKeyWidth},
                        {1090, "N", kKeyWidth},  {1091, "M", kKeyWidth},  {1063, "<,", kKeyWidth},
                        {1064, ">.", kKeyWidth}, {1065, "?/", kKeyWidth}, {1097, "SHIFT", 61}};

bool isTwoCharKey(int id) {
    return id >= KeyboardDlg::IDC_FIRST_TWO_CHAR && id <= KeyboardDlg::IDC_LAST_TWO_CHAR;
}
bool isLetterKey(int id) {
    return id >= KeyboardDlg::IDC_FIRST_LETTER && id <= KeyboardDlg::IDC_LAST_LETTER;
}

// A two-character key shows its characters on two lines; a button caption
// doubles the ampersand so that it is not taken as a mnemonic.
QString captionOf(const KeyDef& key) {
    QString text = QString::fromLatin1(key.caption);
    if (isTwoCharKey(key.id)) {
        text = QString(text[0]) + QLatin1Char('\n') + text[1];
        text.replace(QLatin1String("&"), QLatin1String("&&"));
    }
    return text;
}

}  // namespace

KeyboardDlg* KeyboardDlg::Open(QWidget* owner) {
    if (!g_pKeyboardDlg) {
        g_pKeyboardDlg = new KeyboardDlg(owner);
        g_pKeyboardDlg->OnInitDialog();
    }
    return g_pKeyboardDlg;
}

KeyboardDlg::KeyboardDlg(QWidget* owner) : QDialog(owner), m_pOwner(owner) {
    setWindowTitle(QStringLiteral("Keyboard"));
    setModal(false);
    shell::SetDialogTitleButtons(this, true);
    // A window of the session: it goes when the session ends.
    shell::JoinSessionWindow(this, [](QWidget*) { DestroyKeyboardDlg(); });
    CreateKeys();
}

KeyboardDlg::~KeyboardDlg() {
    if (g_pKeyboardDlg == this)
        g_pKeyboardDlg = nullptr;
}

void KeyboardDlg::CreateKeys() {
    const shell::DialogUnits du(font());
    setFixedSize(du.x(442), du.y(140));

    auto addKey = [&](int id, const QString& text, QRect rect, bool checkable) {
        auto* key = new QPushButton(text, this);
        key->setGeometry(rect);
        key->setCheckable(checkable);
        key->setAutoDefault(false);
        // Only TAB, ENTER and Close take the focus: the typing goes to the owner's field.
        if (id != IDC_TAB && id != IDC_ENTER && id != IDC_CLOSE)
            key->setFocusPolicy(Qt::NoFocus);
        m_keys[id] = key;
        connect(key, &QPushButton::clicked, this, [this, id] { OnKey(id); });
    };
    auto addRow = [&](const auto& row, int top) {
        int left = 1;
        for (const KeyDef& key : row) {
            const bool check =
                key.id == IDC_CAPS_LOCK || key.id == IDC_SHIFT_LEFT || key.id == IDC_SHIFT_RIGHT;
            addKey(key.id, captionOf(key), du.rect(left, top, key.width, kKeyHeight), check);
            left += key.width;
        }
    };
    addRow(kRow1, 5);
    addRow(kRow2, 31);
    addRow(kRow3, 57);
    addRow(kRow4, 83);
    addKey(IDC_CLOSE, QStringLiteral("Close"), du.rect(1, 112, 62, 23), false);
    addKey(IDC_SPACE, QStringLiteral("SPACE BAR"), du.rect(63, 110, 300, kKeyHeight), false);
    addKey(IDC_DELETE, QStringLiteral("DEL"), du.rect(363, 110, 61, kKeyHeight), false);
    auto* close = static_cast<QPushButton*>(m_keys[IDC_CLOSE]);
    close->setDefault(true);
}

void KeyboardDlg::OnInitDialog() {
    // Centred on the owner, then down onto the bottom of the work area of its
    // screen; placed once shown, when the window frame is known.
    show();
    QRect frame = frameGeometry();
    if (m_pOwner)
        frame.moveCenter(m_pOwner->frameGeometry().center());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = m_pOwner ? m_pOwner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        if (!m_pOwner)
            frame.moveCenter(screen->availableGeometry().center());
        frame.moveBottom(screen->availableGeometry().bottom());
    }
    move(frame.topLeft());
    shell::MoveFocus(m_keys[IDC_CLOSE]);
}

QAbstractButton* KeyboardDlg::button(int id) const {
    auto it = m_keys.find(id);
    return it == m_keys.end() ? nullptr : it->second;
}

QChar KeyboardDlg::CharacterOf(int id) const {
    const QAbstractButton* key = button(id);
    if (!key)
        return {};
    QString caption = key->text();
    caption.remove(QLatin1Char('\n'));
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    if (caption.isEmpty())
        return {};
    if (isTwoCharKey(id))
        return m_bShift ? caption.front() : caption.back();
    if (isLetterKey(id))
        return (m_bShift || m_bCapsLock) ? caption.front().toUpper() : caption.front().toLower();
    return {};
}

void KeyboardDlg::OnKey(int id) {
    if (id == IDC_SHIFT_LEFT || id == IDC_SHIFT_RIGHT) {
        OnShift();
        return;
    }
    // Any other key uses up a pending shift; the character is read before.
    const QChar ch = CharacterOf(id);
    ClearShift();
    if (isTwoCharKey(id) || isLetterKey(id))
        Post(kCharacter, ch.unicode());
    else if (id == IDC_SPACE)
        Post(kCharacter, ' ');
    else if (id == IDC_BACKSPACE)
        Post(kBackspace);
    else if (id == IDC_TAB)
        Post(kTab);
    else if (id == IDC_ENTER)
        Post(kEnter);
    else if (id == IDC_DELETE)
        Post(kDelete);
    else if (id == IDC_CAPS_LOCK) {
        m_bCapsLock = !m_bCapsLock;
        m_keys[IDC_CAPS_LOCK]->setChecked(m_bCapsLock);
    } else if (id == IDC_CLOSE)
        reject();
}

void KeyboardDlg::OnShift() {
    m_bShift = !m_bShift;
    m_keys[IDC_SHIFT_LEFT]->setChecked(m_bShift);
    m_keys[IDC_SHIFT_RIGHT]->setChecked(m_bShift);
}

void KeyboardDlg::ClearShift() {
    m_bShift = false;
    m_keys[IDC_SHIFT_LEFT]->setChecked(false);
    m_keys[IDC_SHIFT_RIGHT]->setChecked(false);
}

void KeyboardDlg::Post(int kind, int value) {
    shell::PostWindowMessage(m_pOwner, WM_KEYBOARDKEY, kind, value);
}

void KeyboardDlg::reject() {
    if (m_bCancelled)
        return;
    m_bCancelled = true;
    Post(kClosed);
    hide();
    if (g_pKeyboardDlg == this)
        g_pKeyboardDlg = nullptr;
    deleteLater();
}

void KeyboardDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

void KeyboardDlg::PostHelp() {
    shell::PostToMainWindow(WM_HELPTOPIC, kHelpTopic, 0);
}

void KeyboardDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        PostHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool KeyboardDlg::event(QEvent* event) {
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        PostHelp();
        return true;
    }
    return QDialog::event(event);
}

void DestroyKeyboardDlg() {
    KeyboardDlg* keyboard = g_pKeyboardDlg;
    g_pKeyboardDlg = nullptr;
    delete keyboard;
}
