#include "ui/controls/modMain_sel.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/VbError.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/modFrmCtrl.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

namespace {
QMap<QString, modMain_sel::PickerFactory>& pickers()
{
    static QMap<QString, modMain_sel::PickerFactory> m;
    return m;
}
QMap<QString, modMain_sel::EditorFactory>& editors()
{
    static QMap<QString, modMain_sel::EditorFactory> m;
    return m;
}

// Pickers and editors registered as such with the window registry.
class RegisteredPicker : public modMain_sel::FindPicker {
public:
    explicit RegisteredPicker(TaskForm* f) : m_f(f), m_p(dynamic_cast<modMain_sel::PickerForm*>(f)) {}
    ~RegisteredPicker() override
    {
        if (m_f && m_f->IsLoaded()) m_f->Unload();
    }
    long FindRecords(const QString& w, const QString& x) override { return m_f ? m_p->FindRecords(w, x) : 0; }
    QString Result() const override
    {
        if (m_f) m_result = m_p->Result();
        return m_result;
    }
    QWidget* Window() override { return m_f; }
    void ShowModal() override
    {
        // What the picker holds once shown is what the user chose there: a
        // picker closed (and gone) gives nothing, not the record it held before.
        m_result.clear();
        m_f->ShowModal();
        Result();
    }

private:
    QPointer<TaskForm> m_f;
    modMain_sel::PickerForm* m_p;
    mutable QString m_result;
};

class RegisteredEditor : public modMain_sel::RecordEditor {
public:
    explicit RegisteredEditor(TaskForm* f) : m_f(f), m_e(dynamic_cast<modMain_sel::EditorForm*>(f)) {}
    ~RegisteredEditor() override
    {
        if (m_f && m_f->IsLoaded())
            m_f->Unload();
        else if (m_f)
            m_f->deleteLater();  // refused before it opened
    }
    void SetFormMode(long mode, const modMain_sel::EditorArgs& args) override
    {
        m_e->SetFormMode(int(mode), nullptr, args.param);
        m_e->ApplyEditorArgs(args);
    }
    QString AddedRec() const override
    {
        if (m_f) m_added = m_e->AddedRec();
        return m_added;
    }
    QWidget* Window() override { return m_f; }
    void ShowModal() override
    {
        m_f->ShowModal();
        AddedRec();
    }
    bool MayAddNew(QWidget* owner) override { return !m_f || m_e->MayAddNew(owner); }

private:
    QPointer<TaskForm> m_f;
    modMain_sel::EditorForm* m_e;
    mutable QString m_added;
};

modMain_sel::PickerFactory pickerOf(const QString& form)
{
    if (auto f = pickers().value(form)) return f;
    if (FormRegistry::RoleOf(form) != FormRegistry::Role::Picker) return {};
    return [form]() -> std::unique_ptr<modMain_sel::FindPicker> {
        TaskForm* w = FormRegistry::Make(form);
        if (!dynamic_cast<modMain_sel::PickerForm*>(w)) {
            delete w;
            return {};
        }
        return std::make_unique<RegisteredPicker>(w);
    };
}

modMain_sel::EditorFactory editorOf(const QString& form)
{
    if (auto f = editors().value(form)) return f;
    if (FormRegistry::RoleOf(form) != FormRegistry::Role::Editor) return {};
    return [form]() -> std::unique_ptr<modMain_sel::RecordEditor> {
        TaskForm* w = FormRegistry::Make(form);
        if (!dynamic_cast<modMain_sel::EditorForm*>(w)) {
            delete w;
            return {};
        }
        return std::make_unique<RegisteredEditor>(w);
    };
}


QString prefix(const QString& s) { return s.isEmpty() ? QStringLiteral("등록된 ") : QStringLiteral("검색한 "); }

QString alarmNote(const QString& code)
{
    try {
        return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT alarmnote FROM customer WHERE code = ?"), {code});
    } catch (const VbError&) {
        return {};
    }
}

// The editor's window for a new record, from a lookup that found none; the
// name of the record stored there, or nothing. Every lookup's road to a new
// record asks the editor first whether one can be made.
QString addNew(const QString& editor, const modMain_sel::EditorArgs& args, QString& sCode, QWidget* ctl, long nPos)
{
    auto f = editorOf(editor);
    std::unique_ptr<modMain_sel::RecordEditor> ed = f ? f() : nullptr;
    if (!ed) {
        FormRegistry::Missing(editor);
        return {};
    }
    if (!ed->MayAddNew(ctl))
        return {};
    ed->SetFormMode(1, args);
    modFrmCtrl::MoveFormByCtrl(ed->Window(), ctl, nPos, 3);
    ed->ShowModal();
    const QString rec = ed->AddedRec();
    if (rec.isEmpty())
        return {};
    QString name;
    modMain_sel::SplitCodeName(rec, sCode, name);
    return name;
}

// Registration offer of the staff, customer, vehicle and construction-site lookups.
QString offer(const QString& label, const QString& ending, const QString& editor,
              const QString& sSearch, QString& sCode, QWidget* ctl, long nPos,
              const modMain_sel::EditorArgs& args)
{
    const QString prompt = prefix(sSearch) + label + ending + QStringLiteral("\n신규 등록하겠습니까?");
    if (modMsgBox::MsgYesNo(prompt, label + QStringLiteral(" 검색"), true) != modMsgBox::AnsYes)
        return {};
    return addNew(editor, args, sCode, ctl, nPos);
}
}

