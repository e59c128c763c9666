#include "masters/FrmOffice_admin.h"
#include "core/db/SqlTransaction.h"
#include "core/util/LoginState.h"
#include "masters/FrmOffice_save.h"
#include "masters/MasterDelete.h"
#include "ui/grid/TaskForm.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("office");
    s.width = 11085;
    s.select = QStringLiteral("code, compname, ceoname, compsn, telno1, telno2, hpno, addr1, addr2, bigo");
    s.keys = {{QStringLiteral("코드"), QStringLiteral("code")},
              {QStringLiteral("상호"), QStringLiteral("compname")},
              {QStringLiteral("사업자번호"), QStringLiteral("compsn")},
              {QStringLiteral("대표자명"), QStringLiteral("ceoname")},
              {QStringLiteral("Tel,HP"), QStringLiteral("telno1,telno2,hpno")},
              {QStringLiteral("주소일반"), QStringLiteral("addr1")},
              {QStringLiteral("주소번지"), QStringLiteral("addr2")},
              {QStringLiteral("메모"), QStringLiteral("bigo")}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("상호"), 19.12, QStringLiteral("compname")),
        ListColumn::Field(QStringLiteral("사업자번호"), 11, QStringLiteral("compsn")),
        ListColumn::Field(QStringLiteral("대표자"), 6.25, QStringLiteral("ceoname")),
        ListColumn::Made(QStringLiteral("연락처"), 13,
                         [](const MasterRecord& r) { return FirstFilled(r, {"telno1", "telno2", "hpno"}); }),
        ListColumn::Made(QStringLiteral("주소"), 27.25, [](const MasterRecord& r) { return Joined(r, "addr1", "addr2"); }),
        ListColumn::Field(QStringLiteral("원재료"), 5.5, QString()),
        ListColumn::Field(QStringLiteral("메모"), 5.37, QStringLiteral("bigo")),
    };
    s.syncCells.insert(7, [](const MasterRecord&) { return QStringLiteral("보기"); });
    s.printTitle = QStringLiteral("사업장 목록");
    s.makeEditor = [] { return new FrmOffice_save; };
    return s;
}
}

FrmOffice_admin::FrmOffice_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmOffice_admin"), QStringLiteral("사업장(지점) 관리"), setup(), parent)
{
    m_btnSpecCCode = new QPushButton(QStringLiteral("사업장-거래처연결"), this);
    m_btnSpecCCode->setAutoDefault(false);
    m_btnSpecCCode->setVisible(false);
    topBar()->insertWidget(2, m_btnSpecCCode);
    connect(m_btnSpecCCode, &QPushButton::clicked, this, Slot("btnSpecCCode_Click", [this] {
                if (TaskForm* f = FormRegistry::Get(QStringLiteral("FrmOffice_custlink")))
                    f->ShowModal(this);
            }));
}

void FrmOffice_admin::PrepareLoad()
{
    m_btnSpecCCode->setVisible(modMain::OfficeCount > 1);
}

void FrmOffice_admin::AfterAppend()
{
    m_btnSpecCCode->setVisible(true);
}

bool FrmOffice_admin::RecDelete(int code)
{
    if (MasterDelete::RefuseBaseRecord(code))
        return false;
    const QString c = QStringLiteral("ocode");
    // Money records and links of the site keep it; so does stock that is not zero.
    if (RefusedInUse({{QStringLiteral("invn_edit"), c, QStringLiteral("재고조정")},
                      {QStringLiteral("customer"), c, QStringLiteral("거래처관리")},
                      {QStringLiteral("sale"), c, QStringLiteral("매출전표")},
                      {QStringLiteral("buy"), c, QStringLiteral("매입전표")},
                      {QStringLiteral("local_user"), c, QStringLiteral("사용자관리")},
                      {QStringLiteral("receive"), c, QStringLiteral("입금전표")},
                      {QStringLiteral("payment"), c, QStringLiteral("출금전표")},
                      {QStringLiteral("bankbook"), c, QStringLiteral("통장,계좌")},
                      {QStringLiteral("billnote"), c, QStringLiteral("어음")},
                      {QStringLiteral("estimate_m"), c, QStringLiteral("견적서")},
                      {QStringLiteral("taxlist_m"), c, QStringLiteral("세금계산서")},
                      {QStringLiteral("invn_move"), QStringLiteral("ocode_o"), QStringLiteral("창고/사업장간 재고이동")},
                      {QStringLiteral("invn_move"), QStringLiteral("ocode_i"), QStringLiteral("창고/사업장간 재고이동")},
                      {QStringLiteral("aslist"), c, QStringLiteral("AS관리")},
                      {QStringLiteral("sale_ready"), c, QStringLiteral("대기매출")},
                      {QStringLiteral("cashbook"), c, QStringLiteral("현금출납장")},
                      {QStringLiteral("ocustlink"), QStringLiteral("ocode_from"), QStringLiteral("사업장-거래처연결")},
                      {QStringLiteral("ocustlink"), QStringLiteral("ocode_to"), QStringLiteral("사업장-거래처연결")}},
                     code) ||
        MasterDelete::RefuseStock(c, code))
        return false;
    SqlTransaction tx;
    if (MasterData::Execute(tx, QStringLiteral("DELETE FROM office WHERE code = ?"), {code}) !=
        MasterData::Outcome::Done) {
        tx.Rollback();
        MasterDelete::ShowFailed();
        return false;
    }
    // What a site owns without being a record of business goes with it.
    for (const QString& t : {QStringLiteral("invn_real"), QStringLiteral("invn_base"), QStringLiteral("product_d"),
                             QStringLiteral("schedules"), QStringLiteral("ordnotice")})
        if (MasterData::TableExists(t))
            MasterData::Execute(tx, QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ocode = ?"), {code});
    if (!tx.Commit()) {
        MasterDelete::ShowFailed();
        return false;
    }
    modMain::OfficeCount = short(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM office")).toInt());
    return true;
}
