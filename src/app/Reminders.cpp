#include "app/Reminders.h"
#include "app/ShellForms.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Reminders {
namespace {
QDate g_today;
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}

void SetToday(const QDate& d) { g_today = d; }
QDate Today() { return g_today.isValid() ? g_today : QDate::currentDate(); }

QString SchedSql(const QDate& today)
{
    return QStringLiteral("SELECT * FROM schedules") + QStringLiteral(" WHERE (sdate = '") + Iso(today) + u'\'' +
           QStringLiteral(" OR cyclic > 0)") + QStringLiteral(" AND (charge = '") +
           modMySQL_Func::EscapeSqlText(modMain::CurUserCode) + u'\'' + QStringLiteral(" OR (charge = '' AND (ocode = ") +
           QString::number(modMain::CurSiteCode) + QStringLiteral(" OR ocode = 0))") + u')' + QStringLiteral(" AND hidden = 0") +
           QStringLiteral(" ORDER BY ocode, charge, cyclic, sdate, stime, seq");
}

QString SchedText(const std::vector<SchedRow>& rows, const QDate& today)
{
    const QString dd = today.toString(QStringLiteral("dd"));
    const QString mmdd = today.toString(QStringLiteral("MM-dd"));
    QString text;
    for (const SchedRow& r : rows) {
        bool take = false;
        switch (r.cyclic) {
        case 0: take = true; break;
        case 1: take = r.sdate.right(2) == dd; break;
        case 2: take = r.sdate.mid(5) == mmdd; break;
        default: break;  // weekly rows are not offered by the schedule editor
        }
        if (take)
            text += r.stime + u'\n' + r.note + u'\n' + QString(87, u'-') + u'\n';
    }
    return text;
}

QString NoticeSql(const QDate& today)
{
    const QString t = Iso(today);
    return QStringLiteral("SELECT b.sdate, u.name AS uname, b.bigo, b.code, b.todaystop, b.priority") +
           QStringLiteral(" FROM t_board AS b") + QStringLiteral(" INNER JOIN local_user AS u ON u.code = b.ucode") +
           QStringLiteral(" WHERE NOT(b.edate < '") + t + QStringLiteral("' OR b.sdate > '") + t + QStringLiteral("')") +
           QStringLiteral(" AND b.todaystop = 0") +
           QStringLiteral(" ORDER BY priority DESC, b.sdate DESC, b.code DESC LIMIT 0, 300");
}

QString NoticeText(const std::vector<NoticeRow>& rows, const QDate& today)
{
    if (rows.empty())
        return {};
    const QString pad(25, u' ');
    QString text = pad + QStringLiteral("========================\n") + pad + QStringLiteral("     전  체  공  지     \n") +
                   pad + QStringLiteral("========================\n\n");
    const QString t = Iso(today);
    for (const NoticeRow& r : rows) {
        if (r.priority == 1)
            text += QStringLiteral("[중요]");
        if (r.sdate == t)
            text += QStringLiteral("★");
        text += r.bigo + u'\n' + QString(70, u'-') + QStringLiteral("\n\n");
    }
    return text;
}
}

namespace frmMainSched {
void CheckSched()
{
    RecordsetPtr rs;
    try {
        if (int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("스케줄알림"),
                                             QStringLiteral("1")))) != 1)
            return;
        const QDate today = Reminders::Today();
        std::vector<SchedRow> rows;
        if (modMySQL_Func::OpenRecordset(rs, Reminders::SchedSql(today)) > 0) {
            while (!rs->Eof()) {
                rows.push_back({rs->Fields("sdate"), rs->Fields("stime"), rs->Fields("note"), int(VbVal(rs->Fields("cyclic")))});
                rs->MoveNext();
            }
        }
        modAdoDB::CloseAdoObject(rs);
        const QString text = Reminders::SchedText(rows, today);
        if (text.isEmpty())
            return;
        QWidget* w = ShellForms::Load(QStringLiteral("FrmTodaySCED"));
        auto* f = qobject_cast<FrmTodaySCED*>(w);
        if (!f)
            return;
        f->txtMemo->setPlainText(text);
        ShellForms::ShowModal(f);
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, QStringLiteral("CheckSched"), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
}
}

