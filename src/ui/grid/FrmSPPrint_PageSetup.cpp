/*
 * Shows the print properties of the grid in g_oPrnSpread for editing and writes them back when OK
 * is pressed. Form_Load converts the stored margins to inches and fills the controls, and
 * Command2_Click converts them back, updates the grid's properties and saves the same choices as
 * print settings. The preview zoom is kept apart from the grid's properties, as an index into the
 * list from ZoomTexts. The header and footer editor opened from here stores its own changes, so
 * Cancel in this dialog doesn't undo them.
 */
#include "ui/grid/FrmSPPrint_PageSetup.h"
#include "ui/grid/FrmSPPrint_HeaderFooter.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modSpreadPrint;

FrmSPPrint_PageSetup::FrmSPPrint_PageSetup() : TaskForm(QStringLiteral("FrmSPPrint_PageSetup"), Kind::Dialog)
{
    SetCaption(QStringLiteral("Setup"));
    auto* lay = new QVBoxLayout(this);
    auto* hf = new QGroupBox(QStringLiteral("머릿말/꼬릿말 설정"), this);
    auto* hfl = new QHBoxLayout(hf);
    Command1 = new QPushButton(QStringLiteral("머릿말/꼬릿말 변경"), hf);
    hfl->addWidget(Command1);
    lay->addWidget(hf);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    auto* mg = new QGroupBox(QStringLiteral("여백 설정 (inch) - 페이지 맞춤시 적용안됨"), this);
    auto* ml = new QGridLayout(mg);
    const char* labels[] = {"Left:", "Right:", "Top:", "Bottom:"};
    // Two label and box pairs go on each row: i = 3 (Bottom) puts its label at row 1, column 2 and
    // its box at column 3. The index order left, right, top, bottom is relied on by Form_Load and
    // Command2_Click.
    for (int i = 0; i < 4; ++i) {
        pagemargin[i] = new QLineEdit(mg);
        // The mask holds one digit before the point and two after it, so a box covers 0.00 to 9.99
        // inches; unfilled places show as "_".
        pagemargin[i]->setInputMask(QStringLiteral("0.00;_"));
        ml->addWidget(new QLabel(QLatin1String(labels[i]), mg), i / 2, (i % 2) * 2);
        ml->addWidget(pagemargin[i], i / 2, (i % 2) * 2 + 1);
        connect(pagemargin[i], &QLineEdit::editingFinished, this, [this, i] { pagemargin_LostFocus(i); });
    }
    lay->addWidget(mg);

    auto* zg = new QGroupBox(QStringLiteral("미리보기 확대 설정"), this);
    auto* zl = new QHBoxLayout(zg);
    zl->addWidget(new QLabel(QStringLiteral("Zoom:"), zg));
    Combo1 = new QComboBox(zg);
    zl->addWidget(Combo1, 1);
    lay->addWidget(zg);

    auto* og = new QGroupBox(QStringLiteral("출력 방향 - 페이지 맞춤시 적용안됨"), this);
    auto* ol = new QHBoxLayout(og);
    porientation[0] = new QRadioButton(QStringLiteral("세로"), og);
    porientation[1] = new QRadioButton(QStringLiteral("가로"), og);
    ol->addWidget(porientation[0]);
    ol->addWidget(porientation[1]);
    lay->addWidget(og);

    auto* bl = new QHBoxLayout;
    Command2[0] = new QPushButton(QStringLiteral("OK"), this);
    Command2[1] = new QPushButton(QStringLiteral("Cancel"), this);
    bl->addStretch();
    bl->addWidget(Command2[0]);
    bl->addWidget(Command2[1]);
    lay->addLayout(bl);
    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });
}

