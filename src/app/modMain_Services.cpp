/*
 * Gives the program's windows a set of largely independent helpers over the settings store, the
 * database, the shell's windows and the cash drawer device. Stored report texts pass through
 * ParseCRPTMargins into a ReportControl, and pasted orders pass through GetTextBetween and
 * CleanNumText into item records. Values that reach SQL here are bound as parameters, except sale
 * codes returned as quoted text for a caller's list. The helpers keep no state between calls but
 * read program-wide values such as AppTitle, CurUserCode and ProdImgFolder. Most of them return
 * quietly when a precondition is not met.
 */
#include "app/modMain_Services.h"
#include "core/util/Clock.h"
#include "app/ShellForms.h"
#include "app/frmMain.h"
#include "core/db/cMySQL.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/StatementNumbering.h"
#include "ui/grid/modFrmCtrl.h"
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
QString Esc(const QString& s) { return modMySQL_Func::EscapeSqlText(s); }

// The number at the start of a text, blanks skipped (0 when none), as the
// margin settings are read.
double LeadingNumber(const QString& part)
{
    const QString t = part.trimmed();
    int end = 0;
    bool dot = false;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // Only the first dot belongs to the number, so "1.2.3" gives 1.2 and "1.5cm" gives 1.5. A lone
    // sign gets through the scan but fails the conversion below and gives 0.
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !dot))) {
        if (t[end] == u'.')
            dot = true;
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

// Unlike LeadingNumber this wants the whole trimmed text to be a number; an empty text is not one.
// GetTextBetween relies on that to find where a number ends.
bool ReadsAsNumber(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

QString BaseName(const QString& path)
{
    // Both separators count, since stored paths may come from either kind of system. With neither
    // present cut is -1 and the whole text is returned.
    const int cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}
}

namespace modMain {

// ------------------------------------------------------------ report settings

void ParseCRPTMargins(const QString& text, int out[4])
{
    // All four are cleared first, so an empty or short text leaves 0 in the rest, which
    // LoadCRPTSetting takes as no margin given.
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(u',');
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        // Halves go to the even neighbour, as the platform's integer conversion does.
        const double twips = std::nearbyint(LeadingNumber(parts[i]) / 2.54 * 1440.0);
        // The clamp must come before the narrowing, or a large value would not fit 16 bits. "1.5"
        // gives 1.5 / 2.54 * 1440 = 850.39, stored as 850; "100" gives about 56693 and is held at
        // 32767.
        out[i] = int(qint16(std::clamp(twips, -32768.0, 32767.0)));
    }
}

void LoadCRPTSetting(ReportControl& rpt, const QString& reportKey)
{
    const QString sec = QStringLiteral("Config_CRPTMargin");
    // Each part of the settings runs in a step of its own, so a VbError in one is shown and the
    // following ones still run.
    auto step = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const VbError& e) {
            ErrorReport::Show(e, QStringLiteral("LoadCRPTSetting"), ErrObjKind::Module, QStringLiteral("modMain"));
        }
    };
    step([&] {
        const QString printer = VbSettings::GetSetting(AppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"));
        // These returns leave only this step: with no printer set, or one the system does not
        // know, the printer fields stay as the caller had them and the margins are still read.
        if (printer.isEmpty())
            return;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return;
        rpt.PrinterDriver = info.makeAndModel();
        rpt.PrinterName = info.printerName();
        rpt.PrinterPort = info.location();
    });
    step([&] {
        int m[4];
        ParseCRPTMargins(VbSettings::GetSetting(AppTitle, sec, reportKey + QStringLiteral("_Margin")), m);
        // Only positive margins replace what rpt already holds; 0 and negative values leave it
        // alone. The order is top, left, right, bottom.
        if (m[0] > 0) rpt.MarginTop = m[0];
        if (m[1] > 0) rpt.MarginLeft = m[1];
        if (m[2] > 0) rpt.MarginRight = m[2];
        if (m[3] > 0) rpt.MarginBottom = m[3];
    });
    step([&] {
        const QString skip = VbSettings::GetSetting(AppTitle, sec, reportKey + QStringLiteral("_SkipPreview"), QStringLiteral("0"));
        // Only the exact text "1" skips the preview; anything else, a damaged value included,
        // opens the window.
        rpt.Destination = skip == QLatin1String("1") ? ReportControl::ToPrinter : ReportControl::ToWindow;
    });
}

// --------------------------------------------------------------- vouchers

