/*
 * Builds and runs the settings form whose values are kept in this workstation's own store. The
 * constructor builds three pages; Form_Load fills the lists and ends in ReadValue, which puts the
 * stored values into the controls. A change marks its holder by name, and WriteMarked writes the
 * marked holders and carries some values on into modMain and an open voucher window. Holder names
 * therefore tie the build methods to WriteMarked and must match letter for letter. Beside this
 * runs a connection test for remote caller ID, whose handlers share the flag m_testing.
 */
#include "app/frmOptions2.h"
#include "app/ShellPrograms.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modMainLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace W = WorkstationSettings;

namespace {
// A positive value replaces the port of the connection test; 0 leaves RemoteCidPort in force. The
// variable belongs to the file and not to one form, so a port set once also holds for forms opened
// later.
int s_testPort = 0;

// The stored text of a switch. ReadValue ticks a box when its key reads as the whole number 1, so
// writing and reading have to keep to the same pair.
QString Sw(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }



const QString kCliCaption = QStringLiteral("다른 컴퓨터가 보낸 원격 CID신호수신(CID장치가 장착되지 않은곳)");
}

void frmOptions2::SetTestPort(int port) { s_testPort = port; }

frmOptions2::frmOptions2()
    : SettingsForm(QStringLiteral("frmOptions2"),
                   QStringLiteral("환경설정(개별) - 내 컴퓨터에만 적용되며, 다른 사용자에게 영향을 끼치지 않습니다."),
                   {QStringLiteral("확인 &O   "), QStringLiteral("취소 &C   "), QStringLiteral("적용 &A   ")})
{
    buildGeneral(AddTab(QStringLiteral("  일  반  ")));
    buildVouchers(AddTab(QStringLiteral("  전  표  ")));
    buildHardware(AddTab(QStringLiteral("하드웨어")));

    // The positions 0, 1 and 2 put these buttons ahead of what the row already holds, provided
    // they are inserted in this order. Auto-default is switched off because in a dialog Enter
    // could otherwise press one of them.
    auto button = [&](const char* name, const QString& caption, int pos) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        ButtonRow()->insertWidget(pos, b);
        return b;
    };
    m_bntStartPg = button("bntStartPg", QStringLiteral("시작프로그램      "), 0);
    m_btnSvrSetup = button("btnSvrSetup", QStringLiteral("서버설정    "), 1);
    m_btnInit = button("btnInit", QStringLiteral("초기값    "), 2);
    m_btnSvrSetup->setVisible(false);
    connect(m_bntStartPg, &QPushButton::clicked, this, Slot("bntStartPg_Click", [this] { bntStartPg_Click(); }));
    connect(m_btnSvrSetup, &QPushButton::clicked, this, Slot("btnSvrSetup_Click", [this] { btnSvrSetup_Click(); }));

    m_tcp = new QTcpSocket(this);
    m_tcp->setObjectName(QStringLiteral("TCPClient"));
    m_tcpTimer = new QTimer(this);
    m_tcpTimer->setSingleShot(true);
    connect(m_tcpTimer, &QTimer::timeout, this, Slot("TCPClient_Timeout", [this] { OnTestTimeout(); }));
    connect(m_tcp, &QTcpSocket::connected, this, Slot("TCPClient_Connect", [this] {
                // A test has one outcome. Whichever of connect, error and timeout comes first
                // clears m_testing, and a later signal of the same attempt returns here without a
                // second message.
                if (!m_testing)
                    return;
                m_tcpTimer->stop();
                // Cleared before the message box because a modal box keeps events running. If the
                // server hangs up while the text is on screen, the error handler must find the
                // test already over.
                m_testing = false;
                modMsgBox::MsgInfo(QStringLiteral("원격CID서버에 연결 테스트를 성공했습니다."), QStringLiteral("테스트 성공"));
                endTest();
            }));
    connect(m_tcp, &QTcpSocket::errorOccurred, this, Slot("TCPClient_Error", [this](QAbstractSocket::SocketError e) {
                if (!m_testing)
                    return;
                m_tcpTimer->stop();
                m_testing = false;
                // The number is Qt's own error code, in which 0 stands for a refused connection;
                // "[Error] 0(...)" is thus a real failure and not a success.
                modMsgBox::MsgInfo(QStringLiteral("[Error] %1(%2)").arg(int(e)).arg(m_tcp->errorString()));
                endTest();
            }));
}

// Registers the box in m_checks, which is how Check finds it later. Boxes that are not saved one
// by one under their own name must be taken out again by the builder, as is done for the product
// codes and the remote caller-ID roles.
QCheckBox* frmOptions2::addCheck(QWidget* parent, const QString& name, const QString& caption, const QString& holder)
{
    QCheckBox* c = NewCheck(parent, name, caption, holder);
    m_checks << c;
    return c;
}

// The object name doubles as the holder name of the mark, so WriteMarked has to ask for exactly
// this text.
QComboBox* frmOptions2::addCombo(QWidget* parent, const QString& name, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    connect(c, &QComboBox::currentIndexChanged, this, [this, name] { MarkChanged(name); });
    // Typing in an editable list need not change the current index, so the text is watched too;
    // otherwise a port typed by hand would never be marked and never be saved.
    if (editable)
        connect(c, &QComboBox::editTextChanged, this, [this, name] { MarkChanged(name); });
    return c;
}

