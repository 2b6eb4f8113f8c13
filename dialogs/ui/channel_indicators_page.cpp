/*
 * Edits channel indicator layouts on working records, one per row of the channel list, and writes
 * them to the channel records only on OK. The page owns the working records while the list rows
 * hold plain pointers to them, which RowEdit turns back into records. OnInitDialog has to run
 * before anything else, as it measures the preview and creates the rows. From then on
 * RefreshChannel loads the selected row's record into the controls, and ApplySizeAndLayout carries
 * size and flag from the controls back into the record and lays out the preview again.
 */
#include "dialogs/ui/channel_indicators_page.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "dialogs/ui/indicator_preview_widgets.h"
#include "foundation/link.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/ui/digital_indicator.h"
#include "shell/ui/focus_moves.h"

#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using dialogs::IndicatorPositionStatic;
using dialogs::IndicatorPreviewPicture;

namespace {

// The record type for both the database lookup and the view refresh, so the two have to agree.
constexpr int kChannelTypeCode = 100;

// The entries of the size list (entry index = display size).
const char* const kSizeEntries[] = {"Small size      (1 row)", "Medium size  (2 rows)",
                                    "Full size         (3 rows)"};

// A recorded text-indicator picture, played stretched into the target.
pageobjects::Picture TextPicture(const QString& text) {
    if (!g_pDigitalIndicator || text.isEmpty())
        return {};
    const QPicture picture = g_pDigitalIndicator->GetPicture(text, false);
    if (picture.isNull())
        return {};
    // The picture is captured by value because the drawing is played after this function has
    // returned.
    return pageobjects::Picture::fromDrawing([picture](QPainter& painter, const QRectF& target) {
        const QRect frame = picture.boundingRect();
        // An empty frame would make the scale below divide by zero.
        if (frame.isEmpty())
            return;
        painter.save();
        painter.translate(target.topLeft());
        // Width and height scale separately, so the proportions may change: a 50 x 20 frame in a
        // 100 x 20 target is stretched by 2 across and by 1 down.
        painter.scale(target.width() / frame.width(), target.height() / frame.height());
        // The recording need not begin at (0, 0); shifting it by its own top left corner puts that
        // corner on the target's.
        painter.drawPicture(-frame.topLeft(), picture);
        painter.restore();
    });
}

}  // namespace

// Names come from the record reader at first; OnInitDialog replaces it once the sheet can be
// asked.
ChannelIndicatorsPage::ChannelIndicatorsPage()
    : dialogs::ChannelConfigPage(IDD, IDS_INDICATORS_PAGE_CAPTION),
      m_aliases(dialogs::RecordAliasReader()),
      m_timers([this](unsigned id) { OnTimer(id); }) {
    setAcceptDrops(true);
    BuildControls();
}

ChannelIndicatorsPage::~ChannelIndicatorsPage() {
    // The timer callback uses this page, so the timers stop before anything else is taken down.
    m_timers.KillAll();
    CancelDragAttempt();
    for (IndicatorDropTarget& target : m_targets)
        target.Revoke();
    // The rows' records go with the page; the rows forget them first.
    if (m_pChannelList)
        for (int row = 0; row < m_pChannelList->GetItemCount(); ++row)
            m_pChannelList->SetItemData(row, 0);
}

