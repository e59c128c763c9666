#include "notices/FrmSNotice_admin.h"
#include "core/db/SqlTransaction.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "notices/FrmSNotice_save.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using C = FrmSNotice_admin::Col;
const QString kReMark = QStringLiteral("  [Re]...");

QString StateWord(const QString& state) { return state == QLatin1String("1") ? QStringLiteral("완결") : QStringLiteral("미결"); }

ListColumn Hidden(const QString& header, const QString& field)
{
    ListColumn c = ListColumn::Field(header, 6, field);
    c.hidden = true;
    return c;
}

MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("cn_list");
    // Entries of users and customers removed since stay visible.
    s.from = QStringLiteral("cn_list AS s LEFT JOIN local_user AS u ON s.charge = u.code"
                            " LEFT JOIN customer AS c ON s.ccode = c.code");
    s.select = QStringLiteral("s.seq, s.orgno, s.repno, s.regdate, s.regtime, s.ccode, s.ntypecode, s.ttypecode, "
                              "s.title, s.charge, s.state, s.detail, u.name AS uname, c.compalias");
    s.siteColumn = QStringLiteral("s.ocode");
    s.keys = {{QStringLiteral("글제목"), QStringLiteral("s.title")}, {QStringLiteral("글내용"), QStringLiteral("s.detail")}};
    s.keyIndex = 0;
    s.order = QStringLiteral("s.orgno, s.repno");
    s.width = 15000;
    s.height = 9075;
    s.showCount = false;
    s.cursorCol = 1;
    s.codeCol = C::ColSeq;
    s.printTitle = QStringLiteral("영업활동 관리");
    s.columns = {
        ListColumn::Field(QStringLiteral("관리일자"), 10, QStringLiteral("regdate")),
        ListColumn::Field(QStringLiteral("시간"), 5, QStringLiteral("regtime")),
        ListColumn::Made(QStringLiteral("상태"), 5, [](const MasterRecord& r) { return StateWord(r.value(QStringLiteral("state"))); }),
        ListColumn::Made(QStringLiteral("글제목"), 40,
                         [](const MasterRecord& r) {
                             const QString t = r.value(QStringLiteral("title"));
                             return r.value(QStringLiteral("repno")).toInt() > 0 ? kReMark + t : t;
                         }),
        ListColumn::Made(QStringLiteral("담당자"), 9,
                         [](const MasterRecord& r) {
                             const QString n = r.value(QStringLiteral("uname"));
                             return n.isEmpty() ? r.value(QStringLiteral("charge")) : n;
                         }),
        ListColumn::Field(QStringLiteral("거래처상호"), 18, QStringLiteral("compalias")),
        ListColumn::Field(QStringLiteral("글성격"), 10, QStringLiteral("ntypecode")),
        ListColumn::Field(QStringLiteral("상담구분"), 10, QStringLiteral("ttypecode")),
        Hidden(QStringLiteral("rowkey"), QStringLiteral("seq")),
        Hidden(QStringLiteral("본문No"), QStringLiteral("orgno")),
        Hidden(QStringLiteral("내용"), QStringLiteral("detail")),
        Hidden(QStringLiteral("담당자코드"), QStringLiteral("charge")),
        Hidden(QStringLiteral("상태코드"), QStringLiteral("state")),
    };
    s.makeEditor = [] { return new FrmSNotice_save; };
    return s;
}

template <class W>
W* Labelled(QWidget* parent, QHBoxLayout* bar, const QString& caption, const char* name)
{
    bar->addWidget(new QLabel(caption, parent));
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    bar->addWidget(w);
    return w;
}
}

