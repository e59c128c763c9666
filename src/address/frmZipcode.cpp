/*
 * Searches the installed province databases for a lot-number or road-name address and keeps the
 * chosen postcode, head and detail for the caller. A search runs from StartSearch through
 * SearchAddress to LoadRegionRows, which fills two grid rows per address, one for each form of it.
 * The connections sit in m_slots, indexed like the province list, and are opened on demand;
 * whoever replaces a province's file must empty its slot first. The download panel and the MDB
 * import install such files through PostFiles and then reopen the slots. The last province and tab
 * are kept in the settings between uses.
 */
#include "address/frmZipcode.h"
#include "address/AddressSettings.h"
#include "address/PostFiles.h"
#include "address/frmZipcodeSP.h"
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "core/db/modAdoDB.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RoadPost;

namespace {
const QString kCRLF = QStringLiteral("\r\n");
const QString kSection = QStringLiteral("우편번호");
// A single province's search lists at most this many addresses.
constexpr int kMaxAddresses = 32767;

QString Setting(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), kSection, key, def);
}
void Store(const QString& key, const QString& v) { VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, key, v); }

// Makes No the default button, so that a stray Enter does not start a long update.
int AskNoDefault(const QString& text)
{
    return modMsgBox::ShowBox(text, {}, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion |
                                            modMsgBox::StyleDefaultButton2);
}

// Ties the wait cursor to a scope, so early returns and exceptions restore it too. Qt stacks
// override cursors, which lets these nest when one method holding an Hourglass calls another.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

QLineEdit* WordBox(QWidget* parent, const char* name, bool tip)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (tip)
        e->setToolTip(QStringLiteral("검색할 단어를 입력하세요."));
    return e;
}
}

