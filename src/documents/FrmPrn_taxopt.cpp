/*
 * Builds the options dialog shown before tax invoices are issued and keeps its choices in the
 * workstation settings. BuildUi creates the controls and wires them, then Form_Load fills them
 * from the stored values. Changes to the options are written as they happen, but only while the
 * dialog is visible, so loading does not write values back; issue date and supplier site wait for
 * Confirm. The outcome is left in m_result: 0 cancelled, 1 print, 2 skip the reissue, 3 E-Tax.
 * SetReprintMode narrows the dialog for reprints and must follow Form_Load, which would otherwise
 * put the stored date back.
 */
#include "documents/FrmPrn_taxopt.h"
#include "documents/TaxKeys.h"
#include "documents/TaxSealUpload.h"

#include "core/db/modMain_SQL.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "print/FrmPrn_margin.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnPrinters.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/modMainFill.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSystem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using WorkstationSettings::Get;
using WorkstationSettings::Save;
const QString kSealFilter = QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
// The supplier site as stored; the login site while none is.
QString storedSite()
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), WorkstationSettings::Section(TaxKeys::IssueSite),
                                  WorkstationSettings::KeyName(TaxKeys::IssueSite), QString::number(modMain::CurSiteCode));
}

// The object name is set apart from the caption, so code that looks a button up by name does not
// depend on the Korean text.
QPushButton* button(QWidget* parent, QLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
}

// Builds a framed row of radio buttons whose group ids are the caption positions, starting at 0.
// Those ids are what gets stored, so reordering the captions changes the meaning of saved
// settings. The out array must have room for one pointer per caption. The group belongs to the
// frame and is freed with it.
QGroupBox* optionFrame(QWidget* parent, const QString& title, const QStringList& captions, QRadioButton** out,
                       QButtonGroup** group)
{
    auto* f = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(f);
    *group = new QButtonGroup(f);
    for (int i = 0; i < captions.size(); ++i) {
        out[i] = new QRadioButton(captions[i], f);
        (*group)->addButton(out[i], i);
        l->addWidget(out[i]);
    }
    return f;
}
}

// Only the controls exist after construction. The paper list, the offices and the stored choices
// arrive in Form_Load.
FrmPrn_taxopt::FrmPrn_taxopt(QWidget* parent) : TaskForm(QStringLiteral("FrmPrn_taxopt"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("세금계산서 발행 환경설정"));
    BuildUi();
}

