#pragma once
// Passwords the program remembers for a user live in the platform's
// protected credential store (the desktop's secret service), never in the
// settings store. Without such a store (no desktop session, offscreen) every
// call reports Unavailable and nothing is remembered.
#include <QString>
#include <memory>

namespace CredentialStore {
enum class Status { Ok, NotFound, Unavailable };

class Backend {
public:
    virtual ~Backend() = default;
    virtual Status Read(const QString& service, const QString& key, QString* value) = 0;
    virtual Status Write(const QString& service, const QString& key, const QString& value) = 0;
    virtual Status Remove(const QString& service, const QString& key) = 0;
};

Status ReadPassword(const QString& service, const QString& key, QString* value);
Status WritePassword(const QString& service, const QString& key, const QString& value);
Status DeletePassword(const QString& service, const QString& key);

// Replaces the platform store (tests); null restores it.
void SetBackend(std::unique_ptr<Backend> backend);

// A store in memory, for tests and for diagnostics.
class MemoryBackend : public Backend {
public:
    explicit MemoryBackend(bool available = true) : m_available(available) {}
    Status Read(const QString& service, const QString& key, QString* value) override;
    Status Write(const QString& service, const QString& key, const QString& value) override;
    Status Remove(const QString& service, const QString& key) override;
    static QString Peek(const QString& service, const QString& key);

private:
    bool m_available;
};
}