frmZipcode::frmZipcode(QWidget* parent) : TaskForm(QStringLiteral("frmZipcode"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("주소검색"));
    // Called for its side effect: the folder is created when missing, before anything looks for or
    // installs a file in it.
    DbsFolder();
    auto* root = new QVBoxLayout(this);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    auto* t0 = new QWidget;
    auto* g0 = new QHBoxLayout(t0);
    m_txtDong = WordBox(t0, "txtDong", false);
    m_txtJibunNo = WordBox(t0, "txtJibunNo", true);
        g0->addWidget(new QLabel(QStringLiteral("읍/면/동"), t0));
    g0->addWidget(m_txtDong, 2);
    g0->addWidget(new QLabel(QStringLiteral("번지"), t0));
    g0->addWidget(m_txtJibunNo, 1);
    m_btnQuery0 = BarButton(t0, g0, QStringLiteral("검색"), "btnQuery0");
    auto* t1 = new QWidget;
    auto* v1 = new QVBoxLayout(t1);
    auto* g1 = new QHBoxLayout;
    m_txtRoad = WordBox(t1, "txtRoad", true);
    m_txtBildingNo = WordBox(t1, "txtBildingNo", true);
        g1->addWidget(new QLabel(QStringLiteral("도로명"), t1));
    g1->addWidget(m_txtRoad, 2);
    g1->addWidget(new QLabel(QStringLiteral("건물번호"), t1));
    g1->addWidget(m_txtBildingNo, 1);
    m_btnQuery1 = BarButton(t1, g1, QStringLiteral("검색"), "btnQuery1");
    v1->addLayout(g1);
    auto* hint = new QLabel(QStringLiteral("도로명과 건물번호를 정확히 입력하세요.  예) 서울특별시 중구 [세종대로] [110]"
                                           "  →  도로명: 세종대로,  건물번호: 110"),
                            t1);
    hint->setObjectName(QStringLiteral("picHint"));
    hint->setFrameShape(QFrame::StyledPanel);
    v1->addWidget(hint);
    m_tab->addTab(t0, QStringLiteral("지번주소 검색"));
    m_tab->addTab(t1, QStringLiteral("도로명주소 검색"));
    root->addWidget(m_tab);

    auto* area = new QHBoxLayout;
    m_cmbSiDo = new QComboBox(this);
    m_cmbSiDo->setObjectName(QStringLiteral("cmbSiDo"));
    m_cmbSiGunGu = new QComboBox(this);
    m_cmbSiGunGu->setObjectName(QStringLiteral("cmbSiGunGu"));
    area->addWidget(new QLabel(QStringLiteral("시/도"), this));
    area->addWidget(m_cmbSiDo);
    area->addWidget(new QLabel(QStringLiteral("시/군/구"), this));
    area->addWidget(m_cmbSiGunGu);
    area->addWidget(new QLabel(QStringLiteral("도로명주소가 검색되지 않는 경우는 행정자치부 도로명주소안내시스템"), this));
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("Label1"));
    const QString site = AddressSettings::RoadSiteUrl();
    // The address comes from the settings and goes into rich text, so it is escaped before it
    // becomes both the link target and the visible text.
    m_link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()));
    m_link->setTextFormat(Qt::RichText);
    area->addWidget(m_link);
    area->addWidget(new QLabel(QStringLiteral("에서 확인하시기 바랍니다."), this));
    area->addStretch();
    root->addLayout(area);

    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    m_lblRoadCount = new QLabel(QStringLiteral("조회 건수"), this);
    m_lblRoadCount->setObjectName(QStringLiteral("lblRoadCount"));
    root->addWidget(m_lblRoadCount);

    // The download panel, hidden until asked for.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("sspRoadDBUpdate"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto* pv = new QVBoxLayout(m_panel);
    auto* box = new QGroupBox(QStringLiteral("지역별 도로명주소 DB"), m_panel);
    auto* bg = new QGridLayout(box);
    // Six boxes to a row: the 17 provinces fill two rows and five cells of the third, the last
    // (index 16) landing at row 2, column 4. That leaves row 2, column 5 for the box that ticks
    // them all; another province would collide with it.
    for (int i = 0; i < kRegions; ++i) {
        auto* c = new QCheckBox(RegionName(i), box);
        c->setObjectName(QStringLiteral("chkAreaDB_%1").arg(i));
        c->setProperty("tag", RegionStem(i));
        bg->addWidget(c, i / 6, i % 6);
        m_chkAreaDB[size_t(i)] = c;
    }
    m_chkAll = new QCheckBox(QStringLiteral("전체"), box);
    m_chkAll->setObjectName(QStringLiteral("chkAreaDBAll"));
    bg->addWidget(m_chkAll, 2, 5);
    pv->addWidget(box);
    pv->addWidget(new QLabel(QStringLiteral("(※ 전체 다운로드시 용량이 1.5GB 정도 됩니다.)"), m_panel));
    auto* red = new QLabel(QStringLiteral("빨간색 글자로 표시된 지역은 구버전 DB목록 입니다."), m_panel);
    red->setStyleSheet(QStringLiteral("color: red"));
    auto* blue = new QLabel(QStringLiteral("파란색 글자로 표시된 지역은 사용자PC에 설치된 DB목록 입니다."), m_panel);
    blue->setStyleSheet(QStringLiteral("color: blue"));
    pv->addWidget(red);
    pv->addWidget(blue);
    m_progress = new QProgressBar(m_panel);
    m_progress->setObjectName(QStringLiteral("RoadPostProgressBar"));
    pv->addWidget(m_progress);
    auto* pb = new QHBoxLayout;
    m_cmdImportMdb = BarButton(m_panel, pb, QStringLiteral("PC의 MDB파일 가져오기"), "cmdImportMdb");
    pb->addStretch();
    m_cmdDownloadStart = BarButton(m_panel, pb, QStringLiteral("다운로드"), "cmdDownloadStart");
    m_cmdExit = BarButton(m_panel, pb, QStringLiteral("닫기"), "cmdExit");
    pv->addLayout(pb);
    m_downloadMsg = new QLabel(QStringLiteral("다운로드 진행 중입니다. 잠시만 기다려주십시요..."), m_panel);
    m_downloadMsg->setObjectName(QStringLiteral("sspDownloadMessage"));
    m_downloadMsg->hide();
    pv->addWidget(m_downloadMsg);
    m_panel->hide();
    root->addWidget(m_panel);

    auto* bar = new QHBoxLayout;
    m_btnDBUpdate = BarButton(this, bar, QStringLiteral("최신 우편번호 업데이트"), "btnDBUpdate");
    bar->addStretch();
    m_btnSel = BarButton(this, bar, QStringLiteral("선택 &A"), "btnSel");
    m_btnClose = BarButton(this, bar, QStringLiteral("닫기 &X"), "btnClose");
    root->addLayout(bar);

    // The signals are connected after the tabs and combos are built, so the currentChanged that Qt
    // sends for the first tab added does not start a search on a half-built form.
    connect(m_btnQuery0, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnQuery1, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnDBUpdate, &QPushButton::clicked, this, Slot("btnDBUpdate_Click", [this] { btnDBUpdate_Click(); }));
    connect(m_cmdDownloadStart, &QPushButton::clicked, this,
            Slot("cmdDownloadStart_Click", [this] { cmdDownloadStart_Click(); }));
    connect(m_cmdImportMdb, &QPushButton::clicked, this, Slot("cmdImportMdb_Click", [this] {
                const QStringList files = QFileDialog::getOpenFileNames(
                    this, QStringLiteral("도로명주소 DB파일 선택"), QString(), QStringLiteral("Access DB (*.mdb)"));
                if (!files.isEmpty())
                    ImportMdbFiles(files);
            }));
    connect(m_cmdExit, &QPushButton::clicked, this, Slot("cmdExit_Click", [this] { cmdExit_Click(); }));
    // clicked, unlike toggled, is sent for user action and not for setChecked, so
    // ResetDownloadPanel can clear this box without running the handler.
    connect(m_chkAll, &QCheckBox::clicked, this, Slot("chkAreaDBAll_Click", [this] { chkAreaDBAll_Click(); }));
    // activated fires on a choice by the user, not on setCurrentIndex. Code that sets the province
    // itself must therefore refill the districts with its own call.
    connect(m_cmbSiDo, qOverload<int>(&QComboBox::activated), this,
            Slot("cmbSiDo_Click", [this] { cmbSiDo_Click(); }));
    connect(m_tab, &QTabWidget::currentChanged, this, Slot("SSTab1_Click", [this](int t) { TabChanged(t); }));
    connect(m_link, &QLabel::linkActivated, this, [](const QString& url) { DesktopOpener::Open(url); });
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                // Row 0 is the header; a double click there chooses nothing.
                if (row > 0)
                    btnSel_Click();
            }));
    for (QLineEdit* e : {m_txtDong, m_txtJibunNo, m_txtRoad, m_txtBildingNo})
        e->installEventFilter(this);
    m_spList->installEventFilter(this);
}

// Repeats the closing done in Form_Unload for a form destroyed without being unloaded. The
// recordset goes before the connections because it was opened through one of them.
frmZipcode::~frmZipcode()
{
    modAdoDB::CloseAdoObject(m_rs);
    CloseRegionDbs();
}

// A filled slot is not proof of an open database: OpenRegionDb keeps the connection object even
// when opening fails, so the state is tested as well.
bool frmZipcode::SlotOpen(int index) const
{
    const auto& s = m_slots[size_t(index)];
    return s && s->State() == AdoConnection::StateOpen;
}

