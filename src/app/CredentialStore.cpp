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
        job.setAutoDelete(false);
        job.setKey(key);
        if (!run(job))
            return CredentialStore::Status::Unavailable;
        if (job.error() == QKeychain::EntryNotFound)
            return CredentialStore::Status::NotFound;
        if (job.error() != QKeychain::NoError)
            return CredentialStore::Status::Unavailable;
        if (value)
            *value = job.textData();
        return CredentialStore::Status::Ok;
    }

    CredentialStore::Status Write(const QString& service, const QString& key, const QString& value) override
    {
        if (!sessionBus())
            return CredentialStore::Status::Unavailable;
        QKeychain::WritePasswordJob job(service);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(value);
        if (!run(job) || job.error() != QKeychain::NoError)
            return CredentialStore::Status::Unavailable;
        return CredentialStore::Status::Ok;
    }

    CredentialStore::Status Remove(const QString& service, const QString& key) override
    {
        if (!sessionBus())
            return CredentialStore::Status::Unavailable;
        QKeychain::DeletePasswordJob job(service);
        job.setAutoDelete(false);
        job.setKey(key);
        if (!run(job))
            return CredentialStore::Status::Unavailable;
        if (job.error() == QKeychain::EntryNotFound)
            return CredentialStore::Status::NotFound;
        return job.error() == QKeychain::NoError ? CredentialStore::Status::Ok
                                                 : CredentialStore::Status::Unavailable;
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
