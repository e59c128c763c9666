/*
 * Describes the site search as data for MasterPickerForm: which office rows to read, how to search
 * and order them, and which cells to show. The base form does the work, and FrmOffice_save is the
 * editor it opens.
 */
#include "masters/FrmOffice_sel.h"
#include "masters/FrmOffice_save.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("office");
    // Every column the cells below read has to be named here, including those read through
    // FirstFilled and Joined. compsn is only searched, so it is not selected.
    s.select = QStringLiteral("code, compname, ceoname, telno1, telno2, hpno, addr1, addr2, bigo");
    s.where = QStringLiteral("hidden = 0");
    // The code comes last so that sites with the same name and owner keep a fixed order.
    s.order = QStringLiteral("compname, ceoname, code");
    s.findFields = {{QStringLiteral("상호"), QStringLiteral("compname"), QStringLiteral("*s*"), true},
                    {QStringLiteral("대표자"), QStringLiteral("ceoname"), QStringLiteral("*s*")},
                    {QStringLiteral("사업자번호"), QStringLiteral("compsn"), QStringLiteral("*s*")},
                    {QStringLiteral("전화번호"), QStringLiteral("telno1,telno2,hpno"), QStringLiteral("*s")},
                    {QStringLiteral("번지"), QStringLiteral("addr2"), QStringLiteral("*s*")},
                    {QStringLiteral("메모"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("상호"), 22.25, QStringLiteral("compname")),
        ListColumn::Field(QStringLiteral("대표자"), 5.62, QStringLiteral("ceoname")),
        ListColumn::Made(QStringLiteral("연락처"), 12.63,
                         [](const MasterRecord& r) { return FirstFilled(r, {"telno1", "telno2", "hpno"}); }),
        ListColumn::Made(QStringLiteral("주소"), 29.5, [](const MasterRecord& r) { return Joined(r, "addr1", "addr2"); }),
        ListColumn::Field(QStringLiteral("메모"), 11.75, QStringLiteral("bigo")),
    };
    // Each call makes a new editor without a parent, so the caller has to take care of its
    // lifetime.
    s.makeEditor = [] { return new FrmOffice_save; };
    return s;
}
}

FrmOffice_sel::FrmOffice_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmOffice_sel"), QStringLiteral("사업장(지점) 검색"), setup(), parent)
{
}