void ChannelIndicatorsPage::BuildControls() {
    SetTemplateSize(358, 351);
    // In tab order. The channel list and the size are children of their group
    // boxes, so that the groups' mnemonics reach them.
    auto* channels =
        AddControl(IDC_CHANNELS_GROUP, new QGroupBox(QStringLiteral("C&hannels"), this), 7, 7, 171, 121);
    m_pChannelList = AddControl(IDC_CHANNEL_LIST, new ListCtrl(channels), 15, 20, 155, 101);
    // A child widget is placed relative to its parent, so the group's origin (7, 7) is taken off
    // the page coordinates: (15, 20) becomes (8, 13).
    m_pChannelList->setGeometry(Units().rect(15 - 7, 20 - 7, 155, 101));
    m_pChannelList->setControlId(IDC_CHANNEL_LIST);
    m_pCopy = AddControl(IDC_COPY, new QPushButton(QStringLiteral("&Copy"), this), 7, 132, 50, 14);
    m_pPaste = AddControl(IDC_PASTE, new QPushButton(QStringLiteral("P&aste"), this), 69, 132, 50, 14);
    // Paste stays off until OnCopy has noted a source row.
    m_pPaste->setEnabled(false);
    m_pCopyFrom = AddControl(IDC_COPY_FROM, new QLabel(QStringLiteral("Copy from:"), this), 7, 149, 157, 8);
    m_pCopyFrom->hide();
    m_pFrame = AddControl(IDC_PREVIEW_FRAME, new QFrame(this), 19, 161, 107, 151);
    m_pFrame->setFrameShape(QFrame::Box);
    m_pFrame->setFrameShadow(QFrame::Sunken);
    m_pTitle =
        AddControl(IDC_PREVIEW_TITLE, new IndicatorPreviewPicture(IndicatorPreviewPicture::Kind::Title, this),
                   23, 164, 99, 36);
    struct Cell {
        int x, y, w;
    };
    // Indexed by position and given in template units. The first row holds positions 0 and 1, 40
    // wide, with position 2 between them at x = 62; positions 3-7 and 8-12 form two rows of five.
    const Cell cells[CHAN_POS_COUNT] = {{22, 202, 40}, {82, 202, 40}, {62, 202, 20}, {22, 223, 20},
                                        {42, 223, 20}, {62, 223, 20}, {82, 223, 20}, {102, 223, 20},
                                        {22, 243, 20}, {42, 243, 20}, {62, 243, 20}, {82, 243, 20},
                                        {102, 243, 20}};
    for (int k = 0; k < CHAN_POS_COUNT; ++k) {
        const Cell& c = cells[k];
        m_positionControls[static_cast<std::size_t>(k)] =
            AddControl(IDC_POSITION_0 + k, new IndicatorPositionStatic(this, k), c.x, c.y, c.w, 20);
    }
    m_pButtons = AddControl(IDC_PREVIEW_BUTTONS,
                            new IndicatorPreviewPicture(IndicatorPreviewPicture::Kind::Buttons, this), 23,
                            264, 98, 44);
    auto* size = AddControl(IDC_SIZE_GROUP, new QGroupBox(QStringLiteral("&Initial channel size:"), this),
                            204, 7, 132, 29);
    m_pSize = AddControl(IDC_DISPLAY_SIZE, new QComboBox(size), 210, 18, 119, 12);
    // Relative to the size group again: (210, 18) less (204, 7) gives (6, 11).
    m_pSize->setGeometry(Units().rect(210 - 204, 18 - 7, 119, 12));
    for (const char* entry : kSizeEntries)
        m_pSize->addItem(QString::fromLatin1(entry));
    AddControl(IDC_LAYOUT_GROUP, new QGroupBox(this), 204, 39, 132, 30);
    m_pLayoutFlag =
        AddControl(IDC_LAYOUT_FLAG, new QCheckBox(resources::LoadString(IDS_THIRD_ROW_TITLE_BAR), this), 212,
                   51, 113, 10);
    AddControl(IDC_AVAILABLE_GROUP, new QGroupBox(QStringLiteral("Available indicators"), this), 204, 73, 132,
               271);
    m_pAvailable = AddControl(IDC_AVAILABLE, new IndicatorsListBox(this), 211, 84, 118, 252);
    // The group boxes stand behind the controls they frame.
    for (int id :
         {IDC_CHANNELS_GROUP, IDC_SIZE_GROUP, IDC_LAYOUT_GROUP, IDC_AVAILABLE_GROUP, IDC_PREVIEW_FRAME})
        control(id)->lower();

    // Both signals are sent for user actions only. The refresh code can therefore set the combo
    // box and the check box without ending up in OnSizeOrLayoutChanged, which might cancel a
    // pending copy.
    connect(m_pSize, &QComboBox::activated, this, [this] { OnSizeOrLayoutChanged(); });
    connect(m_pLayoutFlag, &QCheckBox::clicked, this, [this] { OnSizeOrLayoutChanged(); });
    connect(m_pCopy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(m_pPaste, &QPushButton::clicked, this, [this] { OnPaste(); });
}

void ChannelIndicatorsPage::OnInitDialog() {
    // A second call would add the rows' records and register the targets again.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    // The preview's rectangles as the template places them.
    for (int k = 0; k < CHAN_POS_COUNT; ++k)
        m_geometry.positions[static_cast<std::size_t>(k)] =
            m_positionControls[static_cast<std::size_t>(k)]->geometry();
    // Measured once, before ApplySizeAndLayout first moves the controls. Each layout starts from
    // these rectangles and not from the current ones, so repeated changes do not add up.
    m_geometry.frame = m_pFrame->geometry();
    m_geometry.title = m_pTitle->geometry();
    m_geometry.buttons = m_pButtons->geometry();
    m_geometry.row2Height = m_positionControls[CHAN_POS_ROW2_1]->height();
    m_geometry.row3Height = m_positionControls[CHAN_POS_ROW3_1]->height();

    // Names are read from the sheet's working copy, so renames on the Aliases page show here.
    if (dialogs::ChannelConfigSheet* owner = Sheet()) {
        m_aliases = [owner](const ChannelObjectDbase& channel, int iface, ChanAliasKind kind, int index) {
            return owner->GetAlias(channel.GetId(), iface, kind, index);
        };
    }
    // The number returned for a row is the address of its working record, which RowEdit reads back
    // from the item data.
    BuildChannelList(m_pChannelList, [this](const dialogs::ChannelListRow& row) {
        return MakeRowEdit(row.m_nChannel, row.m_nInterface);
    });
    // Positions 2-12 and the page itself; positions 0 and 1 have none.
    for (int k = CHAN_POS_ROW1_MIDDLE; k < CHAN_POS_COUNT; ++k)
        m_targets[static_cast<std::size_t>(k - CHAN_POS_ROW1_MIDDLE)].Register(
            this, m_positionControls[static_cast<std::size_t>(k)]);
    // Position k sits at index k - 2, so positions 2-12 fill indexes 0-10 and the page takes the
    // last one, 11.
    m_targets.back().Register(this, this);

    SelectCurrentRow();
    RefreshChannel();
    shell::MoveFocus(m_pChannelList);
}

quintptr ChannelIndicatorsPage::MakeRowEdit(int channel, int iface) {
    // The cast gives null when there is no such record or when it is not a channel.
    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(kChannelTypeCode, channel));
    // Each record is allocated on its own, so its address in the list row stays valid when the
    // vector grows.
    m_edits.push_back(std::make_unique<IndicatorLayoutEdit>(IndicatorLayoutEdit::FromRecord(record, iface)));
    return reinterpret_cast<quintptr>(m_edits.back().get());
}