// Compares names exactly, including case, and returns null when none matches. ReadValue and
// saveCheck use the result without a test, so a name given there must belong to a box that is
// still in m_checks.
QCheckBox* frmOptions2::Check(const QString& name) const
{
    for (QCheckBox* c : m_checks)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

void frmOptions2::buildGeneral(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    QGroupBox* start = GroupFrame(page, QStringLiteral("시작화면"), "fraStartForm");
    auto* sl = new QGridLayout(start);
    sl->addWidget(new QLabel(QStringLiteral("- 프로그램 시작화면 선택"), start), 0, 0, 1, 4);
    // SelectOption and SelectedOption translate between this list and the number stored under
    // StartForm. Inserting a choice in the middle would give numbers already stored another
    // meaning. The buttons share the holder fraStartForm because they form one value.
    m_optStartForm = NewOptions(start, QStringLiteral("optStartForm"),
                                {QStringLiteral("없음"), QStringLiteral("매입전표"), QStringLiteral("매출전표"),
                                 QStringLiteral("입금전표"), QStringLiteral("출금전표"), QStringLiteral("POS"),
                                 QStringLiteral("일계표")},
                                QStringLiteral("fraStartForm"));
    // Four buttons to a row below the label in row 0: button 3 lands in row 1, column 3, and
    // button 5 in row 2, column 1.
    for (int i = 0; i < m_optStartForm.size(); ++i)
        sl->addWidget(m_optStartForm[i], 1 + i / 4, i % 4);
    root->addWidget(start);

    QGroupBox* etc = GroupFrame(page, QStringLiteral("기타"));
    auto* el = new QVBoxLayout(etc);
    el->addWidget(addCheck(etc, QStringLiteral("chkSubTotOnly"), QStringLiteral("한건일 경우도 소계표시(일부 보고서제외)")));
    el->addWidget(addCheck(etc, QStringLiteral("chkSPPriceMsgSkip"), QStringLiteral("특별단가 적용시 확인 메시지 생략")));
    root->addWidget(etc);

    QGroupBox* extra = GroupFrame(page, QStringLiteral("검색 및 인쇄"));
    auto* xl = new QVBoxLayout(extra);
    xl->addWidget(addCheck(extra, QStringLiteral("chkPreSPrice"),
                           QStringLiteral("거래명세서 부가세란에 매출가 변동표시(일부양식만 지원)")));
    xl->addWidget(addCheck(extra, QStringLiteral("chkPreProduct"),
                           QStringLiteral("상품검색시 해당 거래처에 이전 거래상품을 표시(검색속도 저하)")));
    xl->addWidget(addCheck(extra, QStringLiteral("chkPreBPrice"), QStringLiteral("상품검색시 매입가 변동 표시(검색속도 저하)")));
    xl->addWidget(addCheck(extra, QStringLiteral("chkBoxUse"),
                           QStringLiteral("박스, 낱개 관리 (전표 및 명세표에 박스칸 추가)")));
    root->addWidget(extra);
    root->addStretch();
}

void frmOptions2::buildVouchers(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    QGroupBox* slip = GroupFrame(page, QStringLiteral("매입(출) 전표"));
    auto* sl = new QGridLayout(slip);
    root->addWidget(slip);
    auto* first = new QHBoxLayout;
    first->addWidget(addCheck(slip, QStringLiteral("chkSumQnt"), QStringLiteral("1-1.<동일상품>한줄에 처리")));
    QPushButton* help0 = HelpButton(slip, QStringLiteral("bntHelpmark0"));
    connect(help0, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [this] { bntHelpmark_Click(0); }));
    first->addWidget(help0);
    first->addStretch();
    sl->addLayout(first, 0, 0);
    // Row 0 of this column already holds chkSumQnt with its help button, so these entries begin at
    // row 1 and end at row 4.
    const QList<std::pair<const char*, const char*>> col1{
        {"chkFirstProdMsg", "1-2.<첫거래>상품일 경우 알림"},
        {"chkSkipQnt", "1-3.전표등록시<수량>입력과정을 <생략>"},
        {"chkSkipNormMsg", "1-4.<규격수정>시 안내 메시지 생략"},
        {"chkSlipNoLock", "1-5.<전표수정>시 묻지 않고 바로 수정"}};
    int row = 1;
    for (const auto& [name, caption] : col1)
        sl->addWidget(addCheck(slip, QString::fromLatin1(name), QString::fromUtf8(caption)), row++, 0);
    // Six entries fill rows 0 to 5. The frames below are placed at fixed rows from 6 on, so a
    // seventh entry would need those rows moved down as well.
    const QList<std::pair<const char*, const char*>> col2{
        {"chkAutoToday", "2-1.당월 자료 입력시 <오늘일자> 자동입력"},
        {"chkRcntQnt", "2-2.<이전 거래수량>자동입력"},
        {"chkShowJego", "2-3.전표에<재고량표시>"},
        {"chkZeroDisp", "2-4.명세서등에 <소수이하> 0일 경우 표시(예:10.0)"},
        {"chkSkipPrnOpt", "2-5.거래명세서 인쇄시 옵션창 생략<바로 인쇄>"},
        {"chkFilterProd1", "2-6.매입시 해당 거래처 상품만 검색(상품별 <주매입처>설정에 의함)"}};
    row = 0;
    for (const auto& [name, caption] : col2)
        sl->addWidget(addCheck(slip, QString::fromLatin1(name), QString::fromUtf8(caption)), row++, 1);

    QGroupBox* codes = GroupFrame(slip, QStringLiteral("가. 전표에 표시할 상품코드"), "fraShowPCode");
    auto* cl = new QHBoxLayout(codes);
    const QStringList codeCaptions{QStringLiteral("기본코드"), QStringLiteral("관리코드"), QStringLiteral("바코드")};
    // The position of a box is its bit in the stored value: box 0 counts 1, box 1 counts 2 and box
    // 2 counts 4. ReadValue and WriteMarked rely on this order.
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = addCheck(codes, QStringLiteral("chkShowPCode%1").arg(i), codeCaptions[i], QStringLiteral("fraShowPCode"));
        m_checks.removeOne(c);  // saved as one value with its frame
        m_chkShowPCode << c;
        cl->addWidget(c);
    }
    sl->addWidget(codes, 6, 0, 1, 2);
    QGroupBox* cursor = GroupFrame(slip, QStringLiteral("나. 수량에서 엔터 친 경우 다음으로 이동 할 커서 위치 설정"), "fraAutoMvCol");
    auto* ml = new QHBoxLayout(cursor);
    // The chosen position is stored and also handed to an open voucher window as m_iAutoMVCol, so
    // the order of these captions has to agree with both uses.
    m_optAutoMvCol = NewOptions(cursor, QStringLiteral("optAutoMvCol"),
                                {QStringLiteral("단가"), QStringLiteral("다음줄"), QStringLiteral("할인금액")},
                                QStringLiteral("fraAutoMvCol"));
    for (QRadioButton* r : std::as_const(m_optAutoMvCol))
        ml->addWidget(r);
    sl->addWidget(cursor, 7, 0, 1, 2);
    QGroupBox* special = GroupFrame(slip, QStringLiteral("특수 기능"));
    auto* spl = new QVBoxLayout(special);
    spl->addWidget(addCheck(special, QStringLiteral("chkViewProfit"), QStringLiteral("a.전표에서 <이익>보기")));
    spl->addWidget(addCheck(special, QStringLiteral("chkDelCarUse"), QStringLiteral("b.<운행차량>관리")));
    sl->addWidget(special, 8, 0, 1, 2);
    root->addStretch();
}

