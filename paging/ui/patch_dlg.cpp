/*
 * Joins a patch's data to its window. PatchData holds the members and button states and calls back
 * through PatchView; OnInitDialog builds the whole display from that data, and the update methods
 * then change single parts. Button presses and member changes go the other way, straight into
 * PatchData.
 */
#include "paging/ui/patch_dlg.h"

#include "console/console_state.h"
#include "console/frame_timer_ids.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "paging/telecom_group_rules.h"
#include "paging/ui/telecom_group_window.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

CPatchDlg::CPatchDlg(int patch, QWidget* parent) : CTelecomGroup(parent), m_data(patch) {
    m_nActivateHoldOff = kActivateHoldOffMs;
    // The transmit button shares the console's transmit lock.
    m_bTransmitSharesLock = true;
    // This hold-off is a global, unlike the activation one above; each patch constructed sets it
    // to the same 300 ms.
    g_transmitButtonHoldOff = kTransmitHoldOffMs;
    m_data.SetView(this);
}

CPatchDlg::~CPatchDlg() {
    // This must run in this destructor: m_data is still alive and the override of
    // OnTransmitReleased still applies. In the base destructor both would be gone.
    LetGoOfPress();
}

void CPatchDlg::OnInitDialog() {
    CTelecomGroup::OnInitDialog();
    paging::TelecomGroupWindow* window = Window();
    // Each patch window has a place of its own (shell::PlaceModeless).
    window->setObjectName(QStringLiteral("patchWindow%1").arg(PatchId()));
    const PageObjectDbase* button = g_resourceDbase.FindRecord(RT_PATCH, PatchId());
    // Without a button record the title is made up: patch 3 gets the caption text, a space and 3.
    window->setWindowTitle(button ? button->GetName()
                                  : resources::LoadString(IDS_PATCH_WINDOW_CAPTION) + QLatin1Char(' ') +
                                        QString::number(PatchId()));
    // The window's icon: the patch's own picture.
    const pageobjects::Picture& picture =
        PageObjectImageStore::Instance()->Get(paging::ActivationPicture(PatchId(), 1));
    // The icon picture is taken with the fixed value 1, so it does not follow the activation
    // state. A null picture leaves the window's icon as it was.
    if (!picture.isNull()) {
        QPixmap icon(32, 32);
        // A new pixmap has undefined contents, so it is cleared before the picture is drawn over
        // it.
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        picture.draw(painter, QRectF(0, 0, 32, 32));
        painter.end();
        window->setWindowIcon(QIcon(icon));
    }
    // Changes reported before the buttons existed set no picture, so both are set here from the
    // stored states.
    UpdateActivationButton();
    UpdateTransmitButton();
    const paging::PatchMembers& members = m_data.Members();
    for (const int type : {paging::kMemberChannel, paging::kMemberLine}) {
        const auto& words = members.Words(type);
        for (qsizetype i = words.size() - 1; i >= 0; --i) {
            // The low byte of a word is the member's id, the bits above it its state: 0x0105 is id
            // 5 highlighted, 0x0005 is id 5 plain.
            const int id = words[i] & 0xFF;
            // A member whose record is missing gets no list item, but stays in the patch's data.
            if (paging::MemberRecordExists(type, id))
                CTelecomGroup::InsertMemberItem(type, id, paging::MemberName(type, id), (words[i] >> 8) != 0);
        }
    }
    // The call director has the single id 0, so it is asked for directly instead of being read
    // from a word list.
    if (members.IsMember(paging::kMemberCallDirector, 0))
        CTelecomGroup::InsertMemberItem(paging::kMemberCallDirector, 0,
                                        paging::MemberName(paging::kMemberCallDirector, 0),
                                        members.StateOf(paging::kMemberCallDirector, 0) != 0);
    // One sort at the end puts all the inserted types in order together.
    CTelecomGroup::SortMembers();
}

void CPatchDlg::UpdateActivationButton() {
    if (MetafileButton* button = ActivateButton())
        button->SetPicture(PageObjectImageStore::Instance()->Get(
            paging::ActivationPicture(PatchId(), m_data.ActivationState())));
}

void CPatchDlg::UpdateTransmitButton() {
    if (MetafileButton* button = TransmitButton())
        button->SetPicture(
            PageObjectImageStore::Instance()->Get(paging::TransmitPicture(m_data.TransmitState())));
}

void CPatchDlg::ShowMessageText(const QString& text) {
    // The timer id is the base plus the patch id, so patch 4 gets base + 4 and no two patches
    // share one.
    SetMessageText(text);
    // The back-end's message handler has started the frame's timer that clears it.
    m_nMessageTimer = static_cast<int>(console::kPatchMessageTimerBase) + PatchId();
}

void CPatchDlg::ClearMessageText() {
    m_nMessageTimer = 0;
    SetMessageText(QString());
}