IndicatorLayoutEdit* ChannelIndicatorsPage::RowEdit(int row) const {
    // Covers -1 as well as the initial copy source, INT_MAX: both give null instead of reaching
    // the list.
    if (row < 0 || row >= m_pChannelList->GetItemCount())
        return nullptr;
    return reinterpret_cast<IndicatorLayoutEdit*>(m_pChannelList->GetItemData(row));
}

int ChannelIndicatorsPage::SelectedRow() const {
    return m_pChannelList->GetSelectedRow();
}

IndicatorLayoutEdit* ChannelIndicatorsPage::SelectedEdit() const {
    return RowEdit(SelectedRow());
}

pageobjects::Picture ChannelIndicatorsPage::IndicatorPicture(const IndicatorLayoutEdit* edit,
                                                             int element) const {
    // Text indicators are drawn from their name, which depends on the row; the others use a fixed
    // picture from the image store.
    if (edit && dialogs::IsTextIndicator(element))
        return TextPicture(dialogs::TextIndicatorName(*edit, element, m_aliases));
    const PageObjectPictureId id = dialogs::IndicatorPictureId(element);
    // PIC_COUNT means that the element has no picture.
    if (id == PIC_COUNT)
        return {};
    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    return store ? store->Get(id) : pageobjects::Picture();
}