void frmOptions2::buildHardware(QWidget* page)
{
    auto* root = new QGridLayout(page);
    QGroupBox* cdp = GroupFrame(page, QStringLiteral("고객표시창(Customer Displayer) POS연동"));
    auto* dl = new QGridLayout(cdp);
    dl->addWidget(addCheck(cdp, QStringLiteral("chkSirialCDP"), QStringLiteral("고객표시창 사용")), 0, 0, 1, 2);
    m_cmbSnCDP = addCombo(cdp, QStringLiteral("cmbSnCDP0"), true);
    // The second of these lists takes no typed text, because its value is worked out from the
    // position of the entry and not from what the entry says.
    m_cmbSnCDP2 << addCombo(cdp, QStringLiteral("cmbSnCDP2_0"), true) << addCombo(cdp, QStringLiteral("cmbSnCDP2_1"), false);
    dl->addWidget(new QLabel(QStringLiteral("포트(COM):"), cdp), 1, 0);
    dl->addWidget(m_cmbSnCDP, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("가로 글자수:"), cdp), 2, 0);
    dl->addWidget(m_cmbSnCDP2[0], 2, 1);
    dl->addWidget(new QLabel(QStringLiteral("라인수:"), cdp), 3, 0);
    dl->addWidget(m_cmbSnCDP2[1], 3, 1);
    dl->addWidget(addCheck(cdp, QStringLiteral("chkCDPHan"), QStringLiteral("한글 2Byte출력")), 4, 0, 1, 2);
    root->addWidget(cdp, 0, 0);

    QGroupBox* bar = GroupFrame(page, QStringLiteral("바코드"));
    auto* bl = new QGridLayout(bar);
    auto* scale = new QHBoxLayout;
    scale->addWidget(addCheck(bar, QStringLiteral("chkScaleBacode"), QStringLiteral("전자저울용 바코드 인식")));
    QPushButton* help2 = HelpButton(bar, QStringLiteral("bntHelpmark2"));
    connect(help2, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [this] { bntHelpmark_Click(2); }));
    scale->addWidget(help2);
    scale->addStretch();
    bl->addLayout(scale, 0, 0, 1, 2);
    bl->addWidget(addCheck(bar, QStringLiteral("chkSirialBCode"), QStringLiteral("시리얼 바코드 스캐너 사용")), 1, 0, 1, 2);
    const QStringList labels{QStringLiteral("포트(COM):"), QStringLiteral("비트/초:"), QStringLiteral("데이터 비트:"),
                             QStringLiteral("패리티:"), QStringLiteral("정지비트:")};
    // Label, list and ScannerSetting entry belong together by the index i. Moving one label
    // without the others would store a value under the wrong key.
    for (int i = 0; i < 5; ++i) {
        m_cmbSnBCode << addCombo(bar, QStringLiteral("cmbSnBCode%1").arg(i), true);
        bl->addWidget(new QLabel(labels[i], bar), 2 + i, 0);
        bl->addWidget(m_cmbSnBCode[i], 2 + i, 1);
    }
    root->addWidget(bar, 1, 0);

    QGroupBox* cid = GroupFrame(page, QStringLiteral("CID(발신번호)"));
    auto* cl = new QGridLayout(cid);
    int row = 0;
    cl->addWidget(new QLabel(QStringLiteral("- 장치종류:"), cid), row++, 0, 1, 3);
    m_optCidType = NewOptions(cid, QStringLiteral("optCidType"),
                              {QStringLiteral("일반(1회선, B05)"), QStringLiteral("SeeID2, SeeID4 (2,4회선)"),
                               QStringLiteral("포스피아(일체)")},
                              QStringLiteral("optCidType0"));
    for (QRadioButton* r : std::as_const(m_optCidType))
        cl->addWidget(r, row++, 0, 1, 3);
    // With the unused choice at position 0, the position equals the port number: "COM 3" is entry
    // 3 and is stored as 3. An entry put in between would break this for the ports after it.
    QStringList ports{QStringLiteral("사용안함")};
    for (int i = 1; i <= 10; ++i)
        ports << QStringLiteral("COM %1").arg(i);
    const QStringList portLabels{QStringLiteral("- 기본CID장치의 사용포트:"),
                                 QStringLiteral("- 확장CID장치의 사용포트(CID장치 2개 사용시):")};
    for (int i = 0; i < 2; ++i) {
        QComboBox* c = addCombo(cid, QStringLiteral("cmbCIDPortNo%1").arg(i), false);
        c->addItems(ports);
        // Filling an empty list selects its first entry. Going back to -1 keeps the form from
        // showing a choice that has not been read from the store.
        c->setCurrentIndex(-1);
        m_cmbCIDPortNo << c;
        cl->addWidget(new QLabel(portLabels[i], cid), row, 0, 1, 2);
        cl->addWidget(c, row++, 2);
    }
    QGroupBox* remote = GroupFrame(cid, QStringLiteral("원격CID 설정"));
    auto* rl = new QGridLayout(remote);
    int r = 0;
    m_chkRemoteCID << addCheck(remote, QStringLiteral("chkRemoteCID0"),
                               QStringLiteral("내컴퓨터를 원격 CID서버로 설정(CID장치가 장착된곳)"));
    m_chkRemoteCID << addCheck(remote, QStringLiteral("chkRemoteCID1"), kCliCaption);
    for (QCheckBox* c : std::as_const(m_chkRemoteCID)) {
        m_checks.removeOne(c);  // saved with the remote caller-ID settings
        rl->addWidget(c, r++, 0, 1, 4);
    }
    rl->addWidget(new QLabel(QStringLiteral("- 통신 방식:"), remote), r, 0);
    m_optRCidNtType = NewOptions(remote, QStringLiteral("optRCidNtType"),
                                 {QStringLiteral("구방식"), QStringLiteral("신방식(권장)")}, QStringLiteral("optRCidNtType0"));
    rl->addWidget(m_optRCidNtType[0], r, 1);
    rl->addWidget(m_optRCidNtType[1], r++, 2);
    // The rule of the method holds from the first selection on, loading included.
    for (QRadioButton* b : std::as_const(m_optRCidNtType))
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch of method makes both buttons report, one going off and one coming on; only
            // the latter runs the rule. No option may be selected before the rest of this method
            // has run, since the rule uses the address field, the extension field and the test
            // button created below.
            if (on)
                applyRemoteRule();
        });
    m_txtRCidSvrIP = new QLineEdit(remote);
    m_txtRCidSvrIP->setObjectName(QStringLiteral("txtRCidSvrIP"));
    connect(m_txtRCidSvrIP, &QLineEdit::textChanged, this, [this] { MarkChanged(QStringLiteral("txtRCidSvrIP")); });
    rl->addWidget(new QLabel(QStringLiteral("- 원격CID 서버 IP:"), remote), r, 0);
    rl->addWidget(m_txtRCidSvrIP, r, 1, 1, 2);
    rl->addWidget(new QLabel(QStringLiteral("(신방식만 해당)"), remote), r++, 3);
    m_htField10 = new HCText(remote);
    m_htField10->setObjectName(QStringLiteral("htField10"));
    connect(m_htField10, &HCText::Change, this, [this] { MarkChanged(QStringLiteral("htField10")); });
    rl->addWidget(new QLabel(QStringLiteral("- 내선번호등록 :"), remote), r, 0);
    rl->addWidget(m_htField10, r, 1);
    m_btnRCidTest = new QPushButton(QStringLiteral("통신 테스트"), remote);
    m_btnRCidTest->setObjectName(QStringLiteral("btnRCidTest"));
    m_btnRCidTest->setAutoDefault(false);
    connect(m_btnRCidTest, &QPushButton::clicked, this, Slot("btnRCidTest_Click", [this] { btnRCidTest_Click(); }));
    rl->addWidget(m_btnRCidTest, r++, 2, 1, 2);
    cl->addWidget(remote, row++, 0, 1, 3);
    auto* note = new QLabel(QStringLiteral("※ 원격CID: CID장치가 장착된 컴퓨터(서버)가 받은 발신번호를 "
                                           "CID장치가 없는 다른 컴퓨터(클라이언트)에서도 볼 수 있게 합니다."),
                            cid);
    note->setWordWrap(true);
    cl->addWidget(note, row++, 0, 1, 3);
    root->addWidget(cid, 0, 1, 2, 1);
}