namespace modMain {
void ShowTodayNotice()
{
    RecordsetPtr rs;
    const QDate today = Reminders::Today();
    std::vector<NoticeRow> rows;
    if (modMySQL_Func::OpenRecordset(rs, Reminders::NoticeSql(today)) > 0) {
        while (!rs->Eof()) {
            rows.push_back({rs->Fields("sdate"), rs->Fields("bigo"), int(VbVal(rs->Fields("priority")))});
            rs->MoveNext();
        }
    }
    modAdoDB::CloseAdoObject(rs);
    const QString text = Reminders::NoticeText(rows, today);
    if (text.isEmpty())
        return;
    QWidget* w = ShellForms::Load(QStringLiteral("frmBoard_View"));
    if (!w)
        return;
    if (auto* pt = w->findChild<QPlainTextEdit*>(QStringLiteral("txtBigo")))
        pt->setPlainText(text);
    else if (auto* te = w->findChild<QTextEdit*>(QStringLiteral("txtBigo")))
        te->setPlainText(text);
    else
        w->setProperty("txtBigo", text);
    ShellForms::ShowModal(w);
}
}

// ------------------------------------------------------------ FrmTodaySCED

namespace {
FrmTodaySCED::PrintHandler& printHandler()
{
    static FrmTodaySCED::PrintHandler h;
    return h;
}

void PreviewPrint(FrmTodaySCED* owner, const QString& title, const QString& text)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    QPrintPreviewDialog dlg(&printer, owner);
    dlg.setWindowTitle(title);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* p) {
        QTextDocument doc;
        doc.setPlainText(text);
        QFont body = doc.defaultFont();
        body.setPointSize(10);
        doc.setDefaultFont(body);
        QPainter g(p);
        const QRect page = p->pageLayout().paintRectPixels(p->resolution());
        QFont tf = g.font();
        tf.setPointSize(16);
        tf.setBold(true);
        g.setFont(tf);
        const int th = g.fontMetrics().height();
        g.drawText(QRect(0, 0, page.width(), th), Qt::AlignHCenter, title);
        QFont hf = g.font();
        hf.setPointSize(9);
        hf.setBold(false);
        g.setFont(hf);
        const int hh = g.fontMetrics().height();
        g.drawText(QRect(0, th, page.width(), hh), Qt::AlignLeft, modMain::CurSiteName);
        g.translate(0, th + hh * 2);
        doc.setPageSize(QSizeF(page.width(), page.height() - th - hh * 2));
        doc.drawContents(&g);
    });
    dlg.exec();
}
}

void FrmTodaySCED::SetPrintHandler(PrintHandler h) { printHandler() = std::move(h); }

FrmTodaySCED::FrmTodaySCED() : TaskForm(QStringLiteral("FrmTodaySCED"), Kind::Dialog)
{
    SetCaption(QStringLiteral("금일 일정 알림"));
    auto* lay = new QVBoxLayout(this);
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    QFont f = lblDate->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblDate->setFont(f);
    lay->addWidget(lblDate);
    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setReadOnly(false);
    lay->addWidget(txtMemo, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnPrint = new QPushButton(QStringLiteral("인쇄(&P)"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    row->addWidget(btnPrint);
    row->addWidget(btnClose);
    lay->addLayout(row);
    spPrn = new fpSpread(this);
    spPrn->setObjectName(QStringLiteral("spPrn"));
    spPrn->setVisible(false);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    resize(520, 420);
}

void FrmTodaySCED::Form_Load()
{
    modMain::InitFormLook(this, true);
    const QDate d = Reminders::Today();
    lblDate->setText(d.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" (") +
                     QLocale::system().dayName(d.dayOfWeek(), QLocale::ShortFormat) + u')');
}

void FrmTodaySCED::btnPrint_Click()
{
    spPrn->SetMaxCols(1);
    spPrn->SetMaxRows(1);
    spPrn->SetColWidth(1, 300);
    spPrn->SetRowHeight(1, 600);
    spPrn->SetText(1, 1, txtMemo->toPlainText());
    const QString title = lblDate->text() + QStringLiteral(" 일정");
    if (printHandler())
        printHandler()(this, title, spPrn->GetText(1, 1));
    else
        PreviewPrint(this, title, spPrn->GetText(1, 1));
    modMain_sel::WriteExportLog(this, 0);
}
