/*
 * Opens the second database connection, where the hub's bill_publish rows live, and turns an
 * invoice in memory into the columns of such a row. PublishRow does no database work: it sums the
 * lines, shapes their text through the small helpers below it depends on, and hands back name and
 * value pairs. RemovePublished runs on the connection that Open sets up, so Open has to succeed
 * first. The password reader is the state kept here; it must be installed before the connection is
 * first opened.
 */
#include "documents/TaxHub.h"

#include "core/db/modMDBMySQL_func.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include "core/util/modMath.h"
#include "core/util/modString.h"

namespace {
const QString kSection = QStringLiteral("전자세금계산서");
TaxHub::PasswordReader s_reader;
// Drops the installed reader on a state reset, so a later Open passes an empty password until
// SetPasswordReader is called again.
[[maybe_unused]] const bool s_reset = StateReset::Add([] { s_reader = nullptr; });

// A blank domain means that the email field already holds the complete address.
QString mailOf(const QString& email, const QString& domain)
{
    return domain.trimmed().isEmpty() ? email : email + QStringLiteral("@") + domain;
}
}

namespace TaxHub {
Settings ReadSettings()
{
    Settings s;
    s.host = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubHost"));
    s.user = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubUser"));
    s.database = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubDatabase"),
                                        QStringLiteral("webhost"));
    return s;
}

void SaveSettings(const Settings& s)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubHost"), s.host);
    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubUser"), s.user);
    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, QStringLiteral("HubDatabase"), s.database);
}

void SetPasswordReader(PasswordReader r) { s_reader = std::move(r); }

// The settings and the password are read only when a connection has to be made; while the open
// flag is set, changed settings have no effect.
bool Open()
{
    if (modMDBMySQL_func::g_bMySQL2Open)
        return true;
    const Settings s = ReadSettings();
    bool quiet = false;
    return modMDBMySQL_func::DBInit_MYSQL(s.host, s.user, s_reader ? s_reader() : QString(), s.database, quiet);
}

// The dashes go from either source, so "214-86-54321" and "2148654321" name the same issuer.
QString Issuer(int site)
{
    QString id = modMain::ETaxLoginID.trimmed();
    if (id.isEmpty())
        id = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compsn FROM office WHERE code = ?"), {site});
    return id.remove(QLatin1Char('-')).trimmed();
}

// Dashes are taken off both the stored number and the parameter, so the two match however either
// was written. The issuer condition keeps an idx belonging to another firm from being deleted.
SqlResult RemovePublished(int idx, const QString& issuer)
{
    return modMDBMySQL_func::Execute_MYSQL(
        QStringLiteral("DELETE FROM bill_publish WHERE idx = ? AND REPLACE(from_companynum, '-', '') = ?"),
        {idx, QString(issuer).remove(QLatin1Char('-'))});
}

void SplitItem(const QString& pname, QString* item, QString* standard)
{
    *item = pname;
    standard->clear();
    // Up to 20 bytes the name stays whole, parentheses included. "Hexagon bolt M6 (6mm) zinc" has
    // 26, so the item becomes "Hexagon bolt M6 " and the size "6mm"; the text after ")" is
    // dropped.
    if (modString::LenByte(pname) <= 20)
        return;
    const int open = pname.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    *item = pname.left(open);
    const int close = pname.indexOf(QLatin1Char(')'), open + 1);
    if (close > open) {
        const QString inside = pname.mid(open + 1, close - open - 1);
        // A longer text in the parentheses reaches neither field, as the item was already cut
        // before "(".
        if (modString::LenByte(inside) <= 10)
            *standard = inside;
    }
}

// "2024-03-15" gives "03" and "15"; "2024-03" gives "03" and an empty day. Both outputs are
// cleared first, so nothing of an earlier line remains.
void DealMonthDay(const QString& date, QString* month, QString* day)
{
    const QString d = date.trimmed();
    month->clear();
    day->clear();
    if (d.size() >= 10 && d.at(4) == QLatin1Char('-'))
        *month = d.mid(5, 2);
    else if (d.size() == 7)
        *month = d.right(2);
    if (d.size() >= 8)
        *day = d.right(2);
}

QString AmountText(double v) { return modMath::DecimalText(v); }

