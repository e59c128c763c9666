#include "masters/FrmDCar_save.h"
#include "core/util/ResidentNo.h"
#include "core/util/Clock.h"
#include "core/db/modMain_SQL.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/SealedText.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMy_Function.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using F = MasterEditorForm::Field;
const QString kDetailKey = QStringLiteral("운행차량등록폼_상세정보");
constexpr int kFare = 16, kZip = 10, kAddr1 = 11, kAddr2 = 12, kJumin = 6, kSaNo = 13;
// The boxes of the detail panel.
const int kDetail[] = {kZip, kAddr1, kAddr2, kJumin, 7, 8, 9, kSaNo, 14, 15};

QString noKeyText()
{
    return QStringLiteral("이 작업장에는 회사 키가 설치되어 있지 않아 주민등록번호를 보거나 저장할 수 없습니다.\r\n"
                          "관리자에게 회사 키 설치를 요청하세요.");
}

MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("delcar");
    s.entity = QStringLiteral("운행차량");
    s.nameCaption = QStringLiteral("차량번호");
    s.code = MasterEditorForm::CodeKind::Database;
    s.duplicateSiteColumn = QStringLiteral("ocode");
    s.required = {{1, QStringLiteral("차량번호")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    auto zipButton = [](QWidget* parent) -> QWidget* {
        auto* b = new QPushButton(QStringLiteral("우편번호"), parent);
        b->setObjectName(QStringLiteral("btnZipcode"));
        b->setAutoDefault(false);
        return b;
    };
    s.fields = {
        F{1, QStringLiteral("*차량번호"), QStringLiteral("carno"), 20},
        F{2, QStringLiteral(" 운전자명"), QStringLiteral("drvname"), 20},
        F{5, QStringLiteral(" 메    모"), QStringLiteral("bigo"), 50},
        F{kFare, QStringLiteral(" 운임단가"), QStringLiteral("fare"), 0, 1, false, 0, false, 1},
        F{3, QStringLiteral(" 전화번호"), QStringLiteral("tel1"), 14, 3, false, 0, false, 1},
        F{4, QStringLiteral(" 전화번호2"), QStringLiteral("tel2"), 14, 3, false, 0, false, 1},
        // 운전자 인적사항
        F{kZip, QStringLiteral(" 우편번호"), QStringLiteral("zipcode"), 7, 0, false, 7},
        F{-1, {}, {}, 0, 0, true, 0, true, 0, zipButton},
        F{kAddr1, QStringLiteral(" 주    소"), QStringLiteral("addr1"), 60},
        F{kAddr2, QStringLiteral(" 주    소2"), QStringLiteral("addr2"), 40},
        F{kJumin, QStringLiteral(" 주민등록"), QStringLiteral("juminno"), 14, 0, false},
        // 차 량 정 보 and 사업자 정보
        F{7, QStringLiteral(" 차    종"), QStringLiteral("carmodel"), 20, 0, true, 0, false, 1},
        F{8, QStringLiteral(" 년    식"), QStringLiteral("carmakeyear"), 10, 0, false, 0, false, 1},
        F{9, QStringLiteral(" 대표자명"), QStringLiteral("sa_name"), 20, 0, true, 0, false, 1},
        F{kSaNo, QStringLiteral(" 사업자No"), QStringLiteral("sa_no"), 20, 0, false, 0, false, 1},
        F{14, QStringLiteral(" 업    태"), QStringLiteral("sa_status"), 40, 0, true, 0, false, 1},
        F{15, QStringLiteral(" 종    목"), QStringLiteral("sa_item"), 40, 0, true, 0, false, 1},
    };
    return s;
}
}

FrmDCar_save::FrmDCar_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmDCar_save"), QStringLiteral("운행차량 추가, 수정"), setup(), parent)
{
    m_btnDetail = new QPushButton(QStringLiteral("상세정보 보기"), this);
    m_btnDetail->setObjectName(QStringLiteral("btnDetail"));
    m_btnDetail->setCheckable(true);
    m_btnDetail->setAutoDefault(false);
    buttonBar()->insertWidget(0, m_btnDetail);
    connect(m_btnDetail, &QPushButton::toggled, this, Slot("btnDetail_Click", [this](bool on) {
                if (isVisible())
                    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kDetailKey,
                                            on ? QStringLiteral("1") : QStringLiteral("0"));
                ApplyDetail(on);
            }));
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("btnZipcode")))
        connect(zip, &QPushButton::clicked, this, Slot("btnZipcode_Click", [this] { btnZipcode_Click(); }));
    htField(kZip)->txtBox()->installEventFilter(this);
    connect(htField(kZip)->txtBox(), &QLineEdit::textEdited, this, [this] { htField(kAddr1)->SetText(QString()); });
}

bool FrmDCar_save::MayReadJumin()
{
    return modMain_SQL::PassAuthority(QStringLiteral("FrmDCar_jumin"), QStringLiteral("운전자 주민등록번호 보기"), 0,
                                      QString(), false);
}