bool IsDateText(const QString& text)
{
    const QString t = text.trimmed();
    // The calendar is checked as well as the form: "2024-02-30" fails in every format. The last
    // format lets single digits through, as in "2024-3-5".
    for (const char* f : {"yyyy-MM-dd", "yyyy/MM/dd", "yyyy.MM.dd", "yyyyMMdd", "yyyy-M-d"})
        if (QDate::fromString(t, QString::fromLatin1(f)).isValid())
            return true;
    return false;
}

void OpenSlipSale(const QString& custCode, long bizMode, const QString& date, const QString& custName,
                  const QString& lineCode)
{
    if (custCode.trimmed().isEmpty() || !IsDateText(date))
        return;
    QString right, title;
    // The mode picks both the right to be checked and the title used with it. A mode other than 0
    // or 1 ends here, before any right is checked or window touched.
    if (bizMode == 0) {
        right = QStringLiteral("FrmSlip_sale_B");
        title = QStringLiteral("매입전표");
    } else if (bizMode == 1) {
        right = QStringLiteral("FrmSlip_sale_S");
        title = QStringLiteral("매출전표");
    } else {
        return;
    }
    if (!modMain_SQL::PassAuthority(right, title, 0, QString(), true, false))
        return;
    const QString win = QStringLiteral("FrmSlip_sale");
    if (!ShellForms::Available(win))
        return;
    // A voucher window still open is unloaded before the new one is loaded, so Start is not meant
    // to run over another voucher's contents.
    ShellForms::Unload(win);
    QWidget* w = ShellForms::Load(win);
    if (!w)
        return;
    // A window that could not be started is unloaded again, so no half-filled voucher stays
    // behind.
    if (!ShellForms::Start(win, w, SlipStart{int(bizMode), custCode, custName, date, lineCode})) {
        ShellForms::Unload(win);
        return;
    }
    ShellForms::FormFocus(w);
}

// --------------------------------------------------------------- pictures

QString GetProdImgPath(const QString& path)
{
    // Without picture sharing the stored path is used as it is.
    if (!ShareProdImg || path.isEmpty())
        return path;
    // A path already in the shared folder stays unchanged, so applying this twice does no harm. A
    // bare file name is also returned as it is, without the folder.
    if (path.startsWith(ProdImgFolder) || (!path.contains(u'\\') && !path.contains(u'/')))
        return path;
    // The two parts are joined with nothing between them, so ProdImgFolder must end in a
    // separator: "/srv/img/" and "C:\pic\a.jpg" give "/srv/img/a.jpg".
    return ProdImgFolder + BaseName(path);
}

void ShowSPChars(QWidget* textControl)
{
    const QString win = QStringLiteral("FrmSPChars");
    if (!textControl || !ShellForms::Available(win))
        return;
    QWidget* w = ShellForms::Load(win);
    if (!w)
        return;
    // The target control is handed over and the window placed beside it before the modal call,
    // which holds this function until the window closes. The focus then goes back to the control,
    // which must still exist by then.
    ShellForms::Invoke(w, "SetFormInit", {QVariant::fromValue<QWidget*>(textControl)});
    modFrmCtrl::MoveFormByCtrl(w, textControl, 2, 3, 0, 0);
    ShellForms::ShowModal(w);
    textControl->setFocus();
}

// ---------------------------------------------------------- customer data

void UpdateLastTrade(const QString& custCode, const QString& date)
{
    // The date is bound twice, as the new value and as the limit, so lasttrade only moves forward:
    // saving an older voucher changes nothing.
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE customer SET lasttrade = ? WHERE code = ? AND lasttrade < ?"), {date, custCode, date});
    if (r.Failed() || r.Unknown())
        r.Report(QStringLiteral("UpdateLastTrade"), ErrObjKind::Module, QStringLiteral("modMain"));
}

QString GetNextDealNo(const QString& date, const QString& table)
{
    return StatementNumbering::GetNextDealNo(date, table);
}

