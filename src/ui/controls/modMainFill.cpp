#include "ui/controls/modMainFill.h"
#include "core/db/Recordset.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include <QAbstractItemView>
#include <QComboBox>

namespace {
// One way of filling either kind of combo.
struct Sink {
    QComboBox* plain = nullptr;
    HCCombo* code = nullptr;

    void Clear() { plain ? plain->clear() : code->Clear(); }
    // Adds an entry; a code of -1 means none (the all or blank entry).
    int Add(const QString& text, const QString& key = {}, bool hasKey = false)
    {
        if (plain) {
            if (hasKey)
                plain->addItem(text, qlonglong(VbVal(key)));
            else
                plain->addItem(text);
            return plain->count() - 1;
        }
        code->AddItem(text, -1, key);
        return code->NewIndex();
    }
    int Count() const { return plain ? plain->count() : code->ListCount(); }
    void Select(int i) { plain ? plain->setCurrentIndex(i) : code->SetListIndex(i); }
    void Size(long w, long h)
    {
        if (plain) {
            // The grid library's sizing service is not within reach of the
            // controls; the same rule, 15 twips to the pixel.
            const int row = std::max(1, plain->fontMetrics().height() + 2);
            plain->setMaxVisibleItems(std::max(1, int(h / 15) / row));
            plain->view()->setMinimumWidth(int(w / 15));
        } else
            code->SetListSize(w, h);
    }
    // The index rule: an index below the count is selected (-1 none).
    void SelectIndex(int nIndex)
    {
        if (nIndex < Count())
            Select(nIndex);
    }
};

Sink P(QComboBox* c) { return Sink{c, nullptr}; }
Sink H(HCCombo* c) { return Sink{nullptr, c}; }

RecordsetPtr Query(const QString& sql)
{
    RecordsetPtr rs;
    if (modMySQL_Func::OpenRecordset(rs, sql) <= 0)
        modAdoDB::CloseAdoObject(rs);
    return rs;
}

// Rows of a query into the combo: text column, code column.
void AddRows(Sink& s, const QString& sql, const std::function<QString(Recordset&)>& text, const QString& codeCol)
{
    RecordsetPtr rs = Query(sql);
    if (rs) {
        while (!rs->Eof()) {
            s.Add(text(*rs), codeCol.isEmpty() ? QString() : rs->Fields(codeCol), !codeCol.isEmpty());
            rs->MoveNext();
        }
    }
    modAdoDB::CloseAdoObject(rs);
}

bool ClassSortByPath()
{
    return VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("대분류"),
                                        QStringLiteral("0"))) == 0;
}

void FillCustKindImpl(Sink s, bool bBlank)
{
    s.Clear();
    if (bBlank)
        s.Add(QString());
    for (const char* t : {"매입처", "매출처", "매입.매출처"})
        s.Add(QString::fromUtf8(t));
    s.Select(0);
}

void FillMailDomainImpl(Sink s)
{
    try {
        s.Add(QString());
        for (const char* d : {"naver.com", "daum.net", "hanmail.net", "gmail.com", "nate.com", "kakao.com",
                              "hotmail.com", "yahoo.co.kr", "korea.com", "empas.com", "dreamwiz.com",
                              "paran.com", "chol.com"})
            s.Add(QString::fromLatin1(d));
        s.Select(0);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("FillMailDomain"), ErrObjKind::Module, QStringLiteral("modMain"));
    }
}

void FillVatModeImpl(Sink s, bool bBlank)
{
    s.Clear();
    if (bBlank)
        s.Add(QString());
    for (const char* t : {"0 계산안함", "1 부가세포함", "2 부가세별도"})
        s.Add(QString::fromUtf8(t));
    s.Select(0);
}

void FillLoadPlaceImpl(Sink s)
{
    RecordsetPtr rs;
    try {
        s.Clear();
        s.Add(QString());
        rs = Query(QStringLiteral("SELECT DISTINCT loadplace FROM product_d WHERE ocode = %1 AND loadplace <> ''"
                                  " ORDER BY loadplace")
                       .arg(modMain::CurSiteCode));
        while (rs && !rs->Eof()) {
            s.Add(rs->Fields(0));
            rs->MoveNext();
        }
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("FillLoadPlace"), ErrObjKind::Module, QStringLiteral("modMain"));
    }
    modAdoDB::CloseAdoObject(rs);
}

