/*
 * Passes reads, writes and removals of secrets to the installed backend. An operation whose
 * function is not set answers Unavailable, which is also the state before any Install.
 * InstallMemory fills the backend with functions over one process-wide hash.
 */
#include "core/util/SecretStore.h"
#include "core/util/StateReset.h"

#include <QHash>

namespace {
SecretStore::Backend s_backend;
QHash<QString, QString> s_memory;
// A reset empties the in-memory entries but leaves the installed backend in place.
[[maybe_unused]] const bool s_reset = StateReset::Add([] { s_memory.clear(); });

// The null character keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share one
// entry.
QString memKey(const QString& service, const QString& key) { return service + QChar(0) + key; }
}

namespace SecretStore {
void Install(Backend b) { s_backend = std::move(b); }

void InstallMemory(bool available)
{
    s_memory.clear();
    if (!available) {
        s_backend = {};
        return;
    }
    s_backend.read = [](const QString& service, const QString& key, QString* value) {
        const auto it = s_memory.constFind(memKey(service, key));
        if (it == s_memory.constEnd())
            return Status::NotFound;
        // A null pointer is accepted here, so a caller can ask just whether the entry exists.
        if (value)
            *value = *it;
        return Status::Ok;
    };
    s_backend.write = [](const QString& service, const QString& key, const QString& value) {
        s_memory.insert(memKey(service, key), value);
        return Status::Ok;
    };
    s_backend.remove = [](const QString& service, const QString& key) {
        return s_memory.remove(memKey(service, key)) ? Status::Ok : Status::NotFound;
    };
}

Status Read(const QString& service, const QString& key, QString* value)
{
    return s_backend.read ? s_backend.read(service, key, value) : Status::Unavailable;
}

Status Write(const QString& service, const QString& key, const QString& value)
{
    return s_backend.write ? s_backend.write(service, key, value) : Status::Unavailable;
}

Status Remove(const QString& service, const QString& key)
{
    return s_backend.remove ? s_backend.remove(service, key) : Status::Unavailable;
}
}