void FrmPrn_taxopt::BuildUi()
{
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("용지선택:"), this), row, 0);
    m_cmbPaperStyle = new QComboBox(this);
    m_cmbPaperStyle->setObjectName(QStringLiteral("cmbPaperStyle"));
    grid->addWidget(m_cmbPaperStyle, row++, 1, 1, 2);
    m_lblBPlace = new QLabel(QStringLiteral("사업장:"), this);
    grid->addWidget(m_lblBPlace, row, 0);
    m_hcmbBPlace = new HCCombo(this);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    grid->addWidget(m_hcmbBPlace, row, 1);
    m_chkLoginOCode = new QCheckBox(QStringLiteral("항상 로그인 사업장"), this);
    grid->addWidget(m_chkLoginOCode, row++, 2);
    m_chkPrnDateCust = new QCheckBox(QStringLiteral("[발행일자] 임의 지정:"), this);
    grid->addWidget(m_chkPrnDateCust, row, 0);
    m_hdDate = new HCDate(this);
    m_hdDate->setObjectName(QStringLiteral("hdDate_0"));
    grid->addWidget(m_hdDate, row++, 1);
    root->addLayout(grid);

    // The groups are needed only for the connections further down, so they stay local; their Qt
    // parents keep them alive after this method returns.
    QButtonGroup *gDate = nullptr, *gDate2 = nullptr, *gVat = nullptr, *gBill = nullptr;
    root->addWidget(optionFrame(this, QStringLiteral("발행일자"),
                                {QStringLiteral("공란"), QStringLiteral("그대로 인쇄"), QStringLiteral("년월만 인쇄")}, m_optPrnDate,
                                &gDate));
    root->addWidget(optionFrame(this, QStringLiteral("거래일자"),
                                {QStringLiteral("공란"), QStringLiteral("그대로 인쇄"), QStringLiteral("월만 인쇄")}, m_optPrnDate2,
                                &gDate2));
    m_fraVat = optionFrame(this, QStringLiteral("부가세"),
                           {QStringLiteral("전표대로"), QStringLiteral("포함으로 재계산"), QStringLiteral("별도로 재계산")}, m_optVatType,
                           &gVat);
    m_fraVat->setObjectName(QStringLiteral("FraVat"));
    root->addWidget(m_fraVat);
    auto* billBar = new QHBoxLayout;
    gBill = new QButtonGroup(this);
    // These two buttons have no frame around them, which is why SetReprintMode hides each one
    // separately.
    for (int i = 0; i < 2; ++i) {
        m_optBillType[i] = new QRadioButton(i == 0 ? QStringLiteral("청구") : QStringLiteral("영수"), this);
        gBill->addButton(m_optBillType[i], i);
        billBar->addWidget(m_optBillType[i]);
    }
    billBar->addStretch(1);
    root->addLayout(billBar);

    auto* checks = new QGridLayout;
    auto check = [&](const QString& text, const char* name, int r, int c) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        checks->addWidget(b, r, c);
        return b;
    };
    m_chkCPPrn = check(QStringLiteral("공급자 정보 인쇄"), "chkCPPrn", 0, 0);
    m_chkPhone = check(QStringLiteral("공급자/공급받는자 [전화번호, 팩스번호]"), "chk_Phone", 0, 1);
    m_chkDamDang = check(QStringLiteral("[담당자] 인쇄"), "chkDamDang", 1, 0);
    m_chkPrnBookNo = check(QStringLiteral("[책번호] 인쇄"), "chkPrnBookNo", 1, 1);
    m_chkPrnSerial = check(QStringLiteral("[일련번호] 인쇄"), "chkPrnSerial", 2, 0);
    m_chkSeal = check(QStringLiteral("도장인쇄"), "chkSeal", 2, 1);
    m_chkFreeTaxForm = check(QStringLiteral("면세양식(양식을 직접인쇄시 사용)"), "chkFreeTaxForm", 3, 0);
    m_chkSkipPreview = check(QStringLiteral("미리보기 생략"), "chkSkipPreview", 3, 1);
    root->addLayout(checks);

    auto* fontBar = new QHBoxLayout;
    fontBar->addWidget(new QLabel(QStringLiteral("상품명 폰트:"), this));
    m_cmbFontSize = new QComboBox(this);
    m_cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    // The sizes are added before the change handler is connected, so filling this list stores
    // nothing.
    m_cmbFontSize->addItems({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                             QStringLiteral("11"), QStringLiteral("12")});
    fontBar->addWidget(m_cmbFontSize);
    m_cmdSeal = button(this, fontBar, QStringLiteral("도장"), "cmdSeal");
    m_imgPic = new QLabel(this);
    m_imgPic->setObjectName(QStringLiteral("imgPic"));
    m_imgPic->setFixedSize(CtlCommon::Px(700), CtlCommon::Px(700));
    m_imgPic->setToolTip(QStringLiteral("확대: 클릭"));
    m_imgPic->setScaledContents(true);
    fontBar->addWidget(m_imgPic);
    // The enlarged seal is in no layout: it floats over the form, and eventFilter positions it
    // when it opens. It needs a focus policy because the Delete key reaches it only while it has
    // the focus.
    m_picSign = new QLabel(this);
    m_picSign->setObjectName(QStringLiteral("picSign"));
    m_picSign->setFixedSize(CtlCommon::Px(2000), CtlCommon::Px(2000));
    m_picSign->setScaledContents(true);
    m_picSign->setFrameShape(QFrame::Box);
    m_picSign->setFocusPolicy(Qt::StrongFocus);
    m_picSign->hide();
    // A QLabel has no click signal, so presses on both pictures are caught in eventFilter.
    m_imgPic->installEventFilter(this);
    m_picSign->installEventFilter(this);
    m_cmdSealETax = button(this, fontBar, QStringLiteral("ETax 도장"), "cmdSeal_eTax");
    fontBar->addStretch(1);
    root->addLayout(fontBar);

    m_lblPrinter = new QLabel(this);
    m_lblPrinter->setObjectName(QStringLiteral("Label2"));
    root->addWidget(m_lblPrinter);
    auto* tools = new QHBoxLayout;
    m_btnMargin = button(this, tools, QStringLiteral("여백설정(&M)"), "btnMargin");
    m_btnPrnterSetup = button(this, tools, QStringLiteral("프린터선택(&P)"), "btnPrnterSetup");
    m_btnPaperSample = button(this, tools, QStringLiteral("용지 견본 보기"), "btnPaperSample");
    root->addLayout(tools);
    auto* bar = new QHBoxLayout;
    m_btnPrint[0] = button(this, bar, QStringLiteral("발행 F7"), "btnPrint_0");
    m_btnPrint[1] = button(this, bar, QStringLiteral("E-Tax F8"), "btnPrint_1");
    m_btnIgnorePrint = button(this, bar, QStringLiteral("재발행 넘김"), "btnIgnorePrint");
    m_btnClose = button(this, bar, QStringLiteral("취소 &C"), "btnClose");
    root->addLayout(bar);

    // Adding the first item to the empty list already fires this handler. Without the visibility
    // test, that would store style 0 before Form_Load has read the saved style.
    connect(m_cmbPaperStyle, qOverload<int>(&QComboBox::currentIndexChanged), this, Slot("cmbPaperStyle_Click", [this] {
                paperChanged();
                if (isVisible())
                    Save(TaxKeys::PaperStyle, m_cmbPaperStyle->currentData().toString());
            }));
    // Switching this on moves the combo to the login site and locks it. Switching it off unlocks
    // the combo only if there is more than one office, and leaves the selected site as it is.
    connect(m_chkLoginOCode, &QCheckBox::toggled, this, Slot("chkLoginOCode_Click", [this](bool on) {
                m_hcmbBPlace->setEnabled(!on && modMain::OfficeCount > 1);
                if (on)
                    m_hcmbBPlace->FindCODE(QString::number(modMain::CurSiteCode), true);
                if (isVisible())
                    Save(TaxKeys::AlwaysLoginSite, on ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(m_chkPrnDateCust, &QCheckBox::toggled, this, [this](bool on) { m_hdDate->setEnabled(on); });
    // A change of choice signals twice, once for the button going off and once for the one going
    // on; only the latter counts. With id 0 the issue date is left blank, so a custom date cannot
    // be chosen. In reprint mode the check box must stay disabled, hence the extra test.
    connect(gDate, &QButtonGroup::idToggled, this, Slot("optPrnDate_Click", [this](int id, bool on) {
                if (!on) return;
                if (!ReprintMode())
                    m_chkPrnDateCust->setEnabled(id != 0);
                if (isVisible())
                    Save(TaxKeys::PrnIssueDate, QString::number(id));
            }));
    connect(gDate2, &QButtonGroup::idToggled, this, Slot("optPrnDate2_Click", [this](int id, bool on) {
                if (on && isVisible()) Save(TaxKeys::PrnTradeDate, QString::number(id));
            }));
    connect(gVat, &QButtonGroup::idToggled, this, Slot("optVatType_Click", [this](int id, bool on) {
                if (on && isVisible()) Save(TaxKeys::VatMode, QString::number(id));
            }));
    // Unlike the other radio groups, this one stores the caption instead of the id. Form_Load
    // compares that text with the first button's caption and picks the second button for anything
    // else, an empty value included. Rewording the captions would therefore break the match with
    // values already stored.
    connect(gBill, &QButtonGroup::idToggled, this, Slot("optBillType_Click", [this](int id, bool on) {
                if (on && isVisible()) Save(TaxKeys::BillType, m_optBillType[id]->text());
            }));
    saveCheck(m_chkCPPrn, "cp");
    saveCheck(m_chkPhone, "phone");
    saveCheck(m_chkDamDang, "charge");
    saveCheck(m_chkPrnBookNo, "book");
    saveCheck(m_chkPrnSerial, "serial");
    saveCheck(m_chkSeal, "seal");
    saveCheck(m_chkFreeTaxForm, "free");
    saveCheck(m_chkSkipPreview, "skip");
    connect(m_cmbFontSize, qOverload<int>(&QComboBox::currentIndexChanged), this, Slot("cmbFontSize_Click", [this] {
                if (isVisible()) Save(TaxKeys::FontSize, m_cmbFontSize->currentText());
            }));
    // The number passed on becomes m_result. F7 and F8 in Form_KeyDown use the same 1 and 3 and
    // have to stay in step with these buttons.
    connect(m_btnPrint[0], &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Confirm(1); }));
    connect(m_btnPrint[1], &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Confirm(3); }));
    connect(m_btnIgnorePrint, &QPushButton::clicked, this, Slot("btnIgnorePrint_Click", [this] { Confirm(2); }));
    connect(m_btnClose, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { btnClose_Click(); }));
    connect(m_cmdSeal, &QPushButton::clicked, this, Slot("cmdSeal_Click", [this] { cmdSeal_Click(); }));
    connect(m_cmdSealETax, &QPushButton::clicked, this, Slot("cmdSeal_eTax_Click", [this] { cmdSeal_eTax_Click(); }));
    connect(m_btnPrnterSetup, &QPushButton::clicked, this, Slot("btnPrnterSetup_Click", [this] { btnPrnterSetup_Click(); }));
    connect(m_btnMargin, &QPushButton::clicked, this, Slot("btnMargin_Click", [this] { btnMargin_Click(); }));
    connect(m_btnPaperSample, &QPushButton::clicked, this, Slot("btnPaperSample_Click", [this] {
                const QString url = Get(TaxKeys::PaperOrderUrl).trimmed();
                if (url.isEmpty())
                    modMsgBox::MsgInfo(QStringLiteral("용지 주문 주소가 설정되지 않았습니다."));
                else
                    modSystem::ShellOpen(this, url);
            }));
}