void FillOfficeImpl(Sink s, bool bAll, const QString& allText)
{
    s.Clear();
    if (bAll)
        s.Add(allText);
    int pick = -1;
    RecordsetPtr rs = Query(QStringLiteral("SELECT code, compname FROM office ORDER BY compname"));
    while (rs && !rs->Eof()) {
        const int i = s.Add(rs->Fields(QStringLiteral("compname")), rs->Fields(QStringLiteral("code")), true);
        if (pick < 0 && VbVal(rs->Fields(QStringLiteral("code"))) == modMain::CurSiteCode)
            pick = i;
        rs->MoveNext();
    }
    modAdoDB::CloseAdoObject(rs);
    if (pick >= 0)
        s.Select(pick);
}
}

namespace modMain {

void FillCustKind(QComboBox* cmb, bool bBlank) { FillCustKindImpl(P(cmb), bBlank); }
void FillCustKind(HCCombo* cmb, bool bBlank) { FillCustKindImpl(H(cmb), bBlank); }

void FillPayKind(QComboBox* cmb, bool bAll, bool bOffset)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"), QStringLiteral("0"), true);
    const std::pair<const char*, int> kinds[] = {{"현금", 1}, {"어음", 2}, {"카드", 5}, {"수기카드", 8},
                                                 {"통장", 6}, {"당좌", 3}, {"가계", 4}};
    for (const auto& k : kinds)
        s.Add(QString::fromUtf8(k.first), QString::number(k.second), true);
    if (bOffset)
        s.Add(QStringLiteral("상계"), QStringLiteral("7"), true);
    s.Select(0);
}

void FillNoteKind(QComboBox* cmb, bool bAll)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"), QStringLiteral("0"), true);
    s.Add(QStringLiteral("어음"), QStringLiteral("1"), true);
    s.Add(QStringLiteral("당좌"), QStringLiteral("2"), true);
    s.Add(QStringLiteral("가계"), QStringLiteral("3"), true);
    s.Select(0);
}

void FillMailDomain(QComboBox* cmb) { FillMailDomainImpl(P(cmb)); }
void FillMailDomain(HCCombo* cmb) { FillMailDomainImpl(H(cmb)); }
void FillVatMode(QComboBox* cmb, bool bBlank) { FillVatModeImpl(P(cmb), bBlank); }
void FillVatMode(HCCombo* cmb, bool bBlank) { FillVatModeImpl(H(cmb), bBlank); }

void FillStockValueMethod(QComboBox* cmb, QComboBox* cmbPeriod, int nMethod, int nPeriod)
{
    Sink s = P(cmb);
    s.Clear();
    s.Add(QStringLiteral("선입선출"), QStringLiteral("0"), true);
    s.Add(QStringLiteral("평균매입가"), QStringLiteral("1"), true);
    s.Add(QStringLiteral("기본매입가"), QStringLiteral("2"), true);
    if (nMethod < 0) {
        s.Select(0);
    } else {
        for (int i = 0; i < cmb->count(); ++i)
            if (cmb->itemData(i).toLongLong() == nMethod) {
                s.Select(i);
                break;
            }
    }
    if (cmbPeriod) {
        cmbPeriod->clear();
        for (const char* t : {"당일 평균", "당월 평균", "두달 평균", "당해 평균"})
            cmbPeriod->addItem(QString::fromUtf8(t));
        if (nPeriod < 4)
            cmbPeriod->setCurrentIndex(nPeriod);
    }
}

QString GetVatModeName(int nMode)
{
    switch (nMode) {
    case 0: return QStringLiteral("면세");
    case 1: return QStringLiteral("포함");
    case 2: return QStringLiteral("별도");
    default: return {};
    }
}

