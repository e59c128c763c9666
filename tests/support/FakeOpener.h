#pragma once
// The desktop's opener as a test sets it: an xdg-open of the test's own
// first on PATH, which records how it was called and exits with the code
// given (0 opened; 3 a required tool could not be found; 4 the action
// failed: xdg-open's own codes on a machine without a browser), or, with
// no code, no opener on PATH at all. The old PATH comes back at the end.
//
//   FakeOpener desktop(3);
//   ... open something; QTest::qWaitFor([] { return DesktopOpener::Pending() == 0; }, Patience::kMs);
//   EXPECT_EQ(desktop.Calls(), (QList<QStringList>{{"http://..."}}));
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <optional>

class FakeOpener {
public:
    explicit FakeOpener(std::optional<int> exitCode)
        : m_dir(TestEnv::TempRoot() + QStringLiteral("/desktop")), m_oldPath(qgetenv("PATH"))
    {
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        m_record = m_dir + QStringLiteral("/calls");
        QByteArray path = QFile::encodeName(m_dir);
        if (exitCode) {
            // One line with the number of arguments, then each on its own line.
            QFile script(m_dir + QStringLiteral("/xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + QFile::encodeName(m_record) + "'\nexit "
                         + QByteArray::number(*exitCode) + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            path += ':' + m_oldPath;
        }
        qputenv("PATH", path);
    }
    ~FakeOpener() { qputenv("PATH", m_oldPath); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The arguments of each call, in order.
    QList<QStringList> Calls() const
    {
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        QList<QStringList> calls;
        for (qsizetype i = 0; i + 1 < lines.size();) {
            const int n = lines[i].toInt();
            calls << lines.mid(i + 1, n);
            i += 1 + n;
        }
        return calls;
    }
    // A folder of the test's, for files whose names must pass whole.
    QString Folder() const { return m_dir; }

private:
    QString m_dir, m_record;
    QByteArray m_oldPath;
};