void ChannelIndicatorsPage::RefreshChannel() {
    const int row = StoreCurrentRow();
    IndicatorLayoutEdit* edit = RowEdit(row);
    // Without a record the editing controls are disabled and each position is shown idle, so
    // nothing of the previous row remains.
    if (!edit) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_pCopy, m_pPaste, m_pSize, m_pLayoutFlag, m_pAvailable})
            w->setEnabled(false);
        m_pCopyFrom->hide();
        m_pAvailable->clear();
        for (int k = 0; k < CHAN_POS_COUNT; ++k)
            ShowPosition(k, IndicatorPicture(nullptr, IndicatorLayoutEdit::kEmpty), true);
        UpdateDragCursors();
        return;
    }
    m_pAvailable->setEnabled(true);
    m_pSize->setEnabled(true);
    m_pCopy->setEnabled(true);
    // A pending copy outlives a change of row, which is how the user gets from the source to the
    // destination.
    SetPasteState(m_bCopyPending);

    const int type = edit->m_pChannel->GetSignalingType(edit->m_nInterface);
    // The flag can be changed for these two signaling types only, and for the mobile one the same
    // check box carries another caption.
    m_pLayoutFlag->setEnabled(type == CHAN_SIG_CONV_PAVO || type == CHAN_SIG_MOBILE);
    m_pLayoutFlag->setText(
        resources::LoadString(type == CHAN_SIG_MOBILE ? IDS_DISPLAY_CHANNEL_NAME : IDS_THIRD_ROW_TITLE_BAR));

    RefreshIndicators(edit);
    // A size outside 0-2, such as 5, selects no entry. ApplySizeAndLayout then returns early,
    // which leaves the record's size and flag as they were.
    m_pSize->setCurrentIndex(edit->m_nDisplaySize >= 0 && edit->m_nDisplaySize <= 2 ? edit->m_nDisplaySize
                                                                                    : -1);
    m_pLayoutFlag->setChecked(edit->m_nIndicatorLayout != 0);
    // Has to come after both controls are set: it copies their values into the record, so running
    // it earlier would write the previous row's settings into this one.
    ApplySizeAndLayout();
}

void ChannelIndicatorsPage::RefreshIndicators(IndicatorLayoutEdit* edit) {
    if (!edit)
        return;
    // Painting is held back while the list is emptied and refilled.
    m_pAvailable->setUpdatesEnabled(false);
    m_pAvailable->clear();
    const std::vector<dialogs::OfferedIndicator> available =
        dialogs::RefreshSlots(*edit, dialogs::OfferedIndicators(*edit, m_aliases));
    for (const dialogs::OfferedIndicator& indicator : available) {
        auto* item = new QListWidgetItem(indicator.caption, m_pAvailable);
        item->setData(Qt::UserRole, indicator.element);
    }
    // The preview shows the selected row, so the slots of any other record are not drawn on it.
    if (edit == SelectedEdit()) {
        for (int k = 0; k < CHAN_POS_COUNT; ++k) {
            const int element = edit->m_slots[static_cast<std::size_t>(k)];
            ShowPosition(k, IndicatorPicture(edit, element), element == IndicatorLayoutEdit::kEmpty);
        }
    }
    m_pAvailable->setUpdatesEnabled(true);
    UpdateDragCursors();
}

void ChannelIndicatorsPage::ShowPosition(int position, const pageobjects::Picture& picture, bool idle) {
    m_positionControls[static_cast<std::size_t>(position)]->SetIndicator(picture, idle);
}