FrmSNotice_admin::FrmSNotice_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmSNotice_admin"), QStringLiteral("영업활동 관리"), setup(), parent)
{
    auto* root = static_cast<QVBoxLayout*>(layout());
    // The filter bars above the search row: the period and the people, then
    // the kinds (in one row the window was wider than a 1,024-pixel screen).
    auto* filters = new QWidget(this);
    auto* rows = new QVBoxLayout(filters);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    rows->addLayout(bar);
    m_hmDate = Labelled<HCTerm>(this, bar, QStringLiteral("관리일자:"), "hmDate");
    m_fbCust = Labelled<ucFindBox>(this, bar, QStringLiteral("거래처:"), "fbCust");
    m_fbCust->SetFindType(0);
    m_fbCust->SetFilterVal(QStringLiteral("2"));
    m_fbCust->setMinimumWidth(fontMetrics().averageCharWidth() * 22);
    m_fbUser = Labelled<ucFindBox>(this, bar, QStringLiteral("담당자:"), "fbUser");
    m_fbUser->SetFindType(2);
    m_fbUser->setMinimumWidth(fontMetrics().averageCharWidth() * 14);
    bar->addStretch();
    bar = new QHBoxLayout;
    rows->addLayout(bar);
    const QString captions[3] = {QStringLiteral("글의성격:"), QStringLiteral("상담구분:"), QStringLiteral("처리상태:")};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Combo1_" + QByteArray::number(i);
        m_combo[i] = Labelled<QComboBox>(this, bar, captions[i], name.constData());
        m_combo[i]->setMinimumWidth(fontMetrics().averageCharWidth() * (i == 2 ? 8 : 14));
    }
    bar->addStretch();
    root->insertWidget(root->indexOf(pnlBottom()), filters);
    hclimit()->setVisible(false);

    // The text and the readers of the active entry.
    auto* lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("pnlBottom"));
    auto* lay = new QHBoxLayout(lower);
    lay->setContentsMargins(0, 0, 0, 0);
    m_txtDetail = new QPlainTextEdit(this);
    m_txtDetail->setObjectName(QStringLiteral("txtDetail"));
    m_txtDetail->setReadOnly(true);
    lay->addWidget(m_txtDetail, 3);
    auto* readers = new QVBoxLayout;
    readers->addWidget(new QLabel(QStringLiteral("열람 확인자 목록"), this));
    m_spView = new fpSpread(this);
    m_spView->setObjectName(QStringLiteral("spView"));
    readers->addWidget(m_spView, 1);
    lay->addLayout(readers, 2);
    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_btnEnd = button(QStringLiteral("완결처리"), "btnEnd");
    m_btnReply = button(QStringLiteral("답변"), "btnReply");
    m_btnView[0] = button(QStringLiteral("열람확인"), "btnView0");
    m_btnView[1] = button(QStringLiteral("열람취소"), "btnView1");
    buttons->addStretch();
    lay->addLayout(buttons);
    lower->setMinimumHeight(fontMetrics().lineSpacing() * 8);
    root->addWidget(lower);

    connect(m_btnEnd, &QPushButton::clicked, this, Slot("btnEnd_Click", [this] { btnEnd_Click(); }));
    connect(m_btnReply, &QPushButton::clicked, this, Slot("btnReply_Click", [this] { btnReply_Click(); }));
    for (int i = 0; i < 2; ++i)
        connect(m_btnView[i], &QPushButton::clicked, this, Slot("btnView_Click", [this, i] { btnView_Click(i); }));
    connect(spList(), &fpSpread::LeaveCell, this,
            Slot("spList_LeaveCell", [this](int, int row, int, int newRow, bool*) {
                if (newRow > 0 && newRow != row)
                    DispDetail(newRow);
            }));
}

