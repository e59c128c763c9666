/*
 * Lets the user choose how an estimate is printed and keeps those choices as text settings, "1" or
 * "0" for the switches. The constructor only builds the widgets; Form_Load fills them from the
 * stored settings and btnOK_Click writes them back. The seal picture takes a separate path:
 * choosing or deleting it stores the new file path at once and then reloads the picture from that
 * setting, so Cancel does not undo it. The event filter drives the enlarged seal view, which is
 * also where the seal is deleted.
 */
#include "estimates/FrmSlip_esti_prnopt.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "print/FrmPrn_CRPTmargin.h"
#include "print/FrmPrn_margin.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modCMDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace EstiPrnKeys {
// Section and key literals hold Korean text in UTF-8, so they must be converted with fromUtf8. Set
// converts them the same way; if the two differed, a saved value would not be found again.
QString Get(const char* section, const char* key, const char* def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(def));
}
void Set(const char* section, const char* key, const QString& value)
{
    VbSettings::SaveSetting(modMain::AppTitle, QString::fromUtf8(section), QString::fromUtf8(key), value);
}
// Returns false only when the file exists but cannot be decoded as an image. An empty path means
// "no seal": it clears the picture and succeeds. A path whose file is missing also succeeds, but
// leaves the caller's picture as it was, as does a failed decode.
bool LoadSeal(const QString& path, QImage& picture)
{
    if (path.isEmpty()) {
        picture = QImage();
        return true;
    }
    if (!QFileInfo::exists(path))
        return true;
    // Decoded into a local image first, so that a bad file does not overwrite the picture the
    // caller already holds.
    QImage img(path);
    if (img.isNull())
        return false;
    picture = img;
    return true;
}
}

using namespace EstiPrnKeys;

FrmSlip_esti_prnopt::FrmSlip_esti_prnopt(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_esti_prnopt"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("견적서 인쇄옵션"));
    auto* root = new QVBoxLayout(this);
    auto* forms = new QHBoxLayout;
    auto* fg = new QButtonGroup(this);
    m_optForm[0] = new QRadioButton(QStringLiteral("기본 양식"), this);
    m_optForm[1] = new QRadioButton(QStringLiteral("주문개발 양식"), this);
    for (int i = 0; i < 2; ++i) {
        m_optForm[i]->setObjectName(QStringLiteral("optForm%1").arg(i));
        fg->addButton(m_optForm[i], i);
        forms->addWidget(m_optForm[i]);
    }
    forms->addWidget(new QLabel(QStringLiteral("- 주문개발 양식은 아래사항이 제대로 지원되지 않습니다."), this), 1);
    root->addLayout(forms);

    const char* names[] = {"규격인쇄", "바코드인쇄", "견적번호 인쇄", "년월만 인쇄", "공급자 정보 인쇄"};
    const char* ids[] = {"chkPrnNorm", "chkPrnBCode", "chkPrnNo", "chkPrnDate", "chkPrnComp"};
    auto* checks = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        m_chk[i] = new QCheckBox(QString::fromUtf8(names[i]), this);
        m_chk[i]->setObjectName(QString::fromLatin1(ids[i]));
        // Three boxes to a row: index 3 lands in row 1, column 0. The index order is also what
        // Form_Load and btnOK_Click use to pair each box with its setting.
        checks->addWidget(m_chk[i], i / 3, i % 3);
    }
    root->addLayout(checks);

    auto* titleBox = new QGroupBox(QStringLiteral(" 제목설정 "), this);
    auto* tl = new QHBoxLayout(titleBox);
    auto* tg = new QButtonGroup(this);
    m_opTitle[0] = new QRadioButton(QStringLiteral("견적서"), titleBox);
    m_opTitle[1] = new QRadioButton(QStringLiteral("사용자정의 :"), titleBox);
    for (int i = 0; i < 2; ++i) {
        m_opTitle[i]->setObjectName(QStringLiteral("opTitle%1").arg(i));
        tg->addButton(m_opTitle[i], i);
        tl->addWidget(m_opTitle[i]);
        // The lambda uses m_htTitle, which is created after this loop, so neither title button may
        // be checked before that. It looks at button 1 instead of the signal's argument, so it
        // gives the right answer whichever of the two buttons toggled.
        connect(m_opTitle[i], &QRadioButton::toggled, this, [this] { m_htTitle->setEnabled(m_opTitle[1]->isChecked()); });
    }
    m_htTitle = new QLineEdit(titleBox);
    m_htTitle->setObjectName(QStringLiteral("htTitle"));
    tl->addWidget(m_htTitle, 1);
    root->addWidget(titleBox);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("인쇄폰트크기:"), this));
    m_cmbFontSize = new QComboBox(this);
    m_cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    row->addWidget(m_cmbFontSize);
    m_cmdSeal = new QPushButton(QStringLiteral("도장"), this);
    m_cmdSeal->setObjectName(QStringLiteral("cmdSeal"));
    row->addWidget(m_cmdSeal);
    m_imgPic = new QLabel(this);
    m_imgPic->setObjectName(QStringLiteral("imgPic"));
    m_imgPic->setFixedSize(48, 48);
    m_imgPic->setFrameShape(QFrame::Box);
    m_imgPic->setScaledContents(true);
    m_imgPic->setToolTip(QStringLiteral("확대: 클릭"));
    // A QLabel has no clicked signal, so the click on the thumbnail is caught in eventFilter.
    m_imgPic->installEventFilter(this);
    row->addWidget(m_imgPic);
    row->addStretch();
    root->addLayout(row);
    // Deliberately in no layout: it floats over the other controls at the picture's full size. It
    // needs a focus policy because the Delete key and the loss of focus that hides it both depend
    // on it having focus.
    m_picSignBox = new QLabel(this);
    m_picSignBox->setObjectName(QStringLiteral("picSign"));
    m_picSignBox->setToolTip(QStringLiteral("도장삭제: DEL키"));
    m_picSignBox->setFocusPolicy(Qt::StrongFocus);
    m_picSignBox->setVisible(false);
    m_picSignBox->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    m_btnMargin = new QPushButton(QStringLiteral("여백/프린터설정(&M)"), this);
    m_btnOK = new QPushButton(QStringLiteral("확인 &O"), this);
    m_btnCancel = new QPushButton(QStringLiteral("취소 &C"), this);
    m_btnMargin->setObjectName(QStringLiteral("btnMargin"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnMargin);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    root->addLayout(buttons);

    connect(m_btnOK, &QPushButton::clicked, this, Slot("btnOK_Click", [this] { btnOK_Click(); }));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnMargin, &QPushButton::clicked, this, Slot("btnMargin_Click", [this] { btnMargin_Click(); }));
    connect(m_cmdSeal, &QPushButton::clicked, this, Slot("cmdSeal_Click", [this] { cmdSeal_Click(); }));
}