// Prepares the lists first and reads the values last: the line count is checked against the number
// of entries, and a selection can only fall on an entry that exists.
void frmOptions2::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_htField10->SetText(QString());
    // Emptied before filling, so that a further load does not append the same entries again.
    for (int i = 0; i < 5; ++i)
        m_cmbSnBCode[i]->clear();
    for (int p = 1; p <= 9; ++p)
        m_cmbSnBCode[0]->addItem(QString::number(p));
    m_cmbSnBCode[1]->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                               QStringLiteral("57600"), QStringLiteral("115200")});
    m_cmbSnBCode[2]->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    m_cmbSnBCode[3]->addItems({QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("O")});
    m_cmbSnBCode[4]->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    m_cmbSnCDP->clear();
    for (int p = 1; p <= 9; ++p)
        m_cmbSnCDP->addItem(QString::number(p));
    m_cmbSnCDP2[0]->clear();
    m_cmbSnCDP2[0]->addItems({QStringLiteral("16"), QStringLiteral("32")});
    m_cmbSnCDP2[1]->clear();
    m_cmbSnCDP2[1]->addItems({QStringLiteral("1 라인"), QStringLiteral("2 라인")});
    // Filling has selected the first entry; this takes the selection back until ReadValue sets the
    // stored one.
    m_cmbSnCDP2[1]->setCurrentIndex(-1);
    m_btnSvrSetup->setVisible(true);
    ReadValue();
}

