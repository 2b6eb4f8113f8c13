#pragma once
// LoadingConfig: a small modal wait dialog that shows a text and an animation
// while a job runs on a pool thread, and closes with 1 when the job is done.
// The operator cannot dismiss it (it has no Cancel); only the end of the
// session closes it early.
// The job never touches the dialog: its end is handed back to the
// user-interface thread, and nothing is delivered once the dialog has ended
// (for instance when the session end closed it first).

#include "shell/ui/dialog_base.h"

#include <atomic>
#include <functional>
#include <memory>

class QLabel;

namespace shell {

class LoadingConfig : public DialogBase {
    Q_OBJECT
public:
    enum { IDC_LOADING_TEXT = 1686, IDC_LOADING_ANIMATION = 1687 };
    using Job = std::function<void()>;
    // Queues a task on a thread pool; false when the pool refuses it.
    using Queue = std::function<bool(std::function<void()>)>;

    // The default queue is the application's global thread pool.
    LoadingConfig(int textId, Job job, QWidget* parent, Queue queue = {});
    ~LoadingConfig() override;
    // Runs modally (published in g_pLoadingConfig): 1 when the job ended or could not be
    // queued, 2 when the dialog was closed from outside.
    int DoModal();
    void done(int result) override;
    // Escape and the close button do nothing: the job always runs to its end.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void StartJob();

    Job m_job;
    Queue m_queue;
    QLabel* m_pAnimation = nullptr;
    int m_nFrame = 0;
    int m_nTimer = 0;
    bool m_bStarted = false;
    // Shared with the job's task: cleared when the dialog ends.
    std::shared_ptr<std::atomic_bool> m_open;
};

}  // namespace shell
