#pragma once
// The per-user settings store: values by application (settings name),
// section and key. One INI file per settings name under AppEnv::SettingsRoot().
#include <QList>
#include <QPair>
#include <QString>

namespace VbSettings {
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = {});
// False when the store's file could not be written.
bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
// An empty key deletes the whole section; an empty section the whole application.
void DeleteSetting(const QString& app, const QString& section = {}, const QString& key = {});
// Key and value pairs of a section, in stored order.
QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);
// File that holds one settings name (for tests and diagnostics).
QString StoreFile(const QString& app);
}