void FillUserCombo(HCCombo* cmb, bool bAll)
{
    Sink s = H(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"));
    int pick = -1;
    RecordsetPtr rs = Query(QStringLiteral("SELECT code, name, loginid FROM local_user"
                                           " WHERE code <> '' AND hidden2 = 0 ORDER BY code"));
    while (rs && !rs->Eof()) {
        const int i = s.Add(rs->Fields(QStringLiteral("name")), rs->Fields(QStringLiteral("code")), true);
        if (pick < 0 && rs->Fields(QStringLiteral("loginid")) == CurLoginID)
            pick = i;
        rs->MoveNext();
    }
    modAdoDB::CloseAdoObject(rs);
    if (pick >= 0)
        s.Select(pick);
}

void FillLoadPlace(QComboBox* cmb) { FillLoadPlaceImpl(P(cmb)); }
void FillLoadPlace(HCCombo* cmb) { FillLoadPlaceImpl(H(cmb)); }

void FillOfficeCombo(HCCombo* cmb, bool bAll)
{
    FillOfficeImpl(H(cmb), bAll, QStringLiteral("[전체 사업장]"));
    cmb->SetListSize(3500, 5000);
}

void FillOfficeCombo2(QComboBox* cmb, bool bAll) { FillOfficeImpl(P(cmb), bAll, QStringLiteral("전체")); }

void FillSHouseCombo(HCCombo* cmb, bool bAll, int nSHouse, long nListWidth)
{
    Sink s = H(cmb);
    RecordsetPtr rs = Query(QStringLiteral("SELECT code, name FROM storehouse WHERE hidden2 = 0 ORDER BY name"));
    s.Clear();
    int want;
    if (bAll) {
        s.Add(QStringLiteral("[전체창고]"));
        want = nSHouse == -1 ? 0 : nSHouse;
    } else {
        want = nSHouse == -1 ? DefSHouseCode : nSHouse;
    }
    int pick = 0;
    while (rs && !rs->Eof()) {
        const int i = s.Add(rs->Fields(QStringLiteral("name")), rs->Fields(QStringLiteral("code")), true);
        if (VbVal(rs->Fields(QStringLiteral("code"))) == want)
            pick = i;
        rs->MoveNext();
    }
    if (s.Count() > 0)
        s.Select(pick);
    s.Size(nListWidth, 3440);
    modAdoDB::CloseAdoObject(rs);
}

void FillPClassCombo(HCCombo* cmb, bool bAll, int nIndex, int nLevel, const QString& sParentPath)
{
    Sink s = H(cmb);
    s.Clear();
    if (bAll) {
        static const char* names[] = {"[대분류]", "[중분류]", "[소분류]"};
        s.Add(QString::fromUtf8(names[qBound(0, nLevel, 2)]));
    }
    QString sql = QStringLiteral("SELECT code, name, fullpath FROM pclass WHERE plevel = %1").arg(nLevel);
    SqlValues values;
    if (!sParentPath.isEmpty()) {
        sql += QStringLiteral(" AND fullpath LIKE ? ESCAPE '!'");
        values.push_back(SqlLike::StartsWith(sParentPath));
    }
    sql += ClassSortByPath() ? QStringLiteral(" ORDER BY fullpath, code") : QStringLiteral(" ORDER BY name, fullpath, code");
    const SqlResult q = modMySQL_Func::Query(sql, values);
    const int cCode = q.Col("code"), cName = q.Col("name"), cPath = q.Col("fullpath");
    for (const SqlRow& r : q.Rows()) {
        const QString path = r.Text(cPath);
        const QString part = nLevel < 2 ? path.left(4) : path.mid(4, 4);
        s.Add(part + u' ' + r.Text(cName), r.Text(cCode), true);
    }
    if (nIndex < s.Count())
        s.Select(nIndex);
    else if (s.Count() > 0)
        s.Select(0);
    s.Size(3000, 5000);
}

void FillPClassCombos(HCCombo* cmbLarge, HCCombo* cmbMiddle, HCCombo* cmbSmall, bool bAll, int nIndex)
{
    FillPClassCombo(cmbLarge, bAll, nIndex, 0, QString());
    const QString large = cmbLarge->ListIndex() > 0 ? cmbLarge->Text().left(2) : QString();
    FillPClassCombo(cmbMiddle, bAll, nIndex, 1, large);
    if (cmbSmall) {
        const QString middle = cmbMiddle->ListIndex() > 0 ? cmbMiddle->Text().left(4) : QString();
        FillPClassCombo(cmbSmall, bAll, nIndex, 2, middle);
    }
}

void FillPClassTree(HCCombo* cmb, bool bAll, int nIndex, bool bSmallOnly)
{
    Sink s = H(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("[전체 분류]"));
    QString sql = QStringLiteral("SELECT code, name, fullpath, plevel FROM pclass");
    if (bSmallOnly)
        sql += QStringLiteral(" WHERE plevel = 2");
    sql += ClassSortByPath() ? QStringLiteral(" ORDER BY fullpath, code")
                             : QStringLiteral(" ORDER BY LEFT(fullpath, 4), plevel, name, fullpath, code");
    RecordsetPtr rs = Query(sql);
    while (rs && !rs->Eof()) {
        const QString path = rs->Fields(QStringLiteral("fullpath"));
        const QString name = rs->Fields(QStringLiteral("name"));
        if (bSmallOnly) {
            s.Add(path + u' ' + name, rs->Fields(QStringLiteral("code")), true);
        } else {
            switch (int(VbVal(rs->Fields(QStringLiteral("plevel"))))) {
            case 0: s.Add(path.left(2) + u' ' + name, path.left(2), true); break;
            case 1: s.Add(QStringLiteral("    ") + path.mid(2, 2) + u' ' + name, path.left(4), true); break;
            default: s.Add(QStringLiteral("        ") + path.mid(4, 4) + u' ' + name, path, true); break;
            }
        }
        rs->MoveNext();
    }
    modAdoDB::CloseAdoObject(rs);
    if (nIndex < s.Count())
        s.Select(nIndex);
    else if (s.Count() > 0)
        s.Select(0);
    s.Size(3000, 6000);
}

void FillCRCardCombo(QComboBox* cmb, bool bAll, int nIndex)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"), QStringLiteral("0"), true);
    AddRows(s, QStringLiteral("SELECT code, name FROM crcard WHERE hidden = 0 ORDER BY name"),
            [](Recordset& r) { return r.Fields(QStringLiteral("name")); }, QStringLiteral("code"));
    s.SelectIndex(nIndex);
}

