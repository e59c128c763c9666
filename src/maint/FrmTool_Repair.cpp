#include "maint/FrmTool_Repair.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/DesktopOpener.h"
#include "core/util/ErrorReport.h"
#include "core/util/Cp949.h"
#include "core/util/modMsgBox.h"
#include "maint/RepairCommon.h"
#include "ui/grid/modMainLook.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace RepairCommon {
QString FixText(Fix v)
{
    const bool neg = v < 0;
    const unsigned long long a = neg ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
    QString s = QString::number(a / 10000);
    unsigned long long frac = a % 10000;
    if (frac) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

QString NowStamp() { return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

FreshReads::FreshReads()
{
    m_old = modMySQL_Func::Query(QStringLiteral("SELECT @@SESSION.tx_isolation")).Value();
    modMySQL_Func::Execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

FreshReads::~FreshReads()
{
    if (!m_old.isEmpty())
        modMySQL_Func::Execute(QStringLiteral("SET SESSION tx_isolation = ?"), {m_old});
}

void ShowError(const VbError& e, const char* proc)
{
    ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
}

bool ReadFailed(const SqlResult& r, const char* proc)
{
    if (r.Ok())
        return false;
    r.Report(QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
    return true;
}
}

namespace {
FrmTool_Repair::Opener& opener()
{
    static FrmTool_Repair::Opener o;
    return o;
}

// The checks of the list, in run order.
const char* const kEntries[] = {
    "매입매출 상계처리 복구", "최종잔액 복구",        "기초잔액 복구",
    "사업장간 상품공유 복구", "창고간 상품공유 복구", "현재고 복구",
    "계산서 복구",            "포인트 복구",          "어음 거래일 복구",
    "상품 재고정보 중복생성 복구", "매입매출 합계금액 복구",
};
}

QString FrmTool_Repair::LogFilePath() { return AppEnv::AppFile(LogFileName()); }

void FrmTool_Repair::SetOpener(Opener o) { opener() = std::move(o); }

FrmTool_Repair::FrmTool_Repair(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_Repair"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("자료복구"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* what = new QLabel(QStringLiteral("자료복구란?"), this);
    QFont bold = what->font();
    bold.setBold(true);
    what->setFont(bold);
    auto* note = new QLabel(
        QStringLiteral("자료처리중 정전이나 기타 오류로 인해 잔액등이 일치하지 않는 문제를 자동으로 수정하는 기능입니다."),
        this);
    note->setWordWrap(true);
    left->addWidget(what);
    left->addWidget(note);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    left->addWidget(List1, 1);
    chkAll = new QCheckBox(QStringLiteral("전체"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setChecked(true);
    left->addWidget(chkAll);
    auto* bars = new QGridLayout;
    const char* const barNames[] = {"현재:", "전체:"};
    for (int i = 0; i < 2; ++i) {
        ProgressBar1[i] = new QProgressBar(this);
        ProgressBar1[i]->setObjectName(QStringLiteral("ProgressBar1_%1").arg(i));
        ProgressBar1[i]->setRange(0, 1);
        ProgressBar1[i]->setValue(0);
        bars->addWidget(new QLabel(QString::fromUtf8(barNames[i]), this), i, 0);
        bars->addWidget(ProgressBar1[i], i, 1);
    }
    left->addLayout(bars);
    auto* buttons = new QHBoxLayout;
    btnRepair = new QPushButton(QStringLiteral("복구시작"), this);
    btnRepair->setObjectName(QStringLiteral("btnRepair"));
    btnRepair_set = new QPushButton(QStringLiteral("세트복구"), this);
    btnRepair_set->setObjectName(QStringLiteral("btnRepair_set"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnRepair);
    buttons->addWidget(btnRepair_set);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    left->addLayout(buttons);
    root->addLayout(left, 2);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    root->addWidget(txtLog, 3);
    resize(760, 420);

    connect(chkAll, &QCheckBox::clicked, this, Slot("chkAll_Click", [this] { chkAll_Click(); }));
    connect(btnRepair, &QPushButton::clicked, this, Slot("btnRepair_Click", [this] { btnRepair_Click(); }));
    connect(btnRepair_set, &QPushButton::clicked, this,
            Slot("btnRepair_set_Click", [this] { btnRepair_set_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { btnClose_Click(); }));
}

void FrmTool_Repair::Form_Load()
{
    modMain::InitFormLook(this, true);
    btnRepair_set->setVisible(false);
    // Top edge of the main window's work area, centred across it.
    if (QWidget* area = IsMdiChild() ? Frame()->parentWidget() : nullptr) {
        if (auto* mdi = qobject_cast<QMdiArea*>(area->parentWidget()))
            area = mdi;
        Frame()->move(std::max(0, (area->width() - Frame()->width()) / 2), 0);
    }
    List1->clear();
    for (const char* e : kEntries) {
        auto* item = new QListWidgetItem(QString::fromUtf8(e), List1);
        item->setSelected(true);
    }
}

void FrmTool_Repair::mousePressEvent(QMouseEvent* e)
{
    constexpr Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (e->button() == Qt::RightButton && (e->modifiers() & all) == all)
        btnRepair_set->setVisible(true);
    TaskForm::mousePressEvent(e);
}

void FrmTool_Repair::chkAll_Click()
{
    const bool on = chkAll->isChecked();
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setSelected(on);
}

void FrmTool_Repair::showProgress()
{
    // The bars and the log are drawn now and then during a long check; user
    // input waits until the run has ended.
    if (!m_paint.isValid() || m_paint.elapsed() >= 200) {
        m_paint.start();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void FrmTool_Repair::stepOverall()
{
    ProgressBar1[1]->setValue(std::min(ProgressBar1[1]->value() + 1, ProgressBar1[1]->maximum()));
    showProgress();
}

void FrmTool_Repair::startCurrent(long long max)
{
    ProgressBar1[0]->setRange(0, int(std::clamp<long long>(max, 1, 1 << 30)));
    ProgressBar1[0]->setValue(0);
}

void FrmTool_Repair::stepCurrent(long long n)
{
    ProgressBar1[0]->setValue(int(std::min<long long>(ProgressBar1[0]->value() + n, ProgressBar1[0]->maximum())));
    showProgress();
}

void FrmTool_Repair::btnRepair_Click()
{
    QList<int> chosen;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            chosen << i;
    if (chosen.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("복구할 자료가 선택되지 않았습니다."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } back;
    ProgressBar1[1]->setRange(0, int(chosen.size()));
    ProgressBar1[1]->setValue(0);
    m_bLogInFile = false;
    txtLog->clear();
    m_logChars = 0;
    bool ok = true;
    for (int pos : chosen) {
        switch (pos) {
        case 0: ok = rprOffSet(); break;
        case 1:
            ProgressBar1[1]->setMaximum(ProgressBar1[1]->maximum() + 1);
            ok = rprCBaln(0, QString()) && rprCBaln(1, QString());
            break;
        case 2: ok = rprBBaln(); break;
        case 3: ok = rprPDOffceShare(); break;
        case 4: ok = rprPDHouseShare(); break;
        case 5: ok = rprCJego(); break;
        case 6: ok = rprTax(); break;
        case 7: ok = rprPoint(); break;
        case 8: ok = rprBillNote(); break;
        case 9: ok = rprDupProduct(); break;
        case 10: ok = rprErrTotal(); break;
        default: break;
        }
        if (!ok)
            return;
    }
    modMsgBox::MsgInfo(QStringLiteral("검사 및 복구가 완료되었습니다."));
    if (m_bLogInFile) {
        appendBlock();
        if (opener())
            opener()(LogFilePath());
        else
            DesktopOpener::Open(LogFilePath());
    }
}

void FrmTool_Repair::btnRepair_set_Click() { rprSet(); }

void FrmTool_Repair::btnClose_Click() { Unload(); }

void FrmTool_Repair::appendBlock()
{
    QFile f(LogFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        modMsgBox::MsgWarn(QStringLiteral("복구기록 파일에 쓸 수 없습니다.\r\n") + LogFilePath());
        return;
    }
    QString text = txtLog->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    f.write(Cp949::FromUnicode(text + QStringLiteral("\r\n")));
}

void FrmTool_Repair::WriteLog(const QString& sText)
{
    // Each line counts with its CR LF, as it stands in the file.
    if (txtLog->document()->isEmpty())
        m_logChars = 0;
    if (m_logChars > kLogLimit) {
        appendBlock();
        m_bLogInFile = true;
        txtLog->setPlainText(sText);
        m_logChars = sText.size() + 2;
    } else {
        txtLog->moveCursor(QTextCursor::End);
        txtLog->insertPlainText(m_logChars == 0 ? sText : QStringLiteral("\n") + sText);
        m_logChars += sText.size() + 2;
    }
    // The last line in view from its start: a long line does not scroll the
    // marks at the start of every line ("[○정상]") out of sight.
    txtLog->moveCursor(QTextCursor::End);
    txtLog->moveCursor(QTextCursor::StartOfBlock);
}

namespace MaintForms {
void RegisterCalcCost();
void RegisterDataTools();
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmTool_Repair"), [] { return new FrmTool_Repair; });
    RegisterCalcCost();
    RegisterDataTools();
}
}
