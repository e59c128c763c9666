#pragma once
// A lookup picker standing in for its window in the window tests: find
// fills the result for the word and gives how many it found; nothing is
// shown. Header only: the window libraries are linked by the tests that
// use it, not by the test support.
#include "core/db/modMySQL_Func.h"
#include "ui/controls/modMain_sel.h"
#include <QWidget>
#include <functional>

// What every stand-in picker shares: nothing is shown, and the result is
// what its find left in m_result.
class StandInPicker : public modMain_sel::FindPicker {
public:
    QString Result() const override { return m_result; }
    QWidget* Window() override { return &m_w; }
    void ShowModal() override {}

protected:
    QString m_result;

private:
    QWidget m_w;
};

class TestPicker : public StandInPicker {
public:
    using Find = std::function<long(const QString& word, QString& result)>;
    explicit TestPicker(Find find) : m_find(std::move(find)) {}
    long FindRecords(const QString& word, const QString&) override { return m_find(word, m_result); }

private:
    Find m_find;
};

namespace TestPickers {
// The product whose code is the word, or whose name starts with it, at its
// site-1 sale price, quantity 1: the first of them.
inline long ProductAtSitePrice(const QString& word, QString& result)
{
    SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT p.code, p.name, p.norm, p.bcode, d.saleprice, p.unit FROM product_m p "
                                                      "JOIN product_d d ON d.pcode = p.code AND d.ocode = 1 "
                                                      "WHERE (p.code = ? OR p.name LIKE ?) AND p.hidden = 0 ORDER BY p.code"),
                                       {word, word + QLatin1Char('%')});
    if (r.RowCount() > 0) {
        const SqlRow row = r.Row(0);
        result = QStringList{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5), QStringLiteral("1"),
                             QString(), QString()}
                     .join(QChar(0));
    }
    return r.RowCount() > 0 ? 1 : 0;
}

// Every product found chosen at once, each with the quantity typed in the
// picker: the records as the multi-choice picker hands them over.
inline QString AllChosen(const SqlResult& r, double qnt)
{
    QStringList recs;
    for (const SqlRow row : r.Rows())
        recs << QStringList{row.Text(0), row.Text(1), row.Text(2), row.Text(3), QStringLiteral("0"), row.Text(4),
                            QString::number(qnt), row.Text(5), QString()}
                    .join(QChar(0));
    return recs.join(QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|"));
}
}
