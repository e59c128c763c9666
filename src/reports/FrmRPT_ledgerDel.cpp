/*
 * Shows one customer's statement with a running balance, read from an archive database in DBS/
 * rather than from the live data. The constructor builds the controls and wires them. Form_Load
 * then fills the archive list, picks a name to offer, lays out the grid and reports archives that
 * purge notes mention but the folder lacks. A query checks the customer and file name, then hands
 * over to ReadArchive, which opens its own connection and fills the grid row by row. The index of
 * the type combo travels through it all as the business mode: it filters the customer search and
 * selects the tables and the opening balance column.
 */
#include "reports/FrmRPT_ledgerDel.h"
#include "core/db/AdoConnection.h"
#include "core/db/BalanceRule.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/PurgeNote.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kForm = QStringLiteral("FrmRPT_ledgerDel");
const QString kSection = QStringLiteral("Config_Form");
const QString kFileKey = QStringLiteral("삭제자료조회_파일명");
const QString kDefaultFile = QStringLiteral("dbDelete_070101000000.db");


bool hasColumn(AdoConnection& c, const QString& table, const QString& col)
{
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Fields(QStringLiteral("name")).compare(col, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}

FrmRPT_ledgerDel::FrmRPT_ledgerDel(QWidget* parent) : TaskForm(kForm, Kind::Task, parent)
{
    SetCaption(QStringLiteral("정리된(삭제)자료 조회"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    m_cboBusiType = new QComboBox(top);
    m_cboBusiType->setObjectName(QStringLiteral("cboBusiType"));
    // The order matters, because the index itself is used as the mode: 0 for 매입, 1 for 매출.
    m_cboBusiType->addItems({QStringLiteral("매입"), QStringLiteral("매출")});
    // Every archive in DBS/ to pick, newest first; a name can still be typed.
    m_cboDBPath = new QComboBox(top);
    m_cboDBPath->setObjectName(QStringLiteral("cboDBPath"));
    m_cboDBPath->setEditable(true);
    m_cboDBPath->setInsertPolicy(QComboBox::NoInsert);
    // This is the combo's own editor, which exists only once the combo is editable. A picked and a
    // typed name both arrive here, so a single textChanged handler sees either.
    m_txtDBPath = m_cboDBPath->lineEdit();
    m_txtDBPath->setObjectName(QStringLiteral("txtDBPath"));
    m_txtDBPath->setText(kDefaultFile);
    m_fbCust = new ucFindBox(top);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetFindType(0);
    bar->addWidget(m_cboBusiType);
    bar->addWidget(new QLabel(QStringLiteral("삭제파일명:"), top));
    bar->addWidget(m_cboDBPath, 1);
    bar->addWidget(new QLabel(QStringLiteral("거래처:"), top));
    bar->addWidget(m_fbCust, 1);
    m_btnQuery = BarButton(top, bar, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = BarButton(top, bar, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = BarButton(top, bar, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = BarButton(top, bar, QStringLiteral("닫기 &C"), "btnClose");
    root->addWidget(top);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);

    GridMenu::Setup menu;
    // The print and export buttons run the window's own handlers below (a
    // button given here too would print or export twice a click).
    GridMenu::Wire(this, m_sp, menu);
    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] {
                Refresh_Sheet();
                if (m_sp->MaxRows() > 0)
                    m_sp->setFocus();
            }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] {
                GridMenu::PrintDefaults p;
                p.title = Caption();
                p.orientation = 2;
                p.left = 0.4;
                p.right = 0.3;
                p.top = p.bottom = 0.5;
                GridMenu::Print(this, m_sp, p);
            }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // A customer chosen under the other type would not fit the new filter, so text and code are
    // both cleared before the filter changes.
    connect(m_cboBusiType, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_fbCust->SetText(QString());
        m_fbCust->SetCODE(QString());
        m_fbCust->SetFilterVal(QString::number(i));
    });
    // Filling the combo in Form_Load changes this text several times; without the m_loading test
    // those passing values would overwrite the stored name before it is read.
    connect(m_txtDBPath, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (isVisible() && !m_loading)
            VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, kFileKey, t);
    });
}

QStringList FrmRPT_ledgerDel::Archives()
{
    // The stamp in the name (yyMMddHHmmss) orders the archives.
    return QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*.db")}, QDir::Files, QDir::Name);
}

// Keeps the stored name only if it is the newest archive present, or if there are none at all.
// With archives stamped 230101000000 and 240101000000, a stored 230101000000 fails the comparison
// and the 240101000000 file is offered instead.
QString FrmRPT_ledgerDel::OfferedArchive(const QString& stored)
{
    const QStringList archives = Archives();
    const QString name = QFileInfo(stored.trimmed()).fileName();
    if (archives.isEmpty() || (archives.contains(name) && archives.last() <= name))
        return stored;
    return archives.last();
}

