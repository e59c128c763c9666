#include "app/CredentialStore.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
std::unique_ptr<CredentialStore::Backend> s_backend;
QHash<QString, QString> s_memory;

QString memKey(const QString& service, const QString& key) { return service + QChar(0) + key; }

// The desktop's secret service through the keychain library. Its jobs are
// asynchronous; each call waits for its job, a few seconds at most.
class KeychainBackend : public CredentialStore::Backend {
public:
    CredentialStore::Status Read(const QString& service, const QString& key, QString* value) override
    {
        if (!sessionBus())
            return CredentialStore::Status::Unavailable;
        QKeychain::ReadPasswordJob job(service);
        const CredentialStore::Status st = runFor(job, key);
        if (st == CredentialStore::Status::Ok && value)
            *value = job.textData();
        return st;
    }

    CredentialStore::Status Write(const QString& service, const QString& key, const QString& value) override
    {
        if (!sessionBus())
            return CredentialStore::Status::Unavailable;
        QKeychain::WritePasswordJob job(service);
        job.setTextData(value);
        return runFor(job, key) == CredentialStore::Status::Ok ? CredentialStore::Status::Ok
                                                                : CredentialStore::Status::Unavailable;
    }

    CredentialStore::Status Remove(const QString& service, const QString& key) override
    {
        if (!sessionBus())
            return CredentialStore::Status::Unavailable;
        QKeychain::DeletePasswordJob job(service);
        return runFor(job, key);
    }

private:
    // The secret service is reached over the session bus; without one there
    // is no store, and asking would only wait.
    static bool sessionBus() { return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"); }

    static bool run(QKeychain::Job& job)
    {
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        return finished;
    }

    // Runs the job on key: Ok, NotFound when the store has no such entry,
    // Unavailable when the store did not answer or failed.
    static CredentialStore::Status runFor(QKeychain::Job& job, const QString& key)
    {
        job.setAutoDelete(false);
        job.setKey(key);
        if (!run(job))
            return CredentialStore::Status::Unavailable;
        if (job.error() == QKeychain::EntryNotFound)
            return CredentialStore::Status::NotFound;
        return job.error() == QKeychain::NoError ? CredentialStore::Status::Ok : CredentialStore::Status::Unavailable;
    }
};

CredentialStore::Backend& backend()
{
    if (!s_backend)
        s_backend = std::make_unique<KeychainBackend>();
    return *s_backend;
}
}

namespace CredentialStore {
Status ReadPassword(const QString& service, const QString& key, QString* value)
{
    return backend().Read(service, key, value);
}

Status WritePassword(const QString& service, const QString& key, const QString& value)
{
    return backend().Write(service, key, value);
}

Status DeletePassword(const QString& service, const QString& key)
{
    return backend().Remove(service, key);
}

void SetBackend(std::unique_ptr<Backend> b)
{
    s_backend = std::move(b);
    s_memory.clear();
}

Status MemoryBackend::Read(const QString& service, const QString& key, QString* value)
{
    if (!m_available)
        return Status::Unavailable;
    auto it = s_memory.constFind(memKey(service, key));
    if (it == s_memory.constEnd())
        return Status::NotFound;
    if (value)
        *value = *it;
    return Status::Ok;
}

Status MemoryBackend::Write(const QString& service, const QString& key, const QString& value)
{
    if (!m_available)
        return Status::Unavailable;
    s_memory.insert(memKey(service, key), value);
    return Status::Ok;
}

Status MemoryBackend::Remove(const QString& service, const QString& key)
{
    if (!m_available)
        return Status::Unavailable;
    return s_memory.remove(memKey(service, key)) ? Status::Ok : Status::NotFound;
}

QString MemoryBackend::Peek(const QString& service, const QString& key)
{
    return s_memory.value(memKey(service, key));
}
}
