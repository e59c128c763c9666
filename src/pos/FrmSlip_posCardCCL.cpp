#include "pos/FrmSlip_posCardCCL.h"
#include "core/util/modVerifyRule.h"
#include "core/util/Clock.h"
#include "core/db/Tables.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "pos/PosApprovalLink.h"
#include "pos/PosPrint.h"
#include "pos/modVan.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modMainLook.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kForm = QStringLiteral("FrmSlip_posCardCCL");
const QString kConfig = QStringLiteral("Config");
const QString kCopiesKey = QStringLiteral("취소영수증매수");
const QString kCrLf = QStringLiteral("\r\n");

QString config(const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kConfig, key, def);
}

QString money(const QString& amount) { return modBasic::FormatNumber(VbVal(amount), QStringLiteral("#,##0")); }

// A framed line of the cash-receipt cancel: "*", the text centred in 35
// columns, "*" (a Korean character takes two columns).
QString framed(const QString& text)
{
    return QStringLiteral("*") + modString::CPad(text, 35) + QStringLiteral("*");
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}

FrmSlip_posCardCCL::FrmSlip_posCardCCL(QWidget* parent)
    : TaskForm(kForm, Kind::Dialog, parent), m_date(new HCDate(this)), m_cardDiv(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("처리"), this)), m_close(new QPushButton(QStringLiteral("닫기"), this))
{
    SetCaption(QStringLiteral("신용카드/현금영수증 결제취소"));
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setFrameShape(QFrame::StyledPanel);
    top->setGeometry(Twips::ToPixels(90, 90, 5200, 480));
    auto* group = new QButtonGroup(this);
    const QString kinds[] = {QStringLiteral("신용카드"), QStringLiteral("현금영수증")};
    for (int i = 0; i < 2; ++i) {
        m_kind[i] = new QRadioButton(kinds[i], top);
        m_kind[i]->setObjectName(QStringLiteral("Option1%1").arg(i));
        group->addButton(m_kind[i], i);
        m_kind[i]->setGeometry(Twips::ToPixels(300 + i * 2200, 90, 2000, 300));
        connect(m_kind[i], &QRadioButton::clicked, this, Slot("Option1_Click", [this, i] { Option1_Click(i); }));
    }

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    bottom->setFrameShape(QFrame::StyledPanel);
    bottom->setGeometry(Twips::ToPixels(90, 660, 5200, 2520));

    // Rows of the lower panel: label, field.
    const struct {
        int label;
        const char* caption;
    } rows[] = {{5, "카드번호"}, {0, "승인번호"}, {1, "승인일자"}, {2, "승인금액"}, {3, "할부개월"}};
    for (int i = 0; i < 7; ++i)
        m_labels[i] = nullptr;
    for (int r = 0; r < 5; ++r) {
        auto* l = new SSPanel(QString::fromUtf8(rows[r].caption), bottom);
        l->setObjectName(QStringLiteral("pnlLabel%1").arg(rows[r].label));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(Twips::ToPixels(120, 120 + r * 420, 1300, 360));
        m_labels[rows[r].label] = l;
    }
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new HCText(bottom);
        m_fields[i]->setObjectName(QStringLiteral("htField%1").arg(i));
    }
    m_fields[0]->setGeometry(Twips::ToPixels(1450, 120, 3500, 360));
    m_fields[1]->setGeometry(Twips::ToPixels(1450, 540, 2000, 360));
    m_date->setParent(bottom);
    m_date->setObjectName(QStringLiteral("hcDate"));
    m_date->setGeometry(Twips::ToPixels(1450, 960, 1800, 360));
    m_fields[2]->setGeometry(Twips::ToPixels(1450, 1380, 2000, 360));
    m_fields[2]->SetAcceptType(1);
    m_fields[2]->SetShowSeparate(true);
    m_cardDiv->setParent(bottom);
    m_cardDiv->setObjectName(QStringLiteral("cmbCardDiv"));
    m_cardDiv->addItems({QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                         QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("12"), QStringLiteral("24"),
                         QStringLiteral("36")});
    m_cardDiv->setGeometry(Twips::ToPixels(1450, 1800, 1000, 360));

    auto* copies = new SSPanel(QStringLiteral("영수증:"), this);
    copies->setObjectName(QStringLiteral("pnlLabel4"));
    copies->SetBevelOuter(SSPanel::BevelNone);
    m_labels[4] = copies;
    auto* sheets = new SSPanel(QStringLiteral("장"), this);
    sheets->setObjectName(QStringLiteral("pnlLabel6"));
    sheets->SetBevelOuter(SSPanel::BevelNone);
    m_labels[6] = sheets;
    m_fields[3]->setParent(this);
    m_fields[3]->SetAcceptType(1);
    copies->setGeometry(Twips::ToPixels(120, 3300, 800, 360));
    m_fields[3]->setGeometry(Twips::ToPixels(930, 3300, 500, 360));
    sheets->setGeometry(Twips::ToPixels(1460, 3300, 300, 360));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_ok->setAutoDefault(false);
    m_close->setAutoDefault(false);
    m_ok->setGeometry(Twips::ToPixels(2900, 3270, 1150, 420));
    m_close->setGeometry(Twips::ToPixels(4140, 3270, 1150, 420));
    SetWidth(5520);
    SetHeight(4260);

    m_fields[0]->txtBox()->installEventFilter(this);
    connect(m_fields[0]->txtBox(), &QLineEdit::textEdited, this, [this] { m_cardEdited = true; });
    connect(m_fields[3], &HCText::Change, this, [this] {
        if (isVisible())
            VbSettings::SaveSetting(AppEnv::AppTitle(), kConfig, kCopiesKey, m_fields[3]->Text());
    });
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { btnClose_Click(); }));
}

