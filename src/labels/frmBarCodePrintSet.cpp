/*
 * Edits the stored settings of the label sheet and keeps the eight note boxes in a combination
 * that can be saved. Form_Load fills the lists and reads the settings; sheetRule then shows either
 * the stored custom sizes or those of a built-in sheet. The note boxes form four rows of two, rows
 * 0 and 1 above the bars and rows 2 and 3 below, and noteChanged locks rows so that the user can
 * fill only one row or two neighbouring ones. btnSave_Click packs those into four texts and a
 * layout number, which loadSettings unpacks again.
 */
#include "labels/frmBarCodePrintSet.h"
#include "core/util/VbVal.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheets.h"
#include "print/FrmPrn_selPRT.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMy_Function.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Indexed like txtField. Boxes 4 and 5 are the margins, which are read and saved under their own
// keys, so loops over this table must go through kSizeBoxes to skip the null entries.
const char* kSizeKeys[8] = {"CUSTOM_폭", "CUSTOM_길이", "CUSTOM_가로간격", "CUSTOM_단수", nullptr, nullptr, "CUSTOM_세로간격", "CUSTOM_칸수"};
// The same order as the array v in sheetRule: width, height, horizontal gap, vertical gap, across,
// per sheet. A change here needs the same change there.
const int kSizeBoxes[6] = {0, 1, 2, 6, 3, 7};
// Fifteen significant digits without trailing zeros: 20.0 shows as "20" and 2.5 as "2.5".
QString number(double v) { return QString::number(v, 'g', 15); }
double num(const char* key) { return VbVal(LabelSettings::Get(QString::fromUtf8(key), QStringLiteral("0"))); }
}

frmBarCodePrintSet::frmBarCodePrintSet(QWidget* parent)
    : TaskForm(QStringLiteral("frmBarCodePrintSet"), Kind::Dialog, parent), m_paper(new QComboBox(this)),
      m_normSkip(new QCheckBox(QStringLiteral("규격 인쇄 안함"), this)), m_printer(new QLabel(QStringLiteral("프린터:"), this)),
      m_info(new QLabel(this))
{
    SetCaption(QStringLiteral("바코드 인쇄 설정"));
    m_paper->setObjectName(QStringLiteral("cmbPaperList"));
    m_normSkip->setObjectName(QStringLiteral("chkNormSkip"));
    m_printer->setObjectName(QStringLiteral("lblPrinter"));
    m_info->setObjectName(QStringLiteral("lblInfo"));
    for (int i = 0; i < 8; ++i) {
        m_field[i] = new QLineEdit(this);
        m_field[i]->setObjectName(QStringLiteral("txtField_%1").arg(i));
        m_note[i] = new QComboBox(this);
        m_note[i]->setObjectName(QStringLiteral("cmbNote_%1").arg(i));
    }
    auto* root = new QVBoxLayout(this);
    auto* sheet = new QGroupBox(QStringLiteral(" 라벨설정  (단위 : mm)"), this);
    auto* sg = new QGridLayout(sheet);
    sg->addWidget(new QLabel(QStringLiteral("용지선택 :"), sheet), 0, 0);
    sg->addWidget(m_paper, 0, 1, 1, 5);
    const std::pair<const char*, int> sizes[] = {{"폭   :", 0}, {"길이 :", 1}, {"가로간격 :", 2}, {"세로간격 :", 6}, {"단수 :", 3}, {"칸수 :", 7}};
    int k = 0;
    for (const auto& [caption, i] : sizes) {
        sg->addWidget(new QLabel(QString::fromUtf8(caption), sheet), 1 + k / 3, (k % 3) * 2);
        sg->addWidget(m_field[i], 1 + k / 3, (k % 3) * 2 + 1);
        ++k;
    }
    root->addWidget(sheet);
    auto* margin = new QGroupBox(QStringLiteral(" 여백설정  (단위 : mm)"), this);
    auto* mg = new QGridLayout(margin);
    mg->addWidget(new QLabel(QStringLiteral("위 :"), margin), 0, 0);
    mg->addWidget(m_field[4], 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("좌 :"), margin), 1, 0);
    mg->addWidget(m_field[5], 1, 1);
    mg->addWidget(m_info, 0, 2, 3, 1);
    root->addWidget(margin);
    auto* other = new QGroupBox(QStringLiteral(" 기타설정 "), this);
    auto* og = new QGridLayout(other);
    og->addWidget(m_normSkip, 0, 0, 1, 2);
    // Stands for the barcode in the preview, so the boxes above and below it show where each text
    // goes.
    auto* bars = new QLabel(QStringLiteral("||| |||| || ||| | ||||"), other);
    bars->setAlignment(Qt::AlignCenter);
    og->addWidget(m_note[0], 1, 0);
    og->addWidget(m_note[1], 1, 1);
    og->addWidget(m_note[2], 2, 0);
    og->addWidget(m_note[3], 2, 1);
    og->addWidget(bars, 3, 0, 1, 2);
    og->addWidget(m_note[4], 4, 0);
    og->addWidget(m_note[5], 4, 1);
    og->addWidget(m_note[6], 5, 0);
    og->addWidget(m_note[7], 5, 1);
    root->addWidget(other);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_printer, 1);
    QPushButton* choose = FormKit::Button(this, QStringLiteral("프린터선택(&P)"), "btnPrinter");
    QPushButton* save = FormKit::Button(this, QStringLiteral("저장 F2"), "btnSave");
    QPushButton* close = FormKit::Button(this, QStringLiteral("닫기 &C"), "btnClose");
    buttons->addWidget(choose);
    buttons->addWidget(save);
    buttons->addWidget(close);
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(choose, &QPushButton::clicked, this, Slot("btnPrinter_Click", [this] {
                auto* f = qobject_cast<FrmPrn_selPRT*>(FormRegistry::Get(QStringLiteral("FrmPrn_selPRT")));
                if (f) {
                    f->InitForm(PrnSettings::Label, QString());
                    modMy_Function::ShowFormModal(f, this);
                    f->Unload();
                }
                DispDestPrinter();
            }));
    // Both list signals also fire when code changes the index, not only on a user's choice; the
    // loading below relies on that.
    connect(m_paper, &QComboBox::currentIndexChanged, this, Slot("cmbPaperList_Click", [this] { sheetRule(); }));
    for (int i = 0; i < 8; ++i)
        connect(m_note[i], &QComboBox::currentIndexChanged, this, Slot("cmbNote_Click", [this, i] { noteChanged(i); }));
}

