/*
 * Lists the users in a grid and shows beside it which menus the selected user may open, writing
 * each changed tick to priv_menu at once, with no save step. The base list form runs the query and
 * the editor from the setup built here; when the query is done or the active user row changes,
 * DispMenuRights refills the rights grid. Two members hold this together: m_bLoading keeps a
 * refill from being written back as changes, and m_lastUserRow avoids reloading the rights for a
 * row already shown. User code 00 is the administrator, the one user who may change rights and
 * whose own rights and row are fixed.
 */
#include "app/FrmLUser_admin.h"
#include "app/FrmLUser_save.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modDBMS_comn.h"
#include "ui/grid/modInputBox.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/MasterForms.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/HeaderFit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Compared both with the logged-in user (may this person change things?) and with the selected
// user (may this row be changed?). The two tests are separate and several methods need both.
const QString kAdminCode = QStringLiteral("00");
constexpr long kTickColor = fpSpread::RGB(224, 255, 224);
constexpr long kWhite = fpSpread::RGB(255, 255, 255);

bool tableExists(const QString& table) { return MasterData::TableExists(table); }

// The delete guard; a table this database does not have yet names nobody.
bool inUse(const QString& table, const QString& col, const QString& code, const QString& label)
{
    return tableExists(table) && modDBMS_comn::CheckDataInUse(table, col, code, true, label, true);
}
}