// Ties a check box to the setting behind a short name and stores "1" or "0" on each toggle while
// the dialog is visible. The name must be in the table: an unknown one yields a null key, which
// the handler would dereference at the first toggle. The handler keeps a pointer to the key, not a
// copy, so the key has to outlive the form.
void FrmPrn_taxopt::saveCheck(QCheckBox* c, const char* which)
{
    static const QHash<QString, const WorkstationSettings::Key*> keys = {
        {QStringLiteral("cp"), &TaxKeys::PrnSupplier},    {QStringLiteral("phone"), &TaxKeys::PrnPhone},
        {QStringLiteral("charge"), &TaxKeys::PrnCharge},  {QStringLiteral("book"), &TaxKeys::PrnBookNo},
        {QStringLiteral("serial"), &TaxKeys::PrnSerial},  {QStringLiteral("seal"), &TaxKeys::PrnSeal},
        {QStringLiteral("free"), &TaxKeys::FreeTaxForm},  {QStringLiteral("skip"), &TaxKeys::SkipPreview}};
    const WorkstationSettings::Key* k = keys.value(QString::fromLatin1(which));
    connect(c, &QCheckBox::toggled, this, [this, k](bool on) {
        if (isVisible())
            Save(*k, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void FrmPrn_taxopt::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_result = 0;
    // The enabled state set here is also what Form_KeyDown checks before it accepts F8.
    m_btnPrint[1]->setEnabled(modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_tax_etax"),
                                                         QStringLiteral("전자세금계산서 발행"), 0, QString(), false));
    m_cmbPaperStyle->addItem(QStringLiteral("『 A4 반장 』양식지"), QStringLiteral("0"));
    m_cmbPaperStyle->addItem(QStringLiteral("『 A4 반장 』백지(양식인쇄)"), QStringLiteral("1"));
    m_cmbPaperStyle->addItem(QStringLiteral("『 연속용지(DOT) 』"), QStringLiteral("2"));
    // The item data are strings, so the stored text is searched for directly: "2" finds the third
    // entry. A missing or unknown value gives -1 and falls back to the first paper.
    const int style = m_cmbPaperStyle->findData(Get(TaxKeys::PaperStyle));
    m_cmbPaperStyle->setCurrentIndex(style < 0 ? 0 : style);
    // Selecting the index that is already current emits no signal, so the dependent boxes are set
    // explicitly here.
    paperChanged();

    modMain::FillOfficeCombo(m_hcmbBPlace, false);
    m_chkLoginOCode->setChecked(WorkstationSettings::IsOne(TaxKeys::AlwaysLoginSite));
    const QString site = m_chkLoginOCode->isChecked()
                             ? QString::number(modMain::CurSiteCode)
                             : storedSite();
    // When the login box was just ticked above, its handler has already chosen the site, and this
    // test avoids a second search.
    if (m_hcmbBPlace->Text2() != site)
        m_hcmbBPlace->FindCODE(site, true);
    // The toggled handler does not run if the box was already in the stored state, so the combo's
    // enabled state is worked out here as well.
    m_hcmbBPlace->setEnabled(!m_chkLoginOCode->isChecked() && modMain::OfficeCount > 1);

    const int vat = WorkstationSettings::Whole(TaxKeys::VatMode);
    // A stored number outside 0 to 2 would index past the three buttons. It is ignored, which
    // leaves the group with nothing selected.
    if (vat >= 0 && vat < 3)
        m_optVatType[vat]->setChecked(true);
    m_chkDamDang->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnCharge));
    m_chkSeal->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnSeal));
    m_chkPrnSerial->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnSerial));
    m_chkPrnBookNo->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnBookNo));
    m_chkCPPrn->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnSupplier));
    m_chkFreeTaxForm->setChecked(WorkstationSettings::IsOne(TaxKeys::FreeTaxForm));
    m_chkPhone->setChecked(WorkstationSettings::IsOne(TaxKeys::PrnPhone));
    m_chkSkipPreview->setChecked(WorkstationSettings::IsOne(TaxKeys::SkipPreview));
    const int d = WorkstationSettings::Whole(TaxKeys::PrnIssueDate), d2 = WorkstationSettings::Whole(TaxKeys::PrnTradeDate);
    if (d >= 0 && d < 3)
        m_optPrnDate[d]->setChecked(true);
    if (d2 >= 0 && d2 < 3)
        m_optPrnDate2[d2]->setChecked(true);
    // Confirm stores an empty date when no custom date is wanted. That fails to parse, so the
    // field shows today with the box off, while a stored "2024-03-15" would fill the field and
    // tick the box.
    const QString date = Get(TaxKeys::IssueDate);
    const QDate dv = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (dv.isValid()) {
        m_hdDate->SetText(date);
        m_chkPrnDateCust->setChecked(true);
    } else {
        m_hdDate->ToDay();
        m_chkPrnDateCust->setChecked(false);
    }
    // Needed in addition to the toggled handler, which stays silent if the box did not change.
    m_hdDate->setEnabled(m_chkPrnDateCust->isChecked());
    modBasic::FindCmbText(m_cmbFontSize, Get(TaxKeys::FontSize), true);
    (Get(TaxKeys::BillType) == m_optBillType[0]->text() ? m_optBillType[0] : m_optBillType[1])->setChecked(true);
    LoadSealImg();
    DispDestPrinter();
}