void frmBarCodePrintSet::Form_Load()
{
    // The first item added to the empty paper list becomes current and fires its signal; the flag
    // makes sheetRule return until the list is complete.
    m_loading = true;
    LabelSheets::WriteFirstUseDefaults();
    for (QComboBox* c : m_note) {
        c->addItems({QStringLiteral(" "), QStringLiteral("상품명"), QStringLiteral("바코드"), QStringLiteral("금액")});
        c->setCurrentIndex(0);
    }
    m_paper->addItem(QStringLiteral("사용자설정"), 0);
    m_paper->addItem(QStringLiteral("레이테크(Latech) LPT-2116 (4 * 10) 40칸"), 1);
    m_paper->addItem(QStringLiteral("레이테크(Latech) LPT-2128 (5 * 14) 70칸"), 2);
    m_paper->setCurrentIndex(0);
    m_loading = false;
    sheetRule();
    DispDestPrinter();
    loadSettings();
    m_info->setText(QStringLiteral("\n  * 위쪽여백 : 위로 이동   → 현재보다 작은값\n"
                                   "               아래로 이동 → 현재보다 큰값\n\n"
                                   "  * 왼쪽여백 : 좌로 이동   → 현재보다 작은값\n"
                                   "               우로 이동   → 현재보다 큰값\n\n"
                                   "  * 마이너스(-)와 소수점도 설정가능"));
    const int type = int(VbVal(LabelSettings::Get(QStringLiteral("CUSTOM_용지"), QStringLiteral("1"))));
    // A change of index runs sheetRule through the signal. When the stored type is already
    // current, or is not in the list, no signal comes and sheetRule is called directly.
    const int at = m_paper->findData(type);
    if (at >= 0 && at != m_paper->currentIndex())
        m_paper->setCurrentIndex(at);
    else
        sheetRule();
}

void frmBarCodePrintSet::sheetRule()
{
    if (m_loading)
        return;
    const int type = m_paper->currentData().toInt();
    for (int b : kSizeBoxes)
        m_field[b]->setEnabled(type == 0);
    // The custom sheet reads back everything stored, including margins and note boxes, not just
    // the sizes.
    if (type == 0) {
        loadSettings();
        return;
    }
    // The sizes of a built-in sheet are only shown, in disabled boxes; btnSave_Click does not
    // store them.
    const LabelSheets::Geometry g = LabelSheets::BuiltIn(type);
    const double v[6] = {g.width, g.height, g.hgap, g.vgap, double(g.across), double(g.perSheet)};
    for (int i = 0; i < 6; ++i)
        m_field[kSizeBoxes[i]]->setText(number(v[i]));
}