void FrmRPT_ledgerDel::Form_Load()
{
    m_loading = true;
    // Centres the 15300 twip wide window across the main window: a main width of 20000 gives a
    // left edge of 2350, and a narrower one than 15300 is held at 0.
    if (QWidget* main = FormRegistry::MainWindow())
        Move(std::max(0.0, (Twips::FromPixelsX(main->width()) - 15300) / 2), 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_cboDBPath->clear();
    QStringList archives = Archives();
    std::reverse(archives.begin(), archives.end());
    m_cboDBPath->addItems(archives);
    // Has to follow addItems, which selects the first entry of an empty combo and so puts its name
    // into the editor.
    m_txtDBPath->setText(OfferedArchive(VbSettings::GetSetting(AppEnv::AppTitle(), kSection, kFileKey, kDefaultFile)));
    const QString missing = MissingText();
    m_cboBusiType->setCurrentIndex(1);
    // Set by hand because setCurrentIndex emits nothing when the index is already 1.
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    SpreadDesign();
    m_place.Load(this);
    m_loading = false;
    // Shown last, when the grid, the position and m_loading are already settled.
    if (!missing.isEmpty())
        modMsgBox::MsgInfo(missing);
}

// Compares bare file names, since a noted path belongs to the computer that purged. An empty
// result means nothing is missing.
QString FrmRPT_ledgerDel::MissingText()
{
    const QStringList here = Archives();
    QStringList lines;
    for (const QString& noted : PurgeNote::NotedArchives()) {
        // "path (작업장 name)", the path in the purging workstation's own form.
        const QString path = noted.section(QStringLiteral(" (작업장 "), 0, 0).trimmed();
        // Splits at both kinds of slash, whatever the platform: "C:\X\DBS\a.db" gives "a.db".
        const QString name = path.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        if (name.isEmpty() || here.contains(name))
            continue;
        // Takes what follows the marker and drops the closing bracket: "a.db (작업장 PC2)" gives
        // "PC2". A note without the marker is listed by file name alone.
        const QString host = noted.contains(QStringLiteral(" (작업장 "))
                                 ? noted.section(QStringLiteral(" (작업장 "), 1).chopped(noted.endsWith(QLatin1Char(')')) ? 1 : 0)
                                 : QString();
        lines << (host.isEmpty() ? QStringLiteral("  %1").arg(name) : QStringLiteral("  %1 (자료정리한 작업장: %2)").arg(name, host));
    }
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("자료정리 기록이 가리키는 백업 파일이 이 컴퓨터의 DBS 폴더에 없습니다.\n") + lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n그 자료정리로 삭제된 자료를 보려면, 자료정리한 작업장의 DBS 폴더에서 이 파일을 이 컴퓨터의 DBS 폴더로 "
                          "복사한 뒤 이 창을 다시 여십시오.\nDBS 폴더: ") +
           QDir::toNativeSeparators(AppEnv::AppFile(QStringLiteral("DBS")));
}