// Pairs of menu key and displayed title. Not every entry is a window: BuyPriceHide, SaleSumHide,
// Cust_Save and ExpExcel are rights for a single behaviour or action, granted through the same
// grid.
const QList<QPair<QString, QString>>& FrmLUser_admin::MenuCatalogue()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<QPair<QString, QString>> list = {
        {"FrmRPT_billnote", "어음현황"}, {"FrmRPT_ledger_B", "매입처 원장"}, {"FrmCust_admin", "거래처 관리"},
        {"FrmRPT_sale_chrg_B", "담당별 매입현황"}, {"FrmRPT_sale_cust_B", "업체별 매입현황"},
        {"FrmRPT_sale_date_B", "일자별 매입현황"}, {"FrmRPT_sale_month_B", "월별 매입현황"},
        {"FRMRPT_SALE_PCLS_B", "대분류 매입현황"}, {"FrmRPT_sale_prod_B", "상품별 매입현황"},
        {"FrmTax_buy", "매입계산서 관리"}, {"FrmSlip_inout", "경비 입출관리"}, {"FrmLUser_admin", "사용자(직원) 관리"},
        {"FrmSlip_recv_S", "입금전표 등록"}, {"FrmRPT_recv_cust_S", "입금현황"},
        {"FrmTax_immd_S", "세금계산서 임의발행(매출)"}, {"FrmTax_immd_U", "세금계산서 임의발행(매입)"},
        {"FrmSlip_esti", "견적서 관리"}, {"FrmETax_manage", "전자세금계산서 관리"},
        {"FrmTool_Repair", "데이터점검 및 복구"}, {"FrmInvnBase_spr", "기초재고 등록"}, {"FrmRPT_baln_S", "미수금 현황"},
        {"FrmRPT_baln_B", "미불금 현황"}, {"FrmSlip_recv_B", "출금전표 등록"}, {"FrmRPT_recv_cust_B", "출금현황"},
        {"FrmProd_admin", "상품 관리"}, {"FrmRPT_sale_chrg_S", "담당별 매출현황"},
        {"FrmRPT_sale_cust_S", "업체별 매출현황"}, {"FrmRPT_sale_date_S", "일자별 매출현황"},
        {"FrmRPT_sale_month_S", "월별 매출현황"}, {"FRMRPT_SALE_PCLS_S", "대분류 매출현황"},
        {"FrmRPT_sale_prod_S", "상품별 매출현황"}, {"FRMTOOL_SCED", "스케줄 관리"},
        {"FRMRPT_SAFEINVN", "적정보유량 미달현황"}, {"FrmRPT_ledger_S", "매출처 원장"},
        {"FrmSlip_sale_B", "매입전표 등록"}, {"FrmSlip_sale_S", "매출전표 등록"}, {"FRMTOOL_SMS", "문자/팩스 전송"},
        {"FRMRPT_SPEC_DC_B", "매입 특별할인리스트"}, {"FRMRPT_SPEC_DC_S", "매출 특별할인리스트"},
        {"FRMRPT_SPEC_PRICE_B", "매입 특별단가리스트"}, {"FRMRPT_SPEC_PRICE_S", "매출 특별단가리스트"},
        {"FrmPrn_Sale", "거래명세표 발행"}, {"FrmRPT_Invn", "일별 재고 현황"}, {"FrmRPT_InvnFast", "최종 재고 현황"},
        {"FrmRPT_invnIO", "수불 현황"}, {"frmOptions", "환경설정(공통)"}, {"frmOptions2", "환경설정(개별)"},
        {"FrmPrn_tax", "세금계산서 발행"}, {"FrmRPT_todayInvn", "당일 출고분 재고"},
        {"FRMTOOL_CLEARALL", "작업전표 삭제(초기화)"}, {"FRMTOOL_CLEARPART", "작업전표 정리(일부삭제)"},
        {"FrmOffice_admin", "사업장(지점) 관리"}, {"FRMTAX_LIST", "세금계산서 상세내역"}, {"fBMarket_Admin", "마켓관리"},
        {"BuyPriceHide", "매입가 숨김(특정화면)"}, {"SaleSumHide", "전표집계숨김"}, {"Cust_Save", "거래처 추가/수정"},
        {"Prod_Save", "상품 추가/수정"}, {"ExpExcel", "엑셀내보내기"}, {"FrmBBook_admin", "은행계좌 관리"},
        {"FRMSLIP_INVNMOVE", "창고/사업장간 재고이동"}, {"FRMSLIP_AS", "AS 관리"},
        {"FrmRPT_fund_dtl2", "통장입출금 명세서"}, {"FrmProd_prnbar", "바코드 인쇄"}, {"FrmPrn_bill", "청구서 발행"},
        {"FRMRPT_LEDGER2_B", "매입장 약식"}, {"FRMRPT_SALEBUY_DTL", "매입매출장 일(월)집계"},
        {"FRMRPT_LEDGERALL", "매입매출장 상세"}, {"FRMRPT_SALE_CGROUP_B", "지역/그룹별 매입현황"},
        {"FRMRPT_SUM_CGROUP_B", "지역/그룹별 매입집계"}, {"FRMRPT_SALEBUY_SUM", "매입매출장 업체집계"},
        {"FrmRPT_Cartage_B", "차량 운행 현황(매입)"}, {"FrmRPT_Cartage_S", "차량 운행 현황(매출)"},
        {"FRMRPT_FUND_DTL1", "현금출납장"}, {"FrmConst_admin", "공사 관리"}, {"FrmCRCard_admin", "신용카드 관리"},
        {"FrmRPT_dailysum", "일계표"}, {"FrmDCar_admin", "운행차량 관리(운임비)"}, {"FRMRPT_FUND_SUM", "자금출납현황"},
        {"FRMRPT_GRAPH", "거래분석 그래프A"}, {"FRMRPT_GRAPHB", "거래분석 그래프B"},
        {"FRMTOOL_BATCHSALEB", "매입 일괄처리(엑셀)"}, {"FRMTOOL_BATCHSALES", "매출 일괄처리(엑셀)"},
        {"FRMSLIP_OFFSET", "매입매출 상계처리"}, {"FrmSlip_ord_B", "발주(매입주문) 등록"},
        {"FrmSlip_ord_S", "수주(매출주문) 등록"}, {"FRMRPT_ORD_DATE_B", "일자별 주문현황(발주-매입)"},
        {"FRMRPT_ORD_PROD_B", "상품별 주문잔량(발주-매입)"}, {"FRMRPT_ORD_BALN", "주문 밸런스 현황"},
        {"FRMRPT_SALEVSORD", "출고분 주문잔량 현황"}, {"FRMRPT_ORD_DATE_S", "일자별 주문현황(수주-매출)"},
        {"FRMRPT_ORD_PROD_S", "상품별 주문잔량(수주-매출)"}, {"FRMPCLSDC", "대분류별 할인설정"},
        {"FRMPDASOCKET", "PDA간 자료송/수신"}, {"FRMPFTPSETUP", "상품이미지 웹설정"}, {"VARLOK_UP", "상품이미지 웹전송"},
        {"FrmSlip_pos", "POS용 매출전표"}, {"FRMPROD_OCOPY", "본사 지사간 단가복사"},
        {"FrmTool_EditPrice", "전표단가 일괄수정"}, {"FRMPROD_ADMIN2", "다중단가 관리"},
        {"FRMTOOL_SPECIALPRICE", "특별단가 관리-일괄형"}, {"FRMPROD_ADMIN3", "특별단가 관리-시트형"},
        {"FrmRPT_profit", "영업이익 현황"}, {"FRMRPT_SALE_EDITLOG", "매출전표 수정내역"},
        {"FRMRPT_SALE_CGROUP_S", "지역/그룹별 매출현황"}, {"FRMRPT_SUM_CGROUP_S", "지역/그룹별 매출집계"},
        {"FRMRPT_SAMP_S", "샘플 출고현황"}, {"FRMRPT_SALE_SET_S", "세트별 매출현황"}, {"FrmRPT_salezone", "출고 리스트"},
        {"FRMSLIP_SAMP", "샘플출고 관리"}, {"FrmSHouse_admin", "창고(차량) 관리"}, {"FRMRPT_LEDGER2_S", "매출장 약식"},
        {"FRMRPT_INVNCHK", "재고실사 등록"}, {"FRMRPT_SUM_PROD", "상품별 매입매출집계"}, {"FrmTax_tot", "세금계산서 합계표"},
        {"FrmTool_CalcCost", "매출원가 재계산"}, {"FrmRPT_user_log", "사용자 로그조회"}, {"FRMRPT_USER_LOG_DEL", "사용자 로그 삭제"},
        {"FRMRPT_SALE_EDITLOG_DEL", "매출전표 수정내역 삭제"}, {"FRMRPT_BODYIO_PATID", "환자주민번호 보기"},
        {"FRMTOOL_WEEKLYPLAN", "주간계획서"}, {"FRMRPT_LASTPRICE", "상품별거래처별 최종단가표"},
    };
    return list;
}