namespace modMain_sel {
void RegisterPicker(const QString& formName, PickerFactory f) { pickers().insert(formName, std::move(f)); }
void RegisterEditor(const QString& formName, EditorFactory f) { editors().insert(formName, std::move(f)); }
void ClearRegistry()
{
    pickers().clear();
    editors().clear();
}

QStringList DirectTakeCodes() { return {QStringLiteral("27-001"), QStringLiteral("002761")}; }

void SplitCodeName(const QString& sRec, QString& sCode, QString& sName)
{
    qsizetype p = sRec.indexOf(QChar(0));
    if (p >= 1) {
        sCode = sRec.left(p);
        sName = sRec.mid(p + 1);
    }
}

QString SelectByFindForm(const QString& sLabel, const QString& sPicker, const QString& sSearch,
                         QString& sCode, QString& sName, QWidget* ctl, long nPos, bool bNoMsg,
                         const QString& sExtra)
{
    sCode.clear();
    auto f = pickerOf(sPicker);
    if (!f) {
        FormRegistry::Missing(sPicker);
        return QStringLiteral("1");
    }
    std::unique_ptr<FindPicker> picker = f();
    if (!picker) {
        FormRegistry::Missing(sPicker);
        return QStringLiteral("1");
    }
    TypeAhead::SlowPause();
    const long n = picker->FindRecords(sSearch, sExtra);
    if (n <= 0) {
        if (bNoMsg)
            return QStringLiteral("0");
        // A search whose read failed found nothing it can say: its failure was told.
        modMsgBox::MsgUnlessFailureTold(prefix(sSearch) + sLabel +
                                            (sSearch.isEmpty() ? QStringLiteral("이(가) 없습니다.")
                                                               : QStringLiteral("이(가) 등록되어 있지 않습니다.")),
                                        sLabel + QStringLiteral(" 검색"));
        return QStringLiteral("1");
    }
    bool direct = false;
    if (n == 1)
        for (const QString& c : DirectTakeCodes())
            if (picker->Result().contains(c))
                direct = true;
    if (!direct) {
        bool popup = n > 1 || sPicker == QLatin1String("FrmProd_sel");
        if (!popup && sPicker == QLatin1String("FrmCust_sel")) {
            QString code = picker->Result().section(QChar(0), 0, 0);
            QString note = alarmNote(code);
            if (!note.isEmpty())
                modMsgBox::MsgInfo(note);
        }
        if (popup) {
            modFrmCtrl::MoveFormByCtrl(picker->Window(), ctl, nPos, 3);
            picker->ShowModal();
        }
    }
    const QString rec = picker->Result();
    SplitCodeName(rec, sCode, sName);
    return QStringLiteral("1");
}

QString SelLUser(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg)
{
    QString name;
    const QString label = QStringLiteral("담당자");
    if (SelectByFindForm(label, QStringLiteral("FrmLUser_sel"), sSearch, sCode, name, ctl, nPos,
                         bNoMsg) == QLatin1String("1"))
        return name;
    EditorArgs a;
    a.param = sSearch;
    return offer(label, sSearch.isEmpty() ? QStringLiteral("가 없습니다.") : QStringLiteral("가 등록되어 있지 않습니다."),
                 QStringLiteral("FrmLUser_save"), sSearch, sCode, ctl, nPos, a);
}

QString SelCust(const QString& sSearch, QString& sCode, const QString& sKind, QWidget* ctl,
                long nPos, bool bNoMsg)
{
    const QStringList f = sKind.split(QChar(0));
    const int kind = f.value(0).trimmed().toInt();
    const int out = f.value(1).trimmed().toInt();
    QString label = QStringLiteral("거래처");
    if (kind == 0)
        label = (out == 1 ? QStringLiteral("외주") : QStringLiteral("매입")) + label;
    else if (kind == 1)
        label = QStringLiteral("매출") + label;
    QString name;
    if (SelectByFindForm(label, QStringLiteral("FrmCust_sel"), sSearch, sCode, name, ctl, nPos,
                         bNoMsg, sKind) == QLatin1String("1"))
        return name;
    EditorArgs a;
    a.param = sSearch;
    a.custKind = QString::number(kind);
    a.outMake = out == 1;
    return offer(label, sSearch.isEmpty() ? QStringLiteral("가 없습니다.") : QStringLiteral("가 등록되어 있지 않습니다."),
                 QStringLiteral("FrmCust_save"), sSearch, sCode, ctl, nPos, a);
}

QString SelProd(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                bool bWholeRec, const QString& sExtra)
{
    QString rest;
    const QString label = QStringLiteral("상품");
    if (SelectByFindForm(label, QStringLiteral("FrmProd_sel"), sSearch, sCode, rest, ctl, nPos,
                         bNoMsg, sExtra) == QLatin1String("1")) {
        const QStringList fields = rest.split(QChar(0));
        if (!sCode.isEmpty() && !bWholeRec && fields.size() >= 2)
            return fields[1].isEmpty() ? fields[0]
                                       : fields[0] + QLatin1Char('(') + fields[1] + QLatin1Char(')');
        return rest;
    }
    if (!sSearch.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("검색한 상품이 등록되어 있지 않거나, 숨김설정이 되어 있습니다."));
        return {};
    }
    const int ans = modMsgBox::ShowBox(
        QStringLiteral("등록된 상품이 없거나, 숨김설정이 되어 있습니다.\n신규 등록하겠습니까?\n\n"
                       "상품 기초등록을 하고 전표를 등록하려면 [예]를\n"
                       "기초등록을 하지 않고 전표를 등록하려면 [아니오]를\n"
                       "등록을 취소하실려면 [취소]를 누르세요."),
        QStringLiteral("상품 검색"), modMsgBox::StyleYesNoCancel | modMsgBox::StyleQuestion);
    if (ans == modMsgBox::AnsNo) {
        sCode = QStringLiteral("000000");
        return sSearch + QString(6, QChar(0));
    }
    if (ans != modMsgBox::AnsYes)
        return {};
    EditorArgs a;
    a.param = sSearch;
    return addNew(QStringLiteral("FrmProd_save"), a, sCode, ctl, nPos);
}

