/*
 * Shows a series of named values as a paged graph, with controls for its look, printing and saving
 * as a picture. The caller empties the series with ClearGraph, passes each value to AddData and
 * then calls ReDrawGraph; GraphControl holds the data and draws. Form_Load copies the stored
 * settings into both the controls and the graph, and later changes by the user go back to the
 * settings. Refreshing and paging both run through cmdRefresh_Click, which corrects the page
 * number before it draws.
 */
#include "profit/FrmNrGraph.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "profit/GraphControl.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modCMDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

// The name under which the graph settings are stored; with another name the values users have
// saved would no longer be found.
const QString FrmNrGraph::kGraphApp = QStringLiteral("노르할GraphOCX");

namespace {
const QString kConfig = QStringLiteral("Config");
// These three arrays run in parallel with m_chk and with the props arrays in the constructor and
// Form_Load, so the order must be the same in all of them. The keys are names in the stored
// settings, which is why the fourth caption can have a space its key lacks.
const char* kChkKeys[] = {"값보기", "가로선", "막대채움", "세로글자회전"};
const char* kChkCaptions[] = {"값보기", "가로선", "막대채움", "세로글자 회전"};
const char* kChkDefaults[] = {"0", "1", "1", "0"};
// Index 0 is the bar colour and 1 the line colour, here as in m_btnColor, chooseColor and
// applyColor.
const char* kColorKeys[] = {"막대색", "꺾은선색"};
const char* kColorDefaults[] = {"255", "16711680"};

QString graphSetting(const QString& key, const QString& def) { return VbSettings::GetSetting(FrmNrGraph::kGraphApp, kConfig, key, def); }
void saveGraphSetting(const QString& key, const QString& value) { VbSettings::SaveSetting(FrmNrGraph::kGraphApp, kConfig, key, value); }
QString titleKeySection() { return QStringLiteral("Config_Form"); }
QString titleKey() { return QStringLiteral("GraphA_인쇄제목"); }

// The colour number is kept in the Tag property, from which chooseColor reads the present colour;
// the style sheet only makes it visible.
void paintButton(QPushButton* b, long color)
{
    b->setProperty("Tag", QString::number(color));
    const QColor c = GraphControl::ColorOf(color);
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}
}

