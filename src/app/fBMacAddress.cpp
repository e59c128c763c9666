#include "app/fBMacAddress.h"
#include "core/util/modHostInfo.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kGroups = 6;
constexpr int kMemo = 6, kAllowed = 7;

MasterEditorForm::Setup editorSetup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("regmacaddress");
    s.entity = QStringLiteral("접속가능한 MAC주소 등록");
    s.code = MasterEditorForm::CodeKind::Database;
    s.nameDuplicate = false;
    s.continuePerWorkstation = true;
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    for (int i = 0; i < kGroups; ++i) {
        MasterEditorForm::Field f{i, QStringLiteral("*MAC 주소"), QString(), 2};
        f.korean = false;
        f.besidePrevious = i > 0;
        f.joinLabel = i > 0 ? QStringLiteral("-") : QString();
        s.fields << f;
        // Named from 0, as the boxes are numbered.
        s.required << MasterEditorForm::Required{i, QString::number(i) + QStringLiteral(" 번째 Mac Address")};
    }
    s.fields << MasterEditorForm::Field{kMemo, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50}
             << MasterEditorForm::Field{kAllowed, QStringLiteral(" 허 용 ID"), QStringLiteral("allowid")};
    return s;
}

MasterListForm::Setup listSetup()
{
    MasterListForm::Setup s;
    s.table = QStringLiteral("regmacaddress");
    s.select = QStringLiteral("code, macaddr, allowid, bigo");
    s.order = QStringLiteral("code");
    s.width = 6885;
    s.height = 9195;
    s.search = false;
    s.printExport = false;
    s.showCount = false;
    s.noticeAtOpen = false;
    s.codeCol = 4;
    s.cursorCol = 1;
    ListColumn code = ListColumn::Field(QStringLiteral("code"), 5, QStringLiteral("code"), ListColumn::Whole);
    code.hidden = true;
    s.columns = {ListColumn::Field(QStringLiteral("등록된 MAC Address"), 21.5, QStringLiteral("macaddr")),
                 ListColumn::Field(QStringLiteral("허용ID"), 13.5, QStringLiteral("allowid")),
                 ListColumn::Field(QStringLiteral("메모"), 13.75, QStringLiteral("bigo")), code};
    s.makeEditor = [] { return new fBMacAddress_Save; };
    return s;
}
}

// ---- editor ----

fBMacAddress_Save::fBMacAddress_Save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("fBMacAddress_Save"), QStringLiteral("접속가능한 MAC주소 등록"), editorSetup(),
                       parent)
{
    for (int i = 0; i < kGroups; ++i)
        htField(i)->SetConvertCase(1);
    auto* now = new QPushButton(QStringLiteral("현재주소"), this);
    now->setAutoDefault(false);
    buttonBar()->insertWidget(0, now);
    connect(now, &QPushButton::clicked, this, Slot("btnNowMAC_Click", [this] { btnNowMAC_Click(); }));
}

void fBMacAddress_Save::SetFormMode(int Mode, QWidget* Frm, const QString& param)
{
    MasterEditorForm::SetFormMode(Mode, Frm, Mode == 2 ? param : QString());
    if (Mode == 1)
        SetCaption(QStringLiteral("접속가능한 MAC주소 등록 - 『신규등록』"));
}

QString fBMacAddress_Save::Address() const
{
    QStringList groups;
    for (int i = 0; i < kGroups; ++i)
        groups << htField(i)->Text().toUpper().rightJustified(2, QLatin1Char('0'));
    return groups.join(QLatin1Char('-'));
}

void fBMacAddress_Save::ExtraColumns(MasterRecord& r) const
{
    // The six boxes are one column.
    r.remove(QString());
    r.insert(QStringLiteral("macaddr"), Address());
}

void fBMacAddress_Save::ShowExtra(const MasterRecord& r)
{
    const QStringList g = r.value(QStringLiteral("macaddr")).split(QLatin1Char('-'));
    for (int i = 0; i < kGroups; ++i)
        htField(i)->SetText(g.value(i));
}

bool fBMacAddress_Save::BeforeSave()
{
    const QString mac = Address();
    if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM regmacaddress WHERE macaddr = ? AND code <> ?"),
                          {mac, g_iCode()})
            .toInt() > 0) {
        modMsgBox::MsgInfo(QStringLiteral("[") + mac + QStringLiteral("]은(는) 이미 등록된 MAC Address 입니다."));
        return false;
    }
    // Shown as stored.
    const QStringList g = mac.split(QLatin1Char('-'));
    for (int i = 0; i < kGroups; ++i)
        htField(i)->SetText(g[i]);
    return true;
}

void fBMacAddress_Save::btnNowMAC_Click()
{
    const QString mac = modBasic::GetMacAddress();
    if (mac.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("MAC 주소 가져오기에 실패하였습니다. 다시한번 시도 하시기 바랍니다."));
        return;
    }
    const QStringList g = mac.split(QLatin1Char('-'));
    for (int i = 0; i < kGroups; ++i)
        htField(i)->SetText(g.value(i));
}

// ---- list ----

fBMacAddress::fBMacAddress(QWidget* parent)
    : MasterListForm(QStringLiteral("fBMacAddress"), QStringLiteral("접속가능한 MAC주소 관리"), listSetup(), parent)
{
}

bool fBMacAddress::RecDelete(int code)
{
    if (MasterData::Execute(QStringLiteral("DELETE FROM regmacaddress WHERE code = ?"), {code}) ==
        MasterData::Outcome::Done)
        return true;
    modMsgBox::MsgWarn(QStringLiteral("코드[") + QString::number(code) + QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    return false;
}
