#pragma once
// A file of the test's written or read whole.
//
//   FileText::write(confd + "/replication.cnf", "[mariadbd]\nlog-bin\n");
//   EXPECT_EQ(FileText::read(cnf), ours);   // empty when there is none
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace FileText {
inline void write(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    f.write(text);
}

inline QByteArray read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}