// Builds the controls and connects them; the stored values come later, in Form_Load. Several
// handlers do nothing until the window is visible, so that filling the controls does not write
// settings or draw.
FrmNrGraph::FrmNrGraph(QWidget* parent) : TaskForm(QStringLiteral("FrmNrGraph"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("그래프"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* r1 = new QHBoxLayout;
    auto* r2 = new QHBoxLayout;
    rows->addLayout(r1);
    rows->addLayout(r2);
    auto label = [this](QHBoxLayout* row, const QString& t) { row->addWidget(new QLabel(t, this)); };
    auto named = [](QWidget* w, const QString& n) { w->setObjectName(n); return w; };

    m_txtTitle = new QLineEdit(this);
    named(m_txtTitle, QStringLiteral("txtTitle"));
    m_txtTitle->setMinimumWidth(180);
    m_cboGraphType = new QComboBox(this);
    m_cboGraphType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    named(m_cboGraphType, QStringLiteral("cboGraphType"));
    m_cboUnit = new QComboBox(this);
    named(m_cboUnit, QStringLiteral("cboUnit"));
    for (int i = 0; i < 2; ++i) {
        m_btnColor[i] = new QPushButton(this);
        named(m_btnColor[i], QStringLiteral("btnColor%1").arg(i));
        m_btnColor[i]->setFixedWidth(36);
        m_btnColor[i]->setAutoDefault(false);
    }
    // The numbers in the object names are the ones numberChanged works with: 0 for the column
    // count, 2 for the bottom margin.
    m_htBottom = new QLineEdit(this);
    named(m_htBottom, QStringLiteral("htMax2"));
    m_htCols = new QLineEdit(this);
    named(m_htCols, QStringLiteral("htMax0"));
    for (QLineEdit* e : {m_htBottom, m_htCols}) {
        e->setFixedWidth(56);
        e->setAlignment(Qt::AlignRight);
    }
    label(r1, QStringLiteral("제목:"));
    r1->addWidget(m_txtTitle, 1);
    label(r1, QStringLiteral("그래프형:"));
    r1->addWidget(m_cboGraphType);
    label(r1, QStringLiteral("자료단위:"));
    r1->addWidget(m_cboUnit);
    label(r1, QStringLiteral("막대색상:"));
    r1->addWidget(m_btnColor[0]);
    label(r1, QStringLiteral("꺾은선색:"));
    r1->addWidget(m_btnColor[1]);
    label(r1, QStringLiteral("하단여백:"));
    r1->addWidget(m_htBottom);
    label(r1, QStringLiteral("칼럼수:"));
    r1->addWidget(m_htCols);

    for (int i = 0; i < 4; ++i) {
        m_chk[i] = new QCheckBox(QString::fromUtf8(kChkCaptions[i]), this);
        named(m_chk[i], QStringLiteral("chkGrpStat%1").arg(i));
        r2->addWidget(m_chk[i]);
    }
    m_cmdRefresh = new QPushButton(QStringLiteral("새로고침"), this);
    named(m_cmdRefresh, QStringLiteral("cmdRefresh"));
    r2->addWidget(m_cmdRefresh);
    r2->addSpacing(12);
    label(r2, QStringLiteral("Page:"));
    m_move[0] = new QPushButton(QStringLiteral("<"), this);
    m_move[1] = new QPushButton(QStringLiteral(">"), this);
    m_lblPage = new QLabel(QStringLiteral("01/01"), this);
    named(m_lblPage, QStringLiteral("lblPage"));
    for (int i = 0; i < 2; ++i) {
        named(m_move[i], QStringLiteral("cmdMovePage%1").arg(i));
        m_move[i]->setFixedWidth(28);
        m_move[i]->setAutoDefault(false);
    }
    r2->addWidget(m_move[0]);
    r2->addWidget(m_lblPage);
    r2->addWidget(m_move[1]);
    m_lblDataCnt = new QLabel(QStringLiteral("총n건"), this);
    named(m_lblDataCnt, QStringLiteral("lblDataCnt"));
    r2->addSpacing(12);
    r2->addWidget(m_lblDataCnt);
    r2->addStretch();
    m_btnPicture = new QPushButton(QStringLiteral("그림저장"), this);
    named(m_btnPicture, QStringLiteral("btnPicture"));
    m_btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), this);
    named(m_btnPrint, QStringLiteral("btnPrint"));
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    named(m_btnClose, QStringLiteral("btnClose"));
    for (QPushButton* b : {m_cmdRefresh, m_btnPicture, m_btnPrint, m_btnClose}) {
        b->setAutoDefault(false);
        // The refresh button already has its place in front of the page controls; it is in this
        // loop only to lose its default-button behaviour.
        if (b != m_cmdRefresh)
            r2->addWidget(b);
    }
    root->addWidget(top);
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("pnlList"));
    auto* ll = new QVBoxLayout(list);
    ll->setContentsMargins(0, 0, 0, 0);
    m_graph = new GraphControl(list);
    ll->addWidget(m_graph);
    root->addWidget(list, 1);

    connect(m_cmdRefresh, &QPushButton::clicked, this, Slot("cmdRefresh_Click", [this] { cmdRefresh_Click(); }));
    for (int i = 0; i < 2; ++i) {
        connect(m_move[i], &QPushButton::clicked, this, Slot("cmdMovePage_Click", [this, i] { MovePage(i == 0 ? -1 : 1); }));
        connect(m_btnColor[i], &QPushButton::clicked, this, Slot("btnColor_Click", [this, i] { chooseColor(i); }));
    }
    connect(m_htCols, &QLineEdit::textChanged, this, Slot("htMax_Change", [this] { numberChanged(0); }));
    connect(m_htBottom, &QLineEdit::textChanged, this, Slot("htMax_Change", [this] { numberChanged(2); }));
    // Typing in these boxes only stores the number. Enter, like the refresh button, applies it to
    // the graph.
    for (QLineEdit* e : {m_htCols, m_htBottom})
        connect(e, &QLineEdit::returnPressed, this, Slot("htMax_KeyPress", [this] { cmdRefresh_Click(); }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex. The list
    // index itself is stored, so a change in the order of the graph types would give saved
    // settings another meaning.
    connect(m_cboGraphType, qOverload<int>(&QComboBox::activated), this, Slot("cboGraphType_Click", [this](int i) {
                if (!Visible())
                    return;
                saveGraphSetting(QStringLiteral("GraphType"), QString::number(i));
                m_graph->GraphType = i;
                m_graph->DrawPage(m_page);
            }));
    connect(m_cboUnit, qOverload<int>(&QComboBox::activated), this, Slot("cboUnit_Click", [this](int i) {
                if (!Visible())
                    return;
                saveGraphSetting(QStringLiteral("DataUnit"), QString::number(i));
                m_graph->DataUnit = i;
                m_graph->DrawPage(m_page);
            }));
    for (int i = 0; i < 4; ++i)
        connect(m_chk[i], &QCheckBox::clicked, this, Slot("chkGrpStat_Click", [this, i] {
                    if (!Visible())
                        return;
                    const bool on = m_chk[i]->isChecked();
                    // The order has to match kChkKeys: box i sets props[i] and is stored under key
                    // i.
                    bool* props[] = {&m_graph->ShowValues, &m_graph->HorizontalLines, &m_graph->BarFill, &m_graph->VerticalLabels};
                    *props[i] = on;
                    saveGraphSetting(QString::fromUtf8(kChkKeys[i]), on ? QStringLiteral("1") : QStringLiteral("0"));
                    m_graph->DrawPage(m_page);
                }));
    // The setText in Form_Load raises this signal as well; the check on Visible keeps the loaded
    // title from being written straight back. The title is stored under the program's own title,
    // not under kGraphApp.
    connect(m_txtTitle, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, titleKeySection(), titleKey(), t);
    });
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnPicture, &QPushButton::clicked, this, Slot("btnPicture_Click", [this] {
                const QString file = SavePicture();
                if (file.isEmpty())
                    modMsgBox::MsgInfo(QStringLiteral("그림 파일을 저장하지 못했습니다."));
                else
                    modTindrel::ShowFloatNotice(QStringLiteral("그림을 저장했습니다: ") + file, 1500);
            }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

// Each setting goes into its control and into the graph together, so the two agree before the
// first drawing. No drawing is done here.
void FrmNrGraph::Form_Load()
{
    setMinimumSize(Twips::ToPixelsX(5000), Twips::ToPixelsY(5000));
    Move(0, 0, 14000, 8400);
    m_txtTitle->setText(VbSettings::GetSetting(modMain::AppTitle, titleKeySection(), titleKey(), QString()));
    int cols = int(std::nearbyint(VbVal(graphSetting(QStringLiteral("MaxCols"), QStringLiteral("50")))));
    // At least one column is kept, so a stored 0 or an unreadable number becomes 1.
    if (cols < 1)
        cols = 1;
    m_htCols->setText(QString::number(cols));
    m_graph->MaxCols = cols;
    m_htBottom->setText(QString::number(int(VbVal(graphSetting(QStringLiteral("MGBottom"), QStringLiteral("500"))))));
    m_graph->BottomMargin = int(VbVal(m_htBottom->text()));
    bool* props[] = {&m_graph->ShowValues, &m_graph->HorizontalLines, &m_graph->BarFill, &m_graph->VerticalLabels};
    for (int i = 0; i < 4; ++i) {
        m_chk[i]->setChecked(VbVal(graphSetting(QString::fromUtf8(kChkKeys[i]), QString::fromLatin1(kChkDefaults[i]))) != 0);
        *props[i] = m_chk[i]->isChecked();
    }
    // The list must be filled before the stored index is tested against its count. An index
    // outside the list leaves the combo without a choice and the graph with the type it already
    // has.
    m_graph->FillGraphTypes(m_cboGraphType);
    const int type = int(VbVal(graphSetting(QStringLiteral("GraphType"), QStringLiteral("0"))));
    if (type >= 0 && type < m_cboGraphType->count()) {
        m_cboGraphType->setCurrentIndex(type);
        m_graph->GraphType = type;
    } else {
        m_cboGraphType->setCurrentIndex(-1);
    }
    // The same rule as for the graph type: fill first, then accept the stored index only if the
    // list has it.
    m_graph->FillDataUnits(m_cboUnit);
    const int unit = int(VbVal(graphSetting(QStringLiteral("DataUnit"), QStringLiteral("0"))));
    if (unit >= 0 && unit < m_cboUnit->count()) {
        m_cboUnit->setCurrentIndex(unit);
        m_graph->DataUnit = unit;
    } else {
        m_cboUnit->setCurrentIndex(-1);
    }
    for (int i = 0; i < 2; ++i) {
        const long c = long(VbVal(graphSetting(QString::fromUtf8(kColorKeys[i]), QString::fromLatin1(kColorDefaults[i]))));
        paintButton(m_btnColor[i], c);
        (i == 0 ? m_graph->BarColor : m_graph->LineColor) = c;
    }
    // The first drawing starts at page 1; the value is kept between refreshes and corrected by
    // updatePageInfo.
    m_page = 1;
}

// Begins a new series. The count label stays empty until ReDrawGraph writes the new number.
void FrmNrGraph::ClearGraph()
{
    m_lblDataCnt->setText(QString());
    m_graph->ClearData();
}

void FrmNrGraph::AddData(double fData, const QString& sName) { m_graph->AddValue(fData, sName); }

// Called after the last AddData: it shows the number of values, then draws with the numbers now in
// the boxes.
void FrmNrGraph::ReDrawGraph()
{
    m_lblDataCnt->setText(QStringLiteral("총 ") + QString::number(m_graph->DataCount()) + QStringLiteral("건"));
    cmdRefresh_Click();
}

void FrmNrGraph::cmdRefresh_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rounded to a whole number and held between -32768 and 32767, so a typed 40000 becomes 32767
    // and the conversion to int cannot overflow.
    m_graph->MaxCols = int(std::clamp(std::nearbyint(VbVal(m_htCols->text())), -32768.0, 32767.0));
    m_graph->BottomMargin = int(std::nearbyint(VbVal(m_htBottom->text())));
    // Comes after the new column count has reached the graph and before the drawing, so the page
    // count is asked with the new settings and DrawPage gets the corrected page.
    updatePageInfo();
    m_graph->DrawPage(m_page);
    QApplication::restoreOverrideCursor();
}