// Loads group by group, each in its own LoadStep. ReadOptions has to run first because the ticks
// for box quantities, single-line subtotals and delivery cars are taken from modMain and not
// directly from the store. LoadDone closes the load after the last value is in place.
void frmOptions2::ReadValue()
{
    auto tick = [this](const char* name, bool on) { Check(QString::fromLatin1(name))->setChecked(on); };
    // Only the whole number 1 ticks the box. Any other value, such as 0 or 2, clears it, so a tick
    // left from an earlier load does not survive.
    auto tickKey = [&](const char* name, const W::Key& k) { tick(name, W::Whole(k) == 1); };
    LoadStep([] { modMain::ReadOptions(); });
    LoadStep([&] { SelectOption(m_optStartForm, W::Whole(W::StartForm)); });
    LoadStep([&] {
        tickKey("chkSPPriceMsgSkip", W::SpecialPriceMsgSkip);
        tickKey("chkSkipNormMsg", W::SkipNormMsg);
        tickKey("chkZeroDisp", W::ShowZeroDecimals);
        tick("chkBoxUse", modMain::UseBoxQty == 1);
        tickKey("chkPreProduct", W::ShowPrevProducts);
        tickKey("chkRcntQnt", W::PrevQty);
        tickKey("chkPreBPrice", W::ShowBuyPriceChange);
        tickKey("chkPreSPrice", W::PrintSalePriceChange);
        tick("chkSubTotOnly", modMain::OneLineSubTotal == 1);
        tickKey("chkShowJego", W::ShowStock);
        tickKey("chkSkipPrnOpt", W::SkipPrintOptions);
        tickKey("chkFilterProd1", W::FilterMainSupplier);
        tickKey("chkSlipNoLock", W::SlipNoLock);
        tickKey("chkAutoToday", W::AutoToday);
        tickKey("chkViewProfit", W::ViewProfit);
        tickKey("chkFirstProdMsg", W::FirstProdMsg);
        tickKey("chkSumQnt", W::SumSameProduct);
        tickKey("chkSkipQnt", W::SkipQty);
    });
    LoadStep([&] {
        // The value is read as three bits. A stored 5 is binary 101 and ticks boxes 0 and 2,
        // leaving box 1 clear; bits above the third are ignored.
        const int codes = W::Whole(W::SlipProductCodes);
        for (int i = 0; i < 3; ++i)
            m_chkShowPCode[i]->setChecked((codes >> i) & 1);
    });
    LoadStep([&] { SelectOption(m_optAutoMvCol, W::Whole(W::QtyNextPos)); });
    LoadStep([&] {
        const W::Key* keys[2] = {&W::CidPort1, &W::CidPort2};
        for (int i = 0; i < 2; ++i) {
            // Positions run from 0 to 10. A stored 10 selects "COM 10", while 11 or a negative
            // number leaves the list without a selection.
            const int pos = W::Whole(*keys[i]);
            m_cmbCIDPortNo[i]->setCurrentIndex(pos >= 0 && pos < m_cmbCIDPortNo[i]->count() ? pos : -1);
        }
    });
    LoadStep([&] { SelectOption(m_optCidType, W::Whole(W::CidType)); });
    // Remote caller ID.
    LoadStep([&] {
        m_chkRemoteCID[0]->setChecked(W::Whole(W::RemoteCidServer) == 1);
        m_chkRemoteCID[1]->setChecked(W::Whole(W::RemoteCidClient) == 1);
        m_htField10->SetText(W::Get(W::RemoteCidInnerNum));
        SelectOption(m_optRCidNtType, W::Whole(W::RemoteCidNetworkType));
    });
    LoadStep([&] {
        // The buttons report only a change of state. When the stored method is already the
        // selected one, no signal comes, so the rule is applied here directly.
        applyRemoteRule();
        m_txtRCidSvrIP->setText(W::Get(W::RemoteCidServerIP));
    });
    LoadStep([&] {
        tickKey("chkScaleBacode", W::ScaleBarcode);
        tickKey("chkSirialBCode", W::SerialBarcode);
        // These lists are editable, so a stored text that is not among the entries, such as port
        // 12, still appears as it was saved.
        for (int i = 0; i < 5; ++i)
            m_cmbSnBCode[i]->setCurrentText(W::Get(W::ScannerSetting[i]));
    });
    LoadStep([&] {
        tickKey("chkSirialCDP", W::CdpUse);
        m_cmbSnCDP->setCurrentText(W::Get(W::CdpPort));
        m_cmbSnCDP2[0]->setCurrentText(W::Get(W::CdpWidth));
        // The store counts lines from 1 and the list from 0. A stored 2 selects entry 1, and a
        // stored 0 becomes -1, meaning no selection. A stored 3 gives 2, which is past the end and
        // raises error 380; Qt itself would quietly show no selection. The throw also skips
        // chkCDPHan, which follows in the same step.
        const int line = W::Whole(W::CdpLines) - 1;
        if (line < -1 || line >= m_cmbSnCDP2[1]->count())
            throw VbError(380, QString(), QStringLiteral("Invalid property value"));
        m_cmbSnCDP2[1]->setCurrentIndex(line);
        tickKey("chkCDPHan", W::CdpHangul2Byte);
    });
    LoadStep([&] { tick("chkDelCarUse", modMain::UseDelCar); });
    LoadDone();
}

