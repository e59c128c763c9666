#include "masters/FrmCust_sel.h"
#include "core/db/SqlValue.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "masters/CustColumns.h"
#include "masters/FrmCust_save.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kOrderSection = QStringLiteral("정렬기준");
const QString kOrderKey = QStringLiteral("거래처");
const QString kViewKey = QStringLiteral("거래처검색_상호명보기");
enum { ColGCode = 1, ColGroup, ColCode, ColName, ColAlias, ColCeo, ColCharge, ColLastTrade, ColTel, ColAddr, ColMemo };

MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("(customer AS c LEFT JOIN local_user AS u ON c.charge = u.code) "
                            "LEFT JOIN custgroup AS g ON c.gcode = g.code");
    s.select = QStringLiteral("c.code, c.compname, c.compalias, c.ceoname, c.telno1, c.addr41, c.addr42, c.bigo, "
                              "u.name AS rname, c.gcode, g.name AS gname, c.lasttrade");
    s.where = QStringLiteral("c.hidden = 0");
    s.findFields = {{QStringLiteral("코드"), QStringLiteral("c.code"), QStringLiteral("s*"), true},
                    {QStringLiteral("상호"), QStringLiteral("c.compname"), QStringLiteral("*s*"), true},
                    {QStringLiteral("약칭"), QStringLiteral("c.compalias"), QStringLiteral("s*"), true},
                    {QStringLiteral("성명"), QStringLiteral("c.ceoname"), QStringLiteral("*s*")},
                    {QStringLiteral("전화번호"), QStringLiteral("c.telno1,c.telno2,c.telno3,c.telno4,c.hpno"),
                     QStringLiteral("*s")},
                    {QStringLiteral("번지"), QStringLiteral("c.addr2"), QStringLiteral("*s*")},
                    {QStringLiteral("메모/계좌"), QStringLiteral("c.bigo"), QStringLiteral("*s*")},
                    {QStringLiteral("그룹명"), QStringLiteral("g.name"), QStringLiteral("*s*")},
                    {QStringLiteral("수취인명"), QStringLiteral("c.recename"), QStringLiteral("*s*"), true}};
    ListColumn gcode = ListColumn::Field(QStringLiteral("GCODE"), 4, QStringLiteral("gcode"));
    gcode.hidden = true;
    ListColumn name = ListColumn::Field(QStringLiteral("상호명"), 19.5, QStringLiteral("compname"));
    name.hidden = true;
    s.columns = {
        gcode,
        ListColumn::Field(QStringLiteral("그룹"), 5, QStringLiteral("gname")),
        ListColumn::Field(QStringLiteral("코드"), 8.5, QStringLiteral("code")),
        name,
        ListColumn::Field(QStringLiteral("약칭"), 19.5, QStringLiteral("compalias")),
        ListColumn::Field(QStringLiteral("성명"), 7, QStringLiteral("ceoname")),
        ListColumn::Field(QStringLiteral("담당자"), 7, QStringLiteral("rname")),
        ListColumn::Field(QStringLiteral("최종거래일"), 9.08, QStringLiteral("lasttrade")),
        ListColumn::Field(QStringLiteral("전화번호"), 12.63, QStringLiteral("telno1")),
        ListColumn::Made(QStringLiteral("주소(배송처)"), 23.62,
                         [](const MasterRecord& r) { return Joined(r, "addr41", "addr42"); }),
        ListColumn::Field(QStringLiteral("메모"), 9.58, QStringLiteral("bigo")),
    };
    s.resultCode = ColCode;
    s.resultName = ColAlias;
    s.cursorCol = ColCode;
    s.makeEditor = [] { return new FrmCust_save; };
    return s;
}

int number(const QString& t)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? int(v) : 0;
}

QString like(const QString& column) { return column + QStringLiteral(" LIKE ? ESCAPE '!'"); }
}

FrmCust_sel::FrmCust_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmCust_sel"), QStringLiteral("거래처 검색"), setup(), parent)
{
    m_cmbOrderBy = new QComboBox(this);
    m_cmbOrderBy->setObjectName(QStringLiteral("cmbOrderBy"));
    m_cmbOrderBy->addItems({QStringLiteral("코드순"), QStringLiteral("이름순")});
    m_chkViewCName = new QCheckBox(QStringLiteral("상호명(&N)"), this);
    m_chkViewCName->setObjectName(QStringLiteral("chkViewCName"));
    txtInput()->setMinimumWidth(txtInput()->fontMetrics().averageCharWidth() * 20);

    auto* filters = new QWidget(this);
    auto* bar = new QHBoxLayout(filters);
    bar->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("약칭:"), QStringLiteral("전화번호:"), QStringLiteral("주소:")};
    for (int i = 0; i < 3; ++i) {
        m_filter[i] = new HCText(this);
        m_filter[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        m_filter[i]->SetAutoTab(false);
        bar->addWidget(new QLabel(captions[i], this));
        bar->addWidget(m_filter[i], 1);
        connect(m_filter[i]->txtBox(), &QLineEdit::returnPressed, this,
                Slot("htField_KeyPress", [this] { Refresh_Sheet(); }));
    }
    bar->addWidget(m_cmbOrderBy);
    bar->addWidget(m_chkViewCName);
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(1, filters);

    connect(m_cmbOrderBy, &QComboBox::currentIndexChanged, this, Slot("cmbOrderBy_Click", [this](int i) {
                if (!m_ready || !isVisible())
                    return;
                VbSettings::SaveSetting(AppEnv::AppTitle(), kOrderSection, kOrderKey, QString::number(i));
                Refresh_Sheet();
            }));
    connect(m_chkViewCName, &QCheckBox::toggled, this, Slot("chkViewCName_Click", [this] { ApplyNameView(true); }));
}

