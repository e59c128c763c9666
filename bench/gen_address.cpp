// A country-sized set of road-name address files for the address search
// benchmark: 17 province SQLite files under <dir>/DBS with the tables and
// indexes the search window uses, about 6.4 million addresses in all,
// shared among the provinces roughly as the country's addresses are.
//   gen_address --dir DIR [--addresses 6400000] [--seed 7]
#include "BenchArgs.h"
#include "address/PostFiles.h"
#include "address/RoadPost.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {
// Shares of the addresses per province, in the list order.
const double kShare[RoadPost::kRegions] = {9.5, 22.0, 5.0, 6.0, 2.6, 2.4, 4.1, 2.0, 5.8,
                                           8.5, 9.8, 7.6, 5.9, 6.8, 4.7, 2.1, 0.9};
const char* const kSyl[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
                            "강", "산", "해", "달", "별", "솔", "은", "금", "동", "서", "남", "북", "중", "신"};

// There are 28 syllables, so a two-syllable word has 784 forms and names can repeat within a
// province.
QString Word(std::mt19937& rng, int n)
{
    QString w;
    for (int i = 0; i < n; ++i)
        w += QString::fromUtf8(kSyl[rng() % (sizeof kSyl / sizeof *kSyl)]);
    return w;
}

bool Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "?");
        return false;
    }
    return true;
}
}

// One random generator runs on through all the provinces, so the same seed and the same number of
// addresses give the same rows, while another number shifts the draws of the provinces that
// follow.
int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: gen_address --dir DIR [--addresses 6400000] [--seed 7]\n");
    QCoreApplication app(argc, argv);
    const QString dir = BenchArg("--dir");
    if (dir.isEmpty()) {
        std::fprintf(stderr, "gen_address --dir DIR [--addresses N] [--seed S]\n");
        return 2;
    }
    // Text that is no number gives 0 here, which makes files without addresses.
    const long long total = BenchArg("--addresses", QStringLiteral("6400000")).toLongLong();
    std::mt19937 rng(BenchArg("--seed", QStringLiteral("7")).toUInt());
    QDir().mkpath(dir + QStringLiteral("/DBS"));
    QElapsedTimer t;
    t.start();
    // The shares add up to 105.7, not 100, so each is divided by their sum. Of 6,400,000 addresses
    // the second province gets 6,400,000 * 22 / 105.7, cut to 1,332,071.
    double shares = 0;
    for (double s : kShare)
        shares += s;
    long long made = 0;
    for (int p = 0; p < RoadPost::kRegions; ++p) {
        // The last province takes what the rounding down left over, so the counts add up to total
        // exactly.
        const long long n = p == RoadPost::kRegions - 1 ? total - made : (long long)(total * kShare[p] / shares);
        made += n;
        const QString path = dir + QStringLiteral("/DBS/") + RoadPost::RegionStem(p) + QStringLiteral(".db");
        // A file from an earlier run has to go first, or the new rows would join its old ones.
        QFile::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // One transaction spans all rows of the province, which spares a commit for each insert.
        // With the journal off there is no rollback, so a run that breaks off leaves a file to be
        // made again.
        Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-200000; BEGIN");
        // The table first, the indexes after the rows (as an import would be slow otherwise).
        const QString schema = PostFiles::SchemaSql(PostFiles::Kind::Road);
        for (const QString& st : schema.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!st.contains(QStringLiteral("CREATE INDEX")))
                Exec(db, st.toUtf8().constData());
        Exec(db, "INSERT INTO PostVer (ver) VALUES ('2024-06-01')");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Post VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
        // A district has about 4,000 roads' worth of addresses spread over
        // dongs; a road holds 10 to 300 addresses.
        const int districts = std::max<long long>(2, n / 160000 + 2);
        // The name lists are drawn once per province and the rows pick from them by index. For
        // 1,332,071 addresses that is 10 districts, 333 dongs and 11,100 roads; the lower bounds
        // keep the remainders below from dividing by zero.
        QStringList sigungu, dongs, roads;
        for (int d = 0; d < districts; ++d)
            sigungu << Word(rng, 2) + (d % 3 == 0 ? QStringLiteral("구") : QStringLiteral("시"));
        const int dongCount = std::max<long long>(10, n / 4000);
        for (int d = 0; d < dongCount; ++d)
            dongs << Word(rng, 2) + QString::number(d % 5 + 1) + QStringLiteral("동");
        const int roadCount = std::max<long long>(20, n / 120);
        // The index picks the endings: road 0 gets 대로 and 1길, road 1 just 로, road 3 로 and 4길.
        for (int r = 0; r < roadCount; ++r)
            roads << Word(rng, 2 + int(rng() % 2)) + (r % 4 == 0 ? QStringLiteral("대로") : QStringLiteral("로")) +
                         (r % 3 == 0 ? QString::number(r % 50 + 1) + QStringLiteral("길") : QString());
        const QByteArray sido = RoadPost::RegionName(p).toUtf8();
        for (long long i = 0; i < n; ++i) {
            const int road = int(rng() % roadCount);
            // The dong follows from the road and the district from the dong, so a road index lies
            // in one place. With 333 dongs and 10 districts, road 1,000 is in dong 1 and district
            // 1.
            const int dong = road % dongCount;
            const QByteArray sg = sigungu[dong % districts].toUtf8();
            const QByteArray dn = dongs[dong].toUtf8();
            const QByteArray rd = roads[road].toUtf8();
            // The remainder keeps the code between 10000 and 99998, five digits for any road. It
            // depends on province and road alone, so addresses on one road share it.
            const QByteArray zip = QByteArray::number(10000 + (p * 5000 + road) % 89999);
            const QByteArray bldg = i % 17 == 0 ? (Word(rng, 3) + QStringLiteral("빌딩")).toUtf8() : QByteArray();
            int k = 1;
            // k counts the placeholders up, so the calls below must keep the order of the table's
            // 16 columns. SQLITE_TRANSIENT makes SQLite copy the bytes, needed because some
            // arguments are temporaries gone before the step.
            auto text = [&](const QByteArray& v) { sqlite3_bind_text(ins, k++, v.constData(), int(v.size()), SQLITE_TRANSIENT); };
            auto num = [&](long long v) { sqlite3_bind_int64(ins, k++, v); };
            text(zip);
            text(sido);
            text(sg);
            text(dn);
            text(dn);
            text(QByteArray());
            text(QByteArray());
            num(i % 97 == 0);
            num(1 + rng() % 1500);
            num(rng() % 4 == 0 ? rng() % 30 : 0);
            text(rd);
            num(i % 211 == 0);
            num(1 + rng() % 400);
            num(rng() % 6 == 0 ? 1 + rng() % 9 : 0);
            text(QByteArray());
            text(bldg);
            if (sqlite3_step(ins) != SQLITE_DONE) {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
                return 1;
            }
            // The statement must be reset before values can be bound for the next row.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        Exec(db, "COMMIT");
        Exec(db, schema.toUtf8().constData());
        // Runs after the rows are in, so the planner's statistics describe the full table.
        Exec(db, "ANALYZE");
        sqlite3_close(db);
        // The seconds count from the start of the whole run, not of this province.
        std::printf("%-22s %9lld addresses  %6.1f s\n", RoadPost::RegionStem(p).toUtf8().constData(), n,
                    t.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    std::printf("%lld addresses in %.1f s\n", made, t.elapsed() / 1000.0);
    return 0;
}
