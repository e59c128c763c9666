/*
 * Runs the workstation window that serves handhelds: it turns the choices on screen into a
 * HandheldDownload::Filter, previews in seven grids what that filter selects, and starts the
 * HandheldLink that answers the handhelds. The download choices reach the link through
 * applyFilter, which both the preview and the start of listening call before they use them. The
 * link reports back by signals, which feed the text log and the progress box. The listen address,
 * the port and the web opener are static, so they are shared by all windows of this class.
 */
#include "comm/FrmPDASocket.h"
#include "comm/HandheldDownload.h"
#include "comm/HandheldLink.h"
#include "comm/HandheldWire.h"
#include "core/db/AdoConnection.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/util/DesktopOpener.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCDate.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/GridFill.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Read when cmdListen_Click calls Listen, so a change counts only for a link that is started
// afterwards.
QHostAddress s_listenAddress = QHostAddress::Any;
quint16 s_listenPort = HandheldWire::kPort;
FrmPDASocket::Opener s_opener;

const char* const kArrows[] = {"▶▷▷▷", "▷▶▷▷", "▷▷▶▷", "▷▷▷▶"};
// Must equal the number of entries in kArrows, since tick uses it as the highest frame and indexes
// the array from it.
constexpr int kFrames = 4;

using Cols = std::vector<GridColumn>;
// The preview of the seven selections: codes in the order of the tabs.
struct Preview {
    // Must be a code that HandheldDownload::Select knows, since the preview goes straight on to
    // run the SQL it gets back.
    const char* code;
    const char* tab;
    const char* line;
    // The names are columns of the SQL that Select builds for the same code, so a column renamed
    // or dropped there has to be followed here.
    Cols cols;
};
const std::vector<Preview>& previews()
{
    // The position in this list is also the index of the tab and of spList. The constructor
    // creates seven grids while btnDataSize_Click runs to the size of this list, so an eighth
    // entry needs a larger spList and a higher loop limit as well.
    static const std::vector<Preview> p = {
        {"001", "유저정보", "*유저 정보 : 총 ", {{"code", "코드", 5}, {"loginid", "로그인ID", 10}, {"name", "이름", 12}}},
        {"002", "고객정보", "*고객 정보 : 총 ",
         {{"code", "코드", 9}, {"compname", "상호", 20}, {"ceoname", "대표자", 10}, {"telno1", "전화번호", 13},
          {"part", "구분", 5}, {"curn_baln_buy", "미지급", 12, GridColumn::Number},
          {"curn_baln_sale", "미수금", 12, GridColumn::Number}}},
        {"003", "창고정보", "*창고 정보 : 총 ", {{"code", "코드", 5}, {"name", "창고명", 20}}},
        {"004", "상품정보", "*상품 정보 : 총 ",
         {{"code", "코드", 7}, {"bcode", "바코드", 14}, {"name", "상품명", 24}, {"norm", "규격", 12},
          {"buyprice", "매입가", 10, GridColumn::Number}, {"saleprice", "매출가", 10, GridColumn::Number},
          {"lastmodify", "수정일시", 18}}},
        {"005", "특별단가", "*특별 단가 : 총 ",
         {{"pcode", "상품코드", 7}, {"ccode", "거래처코드", 9}, {"amount", "단가", 10, GridColumn::Number},
          {"sdate", "시작일", 10}, {"part", "구분", 5}}},
        {"055", "다중단가", "*다중 단가 : 총 ",
         {{"ocode", "사업장", 5}, {"part", "구분", 5}, {"pcode", "상품코드", 7}, {"pseq", "순번", 5},
          {"price", "단가", 10, GridColumn::Number}, {"pricetype", "방식", 5}}},
        {"006", "재고정보", "*재고 정보 : 총 ",
         {{"scode", "창고", 5}, {"pcode", "상품코드", 7}, {"qnt", "수량", 10, GridColumn::Number, 2}}},
    };
    return p;
}

QString line(char c) { return QString(61, QLatin1Char(c)); }
}

void FrmPDASocket::SetListenAddress(const QHostAddress& address, quint16 port)
{
    s_listenAddress = address;
    s_listenPort = port;
}

void FrmPDASocket::SetOpener(Opener o) { s_opener = std::move(o); }