// The old method uses the extension number, the new one the server address and the test. No
// selection at all counts as the old method. While a test runs, the button stays disabled whatever
// method is picked.
void frmOptions2::applyRemoteRule()
{
    const bool newMethod = m_optRCidNtType[1]->isChecked();
    m_htField10->SetEnabled(!newMethod);
    m_txtRCidSvrIP->setEnabled(newMethod);
    m_btnRCidTest->setEnabled(newMethod && !m_testing);
    // Before the form is shown, a selection comes from loading and not from the user, so this call
    // leaves no mark then.
    if (isVisible())
        MarkChanged(QStringLiteral("optRCidNtType0"));
}

// Applies to the new method alone: the computer may be server or client but not both, and a client
// needs an address. Neither role ticked passes, and so does a server without an address.
bool frmOptions2::CheckInput()
{
    if (!m_optRCidNtType[1]->isChecked())
        return true;  // the old method needs neither role nor address
    if (m_chkRemoteCID[0]->isChecked() && m_chkRemoteCID[1]->isChecked()) {
        modMsgBox::MsgInfo(QStringLiteral("원격CID 신방식은 서버와 클라이언트 둘 중 하나만 선택가능합니다."));
        return false;
    }
    if (m_chkRemoteCID[1]->isChecked() && m_txtRCidSvrIP->text().trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("원격CID 서버의 IP가 입력되지 않았습니다."));
        return false;
    }
    return true;
}

// Works on what the form shows now, saved or not. The method only starts the attempt; the result
// arrives later in the connect, error or timeout handler.
void frmOptions2::btnRCidTest_Click()
{
    if (m_testing)
        return;
    if (!m_optRCidNtType[1]->isChecked()) {
        modMsgBox::MsgInfo(QStringLiteral("통신방식이 [신방식]인 경우만 테스트가 가능합니다."));
        return;
    }
    if (!m_chkRemoteCID[1]->isChecked()) {
        modMsgBox::MsgInfo(QStringLiteral("[") + m_chkRemoteCID[1]->text() + QStringLiteral("]에 체크한 경우만 테스트가 가능합니다."));
        return;
    }
    // Only the address typed here is tried, as it stands without its blanks.
    const QString host = m_txtRCidSvrIP->text().trimmed();
    if (host.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("원격CID서버의 IP가 입력되지 않아 테스트를 할 수 없습니다."));
        m_txtRCidSvrIP->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말 원격CID 통신테스트를 시작하시겠습니까?\r\n\r\n"
                                           "먼저 원격CID서버가 실행중인지 확인바랍니다.(서버도 신방식으로 실행되야 합니다.)"),
                            QString(), false)
        != modMsgBox::AnsYes)
        return;
    // Any earlier connection is dropped while m_testing is still false, so signals from it are
    // ignored. The flag must be set before connectToHost, or an early answer would be thrown away
    // as well.
    m_tcp->abort();
    m_testing = true;
    m_btnRCidTest->setEnabled(false);
    m_tcp->connectToHost(host, quint16(s_testPort > 0 ? s_testPort : W::RemoteCidPort));
    m_tcpTimer->start(m_timeoutMs);
}

// Gives up an attempt that has brought neither a connection nor an error in time. The flag is
// cleared before the abort, so that nothing the socket reports while closing is taken for a second
// result.
void frmOptions2::OnTestTimeout()
{
    if (!m_testing)
        return;
    m_testing = false;
    m_tcpTimer->stop();
    m_tcp->abort();
    // Uses the same pattern as the error handler with Qt's timeout code, so the text begins with
    // "[Error] 5".
    modMsgBox::MsgInfo(QStringLiteral("[Error] %1(%2)")
                           .arg(int(QAbstractSocket::SocketTimeoutError))
                           .arg(QStringLiteral("연결 시간이 초과되었습니다.")));
    endTest();
}

// Closes the connection, since reaching the server is all the test asks for. The button follows
// the method selected now, which may have been changed while the test ran. Callers clear m_testing
// first.
void frmOptions2::endTest()
{
    m_tcp->abort();
    m_btnRCidTest->setEnabled(m_optRCidNtType[1]->isChecked());
}

// The current path goes in as the starting value, and the caller compares the answer with it to
// tell whether anything was chosen.
QString frmOptions2::ChooseStartProgram(const QString& current)
{
    return modCMDialog::ShowOpenDlg(this, AppEnv::AppTitle() + QStringLiteral(" 프로그램 시작시 자동으로 실행할 다른 프로그램 지정"),
                                    current, QStringLiteral("실행파일 (*.exe)|*.exe"));
}

// Saves at once, without a mark and without waiting for Apply, so closing the form by cancel does
// not take the new program back.
void frmOptions2::bntStartPg_Click()
{
    const QString current = W::Get(W::StartProgram);
    const QString chosen = ChooseStartProgram(current);
    if (chosen == current)
        return;
    // An empty answer clears the setting, so it is confirmed first when a program was set.
    // Replacing one path by another is saved without a question.
    if (!current.isEmpty() && chosen.isEmpty()
        && modMsgBox::MsgYesNo(QStringLiteral("시작프로그램을 비우겠습니까?"), QString(), true) != modMsgBox::AnsYes)
        return;
    if (!W::Save(W::StartProgram, chosen)) {
        modMsgBox::MsgWarn(QStringLiteral("시작프로그램을 저장하지 못했습니다.\r\n설정 파일: ") + W::StoreFile());
        return;
    }
    modTindrel::ShowFloatNotice(QStringLiteral("시작프로그램이 적용되었습니다."), 500);
}