// The mode has no flag of its own; it is read from the skip button that SetReprintMode hides.
// isHidden is true for a child only after an explicit hide, whereas isVisible would also be false
// whenever the dialog itself is not showing. Hiding that button for another reason would switch
// the mode.
bool FrmPrn_taxopt::ReprintMode() const { return m_btnIgnorePrint->isHidden(); }

// Reprinting takes no new site, VAT mode, bill type or custom date, so those controls are hidden
// or cleared and locked. The stored date survives, because Confirm does not write it in this mode.
void FrmPrn_taxopt::SetReprintMode()
{
    m_btnIgnorePrint->hide();
    m_fraVat->hide();
    m_hcmbBPlace->hide();
    m_lblBPlace->hide();
    m_optBillType[0]->hide();
    m_optBillType[1]->hide();
    m_hdDate->SetText(QString());
    // Locked explicitly, since unticking the box below signals nothing if it was already off.
    m_hdDate->setEnabled(false);
    m_chkPrnDateCust->setChecked(false);
    m_chkPrnDateCust->setEnabled(false);
}

// The tax-free form applies only to style 1, where the form itself is printed on blank paper. The
// charge option is offered for the two A4 styles, 0 and 1, and disappears for continuous paper,
// style 2. Hiding or disabling a box does not change its tick or its stored value.
void FrmPrn_taxopt::paperChanged()
{
    const int style = m_cmbPaperStyle->currentData().toInt();
    m_chkFreeTaxForm->setEnabled(style == 1);
    m_chkDamDang->setVisible(style == 0 || style == 1);
}