void FrmSlip_esti_prnopt::Form_Load()
{
    // Any stored value other than 1 selects form 0, so one button always ends up checked. The
    // title choice below works the same way.
    m_optForm[VbVal(Get(kForm, "견적서양식종류", "0")) == 1 ? 1 : 0]->setChecked(true);
    m_chk[0]->setChecked(Get(kForm, "견적서규격인쇄", "1") == QLatin1String("1"));
    m_chk[1]->setChecked(Get(kForm, "견적서바코드인쇄", "0") == QLatin1String("1"));
    m_chk[2]->setChecked(Get(kConfig, "견적번호인쇄", "1") == QLatin1String("1"));
    m_chk[3]->setChecked(Get(kConfig, "견적년월만인쇄", "0") == QLatin1String("1"));
    m_chk[4]->setChecked(Get(kConfig, "견적서공급자인쇄", "1") == QLatin1String("1"));
    const bool own = VbVal(Get(kConfig, "견적서_제목설정", "0")) == 1;
    m_opTitle[own ? 1 : 0]->setChecked(true);
    m_htTitle->setEnabled(own);
    m_htTitle->setText(Get(kConfig, "견적서_사용자제목", ""));
    for (int s = 8; s <= 12; ++s)
        m_cmbFontSize->addItem(QString::number(s));
    // The list holds 8 to 12, so a stored "11" gives index 3. A size outside the list, such as 14,
    // gives -1 and falls back to index 2, which is 10, the same as the default.
    const int idx = m_cmbFontSize->findText(QString::number(int(VbVal(Get(kConfig, "견적서_인쇄폰트크기", "10")))));
    m_cmbFontSize->setCurrentIndex(idx < 0 ? 2 : idx);
    LoadSealImg();
}

