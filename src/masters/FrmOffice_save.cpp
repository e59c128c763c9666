/*
 * Builds the editor of the office table from a field list and hooks the site-specific work into
 * the base form's save. Typing a postcode, pressing Enter in it or using the search button all
 * work on fields 10 to 13, which are reached by number. AfterInsert adds a new site's dependent
 * rows through the transaction it is handed, and AfterSave then brings the globals in modMain into
 * line with what was stored.
 */
#include "masters/FrmOffice_save.h"
#include "core/db/SqlTransaction.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "masters/SiteStock.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modMy_Function.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("office");
    s.entity = QStringLiteral("사업장(지점)");
    s.nameCaption = QStringLiteral("상호");
    // The first number of each entry is what htField() takes, and it is not the position on the
    // form: the phone number is field 3 but stands seventh. AfterSave reads fields 0 and 1, so
    // renumbering them breaks it.
    s.fields = {
        F{0, QStringLiteral("*코    드"), QStringLiteral("code"), 4, 1, false},
        F{1, QStringLiteral("*상    호"), QStringLiteral("compname"), 40},
        F{2, QStringLiteral(" 대표자명"), QStringLiteral("ceoname"), 20},
        F{6, QStringLiteral(" 사업자No"), QStringLiteral("compsn"), 15},
        F{7, QStringLiteral(" 업    태"), QStringLiteral("status"), 40},
        F{8, QStringLiteral(" 종    목"), QStringLiteral("item"), 40},
        F{3, QStringLiteral(" 전화번호"), QStringLiteral("telno1"), 14, 3, false},
        F{9, QString(), QStringLiteral("telno2"), 14, 3, false, 0, true},
        F{4, QStringLiteral(" 팩스번호"), QStringLiteral("fax"), 14, 3, false},
        F{5, QStringLiteral(" 휴대폰No"), QStringLiteral("hpno"), 14, 3, false},
    };
    s.fields += AddressFields();
    s.fields << F{14, QStringLiteral(" 이 메 일"), QStringLiteral("email"), 40, 0, false};
    return s;
}

// Decides what Enter does in the postcode box. With a postcode but no address it runs the search
// and goes to field 12; in other cases it goes straight to the memo.
class PostcodeKeys : public QObject {
public:
    explicit PostcodeKeys(MasterEditorForm* ed) : QObject(ed), m_ed(ed) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        HCText* post = m_ed->htField(10);
        if (m_ed->htField(11)->Text().isEmpty() && !post->Text().isEmpty()) {
            m_ed->Guarded("htField_KeyPress", [this, post] {
                modMy_Function::InputZipCode(post, m_ed->htField(11), m_ed->htField(12));
            });
            m_ed->htField(12)->txtBox()->setFocus();
        } else {
            m_ed->htField(13)->txtBox()->setFocus();
        }
        // Swallows Enter, so neither the line edit nor the dialog acts on it after the focus has
        // been moved.
        return true;
    }

private:
    MasterEditorForm* m_ed;
};
}

QList<MasterEditorForm::Field> AddressFields()
{
    return {F{10, QStringLiteral(" 우편번호"), QStringLiteral("zipcode"), 0, 0, true, 7},
            F{11, QStringLiteral(" 주    소"), QStringLiteral("addr1"), 60},
            F{12, QString(), QStringLiteral("addr2"), 40, 0, true, 0, true},
            F{13, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50}};
}

void WirePostcode(MasterEditorForm* ed)
{
    HCText* post = ed->htField(10);
    auto* btn = new QPushButton(QStringLiteral("주소검색"), ed);
    btn->setObjectName(QStringLiteral("btnZipcode"));
    btn->setAutoDefault(false);
    ed->extraBar()->addWidget(btn);
    QObject::connect(btn, &QPushButton::clicked, ed, ed->Slot("btnZipcode_Click", [ed] {
                         modMy_Function::InputZipCode(ed->htField(10), ed->htField(11), ed->htField(12));
                     }));
    // textEdited fires for typing but not for text set by code, so a postcode filled in by the
    // search does not wipe the address. The emptied address is also what makes the next Enter
    // search again.
    QObject::connect(post->txtBox(), &QLineEdit::textEdited, ed, [ed] { ed->htField(11)->SetText(QString()); });
    // The filter is a child of the editor and is destroyed with it.
    post->txtBox()->installEventFilter(new PostcodeKeys(ed));
}

FrmOffice_save::FrmOffice_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmOffice_save"), QStringLiteral("사업장(지점) 추가, 수정"), setup(), parent)
{
    extraBar()->addWidget(new QLabel(QStringLiteral("지역번호 입력권장"), this));
    WirePostcode(this);
}

bool FrmOffice_save::AfterInsert(SqlTransaction& tx, int code)
{
    return SiteStock::CreateSiteRows(tx, code);
}

void FrmOffice_save::AfterSave()
{
    // After an insert the sites are counted again; the site name needs no update then.
    if (Mode() == 1) {
        modMain::OfficeCount = short(MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM office")).toInt());
        return;
    }
    // Codes are compared as numbers, so a field showing 0003 matches site 3. For other sites the
    // name on the main window stays.
    if (int(VbVal(htField(0)->Text())) != modMain::CurSiteCode)
        return;
    modMain::CurSiteName = htField(1)->Text();
    if (QWidget* main = FormRegistry::MainWindow())
        if (auto* panel = main->findChild<QLabel*>(QStringLiteral("pnlUserName")))
            panel->setText(QString(modMain::CurSiteName).replace(QLatin1Char('&'), QStringLiteral("&&")));
}
