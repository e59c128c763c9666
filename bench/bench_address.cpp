// The road-name search window's searches on a country-sized set of
// province files (made by gen_address), timed through the window itself,
// beside the same statements read without the window and, as the baseline,
// without the indexes (a scan of the province table).
//   bench_address --dir DIR [--rounds 30]
// Aims: a search under 50 ms, the next page of a long list under 20 ms.
#include "BenchArgs.h"
#include "address/RoadPost.h"
#include "address/frmZipcode.h"
#include "core/db/AdoConnection.h"
#include "core/util/AppEnv.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdio>
#include <random>

namespace {
// The search words taken from one real row, kept as text because they are typed into the window's
// fields. dong holds just the first two characters of the row's 법정동명, which makes the search by it
// a broad one.
struct Pick {
    QString road, bldg, dong, jibun;
};

// Words that exist: random rows of the province.
std::vector<Pick> Picks(const QString& stem, int n)
{
    AdoConnection c;
    c.Open(RoadPost::RegionDbPath(stem));
    const long long rows = c.OpenRecordset(QStringLiteral("SELECT MAX(rowid) FROM Post"))->Fields(0).toLongLong();
    // The fixed seed makes each run on the same file draw the same rows, so times of two runs can
    // be compared.
    std::mt19937 rng(11);
    std::vector<Pick> out;
    for (int i = 0; i < n; ++i) {
        // Rowids start at 1, so the remainder is moved up by one: with 5 rows, remainders 0 to 4
        // become rowids 1 to 5. A rowid that no longer has a row is skipped below, so fewer than n
        // picks can come back.
        auto rs = c.OpenRecordset(QStringLiteral("SELECT [도로명], [건물번호본번], [법정동명], [지번본번] FROM Post WHERE rowid = ?"),
                                  {qint64(1 + rng() % rows)});
        if (!rs->Eof())
            out.push_back({rs->Fields(0), rs->Fields(1), rs->Fields(2).left(2), rs->Fields(3)});
    }
    return out;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Both fields are filled before the query starts, and the number is set even when empty, or the
// number of the search before would still narrow this one.
void Search(frmZipcode* f, int tab, const QString& word, const QString& number)
{
    f->SSTab1()->setCurrentIndex(tab);
    (tab == 0 ? f->txtJibunNo() : f->txtBildingNo())->setText(number);
    (tab == 0 ? f->txtDong() : f->txtRoad())->setText(word);
    f->btnQuery_Click();
}

// The statement alone, with or without its indexes.
double Statement(AdoConnection& c, const RoadPost::Query& q, bool noIndex, int* rows)
{
    RoadPost::Statement st = RoadPost::BuildSearch(q);
    // NOT INDEXED forbids SQLite the table's indexes. The replacement hangs on the exact text "
    // FROM Post" in what BuildSearch returns: if that spelling changes, nothing is replaced and
    // the baseline times the indexed search.
    if (noIndex)
        st.sql.replace(QStringLiteral(" FROM Post"), QStringLiteral(" FROM Post NOT INDEXED"));
    // The clock starts after the text is built, so it covers running the statement, reading each
    // column and making the two address lines of each row.
    QElapsedTimer t;
    t.start();
    auto rs = c.OpenRecordset(st.sql, st.values);
    QStringList r;
    int n = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++n) {
        r.clear();
        for (int k = 0; k < RoadPost::cColumns; ++k)
            r << rs->Fields(k);
        RoadPost::RoadLine(r);
        RoadPost::JibunLine(r);
    }
    *rows = n;
    return Ms(t);
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_address --dir DIR [--rounds 30]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = BenchArg("--dir");
    if (dir.isEmpty()) {
        std::fprintf(stderr, "bench_address --dir DIR [--rounds 30]\n");
        return 2;
    }
    qputenv("KORVEX_HOME", QFile::encodeName(dir));
    AppEnv::Reset();
    const int rounds = BenchArg("--rounds", QStringLiteral("30")).toInt();
    const QString big = RoadPost::RegionStem(1);  // 경기도, the largest file
    const std::vector<Pick> picks = Picks(big, rounds);

    auto* f = new frmZipcode;
    f->Load();
    f->show();
    // Entry 0 of the box stands for all provinces, so the entries run one ahead of RegionStem:
    // stem 1 is entry 2. Both must name the same province, or the window would look for words
    // picked from another file.
    f->cmbSiDo()->setCurrentIndex(2);  // 경기도
    f->cmbSiDo_Click();
    std::printf("province file %s, %d searches each\n", big.toUtf8().constData(), int(picks.size()));

    // One way of searching: tab goes both to the window and to the bare query, and the two
    // functions take the word and the number from a pick, so both sides search for the same thing.
    struct Kind {
        const char* what;
        int tab;
        std::function<QString(const Pick&)> word, number;
    };
    const Kind kinds[] = {
        {"road + building number", 1, [](const Pick& p) { return p.road; }, [](const Pick& p) { return p.bldg; }},
        {"road name only", 1, [](const Pick& p) { return p.road; }, [](const Pick&) { return QString(); }},
        {"dong word + lot number", 0, [](const Pick& p) { return p.dong; }, [](const Pick& p) { return p.jibun; }},
    };
    AdoConnection c;
    c.Open(RoadPost::RegionDbPath(big));
    for (const Kind& k : kinds) {
        std::vector<double> win, stmt, scan;
        long long rowsSeen = 0;
        for (size_t i = 0; i < picks.size(); ++i) {
            QElapsedTimer t;
            t.start();
            Search(f, k.tab, k.word(picks[i]), k.number(picks[i]));
            win.push_back(Ms(t));
            // An address takes two grid rows, so 40 filled rows count as 20 addresses. The count
            // is read after the time is stored and does not add to it.
            rowsSeen += f->spList()->DataRowCnt() / 2;
            RoadPost::Query q{k.tab, k.word(picks[i]), k.number(picks[i]), {}};
            int n = 0;
            // This repeats the search the window has just made, so it meets a file already read
            // for the same words.
            stmt.push_back(Statement(c, q, false, &n));
            // A scan goes through the whole table, so only the first five picks get one: with 30
            // picks the baseline's median rests on 5 times, the other two on 30.
            if (i < 5)
                scan.push_back(Statement(c, q, true, &n));
        }
        std::printf("\n%s (%.0f addresses a search on average)\n", k.what, double(rowsSeen) / double(picks.size()));
        ReportTimes("  search window", win);
        ReportTimes("  statement alone", stmt);
        ReportTimes("  baseline: no index (scan)", scan);
    }

    // All 17 provinces: one query per file, rows appended.
    f->cmbSiDo()->setCurrentIndex(0);
    f->cmbSiDo_Click();
    std::vector<double> all;
    for (size_t i = 0; i < std::min<size_t>(picks.size(), 10); ++i) {
        QElapsedTimer t;
        t.start();
        Search(f, 1, picks[i].road, picks[i].bldg);
        all.push_back(Ms(t));
    }
    std::printf("\nall 17 provinces, road + building number\n");
    ReportTimes("  search window", all);

    // The next page of a long list: a broad dong search, then page down.
    f->cmbSiDo()->setCurrentIndex(2);
    f->cmbSiDo_Click();
    Search(f, 0, picks[0].dong, QString());
    fpSpread* sp = f->spList();
    // The height of the grid decides how many rows a page step moves, so it is fixed before the
    // steps are timed.
    sp->resize(800, 500);
    std::vector<double> pages;
    // Ends at the bottom of the list even when rounds are left, since a step that cannot move
    // would add a time for no work.
    for (int i = 0; i < rounds && sp->verticalScrollBar()->value() < sp->verticalScrollBar()->maximum(); ++i) {
        QElapsedTimer t;
        t.start();
        sp->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Draws the visible part at once, inside the timed stretch. No event loop runs here, so a
        // paint merely asked for by the scrolling would not be counted.
        sp->viewport()->grab();
        pages.push_back(Ms(t));
    }
    std::printf("\nnext page of a list of %d rows\n", sp->DataRowCnt());
    // A list that fits in the grid gives no page steps, and ReportTimes needs at least one time to
    // take a median from.
    if (!pages.empty())
        ReportTimes("  page down and paint", pages);
    f->Unload();
    return 0;
}
