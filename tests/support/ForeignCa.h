#pragma once
// A certificate authority that signed none of the test servers'
// certificates, made with openssl in the test's temporary folder. Header
// only: the tests that use it link what they need.
#include "support/TestEnv.h"
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

// The file of its certificate; empty (and the test failed) when openssl
// could not make it.
inline QString ForeignCaFile()
{
    const QString other = TestEnv::TempRoot() + QStringLiteral("/otherca");
    QDir().mkpath(other);
    QProcess ssl;
    ssl.setWorkingDirectory(other);
    ssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                          QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                          QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                          QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                          QStringLiteral("-subj"), QStringLiteral("/CN=Another CA")});
    const bool made = ssl.waitForFinished(60000) && ssl.exitCode() == 0;
    EXPECT_TRUE(made) << "openssl did not make the other CA";
    return made ? other + QStringLiteral("/ca.pem") : QString();
}
