// The order-cell readers as tables of cases.
#include "vimport/OrderText.h"
#include <gtest/gtest.h>

TEST(OrderText, TextBetweenMarks)
{
    struct Case {
        const char *text, *start, *end, *want;
    };
    const Case cases[] = {
        {"수량:3개", ":", "", "3"},
        {"[12,500]", "[", "]", "12,500"},
        {"가격 12", ":", "", ""},
        {"수량:3개", "", "", ""},
        {"", ":", "", ""},
        {"a:1,250원", ":", "", "1,250"},
        {"x|y|z", "|", "|", ""},               // the end mark is the start mark itself
        {"[[7]]", "[", "]", "7"},               // the start mark nearest the end mark
        {"가:abc", ":", "", ""},
        {"(+1,000원)", "(+", "원)", "1,000"},   // a mark of two characters is cut whole
        {"총수량<5>", "수량<", ">", "5"},
        {"수량:3", "수량:", "", "3"},
        {"사과-2개", "-", "개", "2"},
        {"[A]-2.5개", "-", "개", "2.5"},
        {"끝]앞[", "[", "]", ""},              // the end mark only before the start: no number follows
        {"수량 7 개", "수량", "", " 7 "},
        {"수량:.5개", ":", "", ".5"},          // a leading point still begins a number
        {"수량:3.5.2", ":", "", "3.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderText::GetTextBetween(QString::fromUtf8(c.text), QString::fromUtf8(c.start), QString::fromUtf8(c.end)),
                  QString::fromUtf8(c.want))
            << c.text << " / " << c.start << " / " << c.end;
    EXPECT_EQ(OrderText::CleanNumText(QStringLiteral("-1,234+5")), QStringLiteral("12345"));
}

TEST(OrderText, CellItems)
{
    struct Case {
        const char *text, *allStart, *allEnd;
        QStringList want;
    };
    const Case cases[] = {
        {"[A1]-2개(+1,000원)[B2](+500원)", "", "", {"A1;2;1000", "B2;1;500"}},
        {"[A1](+100원)[B2] 수량:3", "수량:", "", {"A1;3;100", "B2;3;0"}},  // one quantity for the cell
        {"[A1]", "", "", {"A1;1;0"}},
        {"A1", "", "", {}},                                               // no end marker: no item
        {"앞]뒤", "", "", {}},                                            // a piece without the start marker
        {"[]-2개", "", "", {";2;0"}},                                      // an empty code is still an item
        {" [ C3 ]-1,200개(+-50원)", "", "", {" C3 ;1200;50"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderText::ParseOrderText(QString::fromUtf8(c.text), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("-"),
                                            QStringLiteral("개"), QStringLiteral("(+"), QStringLiteral("원)"),
                                            QString::fromUtf8(c.allStart), QString::fromUtf8(c.allEnd)),
                  c.want)
            << c.text;
}