// Shared exit for print, skip and E-Tax. Date and site are stored here instead of on each edit, so
// cancelling leaves both as they were.
void FrmPrn_taxopt::Confirm(int result)
{
    if (!ReprintMode())
        Save(TaxKeys::IssueDate, m_chkPrnDateCust->isChecked() ? m_hdDate->Text() : QString());
    // The site code passes through an integer, so text that is not a number is stored as "0". This
    // also runs in reprint mode, with the site held by the hidden combo.
    Save(TaxKeys::IssueSite, QString::number(m_hcmbBPlace->Text2().toInt()));
    m_result = result;
    Unload();
}

// Cancelling does not undo options changed while the dialog was open, as their handlers have
// already stored them.
void FrmPrn_taxopt::btnClose_Click()
{
    m_result = 0;
    Unload();
}

bool FrmPrn_taxopt::eventFilter(QObject* o, QEvent* e)
{
    // Without a loaded seal there is nothing to enlarge, and the press goes on to the base class.
    if (o == m_imgPic && e->type() == QEvent::MouseButtonPress && !m_seal.isNull()) {
        // The large view over the seal button.
        m_picSign->move(m_cmdSeal->mapTo(this, QPoint(0, 0)));
        m_picSign->raise();
        m_picSign->show();
        m_picSign->setFocus();
        return true;
    }
    if (o == m_picSign && e->type() == QEvent::MouseButtonPress) {
        m_picSign->hide();
        return true;
    }
    // Delete works only while the enlarged view has the focus, so the seal cannot be removed by
    // pressing the key elsewhere in the dialog.
    if (o == m_picSign && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        DeleteSeal();
        return true;
    }
    return TaskForm::eventFilter(o, e);
}