// The controls are the source here and the record is the destination, so callers load the controls
// first. Nothing is written without a selected record, a chosen size and a channel.
void ChannelIndicatorsPage::ApplySizeAndLayout() {
    IndicatorLayoutEdit* edit = SelectedEdit();
    if (!edit || m_pSize->currentIndex() < 0 || !edit->m_pChannel)
        return;
    edit->m_nDisplaySize = m_pSize->currentIndex();
    edit->m_nIndicatorLayout = m_pLayoutFlag->isChecked() ? 1 : 0;
    const dialogs::IndicatorPreviewLayout layout =
        dialogs::LayOutPreview(m_geometry, edit->m_nDisplaySize, edit->m_nIndicatorLayout != 0);
    for (int k = 0; k < CHAN_POS_COUNT; ++k) {
        QWidget* position = m_positionControls[static_cast<std::size_t>(k)];
        position->setGeometry(layout.rects.positions[static_cast<std::size_t>(k)]);
        position->setVisible(layout.shown[static_cast<std::size_t>(k)]);
    }
    m_pFrame->setGeometry(layout.rects.frame);
    m_pTitle->setGeometry(layout.rects.title);
    m_pTitle->SetThreeRows(edit->m_nIndicatorLayout != 0);
    m_pButtons->setGeometry(layout.rects.buttons);
}

void ChannelIndicatorsPage::OnSizeOrLayoutChanged() {
    ApplySizeAndLayout();
    CancelCopyIfSource();
}

// Copy keeps only a row number, and paste reads that row as it is then. A change to the source
// therefore ends the copy, while a change to another row leaves it pending.
void ChannelIndicatorsPage::CancelCopyIfSource() {
    if (m_bCopyPending && SelectedRow() == m_nCopySource) {
        m_bCopyPending = false;
        SetPasteState(false);
    }
}

void ChannelIndicatorsPage::SetPasteState(bool pending) {
    m_pPaste->setEnabled(pending);
    m_pCopyFrom->setVisible(pending);
}

void ChannelIndicatorsPage::OnCopy() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_nCopySource = row;
    m_bCopyPending = true;
    // The text of the row's first column takes the place of %s in the loaded string.
    m_pCopyFrom->setText(resources::LoadString(IDS_COPY_FROM)
                             .replace(QStringLiteral("%s"), m_pChannelList->GetItemText(row, 0)));
    SetPasteState(true);
}

void ChannelIndicatorsPage::OnPaste() {
    const int row = SelectedRow();
    IndicatorLayoutEdit* destination = RowEdit(row);
    IndicatorLayoutEdit* source = RowEdit(m_nCopySource);
    // Pasting a row onto itself does nothing, nor does pasting without a selection or a source
    // record.
    if (!destination || row == m_nCopySource || !source)
        return;
    // The result is worked out apart from the destination, so refusing or declining below leaves
    // that row untouched.
    const dialogs::IndicatorPastePlan plan = dialogs::PlanPaste(*source, *destination);
    dialogs::ChannelConfigSheet* owner = Sheet();
    if (!owner)
        return;
    if (plan.check == dialogs::PasteCheck::Incompatible) {
        owner->ReportIncompatibleCopy();
        return;
    }
    // Any answer but Yes abandons the paste.
    if (plan.check == dialogs::PasteCheck::Partial && owner->ConfirmPartialPaste() != IDYES)
        return;
    *destination = plan.result;
    RefreshIndicators(destination);
    m_pSize->setCurrentIndex(destination->m_nDisplaySize);
    m_pLayoutFlag->setChecked(destination->m_nIndicatorLayout != 0);
    // Runs with the destination selected, which is not the source, so the copy stays pending and
    // can be pasted into further rows.
    OnSizeOrLayoutChanged();
}

void ChannelIndicatorsPage::OnOK() {
    // Before the first showing there are no working records to apply.
    if (!m_bInitialized)
        return;
    for (int row = 0; row < m_pChannelList->GetItemCount(); ++row) {
        const IndicatorLayoutEdit* edit = RowEdit(row);
        // Rows without a record, or for which ApplyIndicatorLayout returns false, neither mark the
        // configuration as modified nor refresh the views.
        if (!edit || !dialogs::ApplyIndicatorLayout(*edit))
            continue;
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
        console::UpdateViews(edit->m_pChannel->GetId(), kChannelTypeCode, CHAN_UPD_ALL, -1);
    }
}