QString SelBNote(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos)
{
    QString name;
    SelectByFindForm(QStringLiteral("어음"), QStringLiteral("FrmBNote_sel"), sSearch, sCode, name,
                     ctl, nPos, true);
    return name;
}

static QString notice(const QString& label, const QString& form, const QString& sSearch,
                      QString& sCode, QWidget* ctl, long nPos)
{
    QString name;
    SelectByFindForm(label, form, sSearch, sCode, name, ctl, nPos, false);
    return name;
}

QString SelSHouse(const QString& s, QString& c, QWidget* ctl, long p)
{
    return notice(QStringLiteral("창고"), QStringLiteral("FrmSHouse_sel"), s, c, ctl, p);
}
QString SelOffice(const QString& s, QString& c, QWidget* ctl, long p)
{
    return notice(QStringLiteral("사업장"), QStringLiteral("FrmOffice_sel"), s, c, ctl, p);
}
QString SelSaleType(const QString& s, QString& c, QWidget* ctl, long p)
{
    return notice(QStringLiteral("출고구분"), QStringLiteral("FrmSaleType_sel"), s, c, ctl, p);
}

QString SelDCar(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                const QString& sExtra)
{
    QString name;
    const QString label = QStringLiteral("운행차량");
    if (SelectByFindForm(label, QStringLiteral("FrmDCar_sel"), sSearch, sCode, name, ctl, nPos,
                         bNoMsg, sExtra) == QLatin1String("1"))
        return name;
    EditorArgs a;
    a.param = sSearch;
    return offer(label, sSearch.isEmpty() ? QStringLiteral("이 없습니다.") : QStringLiteral("이 등록되어 있지 않습니다."),
                 QStringLiteral("FrmDCar_save"), sSearch, sCode, ctl, nPos, a);
}

QString SelConst(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                 const QString& sCust)
{
    QString name;
    const QString label = QStringLiteral("공사현장");
    if (SelectByFindForm(label, QStringLiteral("FrmConst_sel"), sSearch, sCode, name, ctl, nPos,
                         bNoMsg, sCust) == QLatin1String("1"))
        return name;
    const QString ending = sSearch.isEmpty() ? QStringLiteral("이 없습니다.")
                                             : QStringLiteral("이 등록되어 있지 않습니다.");
    const QString c = sCust.trimmed();
    if (c.isEmpty() || c == QLatin1String("0")) {
        modMsgBox::MsgInfo(QStringLiteral("해당 거래처에 ") + prefix(sSearch) + label + ending);
        return {};
    }
    EditorArgs a;
    a.param = sSearch;
    a.custCode = sCust.section(QChar(0), 0, 0);
    a.custName = sCust.section(QChar(0), 1, 1);
    return offer(label, ending, QStringLiteral("FrmConst_save"), sSearch, sCode, ctl, nPos, a);
}
}