// F7 prints and F8 issues through E-Tax. The key is set to 0 to tell the caller that it has been
// used up.
void FrmPrn_taxopt::Form_KeyDown(int* key, int)
{
    if (*key == VbKeys::F1 + 6) {
        *key = 0;
        Confirm(1);
    } else if (*key == VbKeys::F1 + 7) {
        *key = 0;
        // The shortcut does not pass through the button, so the permission held in its enabled
        // state is checked here. F8 is used up even when refused.
        if (m_btnPrint[1]->isEnabled())
            Confirm(3);
    }
}

// Shows the seal from the stored path in both the thumbnail and the enlarged view. An empty path
// clears both, and the null m_seal stops the thumbnail from opening. If the file is missing or
// cannot be read as an image, the pictures stay as they were.
void FrmPrn_taxopt::LoadSealImg()
{
    const QString path = Get(TaxKeys::SealPath);
    if (path.isEmpty()) {
        m_seal = QImage();
        m_imgPic->clear();
        m_picSign->clear();
        return;
    }
    if (!QFileInfo::exists(path))
        return;
    QImage img(path);
    if (img.isNull())
        return;
    m_seal = img;
    m_imgPic->setPixmap(QPixmap::fromImage(img));
    m_picSign->setPixmap(QPixmap::fromImage(img));
}

// Only the path is stored, not the image, so the file must stay where it is for the seal to load
// next time. An empty result from the file dialog keeps the current seal.
void FrmPrn_taxopt::cmdSeal_Click()
{
    const QString path = modCMDialog::ShowOpenDlg(this, QStringLiteral("공급자도장 이미지(그림) 선택"), Get(TaxKeys::SealPath),
                                                  kSealFilter);
    if (path.isEmpty())
        return;
    Save(TaxKeys::SealPath, path);
    LoadSealImg();
}

