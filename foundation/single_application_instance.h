#pragma once
// Single-instance guard: one console program at a time.
//
// The guard is a lock file named after the instance name, held with flock()
// for the life of the process; the kernel releases it when the process ends,
// however it ends. The file lives in the runtime folder (XDG_RUNTIME_DIR, else
// the system's temporary folder). A second process that finds the lock held
// gets creation result 183 ("already exists").

#include <QtCore/QString>

#include <cstdint>

inline constexpr std::uint32_t kErrorAlreadyExists = 183;

class SingleApplicationInstance {
public:
    // With globalName set, "Global\" is put in front of a name without it.
    SingleApplicationInstance(const QString& name, bool globalName);
    ~SingleApplicationInstance();
    SingleApplicationInstance(const SingleApplicationInstance&) = delete;
    SingleApplicationInstance& operator=(const SingleApplicationInstance&) = delete;

    // 0 when this process holds the lock, 183 when another does, else errno.
    std::uint32_t CreationResult() const { return m_creationResult; }
    const QString& Name() const { return m_name; }
    // The lock file; empty when the name could not be mapped to one.
    const QString& LockPath() const { return m_lockPath; }
    // Closes the lock file (releasing the lock when held); false when the close fails.
    bool Close();

private:
    std::uint32_t m_creationResult = 0;
    int m_handle = -1;
    QString m_name;
    QString m_lockPath;
};

// The lock file used for an instance name (after the "Global\" rule).
QString SingleInstanceLockPath(const QString& name);

// False when a guard exists already or the name is empty; otherwise creates
// the one guard and returns true (also when the lock file itself failed).
bool CreateSingleApplicationInstance(const QString& name, bool globalName);
// True when the guard exists and no other process holds the lock.
bool IsFirstApplicationInstance();
// Closes the lock and forgets the guard.
void ReleaseSingleApplicationInstance();