// Takes the path from the settings, not from a parameter, so callers must store a new path before
// calling. After a read failure m_picSign is unchanged and both labels show the earlier picture
// again. A null picture empties them.
void FrmSlip_esti_prnopt::LoadSealImg()
{
    if (!LoadSeal(Get(kConfig, "견적서_공급자도장경로", ""), m_picSign))
        modMsgBox::MsgError(QStringLiteral("도장 그림을 읽을 수 없습니다. (LoadSealImg)"));
    const QPixmap pm = QPixmap::fromImage(m_picSign);
    m_picSignBox->setPixmap(pm);
    // No layout sizes this label, so it has to be fitted to the new picture here.
    m_picSignBox->adjustSize();
    m_imgPic->setPixmap(pm);
}

// Every key must be written to the same section, kForm or kConfig, that Form_Load reads it from,
// or the choice is lost at the next opening.
void FrmSlip_esti_prnopt::btnOK_Click()
{
    const auto b = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    Set(kForm, "견적서바코드인쇄", b(m_chk[1]));
    Set(kForm, "견적서규격인쇄", b(m_chk[0]));
    Set(kConfig, "견적년월만인쇄", b(m_chk[3]));
    Set(kConfig, "견적번호인쇄", b(m_chk[2]));
    Set(kConfig, "견적서공급자인쇄", b(m_chk[4]));
    Set(kConfig, "견적서_인쇄폰트크기", m_cmbFontSize->currentText());
    Set(kConfig, "견적서_제목설정", m_opTitle[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Stored even when the standard title is selected, so the custom text is still there when the
    // user switches back.
    Set(kConfig, "견적서_사용자제목", m_htTitle->text());
    Set(kForm, "견적서양식종류", m_optForm[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Unload();
}

// Follows the form button as checked now, not the stored setting, so the matching margin dialog
// opens even before OK is pressed.
void FrmSlip_esti_prnopt::btnMargin_Click()
{
    if (m_optForm[1]->isChecked()) {
        auto* m = new FrmPrn_CRPTmargin;
        m->Load();
        m->InitForm(QStringLiteral("FrmSlip_esti0"));
        m->ShowModal(this);
        // The dialog may already have unloaded itself by the time ShowModal returns, so Unload is
        // called only if it is still loaded.
        if (m->IsLoaded())
            m->Unload();
        return;
    }
    auto* m = new FrmPrn_margin;
    m->Load();
    m->InitForm(3);
    m->ShowModal(this);
    if (m->IsLoaded())
        m->Unload();
}

void FrmSlip_esti_prnopt::cmdSeal_Click()
{
    const QString f = modCMDialog::ShowOpenDlg(this, QStringLiteral("공급자도장 이미지(그림) 선택"),
                                               Get(kConfig, "견적서_공급자도장경로", ""), QString());
    // An empty result leaves the current seal untouched. Storing it would count as deleting the
    // seal, since an empty path means none.
    if (f.isEmpty())
        return;
    Set(kConfig, "견적서_공급자도장경로", f);
    LoadSealImg();
}

void FrmSlip_esti_prnopt::DeleteSeal()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("공급자도장을 삭제하시겠습니까?\r\n삭제시 도장인쇄를 하지 않게 됩니다.\r\n"
                                           "※도장파일이 삭제되지는 않습니다. 언제든지 재지정 가능합니다."),
                            QStringLiteral("공급자도장 삭제"), false) != modMsgBox::AnsYes)
        return;
    // The empty path sends LoadSeal down its clearing branch, which wipes m_picSign and both
    // labels. The image file itself is not touched.
    Set(kConfig, "견적서_공급자도장경로", QString());
    LoadSealImg();
    m_picSignBox->setVisible(false);
}

bool FrmSlip_esti_prnopt::eventFilter(QObject* o, QEvent* e)
{
    // With no seal loaded there is nothing to enlarge, so the click does nothing here.
    if (o == m_imgPic && e->type() == QEvent::MouseButtonPress && !m_picSign.isNull()) {
        // Both widgets are direct children of this dialog, so pos() can be used without mapping
        // coordinates. raise() is needed because the view overlaps its siblings.
        m_picSignBox->move(m_cmdSeal->pos());
        m_picSignBox->raise();
        m_picSignBox->setVisible(true);
        // Must come after the label is shown, as a hidden widget cannot hold focus. Without focus,
        // neither Delete nor FocusOut would reach the branch below.
        m_picSignBox->setFocus();
    } else if (o == m_picSignBox) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusOut)
            m_picSignBox->setVisible(false);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
            Guarded("picSign_KeyDown", [this] { DeleteSeal(); });
    }
    // Events are watched, not consumed: each one still goes on to the base class after being
    // handled here.
    return TaskForm::eventFilter(o, e);
}
