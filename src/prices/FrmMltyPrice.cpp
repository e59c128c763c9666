#include "prices/FrmMltyPrice.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "prices/PriceRules.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QStringList kMethods = {QStringLiteral("직접"), QStringLiteral("단가+"), QStringLiteral("단가%")};
}

FrmMltyPrice::FrmMltyPrice(QWidget* parent) : TaskForm(QStringLiteral("FrmMltyPrice"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("다중단가"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("상 품 명:"), this), 0, 0);
    m_txtInput = new QLineEdit(this);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    top->addWidget(m_txtInput, 0, 1, 1, 3);
    m_opt[0] = new QRadioButton(QStringLiteral("매입"), this);
    m_opt[1] = new QRadioButton(QStringLiteral("매출"), this);
    top->addWidget(m_opt[0], 0, 4);
    top->addWidget(m_opt[1], 0, 5);
    top->addWidget(new QLabel(QStringLiteral("계산기준:"), this), 1, 0);
    m_cmbBasePrice = new QComboBox(this);
    m_cmbBasePrice->setObjectName(QStringLiteral("cmbBasePrice"));
    m_cmbBasePrice->addItems({QStringLiteral("매입단가"), QStringLiteral("매출단가"), QStringLiteral("기준단가")});
    top->addWidget(m_cmbBasePrice, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("기본단가:"), this), 1, 2);
    m_lblGeneralPrice = new QLabel(this);
    top->addWidget(m_lblGeneralPrice, 1, 3, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("계산결과:"), this), 2, 0);
    m_lblResult = new QLabel(QStringLiteral("0"), this);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));
    top->addWidget(m_lblResult, 2, 1);
    root->addLayout(top);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("삭제: F4 (※마지막 줄만 삭제가능)"), this));
    bottom->addStretch();
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnClose->setAutoDefault(false);
    bottom->addWidget(m_btnClose);
    root->addLayout(bottom);
    resize(560, 420);

    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    connect(m_spList, &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow != row && newRow > 0)
            ShowRowResult(newRow);
    });
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::F1 + 3) {
            *key = 0;
            Guarded("spList_KeyDown", [this] { DeleteLastRow(); });
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(m_opt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            m_spList->SetText(ColValue, 0, i == 0 ? QStringLiteral("매입단가") : QStringLiteral("매출단가"));
            if (Visible() && !m_setting)
                Guarded("Refresh_Sheet", [this] { Refresh_Sheet(); });
        });
    connect(m_cmbBasePrice, &QComboBox::currentIndexChanged, this,
            Slot("cmbBasePrice_Click", [this] { cmbBasePrice_Click(); }));
    connect(m_txtInput, &QLineEdit::textEdited, this, [this] { ClearProduct(); });
    connect(m_txtInput, &QLineEdit::returnPressed, this, Slot("txtInput_KeyPress", [this] { txtInput_Enter(); }));
}

void FrmMltyPrice::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_sPCode.clear();
    m_fBuyPrice = m_fSalePrice = m_fBasePrice = 0;
    m_iLastPriceType = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                                        QStringLiteral("LastMPriceType"), QStringLiteral("0"))));
    modMain::MultiPriceBasis =
        short(VbVal(CommonOptions::Get(CommonOptions::MultiPriceBasis)));
    m_setting = true;
    m_cmbBasePrice->setCurrentIndex(modMain::MultiPriceBasis >= 0 && modMain::MultiPriceBasis <= 2
                                        ? modMain::MultiPriceBasis : -1);
    m_opt[1]->setChecked(true);
    m_setting = false;
    modSpread60::CommonSpreadDesign(m_spList, false, true, false, false, true);
    m_spList->SetMaxCols(ColKey);
    const std::pair<const char*, double> cols[] = {
        {"순번", 5}, {"적용단가", 12}, {"적용방식", 9}, {"메모", 24}, {"key", 6}};
    for (int c = ColNo; c <= ColKey; ++c) {
        m_spList->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        m_spList->SetColWidth(c, cols[c - 1].second);
    }
    m_spList->SetText(ColValue, 0, QStringLiteral("매출단가"));
    modSpread60::SetNumberCell(m_spList, ColValue, modMain::PriceDecimals, false, -1, true);
    m_spList->SetCol(ColMethod);
    m_spList->SetRow(-1);
    m_spList->SetCellType(fpSpread::CT_ComboBox);
    m_spList->SetTypeComboBoxList(kMethods.join(QLatin1Char('\t')));
    modSpread60::SetColLock(m_spList, ColNo, true, true);
    modSpread60::SetColHidden(m_spList, ColKey, true);
    m_spList->SetMaxRows(0);
}