void frmOptions2::btnSvrSetup_Click()
{
    const QString path = AppEnv::AppFile(QStringLiteral("Kestrune.exe"));
    // Refuses a missing file and also a folder of that name, so a start is attempted only for an
    // existing file.
    if (!QFileInfo(path).isFile()) {
        modMsgBox::MsgInfo(QStringLiteral("서버설정 파일(Kestrune.exe)을 찾을 수 없습니다."));
        return;
    }
    ShellPrograms::Start(path, {}, false);
}

// The index is the digit at the end of the help button's name. Only 0 and 2 have a text; another
// number shows nothing.
void frmOptions2::bntHelpmark_Click(int index)
{
    if (index == 0) {
        modMsgBox::MsgInfo(QStringLiteral("매출(입)전표에서 상품추가입력시 이미 동일한 상품이 있을 경우\r\n\r\n"
                                          "그줄의 수량을 증가하는 방식을 사용할 것인지에 대한 설정입니다.\r\n\r\n"
                                          "적용시 매출(입)전표화면에 상품입력란이 별도로 나타나며, 그곳에 입력하시면 됩니다."));
    } else if (index == 2) {
        modMsgBox::MsgInfo(QStringLiteral("전자저울용 바코드란?\r\n\r\n"
                                          "대형 마트에서 고기나 농수산물등을 구매시 그 자리에서 바코드를 붙여주는 경우를 보셨을 것입니다.\r\n"
                                          "이 바코드에는 단가정보를 포함하고 있기 때문에, 가격이 일정치 않은 상품판매에 사용되며,\r\n"
                                          "계산대에서 자동으로 그 가격을 인식하게 됩니다.\r\n\r\n"
                                          "즉, 이 기능은 바코드를 읽을때 그 단가정보를 인식할지를 설정하는 항목으로서\r\n"
                                          "해당사항과 관련없는 경우 처리속도에 영향을 받기 때문에 체크하지 않길 권합니다.\r\n\r\n"
                                          "이 기능은 포스화면에서 매출등록시만 지원됩니다.(일반 매출전표 불가)"));
    }
}

// Puts the path of the settings file in front of the base class's text, so the user can see which
// file could not be written.
QString frmOptions2::FailureText() const
{
    return QStringLiteral("설정 파일에 쓸 수 없습니다: ") + W::StoreFile() + QStringLiteral("\r\n") + SettingsForm::FailureText();
}