void WriteCustQueryLog(const QString& custCode, long kind, long& rowCode)
{
    // Only the customer's ten newest look-ups are kept; a failure here is
    // reported and loses nothing but the log line.
    auto report = [](const SqlResult& r) {
        // Failed and Unknown results are reported here once; the callers below only need the
        // returned Ok() to decide whether to go on.
        if (r.Failed() || r.Unknown())
            r.Report(QStringLiteral("WriteCustQueryLog"), ErrObjKind::Module, QStringLiteral("modMain"));
        return r.Ok();
    };
    if (rowCode != 0) {
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT logkind FROM custquerylog WHERE code = ?"),
                                                 {(long long)rowCode});
        if (!report(q))
            return;
        // The kind of a row only rises: a look-up logged as 2 stays 2 when kind 1 arrives and
        // becomes 3 when kind 3 does.
        if (VbVal(q.Value()) < kind)
            report(modMySQL_Func::Execute(QStringLiteral("UPDATE custquerylog SET logkind = ? WHERE code = ?"),
                                          {(long long)kind, (long long)rowCode}));
    } else {
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO custquerylog (ccode, charge, dealdate, logkind) VALUES (?, ?, ?, ?)"),
            {custCode, CurUserCode, Clock::Today().toString(QStringLiteral("yyyy-MM-dd")), (long long)kind});
        if (!report(r))
            return;
        // The caller's rowCode is filled only when the insert is Done. Until then it stays 0, and
        // a later call with it inserts a new row instead of raising this one.
        if (r.status() == SqlResult::Status::Done)
            rowCode = long(r.InsertId());
    }
    // LIMIT 9, 1 skips the nine newest rows and reads the tenth. With codes 1 to 12 for a customer
    // that is 3, and the DELETE removes 1 and 2, leaving ten.
    const SqlResult tenth = modMySQL_Func::Query(
        QStringLiteral("SELECT code FROM custquerylog WHERE ccode = ? ORDER BY code DESC LIMIT 9, 1"), {custCode});
    if (!report(tenth))
        return;
    const long long code = tenth.Value().toLongLong();
    // With fewer than ten rows there is no tenth code to compare with, and nothing may be deleted.
    if (code > 0)
        report(modMySQL_Func::Execute(QStringLiteral("DELETE FROM custquerylog WHERE ccode = ? AND code < ?"),
                                      {custCode, code}));
}

QString GetSaleCodesByInvoice(const QString& invoiceNo)
{
    // Quoted codes for the caller's IN list.
    QStringList codes;
    // The waybill number is bound, but the codes found become part of a later SQL text, so each is
    // escaped and quoted here.
    auto collect = [&](const QString& sql) {
        const SqlResult q = modMySQL_Func::Query(sql, {invoiceNo});
        for (const SqlRow& r : q.Rows())
            codes << u'\'' + Esc(r.Text(0)) + u'\'';
    };
    // The number may stand on the sale itself or in the invoice table, so both are searched. A
    // code found by both appears twice, which makes no difference inside an IN list.
    collect(QStringLiteral("SELECT code FROM sale WHERE invoiceno = ? ORDER BY code"));
    collect(QStringLiteral("SELECT DISTINCT s.code FROM sale AS s INNER JOIN invoice AS i ON i.salecode = s.code"
                           " WHERE i.invoiceno = ? ORDER BY s.code"));
    return codes.join(QStringLiteral(", "));
}

// ------------------------------------------------------------ order text

QString CleanNumText(const QString& text)
{
    // Commas and signs go wherever they stand, so "1,200" gives "1200" and "-5" gives "5". Other
    // characters stay; the result need not be a number.
    QString t = text;
    t.remove(u',');
    t.remove(u'-');
    t.remove(u'+');
    return t;
}

QString GetTextBetween(const QString& text, const QString& startMark, const QString& endMark)
{
    if (text.isEmpty() || startMark.isEmpty())
        return {};
    const qsizetype s = text.indexOf(startMark);  // 0-based
    if (s < 0)
        return {};
    // The end mark is searched from the start mark on, so one standing earlier in the text is
    // ignored. An empty or missing end mark leads to the number scan below.
    const qsizetype e = endMark.isEmpty() ? -1 : text.indexOf(endMark, s);
    if (e >= 0) {
        // The start mark nearest before the end mark counts, not the first: "(a(5)" with "(" and
        // ")" has e = 4 and p = 2 and gives "5". The offsets count on marks of one character.
        const qsizetype p = text.left(e + 1).lastIndexOf(startMark);
        // The end marker found at the start marker's own place: nothing between.
        if (e - p - 1 <= 0)
            return {};
        return text.mid(p + 1, e - p - 1);
    }
    QString last;
    // With no end mark the piece grows by one character until it stops reading as a number. For
    // "@1,500원" and "@" the pieces reach "1,500", then fail at "원", and "1500" is returned with
    // its comma already removed. If the first character fails, the result is empty.
    for (qsizetype len = 1; s + 1 + len <= text.size(); ++len) {
        const QString piece = CleanNumText(text.mid(s + 1, len));
        if (!ReadsAsNumber(piece))
            break;
        last = piece;
    }
    return last;
}