void frmBarCodePrintSet::loadSettings()
{
    if (m_paper->currentData().toInt() == 0)
        for (int b : kSizeBoxes)
            m_field[b]->setText(number(num(kSizeKeys[b])));
    m_normSkip->setChecked(num("규격인쇄안함") == 1);
    m_field[4]->setText(number(num("CUSTOM_여백위")));
    m_field[5]->setText(number(num("CUSTOM_여백좌")));
    // Every box is enabled and blank before the stored texts go in, so no lock from an earlier
    // state remains.
    for (QComboBox* c : m_note) {
        c->setEnabled(true);
        c->setCurrentIndex(0);
    }
    // The layout number gives the first box of the stored texts: 2 starts at box 0, 3 and 4 at box
    // 2, 5 and 6 at box 4. With layout 4 the four texts go to boxes 2 to 5, which are rows 1 and
    // 2.
    const int layout = LabelSettings::Whole(VbVal(LabelSettings::Get(QStringLiteral("기타출력5"), QStringLiteral("3"))));
    int start = 0;
    switch (layout) {
    case 2: start = 0; break;
    case 3: case 4: start = 2; break;
    case 5: case 6: start = 4; break;
    case 1: start = 7; break;
    default: start = 0; break;
    }
    for (int k = 0; k < 4 && start + k <= 7; ++k) {
        const QString v = LabelSettings::Get(QStringLiteral("기타출력%1").arg(k + 1));
        // A text that is not in the list gives index -1, which leaves the box without a selection,
        // and blank() counts that as blank. Each change of index also runs noteChanged, which sets
        // the locks again.
        m_note[start + k]->setCurrentIndex(m_note[start + k]->findText(v));
    }
}

bool frmBarCodePrintSet::blank(int i) const { return m_note[i]->currentText().trimmed().isEmpty(); }

void frmBarCodePrintSet::enableRow(int row, bool on)
{
    m_note[2 * row]->setEnabled(on);
    m_note[2 * row + 1]->setEnabled(on);
}

void frmBarCodePrintSet::noteChanged(int i)
{
    const int row = i / 2;
    // A filled row locks each row that is not its neighbour: row 0 locks 2 and 3, row 1 locks 3,
    // row 2 locks 0, row 3 locks 0 and 1.
    if (!blank(i)) {
        switch (row) {
        case 0: enableRow(2, false); enableRow(3, false); break;
        case 1: enableRow(3, false); break;
        case 2: enableRow(0, false); break;
        case 3: enableRow(0, false); enableRow(1, false); break;
        }
        return;
    }
    // The other box of the row is still filled, so its locks stay.
    if (rowUsed(row))
        return;
    switch (row) {
    case 0:
        // Clearing row 0 frees row 2 at once, but row 3 stays locked while row 1 is in use,
        // because row 1 locks it too.
        enableRow(2, true);
        if (!rowUsed(1))
            enableRow(3, true);
        break;
    case 1:
        if (!rowUsed(0))
            enableRow(3, true);
        break;
    case 2:
        if (!rowUsed(3))
            enableRow(0, true);
        break;
    case 3: enableRow(1, true); break;
    }
}

void frmBarCodePrintSet::DispDestPrinter()
{
    QString name = PrnSettings::Printer(PrnSettings::KindName(PrnSettings::Label)).trimmed();
    // The current printer is shown only when no label printer is stored and at least one is
    // installed.
    if (name.isEmpty() && PrnPrinters::AnyInstalled())
        name = PrnPrinters::Current();
    m_printer->setText(QStringLiteral("프린터: ") + name);
}

void frmBarCodePrintSet::btnSave_Click()
{
    using LabelSettings::Set;
    Set(QStringLiteral("규격인쇄안함"), m_normSkip->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const int type = m_paper->currentData().toInt();
    Set(QStringLiteral("CUSTOM_용지"), QString::number(type));
    // With a built-in sheet the stored custom sizes stay untouched, so they are there again when
    // the custom sheet is chosen.
    if (type == 0)
        for (int b : kSizeBoxes)
            Set(QString::fromUtf8(kSizeKeys[b]), m_field[b]->text());
    Set(QStringLiteral("CUSTOM_여백위"), m_field[4]->text());
    Set(QStringLiteral("CUSTOM_여백좌"), m_field[5]->text());
    int start = 0;
    // Finds the first enabled, filled box and rounds down to the start of its row: box 3 gives 3 /
    // 2 * 2 = 2. With no such box the start stays 0.
    for (int i = 0; i < 8; ++i)
        if (m_note[i]->isEnabled() && !blank(i)) {
            start = i / 2 * 2;
            break;
        }
    // Four boxes from 6 would run past box 7, so a job with only row 3 is stored from box 4, where
    // loadSettings expects layout 6.
    if (start == 6)
        start = 4;
    for (int k = 0; k < 4; ++k)
        Set(QStringLiteral("기타출력%1").arg(k + 1), m_note[start + k]->currentText().trimmed());
    auto used = [this](int row) { return m_note[2 * row]->isEnabled() && rowUsed(row); };
    // Layout 1 means that no row is used. Row 3 is tested before row 2 because layout 6 also
    // covers both rows together, while 5 is row 2 alone.
    QString layout = QStringLiteral("1");
    if (used(0))
        layout = QStringLiteral("2");
    else if (used(1))
        layout = used(2) ? QStringLiteral("4") : QStringLiteral("3");
    else if (used(3))
        layout = QStringLiteral("6");
    else if (used(2))
        layout = QStringLiteral("5");
    Set(QStringLiteral("기타출력5"), layout);
    Unload();
}

void frmBarCodePrintSet::Form_KeyDown(int* key, int shift)
{
    // This is F2, as on the save button. The key is zeroed before the save, which ends by
    // unloading the window.
    if (shift == 0 && *key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    }
}
