#include "masters/FrmOffice_custlink.h"
#include "core/db/SqlTransaction.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/MasterData.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum { ColSite = 1, ColSiteName, ColCCode, ColCName };
}

FrmOffice_custlink::FrmOffice_custlink(QWidget* parent)
    : TaskForm(QStringLiteral("FrmOffice_custlink"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("사업장-거래처 연결설정"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_btnHelp = CtlCommon::BarButton(this, top, QStringLiteral("?"));
    top->addStretch();
    m_btnSave = CtlCommon::BarButton(this, top, QStringLiteral("저장 F2"));
    m_btnRecDel = CtlCommon::BarButton(this, top, QStringLiteral("삭제 F4"));
    m_btnClose = CtlCommon::BarButton(this, top, QStringLiteral("닫기 &C"));
    root->addLayout(top);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    resize(640, 360);

    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnHelp, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [this] { bntHelpmark_Click(); }));
    connect(m_spList, &fpSpread::EditModeChanged, this, [this](int c, int r, int mode, bool changed) {
        Guarded("spList_EditMode", [&] { spList_EditMode(c, r, mode, changed); });
    });
    connect(m_spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return)
            m_enter = true;
    });
}

void FrmOffice_custlink::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_changed = false;
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
    sp->SetMaxCols(ColCName);
    const std::pair<const char*, double> cols[] = {{"ocode", 7}, {"사업장명", 27.25}, {"거래처코드", 8.87}, {"거래처명", 32.35}};
    for (int c = 1; c <= ColCName; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    for (int c = ColSite; c <= ColCCode; ++c)
        modSpread60::SetColLock(sp, c, false, true);
    modSpread60::SetColHidden(sp, ColSite, true);
    DispList();
}

void FrmOffice_custlink::DispList()
{
    fpSpread* sp = m_spList;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    sp->SetMaxRows(0);
    m_changed = false;
    const int site = modMain::CurSiteCode;
    const MasterRows sites =
        MasterData::Query(QStringLiteral("SELECT code, compname FROM office WHERE code <> ? ORDER BY code"), {site});
    sp->SetMaxRows(sites.Count());
    if (sites.Count() > 0) {
        const MasterRows links = MasterData::Query(
            QStringLiteral("SELECT k.ocode_to, k.ccode, c.compname FROM ocustlink AS k, customer AS c "
                           "WHERE k.ccode = c.code AND k.ocode_from = ? ORDER BY k.ocode_to"),
            {site});
        for (int r = 0; r < sites.Count(); ++r) {
            const QString code = sites.Value(r, QStringLiteral("code"));
            sp->SetText(ColSite, r + 1, code);
            sp->SetText(ColSiteName, r + 1, sites.Value(r, QStringLiteral("compname")));
            for (int k = 0; k < links.Count(); ++k)
                if (links.Value(k, QStringLiteral("ocode_to")) == code) {
                    sp->SetText(ColCCode, r + 1, links.Value(k, QStringLiteral("ccode")));
                    sp->SetText(ColCName, r + 1, links.Value(k, QStringLiteral("compname")));
                    break;
                }
        }
        sp->SetActiveCell(ColCName, 1);
    }
    sp->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmOffice_custlink::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 1) {
        m_prev = m_spList->GetText(col, row);
        m_enter = false;
        return;
    }
    const QString text = m_spList->GetText(col, row);
    const bool go = changeMade || (text.isEmpty() && m_enter && col == ColCName);
    m_enter = false;
    if (!go || col != ColCName)
        return;
    m_changed = true;
    QString code;
    const QString name = modMain_sel::SelCust(text, code, QStringLiteral("2"), FormRegistry::MainWindow(), 0, false);
    if (!code.isEmpty()) {
        m_spList->SetText(ColCCode, row, code);
        m_spList->SetText(ColCName, row, name);
    } else {
        m_spList->SetText(ColCName, row, m_prev);
    }
    m_spList->setFocus();
}