// ReadArchive writes to these columns by number, so a change of order here must be made there as
// well. Row 0 holds the headers.
void FrmRPT_ledgerDel::SpreadDesign()
{
    modSpread60::CommonSpreadDesign(m_sp, true, true, false, true, true);
    m_sp->SetMaxCols(7);
    const char* headers[] = {"일자", "상품코드", "상  품  명", "수량", "합계금액", "입금액", "잔액"};
    const double widths[] = {11, 9, 36, 9, 13, 13, 14};
    for (int c = 1; c <= 7; ++c) {
        m_sp->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        m_sp->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::SetNumberCell(m_sp, 4, modMain::QtyDecimals, true, -1, true);
    for (int c = 5; c <= 7; ++c)
        modSpread60::SetNumberCell(m_sp, c, modMain::AmountDecimals, true, -1, true);
}

void FrmRPT_ledgerDel::Refresh_Sheet()
{
    if (m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처입력은 필수 입니다. 조회할 거래처를 입력하세요."));
        m_fbCust->setFocus();
        return;
    }
    // Only a file name inside DBS/: no path of the user's leaves the folder.
    const QString name = QFileInfo(m_txtDBPath->text().trimmed()).fileName();
    const QString file = AppEnv::AppFile(QStringLiteral("DBS/") + name);
    if (name.isEmpty() || !QFileInfo(file).isFile()) {
        modMsgBox::MsgInfo(QStringLiteral("파일을 찾을 수 없습니다.\n") + name);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReadArchive(m_sp, file, m_fbCust->CODE(), m_cboBusiType->currentIndex());
    QApplication::restoreOverrideCursor();
    if (m_sp->MaxRows() > 0)
        m_sp->SetActiveCell(3, 1);
}

// Returns false after showing the error. If opening fails the grid is not touched; a later failure
// leaves the rows written so far. The redraw state found on entry is restored either way.
bool FrmRPT_ledgerDel::ReadArchive(fpSpread* sp, const QString& file, const QString& ccode, int busiMode)
{
    AdoConnection c;
    try {
        c.Open(file);
    } catch (const VbError& e) {
        modMsgBox::MsgWarn(QStringLiteral("DB 연결 실패\n") + QString::number(e.number) + QStringLiteral(" : ") + e.description,
                           QStringLiteral("오류"));
        return false;
    }
    const bool redraw = sp->ReDraw();
    sp->SetReDraw(false);
    bool ok = true;
    try {
        const QString lines = BalanceRule::LineTable(busiMode), moneyT = BalanceRule::MoneyTable(busiMode);
        const QString baseCol = BalanceRule::BaseBalanceColumn(busiMode);
        RecordsetPtr b = c.OpenRecordset(QStringLiteral("SELECT ") + baseCol +
                                             QStringLiteral(" FROM cust_base WHERE ccode = ? AND yyyymm = '000000'"),
                                         {ccode});
        // A customer without an opening row starts from zero.
        const QString opening = b->Eof() ? QStringLiteral("0") : b->Fields(0);
        sp->SetMaxRows(1);
        sp->SetText(1, 1, QStringLiteral("[기초잔액]"));
        sp->SetText(5, 1, opening);
        double baln = VbVal(opening);
        sp->SetText(7, 1, baln);
        // The balance rule of the purge's carry-forward and of every report:
        // every issue kind counts, a delivery against a provisional sale is
        // listed but leaves the balance alone. An archive without the
        // column holds ordinary lines only.
        const bool kinds = hasColumn(c, lines, QStringLiteral("gatype"));
        // UNION ALL keeps identical lines, which UNION would merge and so lose from the balance.
        // The 1 in ORDER BY is the first column, kind, so on one day the lines come before the
        // money rows.
        RecordsetPtr rs = c.OpenRecordset(
            QStringLiteral("SELECT 0 AS kind, dealdate, pcode, (pname || ' ' || pnorm) AS name, qnt, total, code, ") +
                (kinds ? QStringLiteral("gatype") : QStringLiteral("0")) + QStringLiteral(" AS gatype FROM ") + lines +
                QStringLiteral(" WHERE ccode = ?") +
                QStringLiteral(" UNION ALL SELECT 1, dealdate, '000000', '입금', 0, (amount + dc + usepoint), code, 0 FROM ") +
                moneyT + QStringLiteral(" WHERE ccode = ? ORDER BY dealdate, 1, code"),
            {ccode, ccode});
        // Row 1 stays the opening balance, hence one row more than the query returns.
        sp->SetMaxRows(1 + int(rs->TotalRows()));
        for (int row = 2; !rs->Eof(); ++row, rs->MoveNext()) {
            sp->SetText(1, row, rs->Fields(1));
            sp->SetText(2, row, rs->Fields(2));
            sp->SetText(3, row, rs->Fields(3));
            sp->SetText(4, row, VbVal(rs->Fields(4)));
            const double total = VbVal(rs->Fields(5));
            if (rs->Fields(0) == QLatin1String("0")) {
                // Column 5 shows the full total, while the balance moves only by what LineBalance
                // returns. From an opening 1000, a line counted at 500 gives 1500 and a money row
                // of 300 then gives 1200.
                baln += BalanceRule::LineBalance(total, int(VbVal(rs->Fields(7))));
                sp->SetText(5, row, total);
            } else {
                baln -= total;
                sp->SetText(6, row, total);
            }
            sp->SetText(7, row, baln);
        }
    } catch (const VbError& e) {
        modMsgBox::MsgWarn(e.description, QStringLiteral("MDB 오류"));
        ok = false;
    }
    sp->SetReDraw(redraw);
    return ok;
}

// The offsets from F1 give F3 for the customer box and F5, F7 and F8 for the buttons, matching
// their captions. Only a handled key is zeroed; other keys and any combination with a modifier
// pass on unchanged.
void FrmRPT_ledgerDel::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    switch (*key) {
    case VbKeys::F1 + 2: m_fbCust->setFocus(); break;
    case VbKeys::F1 + 4: m_btnQuery->click(); break;
    case VbKeys::F1 + 6: m_btnPrint->click(); break;
    case VbKeys::F1 + 7: m_btnExcel->click(); break;
    default: return;
    }
    *key = 0;
}

// Counterpart of the m_place.Load in Form_Load; the cancel argument is ignored, so closing is
// never refused here.
void FrmRPT_ledgerDel::Form_Unload(int*)
{
    m_place.SaveIfMoved(this);
}
