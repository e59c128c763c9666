/*
 * Shows one day's cash position for the current site and takes a new opening amount for it.
 * Form_Load sets today's date and calls DispTotal, which reads the opening amount and the day's
 * movements and fills four labels; a valid date change does the same while the window is visible.
 * btnStartMoney_Click adds a posmoney row and then calls DispTotal, so the labels follow the table
 * and not the typed text. btnEditList_Click lists the rows that were added for the date.
 */
#include "pos/FrmPosMoney.h"
#include "core/db/FundBalance.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "ui/controls/HCDate.h"
#include "ui/grid/PurgeNote.h"
#include "core/util/UserPrompt.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QVBoxLayout>

namespace {
QString money(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }
// A half-typed or impossible day, such as 2024-02-30, gives an invalid QDate and so false.
bool validDate(const QString& d) { return QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid(); }
}

FrmPosMoney::FrmPosMoney(QWidget* parent) : TaskForm(QStringLiteral("FrmPosMoney"), Kind::Dialog, parent), m_date(new HCDate(this))
{
    SetCaption(QStringLiteral("시재확인"));
    m_date->setObjectName(QStringLiteral("hcDate"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("일자:"), this), 0, 0);
    grid->addWidget(m_date, 0, 1);
    const char* labels[] = {"시작금액:", "수입(매상):", "지출(경비):", "시재금액:"};
    QFont big = font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    // Index i ties caption, label and figure together: DispTotal writes start, in, out and cash on
    // hand to 0 to 3. Grid row 0 holds the date, hence i + 1.
    for (int i = 0; i < 4; ++i) {
        m_data[i] = new QLabel(QStringLiteral("0"), this);
        m_data[i]->setObjectName(QStringLiteral("lblData%1").arg(i));
        m_data[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_data[i]->setFont(big);
        m_data[i]->setMinimumWidth(160);
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        grid->addWidget(m_data[i], i + 1, 1);
    }
    root->addLayout(grid);
    // A day a purge took: its figures are gone, and the note says so.
    m_purged = PurgeNote::NewLabel(this);
    root->addWidget(m_purged);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> bs[] = {{"btnStartMoney", "수정"}, {"btnEditList", "수정내역"}, {"btnClose", "닫기"}};
    // The connects below find the buttons by these object names, so a name changed here must be
    // changed there too.
    for (const auto& [name, caption] : bs) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(findChild<QPushButton*>(QStringLiteral("btnStartMoney")), &QPushButton::clicked, this,
            Slot("btnStartMoney_Click", [this] { btnStartMoney_Click(); }));
    connect(findChild<QPushButton*>(QStringLiteral("btnEditList")), &QPushButton::clicked, this,
            Slot("btnEditList_Click", [this] { btnEditList_Click(); }));
    connect(findChild<QPushButton*>(QStringLiteral("btnClose")), &QPushButton::clicked, this, [this] { Unload(); });
    // Form_Load sets the date before the window shows and calls DispTotal itself, so a change is
    // ignored until then. A date still being typed starts no query.
    connect(m_date, &HCDateBase::Change, this, Slot("hcDate_Change", [this] {
                if (isVisible() && validDate(m_date->Text()))
                    DispTotal();
            }));
}

void FrmPosMoney::Form_Load()
{
    m_date->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    DispTotal();
}

void FrmPosMoney::DispTotal()
{
    // Zeroed before the queries, so the last date's figures don't stand under a new date if a
    // query ends the method early.
    for (QLabel* l : m_data)
        l->setText(QStringLiteral("0"));
    const QString d = m_date->Text();
    const int site = modMain::CurSiteCode;
    // Entries are added and not overwritten, so the highest code is the latest one.
    m_start = VbVal(modMySQL_Func::GetSqlValue(
        QStringLiteral("SELECT amount FROM posmoney WHERE dealdate = ? AND ocode = ? ORDER BY code DESC"), {d, site}));
    // The day's cash in and out as every money window counts it.
    const FundBalance::Moves day = FundBalance::Movement(FundBalance::Of(d, d, site, 1));
    const double in = day.in, out = day.out;
    m_data[0]->setText(money(m_start));
    m_data[1]->setText(money(in));
    m_data[2]->setText(money(out));
    // A start of 100,000 with 50,000 in and 20,000 out gives 130,000.
    m_data[3]->setText(money(m_start + in - out));
    PurgeNote::Show(m_purged, d, QString(), d);
}

void FrmPosMoney::btnStartMoney_Click()
{
    if (!validDate(m_date->Text())) {
        modMsgBox::MsgInfo(QStringLiteral("일자가 올바른 형식이 아닙니다."));
        m_date->setFocus();
        return;
    }
    const QString shown = m_data[0]->text();
    const QString answer = UserPrompt::AskText(QStringLiteral("시작금액을 입력하세요.\r\n금액수정시 내부적으로 내역이 남습니다."),
                                                 modMain::AppTitle, shown);
    // The comparison is between texts: a cancelled or untouched prompt adds no row, but the same
    // amount written another way does.
    if (answer.isEmpty() || answer == shown)
        return;
    QString plain = answer.trimmed();
    // The prompt starts with a formatted amount, and the pattern below knows no commas:
    // "1,250,000" becomes "1250000".
    plain.remove(QLatin1Char(','));
    // Takes "5", "5.", ".5" and "-3"; refuses an empty text, "1e3" and inner blanks.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(plain).hasMatch()) {
        modMsgBox::MsgInfo(QStringLiteral("시작금액은 숫자로 입력하세요."));
        return;
    }
    SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("INSERT INTO posmoney (ocode, dealdate, dealtime, itype, amount, regucode, bigo) "
                       "VALUES (?, ?, ?, 0, ?, ?, '')"),
        {int(modMain::CurSiteCode), m_date->Text(), Clock::Time().toString(QStringLiteral("HHmm")), VbVal(plain),
         modMain::CurUserCode});
    // Exactly one inserted row counts as success. Report runs for a database error, while the
    // notice covers both an error and a count other than one.
    if (r.Affected() == 1) {
        DispTotal();
        modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
    } else {
        if (r.Failed())
            r.Report(QStringLiteral("btnStartMoney_Click"), ErrObjKind::Form, QStringLiteral("FrmPosMoney"));
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    }
}

void FrmPosMoney::btnEditList_Click()
{
    // Oldest first, so the last line listed is the amount DispTotal uses.
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, dealtime, amount FROM posmoney WHERE dealdate = ? AND ocode = ? ORDER BY code"),
        {m_date->Text(), int(modMain::CurSiteCode)});
    if (q.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("해당일자에 입력된 시작금액이 한건도 없습니다."));
        return;
    }
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral(" 코드   시간          금액") + crlf + QString(26, QLatin1Char('=')) + crlf;
    for (const SqlRow row : q.Rows())
        text += row.Text(0).rightJustified(6, QLatin1Char(' ')) + QStringLiteral("   ") + row.Text(1) +
                modString::LPad(money(row.Num(2)), 15) + crlf;
    modMsgBox::MsgInfo(text);
}