void FillBBookCombo(QComboBox* cmb, bool bAll, int nIndex)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"), QStringLiteral("0"), true);
    AddRows(s,
            QStringLiteral("SELECT code, bkname, name, number FROM bankbook WHERE ocode = %1 AND hidden = 0"
                           " ORDER BY bkname, number")
                .arg(CurSiteCode),
            [](Recordset& r) {
                return r.Fields(QStringLiteral("bkname")) + u' ' + r.Fields(QStringLiteral("name")) + u'(' +
                       r.Fields(QStringLiteral("number")) + u')';
            },
            QStringLiteral("code"));
    s.SelectIndex(nIndex);
}

void FillQltyCombo(QComboBox* cmb, int nIndex)
{
    Sink s = P(cmb);
    s.Clear();
    AddRows(s, QStringLiteral("SELECT code, name FROM qlty ORDER BY name, code"),
            [](Recordset& r) { return r.Fields(QStringLiteral("name")); }, QStringLiteral("code"));
    s.SelectIndex(nIndex);
}

void FillUnitCombo(QComboBox* cmb)
{
    Sink s = P(cmb);
    s.Clear();
    AddRows(s, QStringLiteral("SELECT DISTINCT unit FROM product_m WHERE TRIM(unit) <> '' ORDER BY unit"),
            [](Recordset& r) { return r.Fields(0); }, QString());
}

void FillCustTypeCombo(QComboBox* cmb, int nIndex, bool bAll)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("[유형]"), QStringLiteral("0"), true);
    AddRows(s, QStringLiteral("SELECT code, name FROM custtype ORDER BY name, code"), [](Recordset& r) {
        return r.Fields(QStringLiteral("code")) == QLatin1String("1") ? QStringLiteral("미지정") : r.Fields(QStringLiteral("name"));
    }, QStringLiteral("code"));
    s.SelectIndex(nIndex);
    s.Size(3000, 5000);
}

void FillCustGroupCombo(QComboBox* cmb, int nIndex, bool bAll)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("[그룹]"), QStringLiteral("0"), true);
    AddRows(s, QStringLiteral("SELECT code, name FROM custgroup ORDER BY code, name"), [](Recordset& r) {
        return r.Fields(QStringLiteral("code")) == QLatin1String("1") ? QStringLiteral("미지정") : r.Fields(QStringLiteral("name"));
    }, QStringLiteral("code"));
    s.SelectIndex(nIndex);
    s.Size(3000, 5000);
}

void FillCodeCombo(QComboBox* cmb, const QString& sTable, const QString& sCodeCol, const QString& sTextCol,
                   int nIndex, bool bAll)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("[전체]"), QStringLiteral("0"), true);
    AddRows(s,
            QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1, %2").arg(sCodeCol, sTextCol, sTable),
            [sTextCol](Recordset& r) { return r.Fields(sTextCol); }, sCodeCol);
    s.SelectIndex(nIndex);
}

void FillSaleTypeCombo(QComboBox* cmb, bool bAll, int nIndex)
{
    Sink s = P(cmb);
    s.Clear();
    if (bAll)
        s.Add(QStringLiteral("전체"), QStringLiteral("0"), true);
    AddRows(s, QStringLiteral("SELECT code, name FROM saletype WHERE code <> 1 ORDER BY name, code"),
            [](Recordset& r) { return r.Fields(QStringLiteral("name")); }, QStringLiteral("code"));
    s.SelectIndex(nIndex);
}
}