void FrmSNotice_admin::PrepareLoad()
{
    const QDate today = Clock::Today();
    m_hmDate->SetText1(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    m_hmDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    // The type names as they stand now; codes added later show empty.
    modMain::FillCodeCombo(m_combo[0], QStringLiteral("cn_notetype"), QStringLiteral("code"), QStringLiteral("name"), 0, true);
    modMain::FillCodeCombo(m_combo[1], QStringLiteral("cn_talktype"), QStringLiteral("code"), QStringLiteral("name"), 0, true);
    m_combo[2]->clear();
    m_combo[2]->addItems({QStringLiteral("전체"), QStringLiteral("미결"), QStringLiteral("완결")});
    MasterGrid::Design(m_spView, {ListColumn::Field(QStringLiteral("사원성명"), 10, QStringLiteral("uname")),
                                  ListColumn::Field(QStringLiteral("열람일자"), 10, QStringLiteral("rdate"))});
    m_spView->SetMaxRows(0);
}

void FrmSNotice_admin::ListConditions(QStringList& where, MasterValues& values) const
{
    if (!m_fbCust->CODE().isEmpty()) {
        where << QStringLiteral("s.ccode = ?");
        values << m_fbCust->CODE();
    }
    if (!m_fbUser->CODE().isEmpty()) {
        where << QStringLiteral("s.charge = ?");
        values << m_fbUser->CODE();
    }
    where << QStringLiteral("s.regdate BETWEEN ? AND ?");
    values << m_hmDate->Text1() << m_hmDate->Text2();
    const char* const typeCols[2] = {"s.ntypecode", "s.ttypecode"};
    for (int i = 0; i < 2; ++i)
        if (m_combo[i]->currentIndex() > 0) {
            where << QString::fromLatin1(typeCols[i]) + QStringLiteral(" = ?");
            values << m_combo[i]->currentData().toLongLong();
        }
    if (m_combo[2]->currentIndex() > 0) {
        where << QStringLiteral("s.state = ?");
        values << (m_combo[2]->currentIndex() == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

QString FrmSNotice_admin::TypeName(int index, const QString& code) const
{
    // Item 0 is "[전체]"; a code without an item shows empty.
    const int i = m_combo[index]->findData(qlonglong(code.toLongLong()));
    return i > 0 ? m_combo[index]->itemText(i) : QString();
}

void FrmSNotice_admin::AfterFill(const MasterRows& rows)
{
    for (int r = 1; r <= rows.Count(); ++r) {
        spList()->SetText(C::ColNoteType, r, TypeName(0, spList()->GetText(C::ColNoteType, r)));
        spList()->SetText(C::ColTalkType, r, TypeName(1, spList()->GetText(C::ColTalkType, r)));
    }
}

void FrmSNotice_admin::PrepareEditor(MasterEditorForm* ed, int)
{
    // One entry a showing: the editor closes after its save.
    ed->chkContinueAdd()->setChecked(false);
    ed->chkContinueAdd()->setVisible(false);
}

void FrmSNotice_admin::AfterQuery() { DispDetail(spList()->MaxRows() > 0 ? spList()->ActiveRow() : 0); }

void FrmSNotice_admin::DispDetail(int row)
{
    m_txtDetail->clear();
    m_spView->SetMaxRows(0);
    if (row < 1 || row > spList()->MaxRows())
        return;
    m_txtDetail->setPlainText(spList()->GetText(C::ColDetail, row));
    Refresh_ReadList(int(VbVal(spList()->GetText(C::ColSeq, row))));
}

void FrmSNotice_admin::Refresh_ReadList(int seq)
{
    // A reader whose user row is gone still shows, by code: the
    // confirmation keeps the entry locked until it is cancelled.
    const MasterRows q = MasterData::Query(
        QStringLiteral("SELECT IFNULL(u.name, c.charge) AS uname, c.regdatetime FROM cn_read AS c"
                       " LEFT JOIN local_user AS u ON c.charge = u.code WHERE c.listno = ? ORDER BY c.listno"),
        {seq});
    m_spView->SetMaxRows(q.Count());
    for (int r = 0; r < q.Count(); ++r) {
        const QString d = q.Value(r, QStringLiteral("regdatetime"));
        m_spView->SetText(1, r + 1, q.Value(r, QStringLiteral("uname")));
        m_spView->SetText(2, r + 1, d.size() >= 8 ? d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2) : d);
    }
}

bool FrmSNotice_admin::IsAuthor() const
{
    return spList()->GetText(C::ColChargeCode, spList()->ActiveRow()) == modMain::CurUserCode;
}

bool FrmSNotice_admin::HasReaders(int seq) const
{
    return MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM cn_read WHERE listno = ?"), {seq}).toInt() > 0;
}

void FrmSNotice_admin::btnRecEdit_Click()
{
    const int seq = SelectedSeq();
    if (seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
    } else if (!IsAuthor()) {
        modMsgBox::MsgInfo(QStringLiteral("타인이 등록한 데이터는 수정 및 삭제를 할 수 없습니다."));
    } else if (HasReaders(seq)) {
        modMsgBox::MsgInfo(QStringLiteral("열람한 사람이 있는 자료는 수정 및 삭제를 할 수 없습니다."));
    } else {
        OpenEditor(2, QString::number(seq));
        return;
    }
    spList()->setFocus();
}

void FrmSNotice_admin::btnRecDel_Click()
{
    const int seq = SelectedSeq();
    if (seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (!IsAuthor()) {
        modMsgBox::MsgInfo(QStringLiteral("타인이 등록한 데이터는 수정 및 삭제를 할수 없습니다."));
    } else if (HasReaders(seq)) {
        modMsgBox::MsgInfo(QStringLiteral("열람한 사람이 있는 자료는 수정 및 삭제를 할 수 없습니다."));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) ==
                   modMsgBox::AnsYes &&
               RecDelete(seq)) {
        int row = -2;
        modSpread60::DeleteSpreadRow(spList(), row, true, true);
        DispDetail(spList()->MaxRows() > 0 ? spList()->ActiveRow() : 0);
    }
    spList()->setFocus();
}

bool FrmSNotice_admin::RecDelete(int code)
{
    // The entry and its confirmations go together; its replies stay.
    SqlTransaction tx;
    tx.SetReport(false);
    const MasterData::Outcome o = MasterData::Execute(tx, QStringLiteral("DELETE FROM cn_list WHERE seq = ?"), {code});
    if (o == MasterData::Outcome::Done &&
        MasterData::Execute(tx, QStringLiteral("DELETE FROM cn_read WHERE listno = ?"), {code}) !=
            MasterData::Outcome::Failed &&
        tx.Commit())
        return true;
    tx.Rollback();
    modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                      "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    return false;
}

void FrmSNotice_admin::btnEnd_Click()
{
    const int seq = SelectedSeq();
    const int row = spList()->ActiveRow();
    if (seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 처리할 자료를 선택하세요."));
        spList()->setFocus();
        return;
    }
    if (!IsAuthor()) {
        modMsgBox::MsgInfo(QStringLiteral("타인이 등록한 데이터는 완결처리를 할수 없습니다."));
        return;
    }
    const bool done = spList()->GetText(C::ColStateCode, row) == QLatin1String("1");
    const QString state = done ? QStringLiteral("0") : QStringLiteral("1");
    const QString word = StateWord(state);
    if (modMsgBox::MsgYesNo(QStringLiteral("정말 ") + word + QStringLiteral("처리를 하시겠습니까?"), QString(), false) !=
        modMsgBox::AnsYes)
        return;
    if (MasterData::Execute(QStringLiteral("UPDATE cn_list SET state = ? WHERE seq = ?"), {state, seq}) !=
        MasterData::Outcome::Done)
        return;
    modTindrel::ShowFloatNotice(QStringLiteral("처리를 완료하였습니다."));
    spList()->SetText(C::ColStateCode, row, state);
    spList()->SetText(C::ColState, row, word);
}

void FrmSNotice_admin::btnReply_Click()
{
    if (spList()->MaxRows() < 1) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 답글을 달 원문을 리스트에서 선택하세요."));
        return;
    }
    // A reply to a reply joins the same thread: threads have one level.
    OpenEditor(1, spList()->GetText(C::ColOrgNo, spList()->ActiveRow()));
}

void FrmSNotice_admin::btnView_Click(int index)
{
    const int seq = SelectedSeq();
    if (seq == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 처리할 자료를 선택하세요."));
        spList()->setFocus();
        return;
    }
    if (index == 0) {
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM cn_read WHERE listno = ? AND charge = ?"),
                              {seq, modMain::CurUserCode})
                .toInt() > 0) {
            modMsgBox::MsgInfo(QStringLiteral("이미 열람한 자료입니다."));
            spList()->setFocus();
            return;
        }
        if (modMsgBox::MsgYesNo(QStringLiteral("정말 열람처리 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes)
            return;
        // The key refuses a second confirmation made meanwhile elsewhere.
        MasterData::Execute(QStringLiteral("INSERT IGNORE INTO cn_read (listno, charge, regdatetime) VALUES (?, ?, ?)"),
                            {seq, modMain::CurUserCode, Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss"))});
    } else {
        if (modMsgBox::MsgYesNo(QStringLiteral("정말 열람취소 하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
            return;
        MasterData::Execute(QStringLiteral("DELETE FROM cn_read WHERE listno = ? AND charge = ?"),
                            {seq, modMain::CurUserCode});
    }
    Refresh_ReadList(seq);
}

void FrmSNotice_admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    auto* ed = qobject_cast<FrmSNotice_save*>(frm);
    if (!ed)
        return;
    fpSpread* sp = spList();
    int row = sp->ActiveRow();
    if (eUpdateMode == 1) {
        if (ed->m_nRepNo() != 0 && row >= 1 && row <= sp->MaxRows()) {
            // Below the last row of the active row's thread.
            const QString thread = sp->GetText(C::ColOrgNo, row);
            int r = row + 1;
            while (r <= sp->MaxRows() && sp->GetText(C::ColOrgNo, r) == thread)
                ++r;
            sp->SetMaxRows(sp->MaxRows() + 1);
            if (r < sp->MaxRows())
                sp->InsertRows(r, 1);
            row = r;
        } else {
            sp->SetMaxRows(sp->MaxRows() + 1);
            row = sp->MaxRows();
        }
        sp->SetText(C::ColState, row, QStringLiteral("미결"));
        sp->SetText(C::ColStateCode, row, QStringLiteral("0"));
    }
    if (row < 1)
        return;
    sp->SetText(C::ColDate, row, ed->hcDate()->Text());
    sp->SetText(C::ColTime, row, ed->htTime()->Text());
    sp->SetText(C::ColTitle, row, (ed->m_nRepNo() > 0 ? kReMark : QString()) + ed->htTitle()->Text());
    sp->SetText(C::ColCharge, row, ed->fbUser()->Text());
    sp->SetText(C::ColChargeCode, row, ed->fbUser()->CODE());
    sp->SetText(C::ColCust, row, ed->fbCust()->Text());
    sp->SetText(C::ColNoteType, row, ed->Combo1(0)->currentText());
    sp->SetText(C::ColTalkType, row, ed->Combo1(1)->currentText());
    sp->SetText(C::ColSeq, row, QString::number(ed->m_nSeq()));
    sp->SetText(C::ColOrgNo, row, QString::number(ed->m_nOrgNo()));
    sp->SetText(C::ColDetail, row, ed->txtDetail()->toPlainText());
    sp->SetActiveCell(sp->ActiveCol(), row);
    DispDetail(row);
}