void FrmSPPrint_PageSetup::Form_Load()
{
    fpSpread* sp = g_oPrnSpread;
    if (!sp) return;
    const SpreadPrintProps& pr = SpreadPrint::Props(sp);
    // Any scaling method other than 0 locks the margins and the orientation, which the group
    // titles describe as not applied when fitting to pages.
    const bool fit = pr.PrintScalingMethod != 0;
    for (QRadioButton* r : porientation) r->setEnabled(!fit);
    for (QLineEdit* e : pagemargin) e->setEnabled(!fit);
    const double m[4] = {pr.PrintMarginLeft, pr.PrintMarginRight, pr.PrintMarginTop, pr.PrintMarginBottom};
    // Margins are stored at 1440 units to the inch: 720 shows as "0.50". Two decimals are kept, so
    // 500 shows as "0.35" and is written back by OK as 504.
    for (int i = 0; i < 4; ++i) pagemargin[i]->setText(QString::number(m[i] / 1440.0, 'f', 2));
    // Only the value 2 selects landscape; anything else is shown as portrait.
    porientation[pr.PrintOrientation == 2 ? 1 : 0]->setChecked(true);
    Combo1->clear();
    Combo1->addItems(ZoomTexts());
    // An index outside the list leaves the combo box at its own default entry.
    if (g_iPrnZoomType >= 0 && g_iPrnZoomType < Combo1->count()) Combo1->setCurrentIndex(g_iPrnZoomType);
}

namespace {
// A masked box's text with every unfilled place read as "0".
QString filled(const QLineEdit* e)
{
    // displayText is used because text() leaves out the mask's blank characters, and with them the
    // position of each digit. A box showing "_.5_" is read as "0.50".
    QString t = e->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char('0'));
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    return t;
}
}

// Writes the completed number back, so the user sees the value that MarginValue will return.
void FrmSPPrint_PageSetup::pagemargin_LostFocus(int index) { pagemargin[index]->setText(filled(pagemargin[index])); }

double FrmSPPrint_PageSetup::MarginValue(int index) const { return filled(pagemargin[index]).toDouble(); }

void FrmSPPrint_PageSetup::Command1_Click()
{
    auto* d = new FrmSPPrint_HeaderFooter;
    d->ShowModal(this);
    if (d->IsLoaded()) d->Unload();
}

void FrmSPPrint_PageSetup::Command2_Click(int index)
{
    if (index == 0) {
        fpSpread* sp = g_oPrnSpread;
        // A combo box without a selection reports -1, which is taken as the first entry. That
        // happens when no grid was set, since Form_Load then returns before filling the list.
        const int zoom = std::max(0, Combo1->currentIndex());
        SetPreviewZoom(short(zoom));
        g_iPrnZoomType = short(zoom);
        // Without a grid only the zoom is applied and saved.
        if (sp) {
            SpreadPrintProps& pr = SpreadPrint::Props(sp);
            pr.PrintMarginTop = MarginValue(2) * 1440.0;
            pr.PrintMarginBottom = MarginValue(3) * 1440.0;
            pr.PrintMarginLeft = MarginValue(0) * 1440.0;
            pr.PrintMarginRight = MarginValue(1) * 1440.0;
            pr.PrintOrientation = porientation[0]->isChecked() ? 1 : 2;
            // The settings hold margins in inches, while the grid's properties above hold the same
            // values times 1440.
            SavePrnSetting(QStringLiteral("PrintMarginTop"), QString::number(MarginValue(2)));
            SavePrnSetting(QStringLiteral("PrintMarginBottom"), QString::number(MarginValue(3)));
            SavePrnSetting(QStringLiteral("PrintMarginLeft"), QString::number(MarginValue(0)));
            SavePrnSetting(QStringLiteral("PrintMarginRight"), QString::number(MarginValue(1)));
            SavePrnSetting(QStringLiteral("PrintOrientation"), QString::number(pr.PrintOrientation));
        }
        SavePrnSetting(QStringLiteral("PrintZoomType"), QString::number(zoom));
    }
    // Reached by both buttons: Cancel (index 1) skips the block above and closes without writing
    // anything.
    Unload();
}