FrmPDASocket::FrmPDASocket(QWidget* parent) : TaskForm(QStringLiteral("FrmPDASocket"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("PDA간 자료송/수신"));
    m_link = new HandheldLink(this);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    picArrow = new QLabel(QString::fromUtf8(kArrows[0]), this);
    picArrow->setObjectName(QStringLiteral("picArrow"));
    cmdListen = new QPushButton(QStringLiteral("PDA 신호 대기"), this);
    cmdListen->setObjectName(QStringLiteral("cmdListen"));
    ChkAllData = new QCheckBox(QStringLiteral("전체자료전송"), this);
    ChkAllData->setObjectName(QStringLiteral("ChkAllData"));
    auto* dateLabel = new QLabel(QStringLiteral("* PDA상의 최종 자료 전송일을 입력하세요. "), this);
    hdField0 = new HCDate(this);
    hdField0->setObjectName(QStringLiteral("hdField0"));
    // An empty date is a valid choice: it becomes an empty sinceDate, which drops the date
    // condition from the selections.
    hdField0->SetAllowEmpty(true);
    chkBuyPriceHide = new QCheckBox(QStringLiteral("매입가 숨김"), this);
    chkBuyPriceHide->setObjectName(QStringLiteral("chkBuyPriceHide"));
    chkSPPrice = new QCheckBox(QStringLiteral("PDA로 처리한 단가를 특별단가에 적용"), this);
    chkSPPrice->setObjectName(QStringLiteral("chkSPPrice"));
    btnDataSize = new QPushButton(QStringLiteral("데이터 전송량 체크"), this);
    btnDataSize->setObjectName(QStringLiteral("btnDataSize"));
    btnPdaUpgrade = new QPushButton(QStringLiteral("PDA 최신버젼 재설치"), this);
    btnPdaUpgrade->setObjectName(QStringLiteral("btnPdaUpgrade"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    top->addWidget(picArrow, 0, 0);
    top->addWidget(cmdListen, 0, 1);
    top->addWidget(ChkAllData, 0, 2);
    top->addWidget(btnDataSize, 0, 3);
    top->addWidget(btnPdaUpgrade, 0, 4);
    top->addWidget(btnClose, 0, 5);
    top->addWidget(dateLabel, 1, 0, 1, 2);
    top->addWidget(hdField0, 1, 2);
    top->addWidget(chkBuyPriceHide, 1, 3);
    top->addWidget(chkSPPrice, 1, 4, 1, 2);
    auto* allowLabel = new QLabel(QStringLiteral("허용 주소(예: 192.168.0.0/24)"), this);
    txtAllowHosts = new QLineEdit(this);
    txtAllowHosts->setObjectName(QStringLiteral("txtAllowHosts"));
    auto* devLabel = new QLabel(QStringLiteral("허용 단말ID(비우면 전체)"), this);
    txtAllowDevices = new QLineEdit(this);
    txtAllowDevices->setObjectName(QStringLiteral("txtAllowDevices"));
    btnSaveAllow = new QPushButton(QStringLiteral("허용목록 저장"), this);
    btnSaveAllow->setObjectName(QStringLiteral("btnSaveAllow"));
    top->addWidget(allowLabel, 2, 0, 1, 2);
    top->addWidget(txtAllowHosts, 2, 2, 1, 2);
    top->addWidget(devLabel, 3, 0, 1, 2);
    top->addWidget(txtAllowDevices, 3, 2, 1, 2);
    top->addWidget(btnSaveAllow, 2, 4, 2, 1);
    root->addLayout(top);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    root->addWidget(Text1, 1);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < 7; ++i) {
        spList[i] = new fpSpread(SSTab1);
        spList[i]->setObjectName(QStringLiteral("spList_%1").arg(i));
        GridFill::Design(*spList[i], previews()[size_t(i)].cols);
        SSTab1->addTab(spList[i], QString::fromUtf8(previews()[size_t(i)].tab));
    }
    root->addWidget(SSTab1, 1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    connect(cmdListen, &QPushButton::clicked, this, Slot("cmdListen_Click", [this] { cmdListen_Click(); }));
    connect(ChkAllData, &QCheckBox::clicked, this, Slot("ChkAllData_Click", [this] { ChkAllData_Click(); }));
    // Form_Load writes today's date into this box. While m_loading is still true, a change signal
    // from that must not run the seven preview queries.
    connect(hdField0, &HCDate::Change, this, Slot("hdField_Change", [this] {
                if (!m_loading)
                    btnDataSize_Click();
            }));
    // Qt emits clicked for a click but not for setChecked, so restoring the box in Form_Load does
    // not write the setting back. The visibility test also keeps a click made by code on a hidden
    // window out of the stored settings.
    connect(chkBuyPriceHide, &QCheckBox::clicked, this, Slot("chkBuyPriceHide_Click", [this] {
                if (isVisible())
                    WorkstationSettings::Save(WorkstationSettings::PdaHideBuyPrice,
                                              chkBuyPriceHide->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(chkSPPrice, &QCheckBox::clicked, this, Slot("chkSPPrice_Click", [this] {
                // Passed on at once because this box stays enabled while the link listens; uploads
                // stored from now on use the new value. The purchase price box is locked during
                // listening and travels in the filter instead.
                m_link->specialPrice = chkSPPrice->isChecked();
                if (isVisible())
                    WorkstationSettings::Save(WorkstationSettings::PdaSpecialPrice,
                                              chkSPPrice->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    connect(btnDataSize, &QPushButton::clicked, this, Slot("btnDataSize_Click", [this] { btnDataSize_Click(); }));
    connect(btnPdaUpgrade, &QPushButton::clicked, this, Slot("btnPdaUpgrade_Click", [this] { btnPdaUpgrade_Click(); }));
    connect(btnSaveAllow, &QPushButton::clicked, this, Slot("btnSaveAllow_Click", [this] { btnSaveAllow_Click(); }));
    connect(btnClose, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(Timer1, &QTimer::timeout, this, [this] { tick(); });
    connect(m_link, &HandheldLink::Log, this, [this](const QString& s) { addLog(s); });
    // The transfer runs while the clerk may work in another window: its box
    // is this window's, not the one active when the handheld asked.
    connect(m_link, &HandheldLink::ProgressStart, this,
            [this](const QString& caption, int max) { FrmProgress::SetFormModeFor(this, caption, max); });
    // The box may already be gone when a step arrives, so each step looks for it first.
    connect(m_link, &HandheldLink::ProgressStep, this, [] {
        if (FrmProgress::IsLoaded())
            FrmProgress::ProgInc();
    });
    // The link also emits ProgressEnd when a handheld asks for a chunk and none is pending, so an
    // end can come without a box on screen.
    connect(m_link, &HandheldLink::ProgressEnd, this, [] {
        if (FrmProgress::IsLoaded())
            FrmProgress::Unload();
    });
}

// Defined here rather than in the header because m_oConn is a unique_ptr to a class the header
// only forward-declares; deleting it needs the full type.
FrmPDASocket::~FrmPDASocket() = default;

void FrmPDASocket::Form_Load()
{
    modMain::InitFormLook(this, true);
    Move(0, 0);
    chkBuyPriceHide->setChecked(WorkstationSettings::IsOne(WorkstationSettings::PdaHideBuyPrice));
    chkSPPrice->setChecked(WorkstationSettings::IsOne(WorkstationSettings::PdaSpecialPrice));
    // Copied by hand, since setChecked does not emit the clicked signal whose handler would
    // otherwise do it.
    m_link->specialPrice = chkSPPrice->isChecked();
    hdField0->SetText(Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    txtAllowHosts->setText(CommonOptions::Get(CommonOptions::PdaAllowedHosts));
    txtAllowDevices->setText(CommonOptions::Get(CommonOptions::PdaAllowedDevices));
    m_nAniFrame = 0;
    Timer1->start();
    // Comes last, so that from here on a change of the date refreshes the preview.
    m_loading = false;
}

// Leaves the cancel argument alone, so this handler never holds the window open.
void FrmPDASocket::Form_Unload(int*)
{
    Timer1->stop();
    // Ends the running session and stops the server. Closing may still emit log lines, which is
    // possible here because Text1 still exists.
    m_link->Close();
    // Close does not emit ProgressEnd, so a box left from an interrupted transfer has to be
    // removed here.
    if (FrmProgress::IsLoaded())
        FrmProgress::Unload();
    if (m_oConn) {
        m_oConn->Close();
        m_oConn.reset();
    }
}

void FrmPDASocket::tick()
{
    // Frames run from 1 to 4: after 4 the counter reaches 5 and wraps to 1. Form_Load's 0 only
    // means that no tick has come yet, and the increment before the lookup keeps the index from
    // becoming -1.
    if (++m_nAniFrame > kFrames)
        m_nAniFrame = 1;
    picArrow->setText(QString::fromUtf8(kArrows[m_nAniFrame - 1]));
}

void FrmPDASocket::addLog(const QString& text)
{
    // insertPlainText writes at the cursor, which the user may have moved by clicking into the
    // log, so it is put at the end first. The second move keeps the newest line in view.
    Text1->moveCursor(QTextCursor::End);
    Text1->insertPlainText(text + QStringLiteral("\r\n"));
    Text1->moveCursor(QTextCursor::End);
}

void FrmPDASocket::applyFilter()
{
    HandheldDownload::Filter f;
    f.allData = ChkAllData->isChecked();
    // Gives the form that the SQL compares with: "2026-12-01" becomes "20261201". An empty box
    // stays empty.
    f.sinceDate = hdField0->Text().remove(QLatin1Char('-')).trimmed();
    f.hideBuyPrice = chkBuyPriceHide->isChecked();
    f.site = modMain::CurSiteCode;
    m_link->filter = f;
    // Kept beside the filter because the link answers request 700 from this flag alone.
    m_link->allData = f.allData;
    m_link->specialPrice = chkSPPrice->isChecked();
}

void FrmPDASocket::cmdListen_Click()
{
    if (m_link->IsListening()) {
        modMsgBox::MsgInfo(QStringLiteral("이미 대기중입니다."));
        return;
    }
    // The arrow stops at its current frame, and the inputs that shape the filter are locked. A
    // preview would call applyFilter again and could change what a handheld receives between two
    // of its downloads.
    Timer1->stop();
    ChkAllData->setEnabled(false);
    hdField0->setEnabled(false);
    btnDataSize->setEnabled(false);
    chkBuyPriceHide->setEnabled(false);
    // Done before Listen, so the first handheld to connect already finds the current filter.
    applyFilter();
    // A firm whose handhelds sit on a slower network may wait longer.
    const int quiet = WorkstationSettings::Whole(WorkstationSettings::PdaQuietMs);
    // A stored wait counts only from 50 to 10000: 300 is used as it is, while 20 or 20000 gives
    // way to the setting's default.
    m_link->quietMs = quiet >= 50 && quiet <= 10000 ? quiet : WorkstationSettings::Default(WorkstationSettings::PdaQuietMs).toInt();
    if (!m_link->Listen(s_listenAddress, s_listenPort))
        return;  // the link has logged why
    addLog(QStringLiteral("신호 대기중...(PDA에서 '데이터전송' 또는 '거래데이타송신' 버튼을 누르세요.)"));
    addLog(QString());
    cmdListen->setEnabled(false);
}

void FrmPDASocket::ChkAllData_Click()
{
    // With all data chosen the date has no effect on the selections, so its box is locked; the
    // preview then runs again with the new choice.
    hdField0->setEnabled(!ChkAllData->isChecked());
    btnDataSize_Click();
}

// Fetches the full rows of each selection into its grid and adds up the row counts. The options
// (code 011) have no preview, so they are not part of the total.
void FrmPDASocket::btnDataSize_Click()
{
    // Must come before the loop, because Select reads the filter from the link and not from the
    // controls.
    applyFilter();
    Text1->clear();
    addLog(QStringLiteral("*PDA 최종일자 이후로 변동된 자료만 전송합니다."));
    addLog(QStringLiteral("단 유저,창고,사업장 정보는 항상 전체자료를 전송합니다.(일자무시)"));
    addLog(QString());
    addLog(QStringLiteral("일자를 무시하고 모든 자료를 전송하려면 '전체자료전송'을 체크하세요."));
    addLog(QStringLiteral("처음 전송시는 '전체자료전송'체크하여 전송하시기 바랍니다."));
    addLog(line('-'));
    long long total = 0;
    for (size_t i = 0; i < previews().size(); ++i) {
        const Preview& p = previews()[i];
        HandheldDownload::Selection s;
        // The final true asks for the product's lastmodify column, which the 004 grid shows but a
        // handheld's record does not carry.
        HandheldDownload::Select(QString::fromLatin1(p.code), m_link->filter, s, true);
        const SqlResult r = GridFill::Fill(*spList[i], p.cols, s.sql, s.values);
        // A failed selection is reported and counted as 0, and the loop goes on, so the total then
        // covers only the selections that worked.
        if (r.Failed())
            r.Report(QStringLiteral("btnDataSize_Click"), ErrObjKind::Form, QStringLiteral("FrmPDASocket"));
        const int n = r.Ok() ? r.RowCount() : 0;
        total += n;
        addLog(QString::fromUtf8(p.line) + QString::number(n) + QStringLiteral(" 건"));
    }
    addLog(line('-'));
    addLog(QStringLiteral("*예상 전송 건수 : 총 ") + QString::number(total) + QStringLiteral(" 건"));
    addLog(QStringLiteral("*예상 전송 시간 : 약 ") + QString::number(HandheldDownload::EstimateMinutes(total)) +
           QStringLiteral(" 분 (시스템사양에 따라 달라질 수 있습니다.)"));
    addLog(line('='));
    addLog(QStringLiteral("*모든 준비가 완료되면 'PDA 신호대기' 버튼을 누르세요.!!!*"));
    addLog(QString());
}

void FrmPDASocket::btnSaveAllow_Click()
{
    // The second setting is written only if the first one succeeded, and the notice appears only
    // after both. The link reads these settings again for each connection and each login, so a
    // change holds without listening anew.
    if (CommonOptions::Set(CommonOptions::PdaAllowedHosts, txtAllowHosts->text().trimmed()) &&
        CommonOptions::Set(CommonOptions::PdaAllowedDevices, txtAllowDevices->text().trimmed()))
        modTindrel::ShowFloatNotice(QStringLiteral("저장되었습니다."));
}

void FrmPDASocket::btnPdaUpgrade_Click()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("PDA 프로그램을 최신버젼으로 재설치 합니다.\r\n\r\nPDA와 PC가 정상적으로 연결되어 있습니까?"
                                           "\r\n\r\nPDA에 모든 프로그램을 종료하고 '예'를 누르세요."),
                            {}, false) != 6)
        return;
    // The maker's web server is a deployment setting.
    QString host = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("HomePage"));
    // The path added below begins with a slash of its own. Trimming before the empty test also
    // means that a setting made only of slashes counts as not set.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (host.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("PDA 프로그램 주소가 설정되어 있지 않습니다."));
        return;
    }
    openWebPage(host + QStringLiteral("/save_dir/pda/nrpda_local.exe"));
}

void FrmPDASocket::openWebPage(const QString& address)
{
    // An opener that was set replaces the desktop call completely; its result is not used.
    if (s_opener) {
        s_opener(address);
        return;
    }
    DesktopOpener::Open(address);
}

bool FrmPDASocket::DBOpen(const QString& sPath, const QString& sPassword)
{
    // Local database files are SQLite files without a password of their own.
    Q_UNUSED(sPassword);
    // Opened in a local variable first, so a failed attempt leaves an earlier m_oConn untouched.
    // Only VbError is turned into a message and false; other exceptions pass to the caller.
    auto conn = std::make_unique<AdoConnection>();
    conn->ConnectionTimeout = 30;
    conn->CursorLocation = AdoConnection::adUseClient;
    try {
        conn->Open(sPath);
    } catch (const VbError& e) {
        modMsgBox::MsgWarn(QStringLiteral("DB 연결 실패\r\n") + QString::number(e.number) + QStringLiteral(" : ") + e.description,
                           QStringLiteral("오류"));
        return false;
    }
    // Takes ownership and destroys the connection held before, if there was one.
    m_oConn = std::move(conn);
    return true;
}

namespace CommForms {
void Register()
{
    // Hands over a factory instead of a window, so registering builds no form.
    FormRegistry::Register(QStringLiteral("FrmPDASocket"), [] { return new FrmPDASocket; }, FormRegistry::Role::Window);
}
}