void FrmLUser_admin::UpdateMenuCatalogue()
{
    // The result of PassAuthority is not used here. The rights grid reads app_menu and not this
    // list, so a caller with the grid open has to refill it afterwards.
    for (const auto& row : MenuCatalogue())
        modMain_SQL::PassAuthority(row.first, row.second, 0, QString(), false, true);
}

namespace {
// Everything the base list form needs to know about users: query, search keys, columns and editor.
// The aliases in the select list, the column definitions and FillUserRow depend on one another and
// have to change together.
MasterListForm::Setup listSetup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("local_user");
    // The warehouse name is aliased to sname because local_user already supplies a column called
    // name.
    s.select = QStringLiteral("local_user.code, local_user.loginid, local_user.name, local_user.telno, "
                              "local_user.hpno, office.compname, local_user.bigo, local_user.pdause, "
                              "storehouse.name AS sname");
    // A user whose site or warehouse row is gone is not listed.
    s.from = QStringLiteral("local_user INNER JOIN office ON local_user.ocode = office.code "
                            "INNER JOIN storehouse ON local_user.def_scode = storehouse.code");
    s.order = QStringLiteral("local_user.code");
    // Caption and the column it searches. The Tel,HP entry names two columns in one string,
    // separated by a comma.
    s.keys = {{QStringLiteral("코드"), QStringLiteral("local_user.code")},
              {QStringLiteral("ID"), QStringLiteral("local_user.loginid")},
              {QStringLiteral("성명"), QStringLiteral("local_user.name")},
              {QStringLiteral("주민등록번호"), QStringLiteral("local_user.serial")},
              {QStringLiteral("Tel,HP"), QStringLiteral("local_user.telno,local_user.hpno")},
              {QStringLiteral("사업장"), QStringLiteral("office.compname")},
              {QStringLiteral("메모"), QStringLiteral("local_user.bigo")}};
    s.keyIndex = 1;
    s.width = 15600;
    s.noticeAtOpen = false;
    s.cursorCol = 3;
    s.printTitle = QStringLiteral("사용자 리스트");
    // The order here fixes the grid's column numbers, counted from 1. GetSelUserCode reads the
    // user code from column 1 and FillUserRow writes columns 1 to 8 by number, so a column
    // inserted or moved here shifts both.
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 4.12, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("ID"), 7, QStringLiteral("loginid")),
        ListColumn::Field(QStringLiteral("성명"), 8.5, QStringLiteral("name")),
        ListColumn::Made(QStringLiteral("연락처"), 11.83,
                         [](const MasterRecord& r) { return FirstFilled(r, {"telno", "hpno"}); }),
        ListColumn::Field(QStringLiteral("소속 사업장"), 10.83, QStringLiteral("compname")),
        ListColumn::Field(QStringLiteral("기본창고"), 8.75, QStringLiteral("sname")),
        ListColumn::Field(QStringLiteral("메모"), 11, QStringLiteral("bigo")),
        ListColumn::Made(QStringLiteral("PDA"), 4.87,
                         [](const MasterRecord& r) {
                             return r.value(QStringLiteral("pdause")) == QLatin1String("1") ? QStringLiteral("●")
                                                                                            : QString();
                         }),
    };
    // SyncUpdate casts the editor back to this class, so another editor type here would leave the
    // grid without its update after a save.
    s.makeEditor = [] { return new FrmLUser_save; };
    return s;
}
}

FrmLUser_admin::FrmLUser_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmLUser_admin"), QStringLiteral("사용자 관리"), listSetup(), parent)
{
    // Runs in the body, after the base constructor, because it rearranges the search bar, layout
    // and user grid that the base class supplies.
    BuildRights();
}

