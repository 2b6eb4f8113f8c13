/*
 * Builds the About box, fills it in and runs it modally. The constructor lays out rows from a
 * table and registers the value labels by id; OnInitDialog finds them by those ids and writes in
 * what CurrentAboutInfo returns. Double-clicks go from mouseDoubleClickEvent to OnDoubleClick,
 * which tracks progress through kTracePattern in m_nDblClkCount and calls CheckTraceFile once the
 * pattern is complete.
 */
#include "shell/ui/about_dlg.h"

#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/about_info.h"
#include "shell/ui/caption_width.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStringDecoder>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr char kProductName[] = "Tavro Veyra Dispatch Console";
constexpr char kConsoleVersion[] = "Version 1.0.0 (Demonstration)";
constexpr char kCredits[] = "Copyright (C) Quenby. All rights reserved.";

// The first line of a text file, read as UTF-16 when it starts with a byte-order
// mark (either order), else as 8-bit text; the line end is not part of it.
bool readFirstLine(const QString& path, QString* line) {
    QFile file(path);
    // On failure *line is left as it was.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    else
        text = QString::fromLatin1(bytes);
    // Without a line feed the whole text is the line, so an empty file succeeds with an empty
    // line. "actlog=yes", CR, LF and more text gives just "actlog=yes".
    qsizetype end = text.indexOf(u'\n');
    QString first = end < 0 ? text : text.left(end);
    if (first.endsWith(u'\r'))
        first.chop(1);
    *line = first;
    return true;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : DialogBase(parent, kHelpTopic) {
    setWindowTitle(tr("About TavroVeyraDemo"));
    auto* top = new QVBoxLayout(this);
    // A dialog of fixed size, as its texts make it: nothing to resize or maximise.
    top->setSizeConstraint(QLayout::SetFixedSize);
    auto* product = new QLabel(QString::fromLatin1(kProductName), this);
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    top->addWidget(product);
    top->addWidget(new QLabel(QString::fromLatin1(kConsoleVersion), this));

    auto* grid = new QGridLayout;
    // The rows appear in this order. A labelId of 0 leaves the label unregistered, while each id
    // that OnInitDialog looks up must have its row here.
    const struct {
        int labelId;
        const char* label;
        int valueId;
    } rows[] = {
        {0, "User Name:", IDC_USER_NAME},
        {IDC_CONSOLE_ID_LABEL, "Console ID:", IDC_CONSOLE_NUMBER},
        {IDC_MASTER_SLAVE_LABEL, "Master\\Slave :", IDC_MASTER_SLAVE},
        {0, "Configuration File:", IDC_CONFIG_FILE},
        {0, "COP Software Version:", IDC_COP_VERSION},
        {0, "Database Revision:", IDC_DATABASE_REVISION},
        {0, "CAB Hardware Version:", IDC_CAB_HARDWARE},
        {0, "CAB Software Version:", IDC_CAB_SOFTWARE},
    };
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromLatin1(r.label), this);
        auto* value = new QLabel(this);
        // QLabel by default guesses whether a text is rich text; plain format shows a user or file
        // name with markup characters as it is.
        value->setTextFormat(Qt::PlainText);
        if (r.labelId)
            AddControl(r.labelId, label);
        AddControl(r.valueId, value);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    top->addLayout(grid);
    top->addWidget(new QLabel(QString::fromLatin1(kCredits), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Its one button carries its key letter, pressed with or without Alt.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    SetPlainLetterMnemonics(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    top->addWidget(buttons);
    // As wide as its caption needs.
    top->addItem(shell::NewCaptionRow(windowTitle(), parent, top));

    // Must follow the loop above, which registers the labels this call looks up.
    OnInitDialog();
}

void CAboutDlg::OnInitDialog() {
    const shell::AboutInfo info = shell::CurrentAboutInfo();
    control<QLabel>(IDC_CONSOLE_NUMBER)->setText(QString::number(info.consoleNodeId));
    control<QLabel>(IDC_MASTER_SLAVE)
        ->setText(resources::LoadString(info.isMasterConsole != 0 ? IDS_MASTER_CONSOLE : IDS_SLAVE_CONSOLE));
    control<QLabel>(IDC_USER_NAME)->setText(info.userName);
    control<QLabel>(IDC_DATABASE_REVISION)->setText(info.databaseRevision);
    control<QLabel>(IDC_COP_VERSION)->setText(info.copSoftwareVersion);
    control<QLabel>(IDC_CONFIG_FILE)->setText(info.configFileName);
    control<QLabel>(IDC_CAB_HARDWARE)
        ->setText(shell::CabHardwareText(info.cabHardwareNumber, info.cabHardwareVersion));
    control<QLabel>(IDC_CAB_SOFTWARE)->setText(info.cabSoftwareVersion);
}

// Other buttons neither advance nor reset the pattern.
void CAboutDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk();
    else if (event->button() == Qt::RightButton)
        OnRButtonDblClk();
    QDialog::mouseDoubleClickEvent(event);
}

void CAboutDlg::OnLButtonDblClk() {
    OnDoubleClick(true);
}

void CAboutDlg::OnRButtonDblClk() {
    OnDoubleClick(false);
}

void CAboutDlg::OnDoubleClick(bool left) {
    // A wrong click returns to the start and is not itself taken as a new first click. After left,
    // left the pattern wants right, so a third left sets the count to 0 and the next left counts
    // as the first.
    if (kTracePattern[m_nDblClkCount] != left) {
        m_nDblClkCount = 0;
        return;
    }
    // The count is 1 to 6 when this returns. The seventh match makes it 7 and it is reset below,
    // before it could index past the pattern's last element, 6.
    if (++m_nDblClkCount < 7)
        return;
    m_nDblClkCount = 0;
    CheckTraceFile();
}

void CAboutDlg::CheckTraceFile() {
    QString line;
    // The file is looked for in the process's current folder at this moment; if it cannot be
    // opened, the completed pattern has no effect.
    if (!readFirstLine(QDir::current().filePath(QStringLiteral("log_state.txt")), &line))
        return;
    // The match is exact and case-sensitive: a trailing space or a capital letter leaves the trace
    // alone.
    if (line == QLatin1String(kTraceActivation)) {
        shell::ActLogTraceSwitch& trace = tavro::Link<shell::ActLogTraceSwitch>();
        // This is a toggle, so completing the pattern again turns the trace back off.
        trace.SetActLogTrace(!trace.IsActLogTraceOn());
    }
}

void RunAboutBox(QWidget* parent) {
    // The pointer turns null if the box is destroyed while its modal loop runs, for instance along
    // with its parent; the delete below then does nothing.
    QPointer<CAboutDlg> box = new CAboutDlg(parent);
    box->DoModal();
    delete box.data();
}