void FrmCust_sel::Form_Load()
{
    // The filters of the previous lookup do not carry over.
    m_kind = 0;
    m_outMake = -1;
    m_site = modMain::CurSiteCode;
    m_ready = false;
    for (HCText* t : m_filter)
        t->SetText(QString());
    MasterPickerForm::Form_Load();
    spList()->SetCol(ColGCode);
    spList()->SetColMerge(1);
    spList()->SetCol(ColGroup);
    spList()->SetColMerge(1);
    const bool view = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kViewKey,
                                             QStringLiteral("0")) == QLatin1String("1");
    const int order = int(VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), kOrderSection, kOrderKey, QStringLiteral("1"))));
    m_cmbOrderBy->setCurrentIndex(order == 0 ? 0 : 1);
    {
        const QSignalBlocker b(m_chkViewCName);
        m_chkViewCName->setChecked(view);
    }
    if (view)
        ApplyNameView(false);
    m_ready = true;
}

void FrmCust_sel::ApplyNameView(bool save)
{
    const bool on = m_chkViewCName->isChecked();
    CustColumns::ShowInstead(spList(), on ? ColName : ColAlias, on ? ColAlias : ColName);
    if (save && m_ready && isVisible())
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kViewKey,
                                on ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmCust_sel::ApplyFilter(const QString& sExtra)
{
    if (sExtra.isEmpty())
        return;
    const QStringList f = sExtra.split(QChar(0));
    m_kind = number(f.value(0));
    if (f.size() > 1)
        m_outMake = number(f.value(1));
    if (f.size() > 2)
        m_site = number(f.value(2));
}

QString FrmCust_sel::PhoneTerm(const QString& text)
{
    QString local;
    return modVerifyRule::MyFormatTelNo(text, local);
}

QString FrmCust_sel::WordCondition(const QString& word, MasterValues& values) const
{
    const QString fields = MasterPickerForm::WordCondition(word, values);
    if (fields.isEmpty())
        return {};
    const QString term = PhoneTerm(word);
    if (term.isEmpty())
        return fields;
    QStringList ors{fields};
    for (const char* c : {"c.telno1", "c.telno2", "c.fax", "c.hpno"}) {
        ors << like(QString::fromLatin1(c));
        values << SqlLike::EndsWith(term);
    }
    for (const char* c : {"c.telno3", "c.telno4", "c.telno5", "c.telno6", "c.recetel", "c.recehp"}) {
        ors << like(QString::fromLatin1(c));
        values << SqlLike::Contains(term);
    }
    return ors.join(QStringLiteral(" OR "));
}

void FrmCust_sel::ExtraConditions(QStringList& where, MasterValues& values) const
{
    if (m_site != 0) {
        where << QStringLiteral("c.ocode = ?");
        values << m_site;
    }
    if (m_kind == 2) {
        where << QStringLiteral("c.part <= 2");
    } else if (m_kind > 2) {
        where << QStringLiteral("c.part = ?");
        values << m_kind;
    } else {
        where << QStringLiteral("(c.part = 2 OR c.part = ?)");
        values << m_kind;
    }
    if (m_outMake > 0) {
        where << QStringLiteral("c.maketype = ?");
        values << m_outMake;
    }
    auto any = [&](const QString& text, const QStringList& columns) {
        if (text.isEmpty())
            return;
        QStringList ors;
        for (const QString& c : columns) {
            ors << like(c);
            values << SqlLike::Contains(text);
        }
        where << QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    any(m_filter[0]->Text(), {QStringLiteral("c.compalias")});
    any(m_filter[1]->Text(), {QStringLiteral("c.telno1"), QStringLiteral("c.telno2"), QStringLiteral("c.telno3"),
                              QStringLiteral("c.telno4"), QStringLiteral("c.telno5"), QStringLiteral("c.telno6")});
    any(m_filter[2]->Text(), {QStringLiteral("c.addr1"), QStringLiteral("c.addr2"), QStringLiteral("c.addr21"),
                              QStringLiteral("c.addr22"), QStringLiteral("c.addr31"), QStringLiteral("c.addr32"),
                              QStringLiteral("c.addr41"), QStringLiteral("c.addr42")});
}

QString FrmCust_sel::ListOrder() const
{
    // Customers traded with last come first in either order.
    return QStringLiteral("c.lasttrade DESC, g.name, c.gcode") +
           (m_cmbOrderBy->currentIndex() == 0 ? QStringLiteral(", c.code")
                                              : QStringLiteral(", c.compalias, c.compname, c.code"));
}

QString FrmCust_sel::RecordOf(int row) const
{
    return spList()->GetText(ColCode, row) + QChar(0) +
           spList()->GetText(m_chkViewCName->isChecked() ? ColName : ColAlias, row);
}

void FrmCust_sel::btnSel_Click()
{
    const int row = spList()->ActiveRow();
    if (spList()->MaxRows() < 1 || row < 1) {
        modMsgBox::MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
        return;
    }
    SetResult(RecordOf(row));
    const QString note = MasterData::Value(QStringLiteral("SELECT alarmnote FROM customer WHERE code = ?"),
                                           {spList()->GetText(ColCode, row)});
    if (!note.isEmpty())
        modMsgBox::MsgInfo(note);
    Hide();
}

void FrmCust_sel::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    fpSpread* sp = spList();
    const int row = eUpdateMode == 1 ? sp->MaxRows() + 1 : sp->ActiveRow();
    const QString lastTrade = eUpdateMode == 1 ? QString() : sp->GetText(ColLastTrade, row);
    MasterPickerForm::SyncUpdate(frm, eUpdateMode);
    if (row >= 1 && row <= sp->MaxRows())
        sp->SetText(ColLastTrade, row, lastTrade);
}