// Adds the hide box to the search bar, then moves the user grid into a horizontal split with the
// rights panel on its right, and finally connects the events of both grids.
void FrmLUser_admin::BuildRights()
{
    m_chkHidden = new QCheckBox(QStringLiteral("관리안함숨김"), this);
    // Ticked from the start, so the first query already leaves out users with hidden2 set.
    m_chkHidden->setChecked(true);
    searchBar()->insertWidget(searchBar()->indexOf(hclimit()) + 1, m_chkHidden);

    // The rights beside the user grid.
    auto* root = static_cast<QVBoxLayout*>(layout());
    // The grid leaves the root layout before it joins the new row, as a widget belongs in one
    // layout at a time. The stretch factors 3 and 2 then give the user grid three fifths of the
    // width.
    root->removeWidget(spList());
    auto* body = new QHBoxLayout;
    body->addWidget(spList(), 3);
    auto* right = new QVBoxLayout;
    auto* menuBar = new QHBoxLayout;
    m_chkAllSel = new QCheckBox(QStringLiteral("전체선택"), this);
    m_cmbMenuSort = new QComboBox(this);
    m_cmbMenuSort->addItems({QStringLiteral("등록순"), QStringLiteral("이름순")});
    menuBar->addWidget(m_chkAllSel);
    menuBar->addWidget(m_cmbMenuSort);
    menuBar->addStretch();
    m_btnMenuUpdate = new QPushButton(QStringLiteral("최신메뉴"), this);
    m_btnFindMenu = new QPushButton(QStringLiteral("메뉴찾기"), this);
    for (QPushButton* b : {m_btnMenuUpdate, m_btnFindMenu}) {
        // Keeps Enter from pressing one of these buttons when the form is shown as a dialog.
        b->setAutoDefault(false);
        menuBar->addWidget(b);
    }
    right->addLayout(menuBar);
    m_spMenu = new fpSpread(this);
    m_spMenu->setObjectName(QStringLiteral("spMenu"));
    right->addWidget(m_spMenu, 1);
    body->addLayout(right, 2);
    root->addLayout(body, 1);

    // Rights grid: tick, title, hidden menuid; cell selection.
    m_spMenu->SetMaxCols(3);
    m_spMenu->SetMaxRows(0);
    m_spMenu->SetText(1, 0, QStringLiteral("허용"));
    m_spMenu->SetText(2, 0, QStringLiteral("메뉴명"));
    // Column 3 holds the menuid of the row. It is hidden further down but must stay filled, since
    // SetRightTick reads it to know which right to write.
    m_spMenu->SetText(3, 0, QStringLiteral("CODE"));
    m_spMenu->SetColWidth(1, 4.12);
    m_spMenu->SetColWidth(2, 22.25);
    m_spMenu->SetColWidth(3, 11.75);
    // Row -1 addresses the whole column, so the checkbox type is set although the grid has no rows
    // yet.
    m_spMenu->SetCol(1);
    m_spMenu->SetRow(-1);
    m_spMenu->SetCellType(fpSpread::CT_CheckBox);
    m_spMenu->SetCol(3);
    m_spMenu->SetColHidden(true);
    // Column and row -1 together cover the whole grid. With the cells locked, ticks are meant to
    // change through ToggleMenuRight and its permission checks, not by editing a cell.
    m_spMenu->SetCol(-1);
    m_spMenu->SetRow(-1);
    m_spMenu->SetLock(true);

    connect(m_btnMenuUpdate, &QPushButton::clicked, this, Slot("btnMenuUpdate_Click", [this] { btnMenuUpdate_Click(); }));
    connect(m_btnFindMenu, &QPushButton::clicked, this, Slot("btnFindMenu_Click", [this] { btnFindMenu_Click(); }));
    connect(m_chkHidden, &QCheckBox::clicked, this, Slot("chkHidden_Click", [this] { Refresh_Sheet(); }));
    // clicked is emitted for the user's own click but not for setChecked, so the reset of this box
    // in DispMenuRights does not run the handler.
    connect(m_chkAllSel, &QCheckBox::clicked, this, Slot("chkAllSel_Click", [this] { chkAllSel_Click(); }));
    connect(m_cmbMenuSort, &QComboBox::currentIndexChanged, this, Slot("cmbMenuSort_Click", [this] {
                // A change of order before the form has loaded is ignored; the rights are filled
                // by AfterQuery anyway.
                if (IsLoaded())
                    DispMenuRights(GetSelUserCode());
            }));
    connect(m_spMenu, &fpSpread::Click, this, Slot("spMenu_Click", [this](int col, int row) {
                // A single click counts in the tick column only, so a click on a title just
                // selects it; a double click works in any column. Row 0 is the header.
                if (col == 1 && row > 0)
                    ToggleMenuRight(row);
            }));
    connect(m_spMenu, &fpSpread::DblClick, this, Slot("spMenu_DblClick", [this](int, int row) {
                if (row > 0)
                    ToggleMenuRight(row);
            }));
    connect(m_spMenu, &fpSpread::KeyDown, this, Slot("spMenu_KeyDown", [this](int* key, int) {
                // Setting the key to 0 marks it as handled, so the grid does not act on it as
                // well. Left moves the focus back to the user list.
                if (*key == VbKeys::Space || *key == VbKeys::Return) {
                    ToggleMenuRight(m_spMenu->ActiveRow());
                    *key = 0;
                } else if (*key == VbKeys::Left) {
                    *key = 0;
                    spList()->setFocus();
                }
            }));
    // Moves within the same row are ignored. The new row is passed on explicitly because this
    // event concerns the cell being left, and the grid's active row may still be the old one.
    connect(spList(), &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow > 0 && newRow != row)
            ActiveUserRowChanged(newRow);
    });
}