void FrmSlip_posCardCCL::Form_Load()
{
    modMain::InitFormLook(this, true);
    SetKeyToTab(true);
    m_kind[0]->setChecked(true);
    Option1_Click(0);
    m_date->ToDay();
    m_fields[0]->SetText(QString());
    m_fields[1]->SetText(QString());
    m_fields[2]->SetText(QStringLiteral("0"));
    m_cardDiv->setCurrentIndex(0);
    m_termNo = config(QStringLiteral("POS단말기번호"));
    m_fields[3]->SetText(config(kCopiesKey, QStringLiteral("1")));
    m_sCardData.clear();
    m_cardEdited = false;

    const SqlResult r = Tables::office().Load({int(modMain::CurSiteCode)}, m_office);
    m_hasOffice = r.Ok() && !r.Empty();
    if (!m_hasOffice)
        modMsgBox::MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));
}

void FrmSlip_posCardCCL::Form_Unload(int*)
{
    m_office = SqlRecord{};
    m_hasOffice = false;
}

bool FrmSlip_posCardCCL::isCard() const { return m_kind[0]->isChecked(); }

void FrmSlip_posCardCCL::Option1_Click(int index)
{
    m_cardDiv->setEnabled(index == 0);
    m_labels[5]->SetCaption(index == 0 ? QStringLiteral("카드번호") : QStringLiteral("주민/핸드폰"));
}

bool FrmSlip_posCardCCL::eventFilter(QObject* o, QEvent* e)
{
    if (m_fields[0] && o == m_fields[0]->txtBox() && e->type() == QEvent::FocusOut)
        Guarded("htField_LostFocus", [this] { htField_LostFocus(0); });
    return TaskForm::eventFilter(o, e);
}

void FrmSlip_posCardCCL::htField_LostFocus(int index)
{
    if (index != 0 || !m_cardEdited)
        return;
    m_cardEdited = false;
    // The box shows the number masked, as the sale window does; the whole
    // track stays for the cancel request.
    m_sCardData = modVan::TypedTrack(m_fields[0]->Text());
    m_fields[0]->SetText(modVan::ShownCardNo(m_sCardData));
}

