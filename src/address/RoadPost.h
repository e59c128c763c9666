#pragma once
// The road-name address files: the province list, where each province's file
// lies, the tables a file holds, and what a search asks of them and shows.
// Everything here works without a window, so that the search window, the
// imports and the benchmark share one statement and one set of row texts.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace RoadPost {
inline constexpr int kRegions = 17;

struct Region {
    const char* name;  // "서울특별시" (UTF-8)
    const char* stem;  // "dbPost_Seoul"
};
// The fixed order: the province combo, an all-province search and the slots.
QString RegionName(int index);
QString RegionStem(int index);
// Name → stem ("전체" and unknown names: empty); stem (any letter case) → index.
QString RegionTagOf(const QString& name);
int RegionIndexOf(const QString& stem);

// The folder DBS under the program folder, made when missing.
QString DbsFolder();
// DBS/<stem>.db, the province's SQLite file.
QString RegionDbPath(const QString& stem);
bool RegionDbExists(const QString& stem);

// The tables of a province file and the indexes the searches use.
QString PostSchemaSql();
// The columns of Post in their order (the import and the search read them so).
const QStringList& PostColumns();
// Index of a column in PostColumns.
enum Col : int {
    cZip, cSido, cSigungu, cHdong, cBdong, cEupmyeon, cRi, cSan, cJibun1, cJibun2,
    cRoad, cUnder, cBldg1, cBldg2, cBulk, cBldgName, cColumns
};

// A file whose data version is on or before 2015-08-07 is of the older
// format; empty or unreadable versions count as old.
bool IsOldVersion(const QString& ver);

// A text of ASCII digits only (blanks around it aside): the values bound as integers.
bool IsNumber(const QString& t);

// What one search asks: the tab (0 lot number, 1 road name), its word, its
// number box and the district ("전체" or empty for all).
struct Query {
    int tab = 1;
    QString word, number, district;
};
// The statement and its bound values, in the order of its placeholders.
struct Statement {
    QString sql;
    QVariantList values;
};
Statement BuildSearch(const Query& q);

// The lines an address shows, from one row of PostColumns values.
QString RoadLine(const QStringList& r);
QString JibunLine(const QStringList& r);
QString NoteOf(const QStringList& r);

// The chosen line cut into head and detail by the tab's rule.
void CutChosen(const QString& line, int tab, QString& head, QString& detail);

// The number boxes: the building number splits at the first hyphen, the lot
// number at every hyphen (two parts read); an empty box passes.
bool CheckBuildingNo(const QString& box);
bool CheckJibunNo(const QString& box);
}