// Forgets the path after a confirmation; the image file itself is not touched. Reloading with the
// empty path clears both pictures before the enlarged view closes.
void FrmPrn_taxopt::DeleteSeal()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("공급자도장을 삭제하시겠습니까?\r\n삭제시 도장인쇄를 하지 않게 됩니다.\r\n"
                                           "※도장파일이 삭제되지는 않습니다. 언제든지 재지정 가능합니다."),
                            QStringLiteral("공급자도장 삭제"), false) != modMsgBox::AnsYes)
        return;
    Save(TaxKeys::SealPath, QString());
    LoadSealImg();
    m_picSign->hide();
}

// The E-Tax seal is uploaded under the E-Tax login and has nothing to do with the local seal path
// or its preview. The instructions come first, then a login if there is none yet, then the choice
// of a GIF file.
void FrmPrn_taxopt::cmdSeal_eTax_Click()
{
    modMsgBox::MsgInfo(QStringLiteral(
        "전자세금계산서에 사용할 도장이미지를 사용자가 직접 업로드 할 수 있습니다.\r\n\r\n-업로드 방법-\r\n\r\n"
        "1.먼저 사업자번호와 비번을 등록 후 로그인 합니다.\r\n\r\n2.도장이미지를 스캔합니다.(도장을 백지에 찍어서 스캔함)\r\n\r\n"
        "3.포토샵등 이미지편집 프로그램에서 사이즈를\r\n114x114로 조정합니다.\r\n\r\n4.도장이미지 주변을 투명처리 합니다.\r\n"
        "-투명처리 하지 않으면 도장주변의 글자가 안 찍힙니다.\r\n\r\n") +
                       Get(TaxKeys::SealContact) + QStringLiteral("\r\n"));
    if (modMain::ETaxLoginID.isEmpty()) {
        if (TaskForm* login = FormRegistry::Make(QStringLiteral("FrmETaxLogin"))) {
            login->ShowModal(this);
            login->Unload();
        } else {
            modMsgBox::MsgInfo(QStringLiteral("전자세금계산서 로그인 화면은 아직 준비되지 않았습니다."));
        }
        // The login dialog can close without a login, so the id is checked again before a file is
        // asked for.
        if (modMain::ETaxLoginID.isEmpty())
            return;
    }
    const QString path = modCMDialog::ShowOpenDlg(this, QStringLiteral("도장 이미지(그림) 선택"), QString(),
                                                  QStringLiteral("Pictures (*.gif)|*.gif"));
    if (path.isEmpty())
        return;
    // Override cursors stack in Qt, so this call needs exactly one matching restore after the
    // upload.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TaxSealUpload::Upload(path, modMain::ETaxLoginID);
    QApplication::restoreOverrideCursor();
}

// The cast is unchecked and relies on the registry creating a FrmPrn_selPRT under that name; a
// null result just skips the dialog. The label is refreshed afterwards because the chosen printer
// may have changed.
void FrmPrn_taxopt::btnPrnterSetup_Click()
{
    auto* f = static_cast<FrmPrn_selPRT*>(FormRegistry::Make(QStringLiteral("FrmPrn_selPRT")));
    if (f) {
        f->InitForm(0);
        f->ShowModal(this);
        f->Unload();
    }
    DispDestPrinter();
}

void FrmPrn_taxopt::btnMargin_Click()
{
    auto* f = static_cast<FrmPrn_margin*>(FormRegistry::Make(QStringLiteral("FrmPrn_margin")));
    if (f) {
        f->InitForm(0);
        f->ShowModal(this);
        f->Unload();
    }
}

// Shows the printer chosen for tax invoices, or the current printer if none is stored. With no
// printer installed either, the label keeps only its prefix. The fallback is displayed but not
// saved, so it follows later changes of the current printer.
void FrmPrn_taxopt::DispDestPrinter()
{
    QString name = Get(WorkstationSettings::Key{"세금계산서_Printer", ""}).trimmed();
    if (name.isEmpty() && PrnPrinters::AnyInstalled())
        name = PrnPrinters::Current();
    m_lblPrinter->setText(QStringLiteral("프린터: ") + name);
}