void FrmMltyPrice::InitForm(const QString& pcode, const QString& pname, int bsnsMode)
{
    m_setting = true;
    m_txtInput->setText(pname);
    m_sPCode = pcode;
    m_opt[bsnsMode == 0 ? 0 : 1]->setChecked(true);
    m_setting = false;
    LoadProductPrices();
    Refresh_Sheet();
}

void FrmMltyPrice::DisableBuySide()
{
    m_opt[0]->setEnabled(false);
}

int FrmMltyPrice::side() const
{
    return m_opt[0]->isChecked() ? 0 : 1;
}

int FrmMltyPrice::methodOf(int row) const
{
    return std::max(0, int(kMethods.indexOf(m_spList->GetText(ColMethod, row))));
}

void FrmMltyPrice::LoadProductPrices()
{
    if (m_sPCode.isEmpty()) {
        m_lblGeneralPrice->clear();
        m_fBuyPrice = m_fSalePrice = m_fBasePrice = 0;
        return;
    }
    m_fBuyPrice = modMain_SQL::GetProdPrice(m_sPCode, 2, m_fSalePrice, m_fBasePrice);
    auto f = [](double v) { return modBasic::FormatDecNum(v, modMain::PriceDecimals, true, true); };
    m_lblGeneralPrice->setText(QStringLiteral("매입 ") + f(m_fBuyPrice) + QStringLiteral("  매출 ") + f(m_fSalePrice) +
                               QStringLiteral("  기준 ") + f(m_fBasePrice));
}

void FrmMltyPrice::ClearProduct()
{
    if (!m_sPCode.isEmpty())
        m_sPCode.clear();
    LoadProductPrices();
    Refresh_Sheet();
}

void FrmMltyPrice::Refresh_Sheet()
{
    m_spList->SetMaxRows(0);
    if (m_sPCode.isEmpty())
        return;
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT code, pseq, price, bigo, pricetype FROM multy_price WHERE pcode = ? AND ocode = ? "
                       "AND part = ? ORDER BY pseq, code"),
        {m_sPCode, int(modMain::CurSiteCode), side()});
    m_spList->SetMaxRows(q.Count());
    for (int r = 0; r < q.Count(); ++r) {
        const int row = r + 1;
        m_spList->SetText(ColKey, row, q.Value(r, QStringLiteral("code")));
        m_spList->SetText(ColNo, row, q.Value(r, QStringLiteral("pseq")));
        m_spList->SetText(ColValue, row, q.Value(r, QStringLiteral("price")));
        const int t = int(VbVal(q.Value(r, QStringLiteral("pricetype"))));
        m_spList->SetText(ColMethod, row, t >= 0 && t < 3 ? kMethods[t] : QString());
        m_spList->SetText(ColMemo, row, q.Value(r, QStringLiteral("bigo")));
    }
    AppendEntryRow();
    m_spList->SetActiveCell(ColValue, m_spList->MaxRows());
    if (Visible())
        m_spList->setFocus();
}

void FrmMltyPrice::AppendEntryRow()
{
    const int row = m_spList->MaxRows() + 1;
    m_spList->SetMaxRows(row);
    // The next number after the last stored one, so that a gap left by the
    // multiple-price grid cannot give a second row the same number.
    const int last = row > 1 ? int(VbVal(m_spList->GetText(ColNo, row - 1))) : 0;
    m_spList->SetText(ColNo, row, QString::number(std::max(row, last + 1)));
    m_spList->SetText(ColValue, row, QStringLiteral("0"));
    m_spList->SetText(ColMethod, row, kMethods.value(m_iLastPriceType, kMethods[0]));
}

void FrmMltyPrice::ShowRowResult(int row)
{
    if (row <= 0 || row >= m_spList->MaxRows())
        return;
    const double value = VbVal(m_spList->GetText(ColValue, row));
    const int b = modMain::MultiPriceBasis;
    const double basis = b == 0 ? m_fBuyPrice : b == 1 ? m_fSalePrice : b == 2 ? m_fBasePrice : 0;
    m_lblResult->setText(modBasic::FormatDecNum(PriceRules::Applied(methodOf(row), value, basis),
                                                modMain::PriceDecimals, true, true));
}