void FrmOffice_custlink::btnRecDel_Click()
{
    const int row = m_spList->ActiveRow();
    if (row > 0 && !m_spList->GetText(ColCCode, row).isEmpty()) {
        if (modMsgBox::MsgYesNo(QStringLiteral("현재 커서위치의 거래처 지정을 해제할까요?"), QString(), false) ==
            modMsgBox::AnsYes) {
            m_spList->SetText(ColCCode, row, QString());
            m_spList->SetText(ColCName, row, QString());
            m_changed = true;
            modTindrel::ShowFloatNotice(QStringLiteral("해당 사업장의 거래처를 해제하였습니다."));
        }
    } else {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 지정된 자료만 삭제가능합니다.\r\n(현재 커서가 위치한 곳의 거래처 삭제)"));
    }
    m_spList->setFocus();
}

bool FrmOffice_custlink::btnSave_Click()
{
    const int site = modMain::CurSiteCode;
    // All links of the site or none: a broken save keeps the stored links.
    SqlTransaction tx;
    bool ok = MasterData::Execute(tx, QStringLiteral("DELETE FROM ocustlink WHERE ocode_from = ?"), {site}) !=
              MasterData::Outcome::Failed;
    for (int r = 1; ok && r <= m_spList->MaxRows(); ++r) {
        const QString ccode = m_spList->GetText(ColCCode, r);
        if (ccode.isEmpty())
            continue;
        ok = MasterData::Execute(tx, QStringLiteral("INSERT INTO ocustlink (ocode_from, ocode_to, ccode) VALUES (?, ?, ?)"),
                                 {site, int(VbVal(m_spList->GetText(ColSite, r))), ccode}) == MasterData::Outcome::Done;
    }
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        modMsgBox::MsgWarn(QStringLiteral("사업장-거래처 연결을 저장하지 못했습니다.\r\n"
                                          "저장되어 있던 연결은 그대로 남아 있습니다."));
        return false;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
    m_changed = false;
    return true;
}

void FrmOffice_custlink::Form_QueryUnload(int* cancel, int unloadMode)
{
    if (!m_changed || unloadMode == UnloadByApp)
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("변경된 내용이 저장되지 않았습니다.\r\n그래도, 종료하시겠습니까?"), QString(),
                            false) != modMsgBox::AnsYes)
        *cancel = 1;
}

void FrmOffice_custlink::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    } else if (*key == VbKeys::F1 + 3) {
        *key = 0;
        btnRecDel_Click();
    }
}

void FrmOffice_custlink::bntHelpmark_Click()
{
    const QString pad = QStringLiteral("   ");
    const QString lines[] = {
        QStringLiteral("본사에서 대리점간의 거래시 거래내역을"),
        QStringLiteral("매출등록(본사)과 매입등록(대리점)에 각각 중복으로 입력해야 하는데,"),
        QStringLiteral("이를 간편하게 하기 위한 설정입니다."),
        QStringLiteral("즉, 본사에서 매출등록후 대리점의 매입으로 쉽게 복사하기 위한"),
        QStringLiteral("정보를 설정하는 과정입니다."),
        QStringLiteral("이기능을 사용하기 위해선 다음과 같은 절차대로 등록하세요."),
        QStringLiteral(" 1. 본사로 로그인후 관리할 모든 대리점을 거래처관리와 사업장관리에 각각 등록하세요."),
        QStringLiteral(" 2. 사업장-거래처연결설정(본화면)에서 각사업장에 해당거래처를 지정하세요."),
        QStringLiteral(" 3. 각 대리점으로 로그인후 거래처관리에서 본사를 모두 등록하세요."),
        QStringLiteral(" 4. 사업장-거래처연결설정(본화면)에서 본사에 해당거래처를 지정하세요."),
        QStringLiteral(" 5. 본사로 로그인후 연습삼아 대리점으로 매출처리를 해보세요."),
        QStringLiteral(" 6. 매출전표하단에 [사업장입고] 버튼을 눌러 복사를 합니다."),
        QStringLiteral(" 7. 대리점으로 로그인후 매입자료가 등록된 것을 확인할수 있습니다.")};
    QString text = pad + QStringLiteral("▣사업장-거래처 연결이란?") + QStringLiteral("\r\n\r\n\r\n");
    for (size_t i = 0; i < std::size(lines); ++i) {
        text += pad + lines[i];
        if (i + 1 < std::size(lines))
            text += QStringLiteral("\r\n\r\n");
    }
    modMsgBox::MsgInfo(text);
}