// The step may lead one page too far; updatePageInfo brings the number back before anything is
// drawn.
void FrmNrGraph::MovePage(int step)
{
    m_page += step;
    cmdRefresh_Click();
}

// Keeps m_page within the pages there are and switches the two arrows to suit. With three pages,
// going on from 2 gives 3, which turns off the forward arrow; a page of 4, left from a longer
// series, is set back to 3, and a page of 0 becomes 1.
void FrmNrGraph::updatePageInfo()
{
    const int count = m_graph->PageCount();
    if (m_page == 1 && count == 1) {
        m_move[0]->setEnabled(false);
        m_move[1]->setEnabled(false);
    } else if (m_page >= count) {
        m_page = count;
        m_move[1]->setEnabled(false);
        m_move[0]->setEnabled(true);
    } else if (m_page <= 1) {
        m_page = 1;
        m_move[0]->setEnabled(false);
        m_move[1]->setEnabled(true);
    } else {
        m_move[0]->setEnabled(true);
        m_move[1]->setEnabled(true);
    }
    m_lblPage->setText(QString::number(m_page) + QLatin1Char('/') + QString::number(count));
}

// Stores a number as it is typed. The graph does not change here; it takes the number at the next
// refresh.
void FrmNrGraph::numberChanged(int index)
{
    QLineEdit* box = htMax(index);
    if (!Visible() || m_skip)
        return;
    int n = int(std::nearbyint(VbVal(box->text())));
    if (n < 1) {
        modMsgBox::MsgInfo(QStringLiteral("1이상의 수치만 입력가능합니다."));
        // setText raises textChanged and would enter this method again; m_skip makes that inner
        // call return at once, and the value 1 is stored below.
        m_skip = true;
        box->setText(QStringLiteral("1"));
        m_skip = false;
        n = 1;
    }
    saveGraphSetting(index == 0 ? QStringLiteral("MaxCols") : QStringLiteral("MGBottom"), QString::number(n));
}