void frmZipcode::Form_Load()
{
    modMain::InitFormLook(this, true);
    resize(860, 640);
    SetupGrid();
    // The three results are cleared on load and not on unload. A caller can read them after the
    // form has closed, and finds them empty when nothing was chosen.
    m_post.clear();
    m_head.clear();
    m_detail.clear();
    // Opens the installed provinces up front; a missing file leaves its slot empty until a
    // download or import provides it.
    for (int i = 0; i < kRegions; ++i)
        if (RegionDbExists(RegionStem(i)))
            OpenRegionDb(RegionStem(i), i);
}

void frmZipcode::Form_Unload(int*)
{
    modAdoDB::CloseAdoObject(m_rs);
    CloseRegionDbs();
    SaveTabSetting();
}

// Lays out five columns: the hidden pairing key, the postcode, the kind of line, the address and
// the note. LoadRegionRows writes by these column numbers, and TakeChosenRow reads columns 2 and
// 4.
void frmZipcode::SetupGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, true);
    sp->SetOddEvenRowColor(fpSpread::RGB(255, 255, 255), 0, fpSpread::RGB(245, 245, 245), 0);
    sp->SetMaxCols(5);
    const char* heads[] = {"", "우편번호", "구 분", "주 소", "비 고"};
    for (int c = 1; c <= 5; ++c)
        sp->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    sp->SetColWidth(2, 8);
    sp->SetColWidth(3, 7.12);
    sp->SetColWidth(4, 47.25);
    sp->SetColWidth(5, 15.61);
    modSpread60::SetColHidden(sp, 1, true);
    // The postcode spans the two rows of its address, never two addresses.
    sp->SetCol(1);
    sp->SetColMerge(1);
    sp->SetCol(2);
    sp->SetColMerge(2);
    sp->SetRowHeight(-1, 12);
}

// Rebuilds both combos. Entry 0 stands for all provinces, so province i sits at combo index i + 1,
// and the stored selection is this combo index, not the province index.
void frmZipcode::FillSiDoData()
{
    Hourglass h;
    m_cmbSiDo->clear();
    m_cmbSiGunGu->clear();
    m_cmbSiDo->addItem(QStringLiteral("전체"));
    m_cmbSiGunGu->addItem(QStringLiteral("전체"));
    for (int i = 0; i < kRegions; ++i)
        m_cmbSiDo->addItem(RegionName(i), RegionStem(i));
    m_cmbSiGunGu->setCurrentIndex(0);
}

void frmZipcode::cmbSiDo_Click()
{
    if (m_cmbSiDo->currentIndex() < 0)
        return;
    FillSiGunGuData();
    Store(QStringLiteral("시도선택"), QString::number(m_cmbSiDo->currentIndex()));
}

// Lists the districts of the selected province by reading them from its file. Without a single
// installed province there is nothing to list, and the combo is left with no selection, which
// LoadRegionRows treats like the entry for all.
void frmZipcode::FillSiGunGuData()
{
    m_cmbSiGunGu->clear();
    m_cmbSiGunGu->addItem(QStringLiteral("전체"));
    const QString stem = RegionTagOf(m_cmbSiDo->currentText());
    if (stem.isEmpty() || !RegionDbExists(stem)) {
        m_cmbSiGunGu->setCurrentIndex(-1);
        return;
    }
    Hourglass h;
    // A connection of its own, independent of the slots. It is declared before the recordset, so
    // on an early return the recordset is destroyed first.
    AdoConnection conn;
    if (!modAdoDB::OpenJetDatabase(conn, RegionDbPath(stem), QString()))
        return;
    RecordsetPtr rs;
    // The flag is not looked at here: a file of the older format simply leaves the list without
    // districts, and the user is told when a search runs into it.
    bool old = false;
    if (!OpenPostQuery(&conn, rs,
                       QStringLiteral("SELECT DISTINCT [시군구] FROM Post ORDER BY [시군구]"), {}, old))
        return;
    while (!rs->Eof()) {
        m_cmbSiGunGu->addItem(rs->Fields(0));
        rs->MoveNext();
    }
    m_cmbSiGunGu->setCurrentIndex(0);
    modAdoDB::CloseAdoObject(rs);
}

// Runs whenever the form is shown and rebuilds the combos from the settings and the files present.
// The district is not stored, so its text is saved beforehand and looked up again in the new list.
void frmZipcode::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    Guarded("Form_Activate", [this] {
        const QString keep = m_cmbSiGunGu->currentText();
        FillSiDoData();
        const int idx = Setting(QStringLiteral("시도선택"), QStringLiteral("0")).toInt();
        // A stored index outside the list falls back to 0. The combo has 18 entries, so 17 is the
        // last province and 18 or -1 selects all.
        m_cmbSiDo->setCurrentIndex(idx >= 0 && idx < m_cmbSiDo->count() ? idx : 0);
        FillSiGunGuData();
        const int d = m_cmbSiGunGu->findText(keep);
        // findText returns -1 when the district is gone and 0 for the entry for all; neither needs
        // a change of selection.
        if (d > 0)
            m_cmbSiGunGu->setCurrentIndex(d);
        const QString tab = Setting(QStringLiteral("TAB"), QStringLiteral("0"));
        if (tab == QLatin1String("0") || tab == QLatin1String("1")) {
            // Setting the tab emits currentChanged, and TabChanged would start a search for the
            // word still in the box. The flag holds it back while the tab is merely being
            // restored.
            m_settingTab = true;
            m_tab->setCurrentIndex(tab.toInt());
            m_settingTab = false;
            if (m_spList->DataRowCnt() > 0)
                m_spList->setFocus();
            else
                (m_tab->currentIndex() == 0 ? m_txtDong : m_txtRoad)->setFocus();
        }
        ApplyTabLayout();
    });
}