QStringList ParseOrderText(const QString& text, const QString& itemMark, const QString& lineSep,
                           const QString& qtyStart, const QString& qtyEnd, const QString& priceStart,
                           const QString& priceEnd, const QString& allQtyStart, const QString& allQtyEnd)
{
    const QStringList lines = lineSep.isEmpty() ? QStringList{text} : text.split(lineSep);
    // This quantity is searched in the whole text and, when found, holds for every item in it.
    const QString allQty = GetTextBetween(text, allQtyStart, allQtyEnd);
    QString joined;
    // An item's quantity and price stand on the line after its name, so the loop stops one line
    // before the end and lines[i + 1] is always valid.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype at = line.indexOf(itemMark);
        if (at < 0)
            continue;
        const QString name = line.mid(at + 1);
        // With an overall quantity the following line is not looked at, so the price below becomes
        // "0".
        const QString next = allQty.isEmpty() ? lines[i + 1].trimmed() : QString();
        const QString qty = CleanNumText(allQty.isEmpty() ? GetTextBetween(next, qtyStart, qtyEnd) : allQty);
        const QString price = CleanNumText(GetTextBetween(next, priceStart, priceEnd));
        // A line "#Pen" followed by "(3)@500", with item mark "#", quantity marks "(" and ")" and
        // price mark "@", becomes "Pen;3;500|". A missing quantity counts as 1 and a missing price
        // as 0.
        joined += name + u';' + (qty.isEmpty() ? QStringLiteral("1") : qty) + u';' +
                  (price.isEmpty() ? QStringLiteral("0") : price) + u'|';
    }
    // Each record ends in the separator, so the list always closes with an empty element, and a
    // text without items gives one empty element. Callers must pass over it.
    return joined.split(u'|');
}

// ------------------------------------------------------------ price alert

void AlarmBuyPriceEdit(const QString& prodCode)
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("ALARM_BPEDIT"), QStringLiteral("매입가변동알림"), 0, QString(), false, false))
        return;
    QString until;
    // The alert is only a courtesy, so a failed look-up ends it without a message.
    try {
        until = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT alarmedit FROM product_m WHERE code = ?"), {prodCode});
    } catch (const VbError&) {
        return;
    }
    if (until.isEmpty())
        return;
    // Ten characters cut off a time part before the date is read. A text that is still no date is
    // shown as stored.
    const QDate d = QDate::fromString(until.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString shown = d.isValid() ? d.toString(QStringLiteral("yyyy년 MM월 dd일")) : until;
    modMsgBox::MsgInfo(QStringLiteral("해당상품은 ") + shown + QStringLiteral(" 까지 매입가 변동 알림상품입니다."), AppTitle);
}

// ------------------------------------------------------------ cash drawer

QString CashDrawerDevice()
{
    return VbSettings::GetSetting(AppTitle, QStringLiteral("Config"), QStringLiteral("CashDrawerDevice"),
                                  QStringLiteral("/dev/lp0"));
}

void SetCashDrawerDevice(const QString& path)
{
    VbSettings::SaveSetting(AppTitle, QStringLiteral("Config"), QStringLiteral("CashDrawerDevice"), path);
}

QByteArray CashDrawerPulse()
{
    return QByteArray("\x1b\x70\x30\x5a\x5a", 5);
}

void OpenCashDrawer()
{
    QFile dev(CashDrawerDevice());
    // Open for output without truncating, as a device is opened.
    const bool opened = dev.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    // Only a complete write counts as sent. The device is opened unbuffered, so a write error
    // shows up here and not at a later flush.
    const bool sent = opened && dev.write(CashDrawerPulse()) == CashDrawerPulse().size();
    if (sent) {
        dev.close();
        return;
    }
    // One failure, told once: the clerk can do nothing with the device's own words.
    cMySQL::LogConnectFailure(QStringLiteral("OpenCashDrawer %1: %2").arg(dev.fileName(), dev.errorString()));
    // Closing waits until the log line is built, because close() clears the device's error text.
    if (opened)
        dev.close();
    modMsgBox::MsgWarn(QStringLiteral("금전함을 열지 못했습니다(장치 %1).\n"
                                      "금전함이 연결된 영수증 프린터가 켜져 있고 케이블이 꽂혀 있는지 확인한 뒤 "
                                      "다시 여세요. 장치는 설정의 [Config] CashDrawerDevice 값입니다.")
                           .arg(dev.fileName()));
}

void SetDisplayerPanel(const QString& text)
{
    // Without a main window or without this panel the text is dropped silently.
    if (frmMain* m = frmMain::Instance())
        if (QLabel* p = m->Panel(10))
            p->setText(text);
}
}