// Anyone but the administrator loses add, delete, search and select-all. Edit stays enabled, and
// as ListConditions limits the list to the user's own row, that row is the one they can open.
void FrmLUser_admin::PrepareLoad()
{
    if (modMain::CurUserCode != kAdminCode) {
        for (QWidget* w : std::initializer_list<QWidget*>{btnRecAdd(), btnRecDel(), btnQuery(), htName(), m_chkAllSel})
            w->setEnabled(false);
    }
}

void FrmLUser_admin::DispRecordCount()
{
    // Counts the whole table apart from blank codes, regardless of the filters, so the number can
    // be higher than the rows listed.
    lblRecCount()->setText(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM local_user WHERE code <> ''")));
}

// Adds the filters to the base query. Each question mark in where needs its value appended in the
// same order: for user 07 with the hide box ticked, three conditions are added but values gets the
// single entry 07.
void FrmLUser_admin::ListConditions(QStringList& where, MasterValues& values) const
{
    where << QStringLiteral("local_user.hidden = 0");
    if (modMain::CurUserCode != kAdminCode) {
        where << QStringLiteral("local_user.code = ?");
        values << modMain::CurUserCode;
    }
    if (m_chkHidden->isChecked())
        where << QStringLiteral("local_user.hidden2 = 0");
}

void FrmLUser_admin::AfterQuery()
{
    HeaderFit::FitHeaderCaptions(spList());
    // The row is noted before the rights are shown, so a later LeaveCell that names this same row
    // does not query them again.
    m_lastUserRow = spList()->ActiveRow();
    DispMenuRights(GetSelUserCode());
}

// Code of the user in a given row, where -2 stands for the active row. An empty list or a row
// outside 1 to MaxRows gives an empty string, which callers treat as no user selected.
QString FrmLUser_admin::GetSelUserCode(int nRow) const
{
    if (spList()->MaxRows() < 1)
        return {};
    const int row = nRow == -2 ? spList()->ActiveRow() : nRow;
    if (row < 1 || row > spList()->MaxRows())
        return {};
    return spList()->GetText(1, row);
}

void FrmLUser_admin::WindowActivated()
{
    if (spList()->MaxRows() > 0)
        spList()->setFocus();
}

void FrmLUser_admin::ActiveUserRowChanged(int newRow)
{
    // Reloading costs a query and a full refill, so it is skipped for the row already shown. Code
    // that puts another user into the same row must call DispMenuRights itself, as btnRecDel_Click
    // does.
    if (newRow == m_lastUserRow)
        return;
    m_lastUserRow = newRow;
    DispMenuRights(GetSelUserCode(newRow));
}

void FrmLUser_admin::PaintRightRow(int nRow, bool ticked)
{
    // In block mode one colour call covers the range from Col, Row to Col2, Row2, here the full
    // width of one row. The mode is switched off again so that later property calls do not hit the
    // block.
    m_spMenu->SetBlockMode(true);
    m_spMenu->SetCol(1);
    m_spMenu->SetCol2(m_spMenu->MaxCols());
    m_spMenu->SetRow(nRow);
    m_spMenu->SetRow2(nRow);
    m_spMenu->SetBackColor(ticked ? kTickColor : kWhite);
    m_spMenu->SetBlockMode(false);
}

// Sets the tick and the row colour, then stores the right for the selected user. It checks no
// permissions: ToggleMenuRight and chkAllSel_Click do that before they call it.
void FrmLUser_admin::SetRightTick(int nRow, bool ticked)
{
    m_spMenu->SetText(1, nRow, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    PaintRightRow(nRow, ticked);
    // toLong gives 0 for an empty or non-numeric cell, so a row without a menuid is never written.
    // During a refill the method stops here too, with the display already updated.
    const long menuId = m_spMenu->GetText(3, nRow).toLong();
    if (menuId == 0 || m_bLoading)
        return;
    const QString ucode = GetSelUserCode();
    if (ucode.isEmpty())
        return;  // no user selected: nothing may be granted to nobody
    // A right is the mere presence of a row in priv_menu: granting inserts it, revoking deletes
    // it. IGNORE lets a duplicate key pass without an error if the right is already there.
    if (ticked)
        MasterData::Execute(QStringLiteral("INSERT IGNORE INTO priv_menu (menuid, ucode) VALUES (?, ?)"),
                            {qlonglong(menuId), ucode});
    else
        MasterData::Execute(QStringLiteral("DELETE FROM priv_menu WHERE menuid = ? AND ucode = ?"),
                            {qlonglong(menuId), ucode});
}

// Refills the rights grid for one user. An empty code is allowed: it still lists the menus, and
// the select-all box is disabled for the administrator.
void FrmLUser_admin::DispMenuRights(const QString& sUCode)
{
    // Must be set before the first SetRightTick below. Otherwise each row filled in would be
    // written to priv_menu, under the code of whichever user row is active at that moment.
    m_bLoading = true;
    m_spMenu->SetReDraw(false);
    m_spMenu->SetMaxRows(0);
    m_chkAllSel->setChecked(false);
    // Only the administrator's box is switched here; for other users it stays disabled as
    // PrepareLoad left it.
    if (modMain::CurUserCode == kAdminCode)
        m_chkAllSel->setEnabled(sUCode != kAdminCode && !sUCode.isEmpty());

    // A column name cannot be bound as a parameter, so the order is picked from two fixed strings:
    // index 1 sorts by title, any other index by menuid.
    const QString order = m_cmbMenuSort->currentIndex() == 1 ? QStringLiteral("app_menu.bigo")
                                                             : QStringLiteral("app_menu.menuid");
    // The test on ucode sits in the join and not in a WHERE clause. That keeps menus the user has
    // no right to in the result, with an empty ucode, so they appear unticked instead of missing.
    const MasterRows rows = MasterData::Query(
        QStringLiteral("SELECT app_menu.bigo, priv_menu.ucode, app_menu.menuid FROM app_menu "
                       "LEFT JOIN priv_menu ON app_menu.menuid = priv_menu.menuid AND priv_menu.ucode = ? "
                       "GROUP BY app_menu.menuid, app_menu.bigo, priv_menu.ucode ORDER BY ")
            + order,
        {sUCode});
    m_spMenu->SetMaxRows(rows.Count());
    for (int r = 1; r <= rows.Count(); ++r) {
        // Records count from 0 and grid rows from 1, so grid row 1 shows record 0.
        const MasterRecord m = rows.Row(r - 1);
        m_spMenu->SetText(2, r, m.value(QStringLiteral("bigo")));
        m_spMenu->SetText(3, r, m.value(QStringLiteral("menuid")));
        // The administrator's rows are ticked whatever priv_menu holds. With m_bLoading set these
        // ticks are display only and create no rows in the table.
        SetRightTick(r, !m.value(QStringLiteral("ucode")).isEmpty() || sUCode == kAdminCode);
    }
    m_spMenu->SetReDraw(true);
    m_bLoading = false;
}

// Flips one right after three checks. The selected user is tested first, so the message about the
// administrator's fixed rights appears no matter who is logged in.
void FrmLUser_admin::ToggleMenuRight(int nRow)
{
    if (nRow <= 0 || nRow > m_spMenu->MaxRows())
        return;
    const QString sel = GetSelUserCode();
    if (sel == kAdminCode) {
        modMsgBox::MsgInfo(QStringLiteral("관리자의 메뉴 사용권한은 수정할 수 없습니다."));
        m_spMenu->setFocus();
        return;
    }
    if (modMain::CurUserCode != kAdminCode) {
        modMsgBox::MsgInfo(QStringLiteral("관리자만 권한을 수정할 수 있습니다."));
        m_spMenu->setFocus();
        return;
    }
    if (sel.isEmpty())
        return;
    // Only the text 1 counts as ticked; 0 or an empty cell becomes a grant.
    SetRightTick(nRow, m_spMenu->GetText(1, nRow) != QLatin1String("1"));
}

void FrmLUser_admin::chkAllSel_Click()
{
    // Repeats the permission checks of ToggleMenuRight without messages, because SetRightTick does
    // not make them.
    if (modMain::CurUserCode != kAdminCode || GetSelUserCode().isEmpty() || GetSelUserCode() == kAdminCode)
        return;
    const bool on = m_chkAllSel->isChecked();
    // Rows already in the wanted state are skipped, which saves a statement for each. With 120
    // menus of which 100 are ticked, selecting all runs 20 inserts.
    for (int r = 1; r <= m_spMenu->MaxRows(); ++r)
        if ((m_spMenu->GetText(1, r).toInt() != 0) != on)
            SetRightTick(r, on);
}

// Looks for the word anywhere in a title, case-sensitively, and moves the cursor to the first hit.
bool FrmLUser_admin::FindMenu(const QString& word)
{
    if (word.isEmpty())
        return false;
    // Starts below the active row and does not wrap round. With the cursor on row 5 the search
    // begins at row 6, so repeating it steps to the next hit, while a match in row 5 or above is
    // not found.
    for (int r = m_spMenu->ActiveRow() + 1; r <= m_spMenu->MaxRows(); ++r) {
        if (m_spMenu->GetText(2, r).contains(word)) {
            m_spMenu->SetActiveCell(2, r);
            return true;
        }
    }
    modMsgBox::MsgInfo(QStringLiteral("해당 메뉴명을 찾을수 없습니다.\r\n커서를 첫행에 두고 다시 시도해 보세요."));
    return false;
}

void FrmLUser_admin::btnFindMenu_Click()
{
    const QString answer = modInputBox::InputBox(
        QStringLiteral("찾을 메뉴명을 입력하세요.(커서위치 이후행부터 검색)"), QString(), m_sFindMenu);
    // Kept as the default text of the next prompt, so a search can be continued by confirming it.
    // An empty answer is kept as well but starts no search.
    m_sFindMenu = answer;
    if (!answer.isEmpty())
        FindMenu(answer);
}

void FrmLUser_admin::btnMenuUpdate_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("권한을 부여할수 있는 메뉴를 최신정보로 업데이트하시겠습니까?\r\n"
                                           "업데이트를 하더라도 기존권한은 그대로 유지됩니다."),
                            QString(), true) != modMsgBox::AnsYes)
        return;
    // Override cursors stack up in Qt, so each one set needs its own restore; without it the wait
    // cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateMenuCatalogue();
    QApplication::restoreOverrideCursor();
    modTindrel::ShowFloatNotice(QStringLiteral("최신메뉴 업데이트가 완료되었습니다."), 500);
    // Refilled from app_menu so that titles changed by the update show up for the selected user.
    DispMenuRights(GetSelUserCode());
}

