#pragma once
// Passwords a library below the shell must remember (the SMTP account, the
// e-mail service login): the shell installs the platform's protected
// credential store here at start-up, tests an in-memory one. Without an
// installed store nothing is remembered (Unavailable), never in a file.
//
//   SecretStore::Write(AppEnv::AppTitle(), "SMTP_PWD", pw);
//   QString pw; if (SecretStore::Read(AppEnv::AppTitle(), "SMTP_PWD", &pw) == SecretStore::Status::Ok) ...
#include <QString>
#include <functional>

namespace SecretStore {
enum class Status { Ok, NotFound, Unavailable };

struct Backend {
    std::function<Status(const QString& service, const QString& key, QString* value)> read;
    std::function<Status(const QString& service, const QString& key, const QString& value)> write;
    std::function<Status(const QString& service, const QString& key)> remove;
};
void Install(Backend b);
// An in-memory store (tests); available = false stands for no store at all.
void InstallMemory(bool available = true);

Status Read(const QString& service, const QString& key, QString* value);
Status Write(const QString& service, const QString& key, const QString& value);
Status Remove(const QString& service, const QString& key);
}