QString FrmDCar_save::MaskJumin(const QString& plain) { return ResidentNo::Mask(plain); }

void FrmDCar_save::Form_Load()
{
    MasterEditorForm::Form_Load();
    htField(kFare)->SetShowSeparate(true);
    m_mayRead = MayReadJumin();
    const bool pressed = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kDetailKey,
                                                QStringLiteral("0")) == QLatin1String("1");
    {
        const QSignalBlocker b(m_btnDetail);
        m_btnDetail->setChecked(pressed);
    }
    ApplyDetail(pressed);
}

void FrmDCar_save::ApplyDetail(bool pressed)
{
    // Hidden detail boxes keep their texts and are saved as usual.
    for (int i : kDetail) {
        htField(i)->setVisible(pressed);
        if (QLabel* l = pnlLabel(i))
            l->setVisible(pressed);
    }
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("btnZipcode")))
        zip->setVisible(pressed);
    adjustSize();
}

void FrmDCar_save::ClearFields()
{
    MasterEditorForm::ClearFields();
    m_storedJumin.clear();
    m_shownJumin.clear();
    m_sealedPlain.clear();
    m_sealedJumin.clear();
    htField(kJumin)->SetLocked(false);
    htField(kJumin)->setToolTip(QString());
}

void FrmDCar_save::ShowExtra(const MasterRecord& r)
{
    m_storedJumin = r.value(QStringLiteral("juminno"));
    const std::optional<QString> plain = FirmKey::Open(m_storedJumin);
    HCText* box = htField(kJumin);
    if (!plain) {
        // Say why instead of a field that is merely locked.
        const bool missing = FirmKey::KeyState() != FirmKey::State::Installed;
        m_shownJumin = missing ? QStringLiteral("회사키 미설치") : QStringLiteral("******-*******");
        const QString why = missing ? noKeyText()
                                    : QStringLiteral("이 작업장에 설치된 회사 키로는 이 주민등록번호를 열 수 없습니다.\r\n"
                                                     "다른 작업장과 같은 회사 키를 설치하세요.");
        box->setToolTip(why);
        modTindrel::ShowFloatNotice(why, 500);
    } else {
        m_shownJumin = m_mayRead ? *plain : MaskJumin(*plain);
    }
    box->SetText(m_shownJumin);
    // A number that cannot be read in full is kept as stored unless it is cleared.
    box->SetLocked(!plain || (!m_mayRead && !plain->isEmpty()));
}

void FrmDCar_save::ExtraColumns(MasterRecord& r) const
{
    const QString text = htField(kJumin)->Text();
    if (text == m_shownJumin && !m_storedJumin.isEmpty())
        r.insert(QStringLiteral("juminno"), m_storedJumin);
    else if (!m_sealedPlain.isEmpty() && text == m_sealedPlain)
        r.insert(QStringLiteral("juminno"), m_sealedJumin);
    else
        r.insert(QStringLiteral("juminno"), text.isEmpty() ? QString() : FirmKey::Seal(text).value_or(QString()));
}

bool FrmDCar_save::BeforeSave()
{
    const QString text = htField(kJumin)->Text();
    if (text.isEmpty() || (text == m_shownJumin && !m_storedJumin.isEmpty()))
        return true;
    const std::optional<QString> sealed = FirmKey::Seal(text);
    if (!sealed) {
        modMsgBox::MsgInfo(noKeyText());
        htField(kJumin)->txtBox()->setFocus();
        return false;
    }
    m_sealedPlain = text;
    m_sealedJumin = *sealed;
    return true;
}

void FrmDCar_save::AfterSave()
{
    // What is stored now, for the change check of a further save.
    const QString text = htField(kJumin)->Text();
    if (!m_sealedPlain.isEmpty() && text == m_sealedPlain) {
        m_storedJumin = m_sealedJumin;
        m_shownJumin = text;
    }
}

void FrmDCar_save::InsertColumns(QStringList& columns, MasterValues& values) const
{
    columns << QStringLiteral("ocode") << QStringLiteral("regdate");
    values << int(modMain::CurSiteCode) << Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
}

void FrmDCar_save::btnZipcode_Click()
{
    modMy_Function::InputZipCode(htField(kZip), htField(kAddr1), htField(kAddr2));
}

bool FrmDCar_save::eventFilter(QObject* o, QEvent* e)
{
    if (o == htField(kZip)->txtBox() && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
        Guarded("htField_KeyPress", [this] {
            if (htField(kAddr1)->Text().isEmpty() && !htField(kZip)->Text().isEmpty()) {
                btnZipcode_Click();
                htField(kAddr2)->txtBox()->setFocus();
            } else {
                htField(kSaNo)->txtBox()->setFocus();
            }
        });
        return true;
    }
    return MasterEditorForm::eventFilter(o, e);
}
