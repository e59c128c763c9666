/*
 * Describes the layout of a province address file, turns search input into SQL and turns result
 * rows into address lines. The column constants are positions in PostColumns, and BuildSearch
 * selects the columns in that same order, so the formatting functions can read a result row by
 * constant. NumberParts splits the number boxes for the checks and the search alike. The region
 * functions map a province's name, index and file stem onto each other and give the path of its
 * file in the DBS folder.
 */
#include "address/RoadPost.h"
#include "core/util/AppEnv.h"
#include "core/util/VbVal.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace RoadPost {
namespace {
// The place in this list is the index that RegionName, RegionStem and RegionIndexOf use, so
// reordering it changes the indexes.
const Region kList[kRegions] = {
    {"서울특별시", "dbPost_Seoul"},        {"경기도", "dbPost_Gyeonggi"},     {"인천광역시", "dbPost_Incheon"},
    {"부산광역시", "dbPost_Busan"},        {"대전광역시", "dbPost_Daejeon"},  {"광주광역시", "dbPost_Gwangju"},
    {"대구광역시", "dbPost_Daegu"},        {"울산광역시", "dbPost_Ulsan"},    {"강원도", "dbPost_Gangwon"},
    {"경상남도", "dbPost_Gyeongsang2"},    {"경상북도", "dbPost_Gyeongsang"}, {"전라남도", "dbPost_Jeolla2"},
    {"전라북도", "dbPost_Jeolla"},         {"충청남도", "dbPost_Chungcheong2"}, {"충청북도", "dbPost_Chungcheong"},
    {"제주도", "dbPost_Jeju"},             {"세종시", "dbPost_Sejong"},
};

// Brackets, not double quotes: SQLite reads a double-quoted name that is no
// column as a text, so a file lacking the column would still answer.
QString Quoted(int c) { return QLatin1Char('[') + PostColumns().at(c) + QLatin1Char(']'); }

// Every text that begins with the word lies in [word, word + the last code point).
QString PrefixEnd(const QString& w) { return w + QString::fromUcs4(U"\U0010FFFF", 1); }

// "12-3" → the parts before and after the hyphen(s); firstOnly keeps a
// second hyphen inside the second part.
QStringList NumberParts(const QString& box, bool firstOnly)
{
    if (box.isEmpty())
        return {};
    if (firstOnly) {
        const int at = box.indexOf(QLatin1Char('-'));
        if (at < 0)
            return {box};
        return {box.left(at), box.mid(at + 1)};
    }
    // For 12-3-4 this gives 12, 3 and 4, while the branch above gives 12 and 3-4.
    return box.split(QLatin1Char('-'));
}

// Only the first two parts are tested, and empty ones pass, so 12- and -3 are accepted. 12-3-4
// passes when split at every hyphen but fails with firstOnly, since 3-4 is no number.
bool PartsOk(const QStringList& p)
{
    if (p.isEmpty())
        return true;
    if (!p[0].isEmpty() && !IsNumber(p[0]))
        return false;
    if (p.size() > 1 && !p[1].isEmpty() && !IsNumber(p[1]))
        return false;
    return true;
}

// Each condition and its value are appended together, since placeholders are matched by order. For
// 12-3 this adds main = 12 and sub = 3, bound as integers to suit the INTEGER columns. A part that
// is no number adds no condition.
void NumberConditions(const QStringList& p, int main, int sub, QStringList& where, QVariantList& values)
{
    if (!p.isEmpty() && IsNumber(p[0])) {
        where << Quoted(main) + QStringLiteral(" = ?");
        values << p[0].toLongLong();
    }
    if (p.size() > 1 && IsNumber(p[1])) {
        where << Quoted(sub) + QStringLiteral(" = ?");
        values << p[1].toLongLong();
    }
}

// value(c) gives empty text past the end of a short row, so such a cell counts as not filled.
bool Filled(const QStringList& r, int c) { return !r.value(c).isEmpty(); }
bool NonZero(const QStringList& r, int c)
{
    const QString v = r.value(c).trimmed();
    return !v.isEmpty() && v != QLatin1String("0");
}
}

// index must lie within 0 to kRegions - 1; the -1 of RegionIndexOf has to be sorted out before.
QString RegionName(int index) { return QString::fromUtf8(kList[index].name); }
QString RegionStem(int index) { return QString::fromLatin1(kList[index].stem); }

// Needs the exact name from the list; other text gives an empty string.
QString RegionTagOf(const QString& name)
{
    for (int i = 0; i < kRegions; ++i)
        if (RegionName(i) == name)
            return RegionStem(i);
    return {};
}