// The heights come to 153 pixels for the road-name tab and 69 + 20 = 89 for the other. They are
// fixed, so this must run after a change of tab; when m_settingTab suppresses TabChanged,
// showEvent makes the call.
void frmZipcode::ApplyTabLayout()
{
    // The road-name tab is taller because of its hint.
    m_tab->setFixedHeight(m_tab->currentIndex() == 1 ? 2295 / 15 : 1035 / 15 + 20);
}

// Prepares the form with a word from the caller and searches at once, possibly before the form has
// been shown. An empty word leaves everything untouched; the result is 2 either way.
int frmZipcode::InitForm(const QString& sData)
{
    if (sData.isEmpty())
        return 2;
    m_settingTab = true;
    const int tab = Setting(QStringLiteral("TAB"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    m_tab->setCurrentIndex(tab);
    m_settingTab = false;
    (tab == 0 ? m_txtDong : m_txtRoad)->setText(sData);
    // Before the first show the combos are still empty, and SearchAddress would have no province
    // to read. The click handler is called directly because setting the index does not trigger it.
    if (m_cmbSiDo->count() == 0) {
        FillSiDoData();
        const int idx = Setting(QStringLiteral("시도선택"), QStringLiteral("0")).toInt();
        m_cmbSiDo->setCurrentIndex(idx >= 0 && idx < m_cmbSiDo->count() ? idx : 0);
        cmbSiDo_Click();
    }
    // Covers files installed since the form was loaded; OpenRegionDb leaves slots already filled
    // as they are.
    for (int i = 0; i < kRegions; ++i)
        if (RegionDbExists(RegionStem(i)))
            OpenRegionDb(RegionStem(i), i);
    Guarded("InitForm", [this] { SearchAddress(RegionTagOf(m_cmbSiDo->currentText())); });
    return 2;
}

// Reacts to a change of tab by the user. With an empty word the focus goes to the word box, with
// rows in the grid to the grid, and with a word but no rows the search starts at once, so a word
// that failed on one tab needs no extra click on the other.
void frmZipcode::TabChanged(int tab)
{
    if (m_settingTab)
        return;
    if (tab == 0)
        ShowPanel(false);
    QLineEdit* word = tab == 0 ? m_txtDong : m_txtRoad;
    ApplyTabLayout();
    if (m_spList->DataRowCnt() > 0 || word->text().isEmpty())
        (word->text().isEmpty() ? static_cast<QWidget*>(word) : m_spList)->setFocus();
    else
        StartSearch();
}

void frmZipcode::btnQuery_Click() { StartSearch(); }

// The entry for the search buttons, Enter in a text box, F5 and a change of tab. The word needs at
// least two characters; the number may be empty but must pass the check of its own tab. After
// either refusal the focus goes to the box at fault.
void frmZipcode::StartSearch()
{
    const bool lot = m_tab->currentIndex() == 0;
    QLineEdit* word = lot ? m_txtDong : m_txtRoad;
    QLineEdit* number = lot ? m_txtJibunNo : m_txtBildingNo;
    if (word->text().size() < 2) {
        modMsgBox::ShowBox(lot ? QStringLiteral("[읍/면/동]을 2자 이상 검색어를 입력하세요.")
                               : QStringLiteral("[도로명]을 2자 이상 검색어를 입력하세요."),
                           {}, modMsgBox::StyleInformation);
        word->setFocus();
        return;
    }
    if (!(lot ? CheckJibunNo(number->text()) : CheckBuildingNo(number->text()))) {
        modMsgBox::ShowBox(lot ? QStringLiteral("지번주소는 숫자 형식만 입력 해야 합니다. 확인 해주세요!")
                               : QStringLiteral("건물번호는 숫자 형식만 입력 해야 합니다. 확인 해주세요!"),
                           {}, 0);
        number->setFocus();
        return;
    }
    SearchAddress(RegionTagOf(m_cmbSiDo->currentText()));
    word->setFocus();
}

QString frmZipcode::CurrentWord() const { return m_tab->currentIndex() == 0 ? m_txtDong->text() : m_txtRoad->text(); }

// An empty stem means all provinces, otherwise just the one named. A missing file leads to an
// offer to download: accepting it opens the panel instead of searching, declining ends a
// single-province search but lets an all-province search go on with the files present.
void frmZipcode::SearchAddress(const QString& stem)
{
    ResetDownloadPanel();
    if (!stem.isEmpty()) {
        const int index = RegionIndexOf(stem);
        if (RegionDbExists(stem)) {
            SearchRegion(stem, index);
            return;
        }
        if (AskNoDefault(QStringLiteral("조회 하려는 시/도 도로명 DB가 존재하지 않습니다. ") + kCRLF + kCRLF +
                         QStringLiteral("다운로드를 진행 하시겠습니까?") + kCRLF + kCRLF +
                         QStringLiteral("다운로드 컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,") + kCRLF + kCRLF +
                         QStringLiteral("업데이트 도중 다른작업은 할 수 없습니다.")) != modMsgBox::AnsYes)
            return;
        // The province asked for is ticked in advance, so the user only has to press the download
        // button.
        m_chkAreaDB[size_t(index)]->setChecked(true);
        MarkInstalledRegions(false);
        ShowPanel(true);
        return;
    }
    // Emptied once here, because the provinces are then loaded with append set and each adds its
    // rows below the previous ones.
    m_spList->SetMaxRows(0);
    UpdateCount();
    QList<int> installed, missing;
    // Splits the provinces by the files present at this moment, both lists in the fixed province
    // order, which is also the order of the results.
    for (int i = 0; i < kRegions; ++i)
        (RegionDbExists(RegionStem(i)) ? installed : missing) << i;
    if (missing.isEmpty()) {
        for (int i : installed) {
            if (m_panel->isVisible())
                break;
            LoadRegionRows(RegionStem(i), i, true);
        }
    } else if (AskNoDefault(QStringLiteral("아직 다운로드 되지 않은 도로명 주소 DB가 존재합니다.  ") + kCRLF + kCRLF +
                            QStringLiteral("다운로드를 진행 하시겠습니까?") + kCRLF + kCRLF +
                            QStringLiteral("[아니요]를 누르시면 조회가 됩니다. ")) != modMsgBox::AnsYes) {
        for (int i : installed)
            LoadRegionRows(RegionStem(i), i, true);
        if (installed.isEmpty())
            // Nothing was searched: the place may well exist.
            modMsgBox::ShowBox(QStringLiteral("주소 DB가 설치되어 있지 않아 주소를 찾을 수 없습니다.") + kCRLF + kCRLF +
                                   QStringLiteral("[최신 우편번호 업데이트]를 눌러 시/도의 주소 DB를 내려받거나,") + kCRLF +
                                   QStringLiteral("[PC의 MDB파일 가져오기]로 가지고 있는 주소 DB 파일을 설치하세요."),
                               {}, modMsgBox::StyleInformation);
        else if (m_spList->DataRowCnt() == 0)
            modMsgBox::ShowBox(QStringLiteral("'") + CurrentWord() + QStringLiteral("' (을)를 찾을 수 없습니다."), {},
                               modMsgBox::StyleInformation);
    } else {
        MarkInstalledRegions(false);
        ShowPanel(true);
    }
    modAdoDB::CloseAdoObject(m_rs);
}

void frmZipcode::SearchRegion(const QString& stem, int index)
{
    LoadRegionRows(stem, index, false);
    if (m_spList->DataRowCnt() > 0)
        return;
    ShowPanel(false);
    QString text = QStringLiteral("해당 주소를 찾을 수 없습니다.") + kCRLF + kCRLF + QStringLiteral("검색어 : ") + CurrentWord();
    // The message repeats the number only when one was entered, under the label that fits the tab.
    if (m_tab->currentIndex() == 0 && !m_txtJibunNo->text().isEmpty())
        text += kCRLF + kCRLF + QStringLiteral("지번 : ") + m_txtJibunNo->text();
    if (m_tab->currentIndex() == 1 && !m_txtBildingNo->text().isEmpty())
        text += kCRLF + kCRLF + QStringLiteral("건물번호 : ") + m_txtBildingNo->text();
    modMsgBox::ShowBox(text, {}, modMsgBox::StyleInformation);
}

// Runs the current search on one province and writes its rows, below the existing ones when append
// is set. Returns false when the query could not be opened; the grid then keeps what it held, or
// is empty if append was false.
bool frmZipcode::LoadRegionRows(const QString& stem, int index, bool append)
{
    Hourglass h;
    OpenRegionDb(stem, index);
    if (!append)
        m_spList->SetMaxRows(0);
    Query q;
    q.tab = m_tab->currentIndex();
    q.word = CurrentWord();
    q.number = q.tab == 0 ? m_txtJibunNo->text() : m_txtBildingNo->text();
    // Index 0 is the entry for all and -1 means no selection; both are passed as an empty
    // district, which sets no limit.
    q.district = m_cmbSiGunGu->currentIndex() > 0 ? m_cmbSiGunGu->currentText() : QString();
    Statement st = BuildSearch(q);
    // With 32768 rows allowed, a count above 32767 proves that more exists than is shown, without
    // fetching the entire result.
    st.sql += QStringLiteral(" LIMIT %1").arg(kMaxAddresses + 1);
    bool old = false;
    if (!OpenPostQuery(m_slots[size_t(index)].get(), m_rs, st.sql, st.values, old)) {
        // Dropping the connection makes the next search open the file afresh; a slot left filled
        // would be taken as already open.
        m_slots[size_t(index)].reset();
        // OpenPostQuery shows nothing itself when it reports the older format, so that case is
        // explained here.
        if (old)
            modMsgBox::ShowBox(QStringLiteral("※구버전의 우편DB파일이 있습니다.") + kCRLF + kCRLF +
                                   QStringLiteral("좌측 하단 [최신 우편번호 업데이트] 버튼을 눌러") + kCRLF +
                                   QStringLiteral("우편번호를 업데이트 하시기 바랍니다."),
                               {}, modMsgBox::StyleOkOnly);
        return false;
    }
    int count = m_rs->RecordCount();
    if (count > kMaxAddresses) {
        count = kMaxAddresses;
        modMsgBox::ShowBox(QStringLiteral("[%1] 검색 결과가 너무 많아 앞의 %2건만 표시합니다.").arg(RegionName(index)).arg(kMaxAddresses) +
                               kCRLF + QStringLiteral("검색어를 더 자세히 입력하세요."),
                           {}, modMsgBox::StyleInformation);
    }
    fpSpread* sp = m_spList;
    // Drawing stays off while the cells are written, up to 65534 rows at the limit, and must be
    // switched on again before returning.
    sp->SetReDraw(false);
    // Both rows of an address carry data, so the count of used rows is where the next address
    // starts. After 3 addresses start is 6, and the next one takes rows 7 and 8.
    const int start = append ? sp->DataRowCnt() : 0;
    sp->SetMaxRows(start + count * 2);
    QStringList r;
    r.reserve(cColumns);
    for (int a = 0; a < count && !m_rs->Eof(); ++a, m_rs->MoveNext()) {
        r.clear();
        // The fields are read by position in the order of PostColumns, which is what makes r[cZip]
        // and the line functions pick the right values.
        for (int c = 0; c < cColumns; ++c)
            r << m_rs->Fields(c);
        const int row = start + a * 2 + 1;
        // Alternates 0 and 1 from address to address and is the same in both rows of one. Two
        // neighbours with the same postcode thus differ in the hidden column, which keeps their
        // postcode cells from merging into one block of four rows.
        const QString key = QString::number(a % 2);
        const QString zip = r[cZip].trimmed();
        sp->SetText(1, row, key);
        sp->SetText(1, row + 1, key);
        sp->SetText(2, row, zip);
        sp->SetText(2, row + 1, zip);
        sp->SetText(3, row, QStringLiteral("도로명"));
        sp->SetText(3, row + 1, QStringLiteral("지  번"));
        sp->SetText(4, row, RoadLine(r));
        sp->SetText(4, row + 1, JibunLine(r));
        sp->SetText(5, row + 1, NoteOf(r));
    }
    UpdateCount();
    modAdoDB::CloseAdoObject(m_rs);
    sp->SetReDraw(true);
    return true;
}

void frmZipcode::UpdateCount()
{
    m_lblRoadCount->setText(QStringLiteral("조회 건수: ") + QString::number(m_spList->DataRowCnt()) + QStringLiteral(" 건"));
}

// Opens a query for the caller, who closes rs after a true result. A false result has two forms:
// either old is set and nothing was shown, so the caller decides what to say, or old is false and
// the user has already seen a message.
bool frmZipcode::OpenPostQuery(AdoConnection* conn, RecordsetPtr& rs, const QString& sql, const QVariantList& values,
                               bool& old)
{
    old = false;
    modAdoDB::CloseAdoObject(rs);
    // Assumes the case of no usable connection; a failing statement overwrites both values with
    // its own error. Reaching the code below with 91 therefore normally means that the query was
    // never tried.
    long number = 91;
    QString description = QStringLiteral("Object variable or With block variable not set");
    try {
        if (conn && conn->State() == AdoConnection::StateOpen) {
            rs = conn->OpenRecordset(sql, values);
            return true;
        }
    } catch (const VbError& e) {
        number = e.number;
        description = e.description;
    }
    modAdoDB::CloseAdoObject(rs);
    // Adds the statement to the error text. It shows the placeholders and not the bound values.
    const QString tail = QString(QChar(13)) + sql;
    if (number == 91) {
        // A connection that never opened: its file may be of the older
        // format, which the user mends with a fresh download.
        if (conn && IsOldPostDb(conn))
            old = true;
        else
            modMsgBox::ShowBox(QStringLiteral("Data Base MDB가 선언되지 않았습니다.") + tail, QStringLiteral("MDB 오류"),
                               modMsgBox::StyleInformation);
    } else if (number == 3261) {
        modMsgBox::ShowBox(description + tail, QStringLiteral("MDB 오류"), modMsgBox::StyleInformation);
    } else if (IsOldPostDb(conn)) {
        old = true;
    } else if (number == 3011) {
        modMsgBox::ShowBox(QStringLiteral("Jet Data Base Engine의 식을 확인하세요.") + tail, QStringLiteral("Query"),
                           modMsgBox::StyleInformation);
    } else {
        modMsgBox::ShowBox(description + tail, QStringLiteral("ERROR"), modMsgBox::StyleInformation);
    }
    return false;
}

// Answers true whenever the version cannot be established: no open connection, no PostVer table,
// an empty one, or a read error. Otherwise the first version found is compared by IsOldVersion.
bool frmZipcode::IsOldPostDb(AdoConnection* conn)
{
    if (!conn || conn->State() != AdoConnection::StateOpen)
        return true;
    try {
        RecordsetPtr rs = conn->OpenRecordset(QStringLiteral("SELECT ver FROM PostVer"));
        if (rs->Eof())
            return true;
        return IsOldVersion(rs->Fields(0));
    } catch (const VbError&) {
        return true;
    }
}

// Fills an empty slot and leaves a filled one alone, so it can be called before each search at no
// cost. To reconnect after a file has changed, the slot must be reset first. The outcome of
// opening is not reported here; a failure comes to light in OpenPostQuery through the state of the
// connection.
void frmZipcode::OpenRegionDb(const QString& stem, int index)
{
    auto& slot = m_slots[size_t(index)];
    if (slot)
        return;
    slot = std::make_unique<AdoConnection>();
    modAdoDB::OpenJetDatabase(*slot, RegionDbPath(stem), QString());
}

void frmZipcode::CloseRegionDbs()
{
    for (auto& s : m_slots)
        s.reset();
}

// Stores the choice from one grid row. The postcode stands in both rows of an address, so either
// can be chosen: the upper gives the road-name line, the lower the lot-number line. Row 0 or a row
// without a postcode is refused and the previous values stay.
bool frmZipcode::TakeChosenRow(int row)
{
    if (row <= 0 || m_spList->GetText(2, row).isEmpty())
        return false;
    m_post = m_spList->GetText(2, row);
    CutChosen(m_spList->GetText(4, row), m_tab->currentIndex(), m_head, m_detail);
    return true;
}

void frmZipcode::btnSel_Click()
{
    // The active row counts only if the grid holds data; otherwise 0 makes TakeChosenRow refuse.
    const int row = m_spList->DataRowCnt() > 0 ? m_spList->ActiveRow() : 0;
    if (TakeChosenRow(row)) {
        Unload();
        return;
    }
    modMsgBox::ShowBox(QStringLiteral("리스트에서 선택하세요."), {}, modMsgBox::StyleInformation);
}

// Only the active window or a modal one records its tab. Any other writes back the value already
// stored, so a form closed in the background does not change the tab for the next use.
void frmZipcode::SaveTabSetting()
{
    const bool active = QApplication::activeWindow() == Frame() || IsModal();
    const QString v = active ? QString::number(m_tab->currentIndex()) : Setting(QStringLiteral("TAB"), QStringLiteral("0"));
    Store(QStringLiteral("TAB"), v);
}

// Handles F3 (F1 + 2), which goes to the district word box, and F5 (F1 + 4), which searches.
// Zeroing the key marks it as used; combinations with a modifier are left alone.
void frmZipcode::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_txtDong->setFocus();
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("Form_KeyDown", [this] { StartSearch(); });
    }
}