// The form has 11 boxes: 12000 takes five characters and leaves 6. A minus sign takes a box as
// well.
int BlankCount(double supply) { return 11 - int(AmountText(supply).size()); }

QList<QPair<QString, QString>> PublishRow(const Invoice& inv, QStringList* problems)
{
    QList<QPair<QString, QString>> row;
    auto put = [&](const char* col, const QString& v) { row.append({QString::fromLatin1(col), v}); };
    auto num = [](int v, int w) { return QString::number(v).rightJustified(w, QLatin1Char('0')); };
    double supply = 0, tax = 0;
    // The totals run over the whole list, including lines after the third that get no block of
    // their own.
    for (const Line& l : inv.lines) {
        supply += l.amount;
        tax += l.tax;
    }
    put("from_companynum", inv.issuer);
    // A number switched off is sent as an empty text, not left out; otherwise it is zero-filled, 7
    // becoming "007".
    put("volume", inv.printBook ? num(inv.bookno, 3) : QString());
    put("pageName", inv.printBook ? num(inv.issueno, 3) : QString());
    put("serialNum", inv.printSerial ? num(inv.taxsn, 6) : QString());
    put("companyNum", inv.compsn);
    put("companyName", inv.compname);
    put("chiefName", inv.ceoname);
    put("companyAddr", inv.addr1 + QStringLiteral(" ") + inv.addr2);
    put("opt_1", inv.status);
    put("opt_2", inv.item);
    put("year", inv.issuedate.left(4));
    put("month", inv.issuedate.mid(5, 2));
    put("day", inv.issuedate.mid(8, 2));
    put("blankNum", QString::number(BlankCount(supply)));
    put("offerPrice", AmountText(supply));
    put("billPrice", AmountText(tax));
    // Three blocks are written whatever the number of lines, so the row has the same columns for
    // every invoice. The strings start empty in each round, which leaves the blocks of missing
    // lines blank.
    for (int k = 1; k <= 3; ++k) {
        QString month, day, item, standard, cnt, unitPrice, offer, bill;
        if (k <= inv.lines.size()) {
            const Line& l = inv.lines.at(k - 1);
            DealMonthDay(l.dealdate, &month, &day);
            SplitItem(l.pname, &item, &standard);
            cnt = AmountText(l.qnt);
            unitPrice = AmountText(l.price);
            offer = AmountText(l.amount);
            bill = AmountText(l.tax);
            // This limit counts characters, while SplitItem measures bytes, so a name can pass
            // through there uncut and still be checked here.
            if (problems && item.size() > 20)
                problems->append(QStringLiteral("품목명은 20자 이내여야 합니다."));
            // The length of the text is tested, not the value: 99 passes, 100 is reported.
            if (problems && cnt.size() > 2)
                problems->append(QStringLiteral("수량은 2자리 이내여야 합니다."));
        }
        const QString n = QString::number(k);
        row.append({QStringLiteral("month_") + n, month});
        row.append({QStringLiteral("day_") + n, day});
        row.append({QStringLiteral("item_") + n, item});
        row.append({QStringLiteral("standard_") + n, standard});
        row.append({QStringLiteral("cnt_") + n, cnt});
        row.append({QStringLiteral("unitPrice_") + n, unitPrice});
        row.append({QStringLiteral("offerPrice_") + n, offer});
        row.append({QStringLiteral("billPrice_") + n, bill});
    }
    put("totalPrice", AmountText(supply + tax));
    put("irecved", inv.recved ? QStringLiteral("1") : QStringLiteral("0"));
    put("receive_mail", mailOf(inv.email, inv.emaildomain));
    if (problems) {
        // The summed tax decides, so an untaxed line may stand beside taxed ones, while a return
        // with negative tax is refused.
        if (tax <= 0)
            problems->append(QStringLiteral("과세 계산서만 전자발행할 수 있습니다."));
        if (inv.lines.size() > 3)
            problems->append(QStringLiteral("품목은 3줄까지만 전자발행할 수 있습니다."));
        if (inv.issuer.isEmpty() || inv.compsn.trimmed().isEmpty())
            problems->append(QStringLiteral("공급자와 공급받는자의 사업자번호가 필요합니다."));
    }
    return row;
}
}
