// The picker's records as the order and estimate grids read them.
#include "vouchers/LineEntry.h"
#include <gtest/gtest.h>

namespace {
// Records are parted by bar, NUL, NUL, bar, while the fields inside a record are parted by one
// NUL, as rec() joins them.
const QString kSep = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
QString rec(std::initializer_list<const char*> fields)
{
    QStringList l;
    for (const char* f : fields)
        l << QString::fromUtf8(f);
    return l.join(QChar(0));
}
}

TEST(LineEntry, PickedRecordsComeOneByOne)
{
    // The empty third field of P2 has to survive as a field of its own, and an empty answer still
    // gives one record with one empty field.
    const struct {
        QString answer;
        QStringList first;
        QList<QStringList> more;
    } cases[] = {
        {rec({"볼트", "M6"}), {"볼트", "M6"}, {}},
        {rec({"세트", "10"}) + kSep + rec({"P1", "볼트"}), {"세트", "10"}, {{"P1", "볼트"}}},
        {rec({"세트"}) + kSep + rec({"P1", "볼트"}) + kSep + rec({"P2", "너트", ""}),
         {"세트"},
         {{"P1", "볼트"}, {"P2", "너트", ""}}},
        {QString(), {QString()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        QString rest;
        // This call comes first because it fills rest, which NextPicked then uses up record by
        // record until it returns false.
        EXPECT_EQ(LineEntry::FirstPicked(c.answer, rest), c.first);
        QList<QStringList> got;
        QStringList f;
        while (LineEntry::NextPicked(rest, f))
            got << f;
        EXPECT_EQ(got, c.more);
    }
}