// Gives Enter its meaning: in the grid it chooses the active row, in a text box it starts the
// search. Returning true keeps the key from the widget itself.
bool frmZipcode::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == m_spList) {
                if (m_spList->ActiveRow() > 0)
                    Guarded("spList_KeyDown", [this] { btnSel_Click(); });
                return true;
            }
            if (qobject_cast<QLineEdit*>(o)) {
                Guarded("txt_KeyPress", [this] { StartSearch(); });
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(o))
            QMetaObject::invokeMethod(le, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return TaskForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- download panel

void frmZipcode::ShowPanel(bool on) { m_panel->setVisible(on); }

// Puts the panel back to its starting state. The boxes must be enabled again as well as cleared,
// because ticking the box for all had disabled them.
void frmZipcode::ResetDownloadPanel()
{
    m_chkAll->setChecked(false);
    for (QCheckBox* c : m_chkAreaDB) {
        c->setChecked(false);
        c->setEnabled(true);
        c->setStyleSheet(QString());
    }
    m_progress->setValue(0);
}

// Colours the provinces whose file exists at the time of the call, so it is repeated after files
// are installed. The others are skipped and keep their style, which is why ResetDownloadPanel
// clears the colours first when the panel is opened.
void frmZipcode::MarkInstalledRegions(bool ticked)
{
    for (int i = 0; i < kRegions; ++i) {
        QCheckBox* c = m_chkAreaDB[size_t(i)];
        if (!RegionDbExists(RegionStem(i)))
            continue;
        c->setStyleSheet(ticked && c->isChecked() ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    }
}

bool frmZipcode::AnyRegionChecked() const
{
    if (m_chkAll->isChecked())
        return true;
    for (QCheckBox* c : m_chkAreaDB)
        if (c->isChecked())
            return true;
    return false;
}

// While all is ticked the single boxes follow it and are locked, so one province cannot be
// unticked under a selection of all. Unticking it clears and unlocks them.
void frmZipcode::chkAreaDBAll_Click()
{
    const bool on = m_chkAll->isChecked();
    for (QCheckBox* c : m_chkAreaDB) {
        c->setChecked(on);
        c->setEnabled(!on);
    }
}

void frmZipcode::cmdExit_Click()
{
    ResetDownloadPanel();
    ShowPanel(false);
}

// Only opens the panel with fresh boxes; nothing is downloaded until cmdDownloadStart_Click.
void frmZipcode::btnDBUpdate_Click()
{
    if (AskNoDefault(QStringLiteral("정말 최신 우편번호로 업데이트 하시겠습니까?") + kCRLF + kCRLF +
                     QStringLiteral("컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,") + kCRLF +
                     QStringLiteral("업데이트 도중 다른작업은 할 수 없습니다.")) != modMsgBox::AnsYes)
        return;
    modAdoDB::CloseAdoObject(m_rs);
    ResetDownloadPanel();
    MarkInstalledRegions(false);
    ShowPanel(true);
}

// Installs the ticked provinces one after another. A selection of all carries on past failures and
// lists them at the end; a hand-picked selection stops at the first one. With three picked and the
// second failing, the first stays installed and the third is not tried.
void frmZipcode::cmdDownloadStart_Click()
{
    if (!AnyRegionChecked()) {
        modMsgBox::ShowBox(QStringLiteral("다운로드 할 항목에 체크를 해주세요!"), {}, 0);
        return;
    }
    const bool all = m_chkAll->isChecked();
    QList<int> work;
    QStringList names;
    // Gathers the provinces in their fixed order before the question, so that it can name exactly
    // what will be replaced.
    for (int i = 0; i < kRegions; ++i)
        if (all || m_chkAreaDB[size_t(i)]->isChecked()) {
            work << i;
            names << RegionName(i);
        }
    const QString question = all
        ? QStringLiteral("정말 [전체] 도로명 우편번호로 업데이트 하시겠습니까?") + kCRLF + kCRLF +
              QStringLiteral("컴퓨터환경에 따라 다르지만 대략 5 ~ 10분의 시간이 소요 될 수 있으며,") + kCRLF +
              QStringLiteral("업데이트 도중 다른작업은 할 수 없습니다.")
        : QStringLiteral("정말 [") + names.join(QStringLiteral(", ")) +
              QStringLiteral("] 도로명 우편번호로 업데이트 하시겠습니까?") + kCRLF + kCRLF +
              QStringLiteral("컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,") + kCRLF +
              QStringLiteral("업데이트 도중 다른작업은 할 수 없습니다.");
    if (AskNoDefault(question) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_downloadMsg->show();
    // Lets the notice be painted before the long work blocks the window. User input is held back,
    // so a second click cannot start another run in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    modAdoDB::CloseAdoObject(m_rs);
    m_progress->setMaximum(int(work.size()));
    // Undoes the notice and the wait cursor. It must run once on each way out after this point,
    // and before a result message, so the box does not appear under a wait cursor.
    auto finish = [this] {
        m_downloadMsg->hide();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QApplication::restoreOverrideCursor();
    };
    const QString server = AddressSettings::DownloadServer();
    QStringList failed;
    int handled = 0;
    for (int i : work) {
        const QString stem = RegionStem(i).trimmed();
        QString url, why;
        bool ok = PostFiles::ServerUrl(server, QStringLiteral("/download/zipcode2/db/") + stem + QStringLiteral(".zip"),
                                       &url, &why);
        if (ok) {
            // The province's file is replaced while nothing holds it open.
            m_slots[size_t(i)].reset();
            ok = PostFiles::InstallArchive(url, stem, RegionDbPath(stem), PostFiles::Kind::Road, &why);
            // Reopened whether or not the installation worked: if a file is there after a failure,
            // the province remains searchable.
            if (RegionDbExists(stem))
                OpenRegionDb(stem, i);
        }
        if (ok) {
            // Counts successes only, so with 17 provinces and 2 failures the bar ends at 15.
            m_progress->setValue(++handled);
            continue;
        }
        if (all) {
            // Skipped, but named at the end: a failed province is never
            // reported as updated.
            failed << RegionName(i) + QStringLiteral(" (") + why + QLatin1Char(')');
            continue;
        }
        // Only the server's "not found" means the file is missing; anything
        // else is the way to the server.
        if (why.endsWith(QLatin1String("HTTP 404")))
            modMsgBox::ShowBox(stem + QStringLiteral(".zip") + QStringLiteral(" 파일이 존재하지 않습니다.") + kCRLF +
                                   kCRLF + QStringLiteral("노르할소프트에 연락을 주세요!") + kCRLF + kCRLF + why,
                               {}, modMsgBox::StyleExclamation);
        else
            modMsgBox::ShowBox(QStringLiteral("주소 DB를 설치하지 못했습니다: ") + stem + QStringLiteral(".zip") + kCRLF +
                                   kCRLF + why + kCRLF + kCRLF + QStringLiteral("다운로드 서버: ") + server,
                               {}, modMsgBox::StyleExclamation);
        finish();
        MarkInstalledRegions(false);
        return;
    }
    finish();
    // Failures leave the panel open for another try, while a full success clears and hides it.
    if (!failed.isEmpty()) {
        modMsgBox::ShowBox(QStringLiteral("다음 지역의 우편번호 업데이트를 실패하였습니다.") + kCRLF + kCRLF +
                               failed.join(kCRLF),
                           {}, modMsgBox::StyleExclamation);
        MarkInstalledRegions(false);
        return;
    }
    modMsgBox::ShowBox(QStringLiteral("우편번호 최신 업데이트가 정상적으로 완료 되었습니다."), {},
                       modMsgBox::StyleInformation);
    ResetDownloadPanel();
    ShowPanel(false);
    (m_tab->currentIndex() == 0 ? m_txtDong : m_txtRoad)->setFocus();
}

// Installs MDB files picked from the PC, with the file name deciding where each one goes.
// "dbPost_Seoul.mdb" has the base name dbPost_Seoul and replaces that province's file, plain
// "dbPost" goes to the database of the lot-number search, and any other name is refused. One
// failure does not stop the rest.
void frmZipcode::ImportMdbFiles(const QStringList& paths)
{
    Hourglass h;
    m_downloadMsg->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    modAdoDB::CloseAdoObject(m_rs);
    m_progress->setMaximum(int(paths.size()));
    m_progress->setValue(0);
    QStringList done, failed;
    for (const QString& path : paths) {
        const QString stem = QFileInfo(path).completeBaseName();
        const int index = RegionIndexOf(stem);
        QString why;
        bool ok = false;
        if (index >= 0) {
            // The connection is dropped before the file behind it is replaced, as in the download,
            // and opened again afterwards if a file exists.
            m_slots[size_t(index)].reset();
            // The target is built from the listed stem, not from the picked name, so a file named
            // in other letter case still lands in the expected place.
            ok = PostFiles::ImportMdb(path, RegionDbPath(RegionStem(index)), PostFiles::Kind::Road, &why);
            if (RegionDbExists(RegionStem(index)))
                OpenRegionDb(RegionStem(index), index);
        } else if (stem.compare(QStringLiteral("dbPost"), Qt::CaseInsensitive) == 0) {
            ok = PostFiles::ImportMdb(path, frmZipcodeSP::DbPath(), PostFiles::Kind::Lot, &why);
        } else {
            why = QStringLiteral("지역 DB파일의 이름이 아닙니다");
        }
        (ok ? done : failed) << QFileInfo(path).fileName() + (ok ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'));
        // Steps for failed files as well, so the bar reaches its maximum at the end of the list.
        m_progress->setValue(m_progress->value() + 1);
    }
    m_downloadMsg->hide();
    MarkInstalledRegions(false);
    // One failure is enough for the warning, which lists the failed files with their reasons; the
    // names of the imported ones appear only when all succeeded.
    if (failed.isEmpty())
        modMsgBox::ShowBox(QStringLiteral("DB파일 가져오기가 정상적으로 완료 되었습니다.") + kCRLF + kCRLF + done.join(kCRLF),
                           {}, modMsgBox::StyleInformation);
    else
        modMsgBox::ShowBox(QStringLiteral("다음 DB파일을 가져오지 못했습니다.") + kCRLF + kCRLF + failed.join(kCRLF), {},
                           modMsgBox::StyleExclamation);
}