// Blanks around the stem and letter case are ignored; -1 means no such region.
int RegionIndexOf(const QString& stem)
{
    for (int i = 0; i < kRegions; ++i)
        if (RegionStem(i).compare(stem.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DbsFolder()
{
    const QString dir = AppEnv::AppFile(QStringLiteral("DBS"));
    // Made once per program folder, not on every path asked for.
    static QString made;
    // made is set only after mkpath succeeds, so a failed attempt is repeated on the next call;
    // the path is returned either way.
    if (made != dir && QDir().mkpath(dir))
        made = dir;
    return dir;
}

QString RegionDbPath(const QString& stem) { return DbsFolder() + QLatin1Char('/') + stem + QStringLiteral(".db"); }
bool RegionDbExists(const QString& stem) { return QFileInfo(RegionDbPath(stem)).isFile(); }

// The position of each name is a contract with the column constants: move a name and its constant
// must move too. The import also looks these names up in the Access file's header.
const QStringList& PostColumns()
{
    static const QStringList cols = {
        QStringLiteral("우편번호"), QStringLiteral("시도"), QStringLiteral("시군구"), QStringLiteral("행정동명"),
        QStringLiteral("법정동명"), QStringLiteral("읍면"), QStringLiteral("리명"), QStringLiteral("산여부"),
        QStringLiteral("지번본번"), QStringLiteral("지번부번"), QStringLiteral("도로명"), QStringLiteral("지하여부"),
        QStringLiteral("건물번호본번"), QStringLiteral("건물번호부번"), QStringLiteral("다량배달처명"),
        QStringLiteral("시군구용건물명")};
    return cols;
}

// The names must match PostColumns, which the import and the search use.
QString PostSchemaSql()
{
    // Numbers as INTEGER so that the number boxes compare as numbers; the
    // indexes serve the road-name search (road, building number), the
    // lot-number word (three dong columns by prefix), the postcode and the
    // district list.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Post ("
        "\"우편번호\" TEXT NOT NULL DEFAULT '', \"시도\" TEXT NOT NULL DEFAULT '', "
        "\"시군구\" TEXT NOT NULL DEFAULT '', \"행정동명\" TEXT NOT NULL DEFAULT '', "
        "\"법정동명\" TEXT NOT NULL DEFAULT '', \"읍면\" TEXT NOT NULL DEFAULT '', \"리명\" TEXT NOT NULL DEFAULT '', "
        "\"산여부\" INTEGER NOT NULL DEFAULT 0, \"지번본번\" INTEGER NOT NULL DEFAULT 0, "
        "\"지번부번\" INTEGER NOT NULL DEFAULT 0, \"도로명\" TEXT NOT NULL DEFAULT '', "
        "\"지하여부\" INTEGER NOT NULL DEFAULT 0, \"건물번호본번\" INTEGER NOT NULL DEFAULT 0, "
        "\"건물번호부번\" INTEGER NOT NULL DEFAULT 0, \"다량배달처명\" TEXT NOT NULL DEFAULT '', "
        "\"시군구용건물명\" TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE IF NOT EXISTS PostVer (ver TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS ix_post_road ON Post (\"도로명\", \"건물번호본번\", \"건물번호부번\");"
        "CREATE INDEX IF NOT EXISTS ix_post_hdong ON Post (\"행정동명\", \"지번본번\");"
        "CREATE INDEX IF NOT EXISTS ix_post_bdong ON Post (\"법정동명\", \"지번본번\");"
        "CREATE INDEX IF NOT EXISTS ix_post_eupmyeon ON Post (\"읍면\", \"지번본번\");"
        "CREATE INDEX IF NOT EXISTS ix_post_zip ON Post (\"우편번호\");"
        "CREATE INDEX IF NOT EXISTS ix_post_sigungu ON Post (\"시군구\");");
}

// Old means dated 2015-08-07 or earlier: that day gives 0 days and true, 2015-08-08 gives -1 and
// false. Only the first ten characters count, so a time after the date is ignored; text that is no
// date in either form counts as old.
bool IsOldVersion(const QString& ver)
{
    QDate d = QDate::fromString(ver.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(ver.trimmed().left(10), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        return true;
    return d.daysTo(QDate(2015, 8, 7)) >= 0;
}

bool IsNumber(const QString& t) { return IsDigits(t.trimmed()); }

// Values are appended in the order of their placeholders: district, word, number. Tab 1 searches
// roads and building numbers, any other tab dong names and lot numbers. Empty boxes add no
// condition, so an empty query selects the whole table.
Statement BuildSearch(const Query& q)
{
    Statement s;
    QStringList sel;
    for (int c = 0; c < cColumns; ++c)
        sel << Quoted(c);
    QStringList where;
    if (!q.district.isEmpty() && q.district != QStringLiteral("전체")) {
        where << Quoted(cSigungu) + QStringLiteral(" = ?");
        s.values << q.district;
    }
    if (q.tab == 1) {
        if (!q.word.isEmpty()) {
            if (IsNumber(q.word)) {
                where << Quoted(cZip) + QStringLiteral(" = ?");
                s.values << q.word;
            } else {
                where << QStringLiteral("%1 IN (?, ?)").arg(Quoted(cRoad));
                // A road name with a middle dot can be typed with a full stop: 3.1로 also looks for
                // 3·1로. Without a full stop both values are equal, which changes nothing in the
                // result.
                s.values << q.word << QString(q.word).replace(QLatin1Char('.'), QChar(0x00B7));
            }
        }
        NumberConditions(NumberParts(q.number, false), cBldg1, cBldg2, where, s.values);
    } else {
        if (!q.word.isEmpty()) {
            if (IsNumber(q.word)) {
                where << Quoted(cZip) + QStringLiteral(" = ?");
                s.values << q.word;
            } else {
                QStringList any;
                for (int c : {cHdong, cBdong, cEupmyeon}) {
                    // A range, unlike a LIKE pattern, takes % and _ in the word literally and can
                    // use the dong indexes. 역삼 finds 역삼동 and 역삼1동. Three columns with two bounds
                    // each make six values.
                    any << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(Quoted(c));
                    s.values << q.word << PrefixEnd(q.word);
                }
                where << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            }
        }
        NumberConditions(NumberParts(q.number, false), cJibun1, cJibun2, where, s.values);
    }
    const QList<int> order = q.tab == 1
        ? QList<int>{cZip, cSido, cSigungu, cRoad, cBldg1, cBldg2, cEupmyeon, cRi, cBdong, cJibun1, cJibun2}
        : QList<int>{cZip, cSido, cSigungu, cBdong, cEupmyeon, cRi, cJibun1, cJibun2, cRoad, cBldg1, cBldg2};
    QStringList ord;
    for (int c : order)
        ord << Quoted(c);
    s.sql = QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM Post");
    if (!where.isEmpty())
        s.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY ") + ord.join(QStringLiteral(", "));
    return s;
}

// Empty or zero parts are left out with their separators: building 12 with sub-number 0 gives 12,
// with 3 it gives 12-3. The dong and the building name share one pair of brackets; without a dong
// the name follows after a comma.
QString RoadLine(const QStringList& r)
{
    QString t = r.value(cSido) + QLatin1Char(' ') + r.value(cSigungu);
    if (Filled(r, cEupmyeon))
        t += QLatin1Char(' ') + r.value(cEupmyeon);
    t += QLatin1Char(' ') + r.value(cRoad);
    if (NonZero(r, cUnder))
        t += QStringLiteral(" 지하");
    t += QLatin1Char(' ') + r.value(cBldg1);
    if (NonZero(r, cBldg2))
        t += QLatin1Char('-') + r.value(cBldg2);
    if (Filled(r, cBdong)) {
        t += QStringLiteral(" (") + r.value(cBdong);
        if (Filled(r, cBldgName))
            t += QStringLiteral(", ") + r.value(cBldgName);
        t += QLatin1Char(')');
    } else if (Filled(r, cBldgName)) {
        t += QStringLiteral(", ") + r.value(cBldgName);
    }
    return t;
}

// With the mountain flag 1 and lot numbers 12 and 3 the line has 산 12-3; with the flag 0 and a
// second number 0 just 12.
QString JibunLine(const QStringList& r)
{
    QString t = r.value(cSido) + QLatin1Char(' ') + r.value(cSigungu);
    for (int c : {cEupmyeon, cBdong, cRi})
        if (Filled(r, c))
            t += QLatin1Char(' ') + r.value(c);
    if (NonZero(r, cSan))
        t += QStringLiteral(" 산");
    t += QLatin1Char(' ') + r.value(cJibun1);
    if (NonZero(r, cJibun2))
        t += QLatin1Char('-') + r.value(cJibun2);
    if (Filled(r, cBldgName))
        t += QLatin1Char(' ') + r.value(cBldgName);
    return t;
}

QString NoteOf(const QStringList& r)
{
    return Filled(r, cHdong) ? QStringLiteral("행정동: ") + r.value(cHdong) : QString();
}

// head gets three words, or four on tab 1 when the fourth ends in 읍 or 면: 경기도 용인시 처인구 포곡읍 stays
// together in head, and the road and number go to detail. A line with fewer words goes whole into
// head and leaves detail empty.
void CutChosen(const QString& line, int tab, QString& head, QString& detail)
{
    const QStringList w = line.split(QLatin1Char(' '));
    int headWords = 3;
    if (tab == 1 && w.size() > 3 && (w[3].endsWith(QStringLiteral("읍")) || w[3].endsWith(QStringLiteral("면"))))
        headWords = 4;
    head = w.mid(0, headWords).join(QLatin1Char(' '));
    detail = w.mid(headWords).join(QLatin1Char(' ')).trimmed();
}

// Splits at the first hyphen only, so a second hyphen makes the box invalid; CheckJibunNo ignores
// whatever follows a second one.
bool CheckBuildingNo(const QString& box) { return PartsOk(NumberParts(box, true)); }
bool CheckJibunNo(const QString& box) { return PartsOk(NumberParts(box, false)); }
}
