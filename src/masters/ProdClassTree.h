#pragma once
// The statements behind the class tree window and the class-wide price
// percentages: classes added, renamed, deleted and moved, and products moved
// between small classes. A class is addressed by its code; its place in the
// tree is its fullpath (two digits of the large class, two of the middle
// class, the four-digit code of a small class). Each change that takes more
// than one statement runs in one transaction; refusals and failures have
// been shown to the user when a call returns false.
#include <QString>
#include <QStringList>
#include <functional>

class SqlTransaction;

namespace ProdClassTree {
// The level names "대분류", "중분류", "소분류", "상품" (0 to 3).
QString LevelName(int level);
// The part of a fullpath a list shows and hands down: 2 characters for a
// large class, 4 for a middle class, the whole path for a small class.
QString PathPrefix(int level, const QString& fullpath);
// The number a list shows: characters 1-2, 1-4 or 5-8 of the path.
QString ShownNumber(int level, const QString& fullpath);

struct NewClass {
    QString code, fullpath;
};
// Adds a class of the level under the parent path (empty for a large
// class, the middle class's four characters for a small one); false when
// refused (numbers or codes used up) or the insert failed.
bool AddClass(int level, const QString& parentPath, const QString& name, NewClass& out);
// Renames the class; false when no row changed.
bool RenameClass(const QString& code, const QString& name);

// Why a class cannot be deleted (the box already shown), or empty when it
// may go; level of the list (0 to 2).
QString DeleteRefusal(int level, const QString& code, const QString& fullpath);
// Deletes one class row; false (and the warning) when none was deleted.
bool DeleteClass(const QString& code);

// Renumbers the middle classes of the large class whose two digits are
// largePath to 01, 02, ... in their order, with their small classes,
// inside the caller's transaction.
bool ProcSEQMove(SqlTransaction& tx, const QString& largePath);

// Moves middle classes (by code) under the large class of that code, small
// classes under a middle class, products (by product code) into a small
// class; all rows or none.
bool MoveMiddleClasses(const QStringList& codes, const QString& largeCode);
bool MoveSmallClasses(const QStringList& codes, const QString& middleCode);
bool MoveProducts(const QStringList& pcodes, const QString& smallCode);

// The class-wide percentages: for every visible product of the small class
// with a price row at the site, the ticked percentages and, over a base price
// other than 0, the prices made from it, at every site; the special prices of
// those products go. Returns the number of products changed, -1 when
// nothing was written (failure, reported), 0 when the class has none.
int ApplyPricePct(const QString& classCode, bool buy, double buyPct, bool sale, double salePct, int site,
                  const std::function<void(int done, int total)>& progress = {});
// The price over a base of a percentage, rounded to whole amounts.
double PctPrice(double base, double pct);
}
