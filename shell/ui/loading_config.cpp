#include "shell/ui/loading_config.h"

#include "resources/string_table.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <utility>

namespace shell {
namespace {

constexpr int kAnimationFrames = 8;
constexpr int kAnimationIntervalMs = 120;
constexpr int kAnimationSize = 32;

// Our own animation: a ring of dots with one highlighted, turning.
QPixmap AnimationFrame(int frame) {
    QPixmap pixmap(kAnimationSize, kAnimationSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kAnimationSize / 2.0, kAnimationSize / 2.0);
    for (int i = 0; i < kAnimationFrames; ++i) {
        painter.setBrush(i == frame ? QColor(0, 0, 160) : QColor(160, 160, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(0, -11), 3, 3);
        painter.rotate(360.0 / kAnimationFrames);
    }
    return pixmap;
}

bool QueueOnGlobalPool(std::function<void()> task) {
    QThreadPool::globalInstance()->start(std::move(task));
    return true;
}

}  // namespace

LoadingConfig::LoadingConfig(int textId, Job job, QWidget* parent, Queue queue)
    : DialogBase(parent, 0),
      m_job(std::move(job)),
      m_queue(queue ? std::move(queue) : Queue(QueueOnGlobalPool)),
      m_open(std::make_shared<std::atomic_bool>(true)) {
    setObjectName(QStringLiteral("LoadingConfig"));
    setWindowTitle(QStringLiteral("Loading Configuration"));
    SetTemplateSize(186, 50);
    auto* text = AddControl(IDC_LOADING_TEXT, new QLabel(this), 45, 15, 135, 20);
    text->setWordWrap(true);
    text->setText(textId ? resources::LoadString(textId)
                         : QStringLiteral("Currently loading your configuration."));
    m_pAnimation = AddControl(IDC_LOADING_ANIMATION, new QLabel(this), 8, 10, 30, 30);
    m_pAnimation->setPixmap(AnimationFrame(0));
}

LoadingConfig::~LoadingConfig() {
    m_open->store(false);
}

int LoadingConfig::DoModal() {
    return RunModal(g_pLoadingConfig);
}

void LoadingConfig::done(int result) {
    m_open->store(false);
    if (m_nTimer) {
        killTimer(m_nTimer);
        m_nTimer = 0;
    }
    DialogBase::done(result);
}

void LoadingConfig::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (!m_bStarted) {
        m_bStarted = true;
        m_nTimer = startTimer(kAnimationIntervalMs);
        StartJob();
    }
}

void LoadingConfig::StartJob() {
    const std::shared_ptr<std::atomic_bool> open = m_open;
    const QPointer<LoadingConfig> dialog(this);
    Job job = m_job;
    // The task runs the job, then hands its end to this thread; a dialog that
    // has ended (or gone) by then gets nothing.
    const bool queued = m_queue([job = std::move(job), open, dialog] {
        if (job)
            job();
        if (!open->load())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [open, dialog] {
                if (dialog && open->load())
                    PostWindowMessage(dialog.data(), WM_LOADINGDONE);
            },
            Qt::QueuedConnection);
    });
    if (!queued) {
        // Ends as soon as the modal loop runs (it has not started while the dialog is shown).
        QMetaObject::invokeMethod(
            this, [this] { done(1); }, Qt::QueuedConnection);
    }
}

bool LoadingConfig::event(QEvent* event) {
    if (WindowMessage* message = WindowMessage::from(event);
        message && message->message() == WM_LOADINGDONE) {
        if (m_open->load())
            done(1);
        return true;
    }
    return DialogBase::event(event);
}

void LoadingConfig::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_nTimer) {
        DialogBase::timerEvent(event);
        return;
    }
    m_nFrame = (m_nFrame + 1) % kAnimationFrames;
    m_pAnimation->setPixmap(AnimationFrame(m_nFrame));
}

}  // namespace shell