// Each value is written only if its holder is marked, and its after-effects follow only if the
// write succeeded. A failed write is reported to Written and does not stop the rest, so one run
// can save some settings and leave others marked.
void frmOptions2::WriteMarked()
{
    // One key of a marked holder; the mark goes only when written.
    auto save = [this](const QString& holder, const W::Key& k, const QString& value) {
        // False means either not marked or not written. Callers need no distinction, because in
        // both cases the stored value has not changed and nothing may be passed on.
        if (!Marked(holder))
            return false;
        const bool ok = W::Save(k, value);
        Written(holder, ok);
        return ok;
    };
    // The result has three states: empty when nothing was written, otherwise the new state of the
    // box. The tests below ask whether a value is present and not whether it is true, so switching
    // a box off also runs its after-effects, with *on being false.
    auto saveCheck = [&](const char* name, const W::Key& k) {
        QCheckBox* c = Check(QString::fromLatin1(name));
        return save(c->objectName(), k, Sw(c)) ? std::optional<bool>(c->isChecked()) : std::nullopt;
    };
    auto info = [](const char* text) { modMsgBox::MsgInfo(QString::fromUtf8(text)); };
    const bool voucher = VoucherOpen();

    // General and voucher switches.
    save(QStringLiteral("fraStartForm"), W::StartForm, QString::number(SelectedOption(m_optStartForm)));
    saveCheck("chkSPPriceMsgSkip", W::SpecialPriceMsgSkip);
    saveCheck("chkSkipNormMsg", W::SkipNormMsg);
    if (auto on = saveCheck("chkZeroDisp", W::ShowZeroDecimals))
        modBasic::SetShowZeroDec(*on);
    if (auto on = saveCheck("chkBoxUse", W::UseBoxQty)) {
        // The copy in modMain has to follow the store, because ReadValue ticks this box from it;
        // the rest of the program takes over fully after a restart.
        modMain::UseBoxQty = int(*on);
        info("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다.");
    }
    saveCheck("chkPreProduct", W::ShowPrevProducts);
    saveCheck("chkRcntQnt", W::PrevQty);
    saveCheck("chkPreBPrice", W::ShowBuyPriceChange);
    saveCheck("chkPreSPrice", W::PrintSalePriceChange);
    if (auto on = saveCheck("chkSubTotOnly", W::OneLineSubTotal))
        modMain::OneLineSubTotal = short(*on);
    saveCheck("chkShowJego", W::ShowStock);
    saveCheck("chkSkipPrnOpt", W::SkipPrintOptions);
    saveCheck("chkFilterProd1", W::FilterMainSupplier);

    // Voucher behaviour, taken over by an open voucher window.
    if (auto on = saveCheck("chkSlipNoLock", W::SlipNoLock))
        PushToVoucher("m_iNoLOCK", int(*on));
    // PushToVoucher takes the field name as plain text, so the compiler does not notice a
    // misspelled or renamed field. This field is given a text, while the other switches pass an
    // int; the types are not interchangeable at a glance.
    if (auto on = saveCheck("chkAutoToday", W::AutoToday))
        PushToVoucher("m_iAutoToday", *on ? QStringLiteral("1") : QStringLiteral("0"));
    // Both conditions count: the hint about reopening appears only if the switch was really
    // written and a voucher window was open when this method began.
    if (saveCheck("chkViewProfit", W::ViewProfit) && voucher)
        info("설정한 이익보기가 제대로 적용될려면 전표화면을 닫고 다시 열어야 합니다.");
    if (auto on = saveCheck("chkFirstProdMsg", W::FirstProdMsg))
        PushToVoucher("m_iFirstProdMsg", int(*on));
    if (saveCheck("chkSumQnt", W::SumSameProduct) && voucher)
        info("[동일상품 한건으로 처리]는 전표화면을 닫고 다시 열때적용됩니다.");
    if (auto on = saveCheck("chkSkipQnt", W::SkipQty))
        PushToVoucher("m_iSkipQnt", int(*on));

    // Rebuilds the bits that ReadValue takes apart: boxes 0 and 2 ticked give 1 | 4 = 5, and none
    // ticked gives 0. The sum is always formed but stored only when one of the boxes has marked
    // the frame.
    int codes = 0;
    for (int i = 0; i < 3; ++i)
        if (m_chkShowPCode[i]->isChecked())
            codes |= 1 << i;
    if (save(QStringLiteral("fraShowPCode"), W::SlipProductCodes, QString::number(codes)))
        info("설정한 상품코드를 제대로 보기 위해 전표화면을 닫고 다시 열기바랍니다.");
    const int mv = SelectedOption(m_optAutoMvCol);
    if (save(QStringLiteral("fraAutoMvCol"), W::QtyNextPos, QString::number(mv)))
        PushToVoucher("m_iAutoMVCol", mv);

    // The caller-ID devices close on the ports stored so far and open on the new ones.
    MainWindowHooks& hooks = frmMain::Hooks();
    // Runs on every pass, even if no caller-ID setting is marked. Nothing between here and
    // OpenSeeID may return early, or the devices would stay closed. A hook that has not been set
    // is skipped.
    if (hooks.CloseSeeID)
        hooks.CloseSeeID(frmMain::Instance());
    // The position is stored as it is, because it equals the port number; 0 means unused and -1
    // that nothing is selected.
    save(QStringLiteral("cmbCIDPortNo0"), W::CidPort1, QString::number(m_cmbCIDPortNo[0]->currentIndex()));
    save(QStringLiteral("htField10"), W::RemoteCidInnerNum, m_htField10->Text());
    save(QStringLiteral("cmbCIDPortNo1"), W::CidPort2, QString::number(m_cmbCIDPortNo[1]->currentIndex()));
    save(QStringLiteral("optCidType0"), W::CidType, QString::number(SelectedOption(m_optCidType)));

    saveCheck("chkScaleBacode", W::ScaleBarcode);
    saveCheck("chkSirialBCode", W::SerialBarcode);
    for (int i = 0; i < 5; ++i)
        save(m_cmbSnBCode[i]->objectName(), W::ScannerSetting[i], m_cmbSnBCode[i]->currentText().trimmed());
    saveCheck("chkSirialCDP", W::CdpUse);
    saveCheck("chkCDPHan", W::CdpHangul2Byte);
    save(QStringLiteral("cmbSnCDP0"), W::CdpPort, m_cmbSnCDP->currentText().trimmed());
    // Typed text is possible here, so the entry goes through LeadingNumber before it is stored.
    save(QStringLiteral("cmbSnCDP2_0"), W::CdpWidth, LeadingNumber(m_cmbSnCDP2[0]->currentText()));
    // Turns the position back into a line count: the second entry, position 1, is stored as 2. No
    // selection is -1 and is stored as 0, which ReadValue turns into -1 again.
    save(QStringLiteral("cmbSnCDP2_1"), W::CdpLines, QString::number(m_cmbSnCDP2[1]->currentIndex() + 1));

    // The operator |= evaluates its right side each time, so all four values get their turn.
    // Written with ||, the first success would skip the later saves. The collected result also
    // gives one restart message in place of up to four.
    bool remote = false;
    remote |= save(QStringLiteral("chkRemoteCID0"), W::RemoteCidServer, Sw(m_chkRemoteCID[0]));
    remote |= save(QStringLiteral("chkRemoteCID1"), W::RemoteCidClient, Sw(m_chkRemoteCID[1]));
    remote |= save(QStringLiteral("optRCidNtType0"), W::RemoteCidNetworkType, QString::number(SelectedOption(m_optRCidNtType)));
    remote |= save(QStringLiteral("txtRCidSvrIP"), W::RemoteCidServerIP, m_txtRCidSvrIP->text());
    if (remote)
        info("프로그램을 다시 시작하셔야 원격CID 설정이 제대로 적용됩니다.");
    // Comes after the ports, device type and remote settings have been handled, so that the
    // devices do not open on a half-written set.
    if (hooks.OpenSeeID)
        hooks.OpenSeeID(frmMain::Instance());

    // Keeps modMain in step with the store; ReadValue takes the tick for this box from there.
    if (auto on = saveCheck("chkDelCarUse", W::DelCarUse))
        modMain::UseDelCar = *on;
}
