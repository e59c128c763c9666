#include "callerid/FrmPFTPSetup.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/FreeFileName.h"
#include "core/db/SealedOption.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
namespace O = CommonOptions;

QString Opened(const O::Option& o) { return SealedOption::Read(o).value_or(QString()); }
bool StoreSealed(const O::Option& o, const QString& plain)
{
    return SealedOption::Write(o, plain, QStringLiteral("관리자에게 보안키 설치를 요청하세요."));
}

}

FrmPFTPSetup::FrmPFTPSetup(QWidget* parent) : TaskForm(QStringLiteral("FrmPFTPSetup"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("상품이미지용 FTP서버설정"));
    auto* root = new QVBoxLayout(this);
    auto* choose = new QHBoxLayout;
    Option1[0] = new QRadioButton(QStringLiteral("노르할Soft 서버"), this);
    Option1[1] = new QRadioButton(QStringLiteral("사용자 지정"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        choose->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::toggled, this, Slot("Option1_Click", [this, i](bool on) {
                    if (on)
                        showFrame(i);
                }));
    }
    root->addLayout(choose);
    FraSvrInfo[0] = new QGroupBox(QStringLiteral("노르할소프트 홈페이지 가입정보"), this);
    FraSvrInfo[1] = new QGroupBox(QStringLiteral("FTP서버정보"), this);
    const char* captions[7] = {"주소:", "사용자 ID:", "비밀번호:", "리모트경로:", "포트:", "사용자 ID:", "비밀번호:"};
    auto* own = new QFormLayout(FraSvrInfo[1]);
    auto* member = new QFormLayout(FraSvrInfo[0]);
    for (int i = 0; i < 7; ++i) {
        txtInput[i] = new QLineEdit(this);
        txtInput[i]->setObjectName(QStringLiteral("txtInput_%1").arg(i));
        if (i == 2 || i == 6)
            txtInput[i]->setEchoMode(QLineEdit::Password);
        (i < 5 ? own : member)->addRow(QString::fromUtf8(captions[i]), txtInput[i]);
    }
    txtInput[4]->setInputMask(QString());
    chkPsvmode = new QCheckBox(QStringLiteral("Passive Mode"), this);
    chkPsvmode->setObjectName(QStringLiteral("chkPsvmode"));
    own->addRow(QString(), chkPsvmode);
    root->addWidget(FraSvrInfo[0]);
    root->addWidget(FraSvrInfo[1]);
    root->addStretch(1);  // the hidden frame's room stays below the shown one
    chkDownStop = new QCheckBox(QStringLiteral("다운로드 일시중지"), this);
    chkDownStop->setObjectName(QStringLiteral("chkDownStop"));
    root->addWidget(chkDownStop);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    cmdSave = FormKit::Button(this, QStringLiteral("저장(&S)"), "cmdSave");
    cmdClose = FormKit::Button(this, QStringLiteral("닫기(&C)"), "cmdClose");
    bar->addWidget(cmdSave);
    bar->addWidget(cmdClose);
    root->addLayout(bar);
    connect(cmdSave, &QPushButton::clicked, this, Slot("cmdSave_Click", [this] { cmdSave_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, Slot("cmdClose_Click", [this] { Unload(); }));
    setMinimumWidth(fontMetrics().horizontalAdvance(Caption()) + 160);
}

QString FrmPFTPSetup::PictureFolder() { return AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지"); }

void FrmPFTPSetup::showFrame(int i)
{
    FraSvrInfo[i]->setVisible(true);
    FraSvrInfo[1 - i]->setVisible(false);
}

void FrmPFTPSetup::Form_Load()
{
    const int type = int(VbVal(O::Get(O::PictureOwnServer))) == 1 ? 1 : 0;
    Option1[type]->setChecked(true);
    showFrame(type);
    txtInput[0]->setText(O::Get(O::PictureHost));
    txtInput[1]->setText(O::Get(O::PictureAccount));
    txtInput[2]->setText(Opened(O::PicturePassword));
    txtInput[3]->setText(O::Get(O::PictureFolder));
    txtInput[4]->setText(QString::number(int(VbVal(O::Get(O::PicturePort)))));
    txtInput[5]->setText(O::Get(O::PictureMember));
    txtInput[6]->setText(Opened(O::PictureMemberPassword));
    chkPsvmode->setChecked(O::Get(O::PicturePassive) == QLatin1String("1"));
    chkDownStop->setChecked(O::Get(O::PictureStop) == QLatin1String("1"));
}

void FrmPFTPSetup::cmdSave_Click()
{
    auto t = [this](int i) { return txtInput[i]->text().trimmed(); };
    bool ok = true;
    if (Option1[0]->isChecked()) {
        if (t(5).isEmpty() || t(6).isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("사용자ID 또는 비번이 입력되지 않았습니다."));
            return;
        }
        if (!StoreSealed(O::PictureMemberPassword, txtInput[6]->text()))
            return;
        ok &= O::Set(O::PictureMember, txtInput[5]->text());
    } else {
        if (t(0).isEmpty() || t(1).isEmpty() || t(2).isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("서버주소, id, 비밀번호중 하나가 입력되지 않았습니다."));
            return;
        }
        const int port = int(VbVal(txtInput[4]->text()));
        if (port < 1 || port > 65535) {
            modMsgBox::MsgInfo(QStringLiteral("포트는 1 에서 65535 사이의 숫자로 입력하세요."));
            txtInput[4]->setFocus();
            return;
        }
        if (!StoreSealed(O::PicturePassword, txtInput[2]->text()))
            return;
        ok &= O::Set(O::PictureHost, txtInput[0]->text());
        ok &= O::Set(O::PictureAccount, txtInput[1]->text());
        ok &= O::Set(O::PictureFolder, txtInput[3]->text());
        ok &= O::Set(O::PicturePort, txtInput[4]->text());
        ok &= O::Set(O::PicturePassive, chkPsvmode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ok &= O::Set(O::PictureOwnServer, Option1[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    ok &= O::Set(O::PictureStop, chkDownStop->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ok) {
        modMsgBox::MsgInfo(QStringLiteral("일부 설정을 저장하지 못했습니다.\r\n다시 저장해 주세요."));
        return;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."));
}

void FrmPFTPSetup::mousePressEvent(QMouseEvent* e)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (e->button() == Qt::RightButton && (e->modifiers() & all) == all) {
        Guarded("Form_MouseDown", [this] { GatherPictures(); });
        return;
    }
    TaskForm::mousePressEvent(e);
}

void FrmPFTPSetup::GatherPictures()
{
    const QString folder = PictureFolder();
    const QString shown = QDir::toNativeSeparators(folder);
    if (modMsgBox::MsgYesNo(QStringLiteral("[상품이미지 웹공유] 준비작업을 지금 하시겠습니까?\r\n\r\n흩어져 있는 상품이미지를 [") + shown +
                                QStringLiteral("]폴더안으로 모으는 작업입니다.\r\n반드시, 모든 상품 이미지가 저장되어 있는 자리에서 실행해야 하며,\r\n"
                                               "그렇지 않을 경우 많은 수작업이 따릅니다.\r\n이 작업은 최초 한번만 하면 됩니다."),
                            QString(), false) != modMsgBox::AnsYes)
        return;
    QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        modMsgBox::MsgInfo(shown + QStringLiteral("폴더를 찾을 수 없습니다.\r\n먼저 폴더를 생성해 주세요."));
        return;
    }
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, pic1, pic2, pic3, pic4, pic5, pic6 FROM product_m"));
    if (!q.Ok())
        return;  // the data layer has reported it
    FrmProgress::SetFormMode(QStringLiteral("자료 처리중..."), q.RowCount());
    const QString target = QDir::cleanPath(folder);
    for (const SqlRow& r : q.Rows()) {
        for (int c = 1; c <= 6; ++c) {
            QString path = r.Text(c);
            if (path.isEmpty())
                continue;
            QString slashed = path;
            slashed.replace(u'\\', u'/');
            const qsizetype cut = slashed.lastIndexOf(u'/');
            if (cut < 0)
                continue;
            if (QDir::cleanPath(slashed.left(cut)) == target)
                continue;  // already in the shared folder
            if (!QFileInfo::exists(slashed))
                continue;  // a missing file is skipped
            bool same = false;
            const QString target = FreeFileName::Target(folder, slashed, &same);
            if (!same && !QFile::copy(slashed, target))
                continue;  // a locked file is skipped
            // Under a new name the product must point at it: the shared
            // folder is searched by file name.
            if (QFileInfo(target).fileName() != QFileInfo(slashed).fileName())
                modMySQL_Func::Execute(QStringLiteral("UPDATE product_m SET pic%1 = ? WHERE code = ?").arg(c),
                                       {target, r.Text(0)});
        }
        FrmProgress::ProgInc();
    }
    FrmProgress::Unload();
    modMsgBox::MsgInfo(QStringLiteral("처리가 완료되었습니다."));
}