// The dialog opens with the button's present colour. An answer of -1 changes nothing, neither the
// button nor the setting.
void FrmNrGraph::chooseColor(int index)
{
    const QString key = QString::fromUtf8(kColorKeys[index]);
    const long chosen = modCMDialog::ShowColorDlg(this, key + QStringLiteral(" 선택"), long(VbVal(m_btnColor[index]->property("Tag").toString())));
    if (chosen == -1)
        return;
    applyColor(index, chosen);
}

// Button, stored setting and graph take the new colour together, before the graph is drawn again.
void FrmNrGraph::applyColor(int index, long color)
{
    paintButton(m_btnColor[index], color);
    saveGraphSetting(QString::fromUtf8(kColorKeys[index]), QString::number(color));
    (index == 0 ? m_graph->BarColor : m_graph->LineColor) = color;
    m_graph->DrawPage();
}

// The title is handed over as it stands in the box at this moment; only a failure is reported to
// the user.
void FrmNrGraph::btnPrint_Click()
{
    if (!m_graph->PrintGraph(m_txtTitle->text()))
        modMsgBox::MsgInfo(QStringLiteral("그래프를 인쇄하지 못했습니다."));
}

// Writes the graph with its title as a PNG into the ExpGraph folder and returns the path, or an
// empty text when saving failed, which the button's handler turns into a message.
QString FrmNrGraph::SavePicture()
{
    const QString dir = AppEnv::AppFile(QStringLiteral("ExpGraph"));
    QDir().mkpath(dir);
    QString file = dir + QStringLiteral("/Graph") + Clock::Now().toString(QStringLiteral("yyMMdd_HHmmss")) + QStringLiteral(".png");
    // Two pictures in the same second would share a name, so Graph240305_141530.png is followed by
    // Graph240305_141530_2.png, then _3. The clock is read anew on each try.
    for (int k = 2; QFile::exists(file); ++k)
        file = dir + QStringLiteral("/Graph") + Clock::Now().toString(QStringLiteral("yyMMdd_HHmmss")) + QStringLiteral("_%1.png").arg(k);
    return m_graph->Picture(m_txtTitle->text()).save(file) ? file : QString();
}

void FrmNrGraph::Form_KeyDown(int* key, int shift)
{
    // Only F7 without Shift, Ctrl or Alt counts. The key is set to 0 to mark it as used, and the
    // click goes through the button, so F7 and the mouse take the same path.
    if (shift == 0 && *key == 118) {  // F7
        *key = 0;
        m_btnPrint->click();
    }
}

void FrmNrGraph::Form_Resize()
{
    // A minimized window has no size worth correcting. Otherwise width and height are held at 5000
    // or more, the same limit Form_Load sets in pixels.
    if (WindowState() == StateMinimized)
        return;
    if (Width() < 5000)
        SetWidth(5000);
    if (Height() < 5000)
        SetHeight(5000);
}