void FrmSlip_posCardCCL::btnOK_Click()
{
    using namespace modVan;
    if (m_termNo.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("단말기 번호가 설정되어 있지 않아 결제를 취소할 수 없습니다."));
        return;
    }
    if (m_sCardData.isEmpty() || m_fields[0]->Text().trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("카드번호가 입력되지 않았습니다."));
        m_fields[0]->txtBox()->setFocus();
        return;
    }
    if (m_fields[1]->Text().trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("승인번호가 입력되지 않았습니다."));
        return;
    }
    if (m_sCardData.size() == 16) {
        modMsgBox::MsgInfo(QStringLiteral("카드번호뒤에 '='와 유효기간을 같이 입력하세요.") + kCrLf + kCrLf +
                           QStringLiteral("입력예(2010년 5월): 0000000000000000=1005"));
        return;
    }

    bool approved = false;
    {
        WaitCursor wait;
        ClearVanData();
        VanReq.CardNo = m_sCardData;
        VanReq.TermNo = m_termNo;
        VanReq.Allot = m_cardDiv->currentText();
        VanReq.Amount = m_fields[2]->Text();
        VanReq.KeyedIn = false;
        VanReq.OrgAgreeNo = m_fields[1]->Text();
        VanReq.OrgAgreeDate = m_date->Text();
        approved = VanRequest(isCard() ? TranCardCancel : TranCashCancel, false, this);
    }
    if (!approved)
        return;
    if (isCard()) {
        modMsgBox::MsgInfo(QStringLiteral("승인번호 ") + VanRes.AgreeNo + kCrLf + QStringLiteral(" 승인이 정상적으로 취소 되었습니다."));
        offerReceiptReversal();
    } else {
        modMsgBox::MsgInfo(QStringLiteral("승인이 정상적으로 취소되었습니다."));
    }
    const double copies = VbVal(m_fields[3]->Text());
    const long n = long(copies < 0 ? 0 : copies + 0.5);
    for (long i = 0; i < n; ++i)
        Print_Receipt();
    Unload();
}

// The card payment the cancelled approval brought in is still counted as
// paid: offer to take its receipt back.
void FrmSlip_posCardCCL::offerReceiptReversal()
{
    using PosApprovalLink::Reversal;
    PosApprovalLink::CardReceipt rc;
    if (!PosApprovalLink::FindCardReceipt(m_fields[1]->Text(), VbVal(m_fields[2]->Text()), rc))
        return;
    const QString left = QStringLiteral("카드결제는 취소되었지만 입금자료는 그대로 남아 있습니다.") + kCrLf +
                         QStringLiteral("입금전표에서 정리하시기 바랍니다.");
    const int ans = modMsgBox::MsgYesNo(QStringLiteral("취소된 카드결제의 입금자료가 있습니다.") + kCrLf +
                                            QStringLiteral("(입금일자 ") + rc.dealdate + QStringLiteral(", 금액 ") +
                                            money(QString::number(rc.amount, 'f', 0)) + QStringLiteral("원)") + kCrLf +
                                            kCrLf + QStringLiteral("입금자료를 삭제하여 미수금을 되돌리시겠습니까?"),
                                        QStringLiteral("입금 취소"));
    if (ans != modMsgBox::AnsYes) {
        modMsgBox::MsgWarn(left);
        return;
    }
    switch (PosApprovalLink::ReverseReceipt(rc.code)) {
    case Reversal::Done:
        modTindrel::ShowFloatNotice(QStringLiteral("입금자료를 삭제하였습니다."));
        break;
    case Reversal::Gone:
        break;
    case Reversal::ClosedMonth:
        modMsgBox::MsgWarn(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.") + kCrLf +
                           QStringLiteral("전표를 처리하실려면 마감을 풀어주세요.") + kCrLf + kCrLf + left);
        break;
    case Reversal::Failed:
        modMsgBox::MsgWarn(QStringLiteral("입금자료를 삭제하지 못했습니다.") + kCrLf + left);
        break;
    }
}