void FrmLUser_admin::btnRecAdd_Click()
{
    // A disabled button emits no click, so this test matters when the method is called by another
    // route.
    if (!btnRecAdd()->isEnabled())
        return;
    // Mode 1 opens the editor for a new user, without a code; btnRecEdit_Click passes 2 and the
    // selected code. SyncUpdateLUser tells the two apart by the same number.
    OpenEditor(1, QString());
}

void FrmLUser_admin::btnRecEdit_Click()
{
    const QString code = GetSelUserCode();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        spList()->setFocus();
        return;
    }
    OpenEditor(2, code);
}

// Rejects a missing selection and the administrator before it asks for confirmation. The grid is
// changed only after RecDelete reports success, so a refused delete leaves the row in place.
void FrmLUser_admin::btnRecDel_Click()
{
    if (!btnRecDel()->isEnabled())
        return;
    const QString code = GetSelUserCode();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (code == kAdminCode) {
        modMsgBox::MsgInfo(QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다.\r\n현재자료를 수정후 사용하세요."));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) ==
               modMsgBox::AnsYes) {
        if (RecDelete(code)) {
            const int row = spList()->ActiveRow();
            // DeleteRows moves the rows below up, and lowering MaxRows then drops the blank row at
            // the end.
            spList()->DeleteRows(row, 1);
            spList()->SetMaxRows(spList()->MaxRows() - 1);
            if (spList()->MaxRows() > 0)
                spList()->SetActiveCell(3, qMin(row, spList()->MaxRows()));
            modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
            // The row number may be unchanged although it now shows another user, which
            // ActiveUserRowChanged would take for no change. The rights are therefore reloaded
            // directly.
            m_lastUserRow = spList()->ActiveRow();
            DispMenuRights(GetSelUserCode());
            DispRecordCount();
        }
    }
    spList()->setFocus();
}

// Deletes a user in two stages: first a check for records that still name the code, then one
// transaction that removes the user with the dependent rows. Returns true only after a successful
// commit.
bool FrmLUser_admin::RecDelete(const QString& sCode)
{
    if (sCode.isEmpty() || sCode == kAdminCode)
        return false;
    try {
        struct Guard { const char* table; const char* col; const char* label; };
        // Table, column and the label handed to the in-use check. Tables with both charge and
        // regucode are listed twice, as either column can name the user.
        static const Guard guards[] = {
            {"customer", "charge", "거래처담당자"}, {"sale", "charge", "매출전표"}, {"sale", "regucode", "매출전표"},
            {"buy", "charge", "매입전표"}, {"buy", "regucode", "매입전표"}, {"receive", "charge", "입금전표"},
            {"receive", "regucode", "입금전표"}, {"payment", "charge", "출금전표"},
            {"payment", "regucode", "출금전표"}, {"invn_move", "regucode", "창고/사업장간 재고이동"},
            {"aslist", "charge", "AS관리"}, {"aslist", "regucode", "AS관리"}, {"sale_ready", "charge", "대기매출"},
        };
        // The first hit ends the delete before the transaction starts, so nothing has been changed
        // at that point. Tables that do not exist are passed over.
        for (const Guard& g : guards)
            if (inUse(QString::fromUtf8(g.table), QString::fromUtf8(g.col), sCode, QString::fromUtf8(g.label)))
                return false;

        // The user's plans, schedules, read confirmations (which would lock
        // an entry of the activity log for good) and salesperson marks go
        // only together with the user row itself.
        SqlTransaction tx;
        for (const char* t : {"weeklyplan", "weeklyplanadd", "schedules", "cn_read"})
            if (tableExists(QString::fromUtf8(t)))
                tx.Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(t) + QStringLiteral(" WHERE charge = ?"),
                           {sCode});
        // The product rows themselves stay; only the mark naming this user is blanked.
        if (tableExists(QStringLiteral("product_d")))
            tx.Execute(QStringLiteral("UPDATE product_d SET salecharge = '' WHERE salecharge = ?"), {sCode});
        // If one of the statements above failed, the user row is not touched. Any status but Done
        // also counts as not deleted, which leads to the rollback below.
        const bool gone = !tx.Failed() &&
                          tx.Execute(QStringLiteral("DELETE FROM local_user WHERE code = ?"), {sCode}).status() ==
                              SqlResult::Status::Done;
        // The rights go in the same transaction, so a failed delete does not leave the user
        // without them.
        if (gone)
            tx.Execute(QStringLiteral("DELETE FROM priv_menu WHERE ucode = ?"), {sCode});
        // Commit is tried only when the user row is gone. The rollback comes before the message
        // box, so the transaction does not stay open while the box waits for an answer.
        if (!gone || !tx.Commit()) {
            tx.Rollback();
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                              "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
            return false;
        }
        return true;
    } catch (const VbError& e) {
        ErrorReport::SetLast(e);
        modMsgBox::MsgError(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                           "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        return false;
    }
}

// Writes the editor's fields into a grid row without a new query, in the column order of
// listSetup.
void FrmLUser_admin::FillUserRow(int nRow, FrmLUser_save* frm)
{
    spList()->SetText(1, nRow, frm->htField(0)->Text());
    spList()->SetText(2, nRow, frm->htField(1)->Text());
    spList()->SetText(3, nRow, frm->htField(2)->Text());
    // Same rule as the list column: the telephone number if there is one, otherwise the mobile
    // number. With field 3 empty, field 5 is shown.
    spList()->SetText(4, nRow, frm->htField(3)->Text().isEmpty() ? frm->htField(5)->Text() : frm->htField(3)->Text());
    spList()->SetText(5, nRow, frm->cmbBPlace()->Text());
    spList()->SetText(6, nRow, frm->hcmbSHouse()->Text());
    spList()->SetText(7, nRow, frm->htField(13)->Text());
    spList()->SetText(8, nRow, frm->chkPDA()->isChecked() ? QStringLiteral("●") : QString());
}

void FrmLUser_admin::SyncUpdate(MasterEditorForm* editor, int eUpdateMode)
{
    // qobject_cast gives null for an editor of another class, and the update is then ignored.
    if (auto* frm = qobject_cast<FrmLUser_save*>(editor))
        SyncUpdateLUser(frm, eUpdateMode);
}

// Brings the list up to date after the editor has saved. Mode 1 appends a row, any other mode
// rewrites the active one.
void FrmLUser_admin::SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode)
{
    int row = spList()->ActiveRow();
    if (eUpdateMode == 1) {
        // A new user goes to the end whatever the sort order, so a list of 12 rows gets row 13;
        // the next query puts the user in its sorted place.
        spList()->SetMaxRows(spList()->MaxRows() + 1);
        row = spList()->MaxRows();
        DispRecordCount();
    }
    // Without an active row there is nothing to rewrite.
    if (row < 1)
        return;
    FillUserRow(row, frm);
    const int col = spList()->ActiveCol();
    // Signals are blocked so that moving the cursor raises no LeaveCell, which would load the
    // rights an extra time. That is why m_lastUserRow and the rights are set by hand afterwards.
    spList()->blockSignals(true);
    spList()->SetActiveCell(col, row);
    spList()->blockSignals(false);
    m_lastUserRow = row;
    DispMenuRights(GetSelUserCode(row));
}
