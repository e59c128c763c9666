#include "notices/FrmOrdNotc_admin.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "notices/FrmOrdNotc_save.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
const QString kPartKey = QStringLiteral("OrdNoticePart");

// regdate as digits "yyyymmddhhmmss".
QString Digits(const MasterRecord& r) { return r.value(QStringLiteral("regdigits")); }

MasterListForm::Setup setup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("ordnotice");
    s.from = QStringLiteral("ordnotice AS n LEFT JOIN customer AS c ON c.code = n.ccode");
    s.select = QStringLiteral("n.noticeno, DATE_FORMAT(n.regdate, '%Y%m%d%H%i%s') AS regdigits, n.title, n.cont, "
                              "n.ccode, c.compname");
    s.siteColumn = QStringLiteral("n.ocode");
    s.width = 10890;
    s.height = 9060;
    s.search = false;
    s.showCount = false;
    s.printExport = false;
    s.cursorCol = 1;
    s.codeCol = 1;
    s.columns = {
        ListColumn::Field(QStringLiteral("글번호"), 6.25, QStringLiteral("noticeno"), ListColumn::Whole),
        ListColumn::Made(QStringLiteral("공지일자"), 10,
                         [](const MasterRecord& r) {
                             const QString d = Digits(r);
                             return d.size() < 8 ? QString() : d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
                         }),
        ListColumn::Made(QStringLiteral("Time"), 5,
                         [](const MasterRecord& r) {
                             const QString d = Digits(r);
                             return d.size() < 12 ? QString() : d.mid(8, 2) + u':' + d.mid(10, 2);
                         }),
        ListColumn::Field(QStringLiteral("제목"), 40.35, QStringLiteral("title")),
        ListColumn::Made(QStringLiteral("대상"), 21.37,
                         [](const MasterRecord& r) {
                             return r.value(QStringLiteral("ccode")).isEmpty() ? QStringLiteral("전체")
                                                                                : r.value(QStringLiteral("compname"));
                         }),
    };
    s.makeEditor = [] { return new FrmOrdNotc_save; };
    return s;
}
}

FrmOrdNotc_admin::FrmOrdNotc_admin(QWidget* parent)
    : MasterListForm(QStringLiteral("FrmOrdNotc_admin"), QStringLiteral("주문자 공지사항"), setup(), parent)
{
    auto* group = new QButtonGroup(this);
    const QString captions[2] = {QStringLiteral("발주"), QStringLiteral("수주")};
    for (int i = 0; i < 2; ++i) {
        m_optPart[i] = new QRadioButton(captions[i], this);
        m_optPart[i]->setObjectName(QStringLiteral("optPart%1").arg(i));
        group->addButton(m_optPart[i], i);
        searchBar()->insertWidget(i, m_optPart[i]);
    }
    // The row limit stands without the search word.
    hclimit()->setVisible(true);
    connect(group, &QButtonGroup::idClicked, this, Slot("optPart_Click", [this](int) { optPart_Click(); }));
}

int FrmOrdNotc_admin::Part() const { return m_optPart[0]->isChecked() ? 0 : 1; }

void FrmOrdNotc_admin::PrepareLoad()
{
    const int part = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kPartKey,
                                            QStringLiteral("1")) == QLatin1String("0")
                         ? 0
                         : 1;
    m_optPart[part]->setChecked(true);
}

void FrmOrdNotc_admin::optPart_Click()
{
    if (!isVisible())
        return;
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kPartKey, QString::number(Part()));
    Refresh_Sheet();
    if (spList()->MaxRows() > 0)
        spList()->setFocus();
}

void FrmOrdNotc_admin::ListConditions(QStringList& where, MasterValues& values) const
{
    where << QStringLiteral("n.part = ?");
    values << Part();
}

QString FrmOrdNotc_admin::ListOrder() const
{
    return QStringLiteral("n.regdate DESC, n.noticeno") + hclimit()->GetSQL();
}

void FrmOrdNotc_admin::PrepareEditor(MasterEditorForm* ed, int)
{
    if (auto* e = qobject_cast<FrmOrdNotc_save*>(ed))
        e->SetPart(Part());
}

void FrmOrdNotc_admin::SyncUpdate(MasterEditorForm* frm, int eUpdateMode)
{
    MasterListForm::SyncUpdate(frm, eUpdateMode);
    auto* ed = qobject_cast<FrmOrdNotc_save*>(frm);
    const int row = spList()->ActiveRow();
    if (!ed || row < 1)
        return;
    // The row as saved, by the clock, without a query.
    const QDateTime now = Clock::Now();
    spList()->SetText(2, row, now.toString(QStringLiteral("yyyy-MM-dd")));
    spList()->SetText(3, row, now.toString(QStringLiteral("HH:mm")));
    spList()->SetText(5, row, ed->fbCust()->CODE().isEmpty() ? QStringLiteral("전체") : ed->fbCust()->Text());
}

bool FrmOrdNotc_admin::RecDelete(int code)
{
    const MasterData::Outcome o =
        MasterData::Execute(QStringLiteral("DELETE FROM ordnotice WHERE noticeno = ?"), {code});
    if (o == MasterData::Outcome::Done)
        return true;
    modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                      "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    return false;
}