void FrmSlip_posCardCCL::Print_Receipt()
{
    using namespace modVan;
    PosPrint::Job job(config(QStringLiteral("영수증_Printer")), QStringLiteral("Print_Receipt"), kForm);
    if (!job.Ok())
        return;
    // A line that needs the supplier record fails without it, and the
    // printing goes on.
    auto office = [&](double row, double col, const QString& head, std::initializer_list<const char*> cols,
                      int size = 0) {
        if (!m_hasOffice) {
            job.Fail(91, QStringLiteral("공급자정보를 구할수 없습니다."));
            return;
        }
        QStringList parts;
        for (const char* c : cols)
            parts << (qstrcmp(c, "compsn") == 0 ? modVerifyRule::FormatBizNo(m_office.Text(QString::fromUtf8(c)))
                                                : m_office.Text(QString::fromUtf8(c)));
        job.Text(row, col, head + parts.join(QLatin1Char(' ')), size);
    };
    office(1, 7, QString(), {"compname"}, 16);
    job.SetFont(9, 2);
    office(3, 0, QStringLiteral("*상    호: "), {"compname"});
    office(4, 0, QStringLiteral("*주    소: "), {"addr1", "addr2"});
    office(5, 0, QStringLiteral("*등록번호: "), {"compsn"});
    office(6, 0, QStringLiteral("*대 표 자: "), {"ceoname"});
    office(7, 0, QStringLiteral("*전화번호: "), {"telno1"});
    job.Text(8, 0, QStringLiteral("*담 당 자: ") + modMain::CurUserName);
    const QDateTime now = Clock::Now();
    job.Text(9, 0, QStringLiteral("*취소일자: ") + now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
                       now.toString(QStringLiteral("HH:mm:ss")));
    job.Text(10, 0, QString(40, QLatin1Char('-')));
    if (isCard()) {
        job.Text(11, 0, QStringLiteral(" 카드번호: ") + MaskCardNo(VanRes.CardNo, true));
        job.Text(12, 0, QStringLiteral(" 유효기간: ") + VanReq.YearMon.left(2) + QStringLiteral("년 ") +
                            VanReq.YearMon.right(2) + QStringLiteral("월 "));
        job.Text(13, 0, QStringLiteral(" 카 드 명: ") + VanRes.OutCom);
        job.Text(14, 0, QStringLiteral(" 가맹점NO: ") + VanRes.MemNo);
        job.Text(15, 0, QStringLiteral(" 취소금액: ") + money(VanReq.Amount));
        const QString allot = m_cardDiv->currentText();
        job.Text(16, 0, QStringLiteral(" 할부개월: ") + (allot == QLatin1String("00") ? QStringLiteral("일시불") : allot));
        job.Text(17, 0, QStringLiteral(" 취소승인번호: ") + VanRes.AgreeNo);
        job.Text(18, 0, QStringLiteral(" 전표번호: ") + VanRes.TradeNo);
        job.Text(19, 0, QString(37, QLatin1Char('-')));
        job.Text(20, 0, QStringLiteral("정성을 다하겠습니다."));
    } else {
        job.Text(11, 0, QStringLiteral(" 고객번호: ") + MaskCardNo(m_fields[0]->Text(), true));
        job.Text(12, 0, QStringLiteral(" 취소승인번호: ") + VanRes.AgreeNo);
        job.Text(13, 0, QStringLiteral(" 취소금액: ") + money(VanReq.Amount));
        job.Text(15, 0, QStringLiteral("*         현금영수증상담센터        *"));
        job.Text(16, 0, framed(config(QStringLiteral("현금영수증상담전화"), QStringLiteral("국번없이 126"))));
        job.Text(17, 0, framed(config(QStringLiteral("현금영수증홈페이지"), QStringLiteral("www.hometax.go.kr"))));
        job.Text(18, 0, QString(37, QLatin1Char('-')));
        job.Text(19, 0, QStringLiteral("정성을 다하겠습니다."));
    }
    job.End();
}

void FrmSlip_posCardCCL::btnClose_Click() { Unload(); }
