/*
 * Edits a promissory note or cheque whose number serves as its key. Text fields come from the
 * setup, while the dates, the bank and the kind are controls of its own, found by object name
 * after the base has built them. Form_Load sets the defaults, ShowExtra fills these controls from
 * a record and ExtraColumns reads them back. The direction, site, customer and deal date go only
 * into a new note through InsertColumns, so an opener must set m_sCCode and m_sDealDate before
 * saving.
 */
#include "masters/FrmBNote_save.h"
#include "core/util/LoginState.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("billnote");
    s.entity = QStringLiteral("어음(수표)");
    s.nameCaption = QStringLiteral("액면가");
    // The key is text typed by the user, not a number given by the database, so it can hold
    // letters and leading zeros.
    s.code = MasterEditorForm::CodeKind::Text;
    s.fields = {
        F{0, QStringLiteral("*어음번호"), QStringLiteral("code"), 20, 0, false},
        F{1, QStringLiteral("*액 면 가"), QStringLiteral("amount"), 0, 1, false},
        F{2, QStringLiteral(" 발 행 인"), QStringLiteral("publisher"), 30},
        F{3, QStringLiteral(" 배 서 인"), QStringLiteral("backsign"), 20},
        F{13, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50},
    };
    // The order fixes the index: hdField0 is the maturity date and hdField1 the issue date, and
    // ExtraColumns and ShowExtra rely on it.
    const QString dateCaptions[] = {QStringLiteral("*만기일자"), QStringLiteral("*발행일자")};
    for (int i = 0; i < 2; ++i) {
        F date{-1, dateCaptions[i]};
        // The index is captured by value because the function runs after the loop has ended.
        date.control = [i](QWidget* parent) -> QWidget* {
            auto* d = new HCDate(parent);
            d->setObjectName(QStringLiteral("hdField%1").arg(i));
            return d;
        };
        s.fields << date;
    }
    // The paying bank and, beside it, the kind of the paper.
    F bank{-1, QStringLiteral(" 지급은행")};
    bank.control = [](QWidget* parent) -> QWidget* {
        auto* line = new QWidget(parent);
        line->setObjectName(QStringLiteral("bankLine"));
        auto* lay = new QHBoxLayout(line);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* cmbBank = new QComboBox(line);
        cmbBank->setObjectName(QStringLiteral("cmbBank"));
        // The box can be edited, so a bank that is not in its list can be typed; the length is
        // limited to 30 characters.
        cmbBank->setEditable(true);
        cmbBank->lineEdit()->setMaxLength(30);
        auto* cboType = new QComboBox(line);
        cboType->setObjectName(QStringLiteral("cboType"));
        const QString kinds[] = {QStringLiteral("어음"), QStringLiteral("당좌"), QStringLiteral("가계")};
        // The stored kind is the item data, one more than the index: 당좌 has index 1 and is stored
        // as 2.
        for (int k = 0; k < 3; ++k)
            cboType->addItem(kinds[k], k + 1);
        lay->addWidget(cmbBank, 1);
        lay->addWidget(cboType);
        return line;
    };
    s.fields << bank;
    s.required = {{0, QStringLiteral("어음번호")}, {1, QStringLiteral("액면가"), true}};
    // The name here is the amount, and two notes may well have the same amount, so equal names are
    // not refused.
    s.nameDuplicate = false;
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    s.codeExists = QStringLiteral("는 이미 존재하는 어음번호입니다.");
    s.codeLocked = QStringLiteral("어음번호는 수정할 수 없습니다.");
    return s;
}
}

FrmBNote_save::FrmBNote_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmBNote_save"), QStringLiteral("어음(수표) 추가, 수정"), setup(), parent)
{
    htField(0)->SetConvertCase(1);
    htField(1)->SetShowSeparate(true);
    // findChild searches nested children too, so it also reaches the two combos inside bankLine.
    // The names must match those given in setup().
    for (int i = 0; i < 2; ++i)
        m_hd[i] = findChild<HCDate*>(QStringLiteral("hdField%1").arg(i));
    m_cmbBank = findChild<QComboBox*>(QStringLiteral("cmbBank"));
    m_cboType = findChild<QComboBox*>(QStringLiteral("cboType"));
    // The two buttons share one parent, so Qt lets only one of them be checked.
    m_opt[0] = new QRadioButton(QStringLiteral("발행(지급어음)  &P"), this);
    m_opt[1] = new QRadioButton(QStringLiteral("수취(받을어음)  &R"), this);
    for (int i = 0; i < 2; ++i) {
        m_opt[i]->setObjectName(QStringLiteral("optNoteSubType%1").arg(i));
        extraBar()->addWidget(m_opt[i]);
    }
    extraBar()->addStretch();
}

void FrmBNote_save::Form_Load()
{
    // The defaults are a received note of the first kind with both dates today. They are set
    // before the base loads, so that they cannot replace what that load shows.
    m_cboType->setCurrentIndex(0);
    m_opt[1]->setChecked(true);
    for (HCDate* d : m_hd)
        d->ToDay();
    // With 0 decimals the field keeps its own setting; with 2, for example, it takes amounts such
    // as 10.25.
    if (modMain::AmountDecimals > 0)
        htField(1)->SetDecPlace(short(modMain::AmountDecimals));
    MasterEditorForm::Form_Load();
}

void FrmBNote_save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("bkname"), m_cmbBank->currentText());
    r.insert(QStringLiteral("expiredate"), m_hd[0]->Text());
    r.insert(QStringLiteral("issuedate"), m_hd[1]->Text());
    // With no kind chosen, 1 is stored, the data of the first entry.
    r.insert(QStringLiteral("type"), QString::number(m_cboType->currentIndex() < 0 ? 1 : m_cboType->currentData().toInt()));
}

void FrmBNote_save::ShowExtra(const MasterRecord& r)
{
    // Sets the text directly, so the bank shows even if the list has no such entry.
    m_cmbBank->setEditText(r.value(QStringLiteral("bkname")));
    m_hd[0]->SetText(r.value(QStringLiteral("expiredate")));
    m_hd[1]->SetText(r.value(QStringLiteral("issuedate")));
    // The stored kind is looked up by item data, not by index. An unknown value gives -1 and
    // leaves the present choice, so the combo does not go blank.
    const int i = m_cboType->findData(r.value(QStringLiteral("type")).toInt());
    if (i >= 0)
        m_cboType->setCurrentIndex(i);
}

void FrmBNote_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    columns << QStringLiteral("ocode") << QStringLiteral("part") << QStringLiteral("ccode") << QStringLiteral("dealdate");
    // The four values follow the order of the columns above. For part, a received note gives 1 and
    // an issued one 0, the same numbers as the option indexes.
    values << int(modMain::CurSiteCode) << (m_opt[1]->isChecked() ? 1 : 0) << m_sCCode
           << m_sDealDate;
}
