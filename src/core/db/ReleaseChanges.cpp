/*
 * Packs a release into one number and compares it with the one the database recorded, so an older
 * workstation can be told why a job is refused. The same numbers give the newest change in
 * kChanges, and a digest of the schema files shows whether their statements have changed.
 */
#include "core/db/ReleaseChanges.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ProgramVersion.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace ReleaseChanges {
int ThisRelease() { return ProgramVersion::Major() * 10000 + ProgramVersion::Minor() * 100 + ProgramVersion::Revision(); }

QString ReleaseText(int release)
{
    // Undoes the packing: 10203 gives 1, 102 % 100 = 2 and 3, so "1.2.3". Minor and revision must
    // stay below 100 or they carry into the part above.
    return QStringLiteral("%1.%2.%3").arg(release / 10000).arg(release / 100 % 100).arg(release % 100);
}

int LastChange()
{
    int last = 0;
    // Takes the maximum, so the rows of kChanges need not be in release order.
    for (const Change& c : kChanges)
        last = std::max(last, c.release);
    return last;
}

QString SchemaDigest(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& path : SchemaSetup::SchemaFiles(dir)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Its statements, so that a comment or the layout is no change.
        h.addData(QFileInfo(path).fileName().toUtf8() + '\n');
        for (const QString& st : SchemaSetup::SplitStatements(QString::fromUtf8(f.readAll())))
            h.addData(st.simplified().toUtf8() + ";\n");
    }
    // Sixteen hex digits are the first 8 bytes of the hash, the length kChanges holds.
    return QString::fromLatin1(h.result().toHex().left(16));
}

QString NewerReleaseText(int recorded, const QString& job)
{
    const QString which = QStringLiteral("회사 데이터베이스는 이 작업장의 프로그램 (%1판) 보다 새 판 (%2판) 의 프로그램이 바꾸어 놓았습니다. ")
                              .arg(ReleaseText(ThisRelease()), ReleaseText(recorded));
    if (!job.isEmpty())
        return which + QStringLiteral("새 판이 바꾼 자료를 이 판은 다 알지 못하므로, 이 작업장에서는 %1을(를) 하지 않았습니다."
                                      "\r\n\r\n이 컴퓨터에 새 판의 프로그램을 설치한 뒤 다시 해 주세요.")
                           .arg(job);
    return which + QStringLiteral("이 작업장에서는 전표를 입력하고 조회할 수 있지만, 새 판이 바꾼 자료를 이 판은 다 알지 못하므로 "
                                  "작업전표 정리 (자료 삭제) 와 월마감은 하지 않습니다.\r\n\r\n"
                                  "이 컴퓨터에 새 판의 프로그램을 설치해 주세요.");
}

QString NewerReleaseOfDatabase(const QString& job)
{
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = ?"), {QString::fromLatin1(ReleaseRow)});
    // A failed query counts as release 0, which is never newer.
    const int recorded = r.Ok() ? r.Value().toInt() : 0;
    return recorded > ThisRelease() ? NewerReleaseText(recorded, job) : QString();
}
}