void FrmMltyPrice::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 1 || (mode == 0 && !changeMade) || row <= 0 || m_sPCode.isEmpty())
        return;
    const int method = methodOf(row);
    if (col == ColMethod && method != m_iLastPriceType) {
        m_iLastPriceType = method;
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("LastMPriceType"),
                                QString::number(method));
    }
    const QString now = PriceRules::Now();
    if (row == m_spList->MaxRows()) {
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, lastmodify) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {int(modMain::CurSiteCode), side(), m_sPCode, static_cast<long long>(VbVal(m_spList->GetText(ColNo, row))),
             VbVal(m_spList->GetText(ColValue, row)), method, m_spList->GetText(ColMemo, row), now});
        if (!r.Ok() || r.Affected() == 0) {
            // The row stays the entry row: no key of another row may come into it.
            if (r.Failed())
                r.Report(QStringLiteral("spList_EditMode"), ErrObjKind::Form, Name());
            return;
        }
        m_spList->SetText(ColKey, row, QString::number(r.InsertId()));
        AppendEntryRow();
    } else {
        const long long key = static_cast<long long>(VbVal(m_spList->GetText(ColKey, row)));
        if (key == 0)
            return;
        QString set;
        QVariant v;
        if (col == ColValue) {
            set = QStringLiteral("price = ?");
            v = VbVal(m_spList->GetText(ColValue, row));
        } else if (col == ColMethod) {
            set = QStringLiteral("pricetype = ?");
            v = method;
        } else if (col == ColMemo) {
            set = QStringLiteral("bigo = ?");
            v = m_spList->GetText(ColMemo, row);
        } else {
            return;
        }
        MasterData::Execute(QStringLiteral("UPDATE multy_price SET ") + set +
                                QStringLiteral(", lastmodify = ? WHERE code = ?"),
                            {v, now, key});
    }
    if (m_spList->MaxRows() == row + 1)
        ShowRowResult(row);
}

void FrmMltyPrice::DeleteLastRow()
{
    const int row = m_spList->ActiveRow();
    if (m_spList->MaxRows() == 0 || m_spList->MaxRows() != row + 1) {
        modMsgBox::MsgInfo(QStringLiteral("입력된 마지막 자료만 삭제 가능합니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("다중단가"), false) !=
        modMsgBox::AnsYes)
        return;
    const MasterData::Outcome o =
        MasterData::Execute(QStringLiteral("DELETE FROM multy_price WHERE code = ?"),
                            {static_cast<long long>(VbVal(m_spList->GetText(ColKey, row)))});
    if (o == MasterData::Outcome::Done) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."));
        Refresh_Sheet();
    } else if (o == MasterData::Outcome::NoChange) {
        modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
}

void FrmMltyPrice::cmbBasePrice_Click()
{
    if (!Visible() || m_rollback || m_setting)
        return;
    const int idx = m_cmbBasePrice->currentIndex();
    const QString q = QStringLiteral("계산기준 변경시 입력된 모든 상품의 단가에 적용됩니다.\r\n정말 변경하시겠습니까?\r\n\r\n"
                                     "※네트워크(2인이상) 사용자의 경우 다른 사용자에게 실시간으로 적용되지 않습니다.\r\n"
                                     "잘못된 계산을 방지하기 위해 수정후 모든 사용자의 프로그램 재시작을 권장합니다.\r\n\r\n");
    if (modMsgBox::MsgYesNo(q, AppEnv::AppTitle(), false) != modMsgBox::AnsYes) {
        m_rollback = true;
        m_cmbBasePrice->setCurrentIndex(
            int(VbVal(CommonOptions::Get(CommonOptions::MultiPriceBasis))));
        m_rollback = false;
        return;
    }
    if (CommonOptions::Set(CommonOptions::MultiPriceBasis, QString::number(idx))) {
        modMain::MultiPriceBasis = short(idx);
        ShowRowResult(m_spList->ActiveRow());
    }
}

void FrmMltyPrice::txtInput_Enter()
{
    if (!m_sPCode.isEmpty())
        return;
    QString code;
    const QString text = modMain_sel::SelProd(m_txtInput->text(), code, m_txtInput, 2, false, false, QString());
    if (code.isEmpty() || code == m_sPCode)
        return;
    m_setting = true;
    m_txtInput->setText(text);
    m_setting = false;
    m_sPCode = code;
    LoadProductPrices();
    Refresh_Sheet();
}
