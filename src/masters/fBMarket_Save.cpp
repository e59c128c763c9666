#include "masters/fBMarket_Save.h"
#include "ui/controls/HCText.h"

#include <QComboBox>

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s = ChannelEditor::NameSetup(fBMarket_Save::Names(), QStringLiteral("*마 켓 명"));
    F bank{-1, QStringLiteral(" 입금은행")};
    bank.control = [](QWidget* parent) -> QWidget* {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cmbBank"));
        return c;
    };
    s.fields << bank;
    return s;
}
}

const ChannelNames& fBMarket_Save::Names()
{
    static const ChannelNames n{QStringLiteral("t_market"),       QStringLiteral("fBMarket_Save"),
                                QStringLiteral("fBMarket_Admin"), QStringLiteral("fBMarket_Search"),
                                QStringLiteral("마켓등록"),       QStringLiteral("마켓명")};
    return n;
}

fBMarket_Save::fBMarket_Save(QWidget* parent) : ChannelEditor(Names(), setup(), parent)
{
    m_cmbBank = findChild<QComboBox*>(QStringLiteral("cmbBank"));
}

void fBMarket_Save::Form_Load()
{
    // "없음" first, then the accounts of every site.
    m_cmbBank->clear();
    m_cmbBank->addItem(QStringLiteral("없음"), 0);
    const MasterRows rows = MasterData::Query(QStringLiteral("SELECT code, bkname FROM bankbook ORDER BY code"));
    for (int r = 0; r < rows.Count(); ++r)
        m_cmbBank->addItem(rows.Value(r, QStringLiteral("bkname")), rows.Value(r, QStringLiteral("code")).toInt());
    m_cmbBank->setCurrentIndex(0);
    ChannelEditor::Form_Load();
}

void fBMarket_Save::ExtraColumns(MasterRecord& r) const
{
    r.insert(QStringLiteral("c_bankbook"),
             m_cmbBank->currentIndex() < 0 ? QStringLiteral("-1") : m_cmbBank->currentData().toString());
}

void fBMarket_Save::ShowExtra(const MasterRecord& r)
{
    // An account that is gone selects nothing.
    m_cmbBank->setCurrentIndex(m_cmbBank->findData(r.value(QStringLiteral("c_bankbook")).toInt()));
    htField(1)->txtBox()->setFocus();
}

void fBMarket_Save::LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const
{
    loaded.insert(QStringLiteral("c_bankbook"), row.value(QStringLiteral("c_bankbook")));
}
