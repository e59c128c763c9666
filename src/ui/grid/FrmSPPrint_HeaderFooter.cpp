/*
 * Edits the print header and footer of the grid in g_oPrnSpread as a sheet of nine lines, with a
 * left, centre and right text on each line and a narrow button column beside each text.
 * GetHeaderDetail parses a code string into the cells, and SaveConfiguration builds a code string
 * from them through GetCellData and stores it in the grid's print properties. The header and the
 * footer share the one sheet, and the checked Option3 button decides which of the two a save or
 * reset touches. Fonts live in m_cellFont next to the cells, so a cell's font has to be changed
 * through setCellFont to reach the saved codes.
 */
#include "ui/grid/FrmSPPrint_HeaderFooter.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace modSpreadPrint;

namespace {
// One chooser is shared by every instance of the dialog; while it is empty, FontButton_Click opens
// Qt's font dialog.
FrmSPPrint_HeaderFooter::FontChooser g_fontChooser;
const long kPageColour = fpSpread::RGB(128, 128, 128);
}

void FrmSPPrint_HeaderFooter::SetFontChooser(FontChooser f) { g_fontChooser = std::move(f); }

FrmSPPrint_HeaderFooter::FrmSPPrint_HeaderFooter()
    : TaskForm(QStringLiteral("FrmSPPrint_HeaderFooter"), Kind::Dialog)
{
    SetCaption(QStringLiteral("Change Header/Footer Attributes"));
    auto* lay = new QVBoxLayout(this);
    for (const char* t : {"  To customize header or footer text:", "1. Choose to apply text to the Header or Footer",
                          "2. Enter your text below and press the OK button to save your changes",
                          "- Text in the first column will be left justified, center column will be centered, and "
                          "the right column will be right justified",
                          "- You can change the font characteristics by pressing the button next to the selected cell",
                          "To Insert Page Numbers:",
                          "Right click the mouse to insert/remove page numbering to the highlighted cell"})
        lay->addWidget(new QLabel(QLatin1String(t), this));
    auto* apply = new QGroupBox(QStringLiteral("Apply to"), this);
    auto* al = new QHBoxLayout(apply);
    Option3[0] = new QRadioButton(QStringLiteral("Header Text"), apply);
    Option3[1] = new QRadioButton(QStringLiteral("FooterText"), apply);
    Command3 = new QPushButton(QStringLiteral("Save Header Text"), apply);
    al->addWidget(Option3[0]);
    al->addWidget(Option3[1]);
    al->addWidget(Command3);
    al->addWidget(new QLabel(QStringLiteral("Press the Save button before changing the 'Apply to' to avoid losing your changes"), apply));
    lay->addWidget(apply);
    fpSpread1 = new fpSpread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    lay->addWidget(fpSpread1, 1);
    auto* bl = new QHBoxLayout;
    Command4 = new QPushButton(QStringLiteral("Reset Text"), this);
    Command5 = new QPushButton(QStringLiteral("기본값"), this);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    bl->addWidget(Command4);
    bl->addWidget(Command5);
    bl->addStretch();
    bl->addWidget(Command1);
    bl->addWidget(Command2);
    lay->addLayout(bl);
    resize(760, 520);

    connect(Option3[0], &QRadioButton::clicked, this, [this] { Option3_Click(0); });
    connect(Option3[1], &QRadioButton::clicked, this, [this] { Option3_Click(1); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // Only the button columns pass: 2, 4 and 6 belong to the texts in 1, 3 and 5.
    connect(fpSpread1, &fpSpread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == 2 || col == 4 || col == 6) FontButton_Click(col, row);
    });
    connect(fpSpread1, &fpSpread::RightClick, this,
            [this](int kind, int col, int row, int, int) { fpSpread1_RightClick(kind, col, row); });
    // Mode 1 is a cell entering edit mode; it makes the Save button usable again after
    // Command3_Click has disabled it.
    connect(fpSpread1, &fpSpread::EditModeChanged, this, [this](int, int, int mode, bool) {
        if (mode == 1) Command3->setEnabled(true);
    });
}

// InitSpread has to run before GetHeaderDetail, because it creates the rows and columns and resets
// the fonts that the parsed text then fills in. The dialog opens on the header; the footer is read
// when Option3_Click selects it.
void FrmSPPrint_HeaderFooter::Form_Load()
{
    InitSpread();
    Option3[0]->setChecked(true);
    QFont b = Option3[0]->font();
    b.setBold(true);
    Option3[0]->setFont(b);
    if (fpSpread* sp = g_oPrnSpread) GetHeaderDetail(SpreadPrint::Props(sp).PrintHeader);
}

void FrmSPPrint_HeaderFooter::InitSpread()
{
    fpSpread* s = fpSpread1;
    s->SetMaxRows(9);
    s->SetMaxCols(6);
    s->setShowGrid(false);
    s->setTabKeyNavigation(true);
    s->SetColWidth(0, 5);
    for (int r = 1; r <= 9; ++r) s->SetText(0, r, QStringLiteral("Line ") + QString::number(r));
    const char* heads[] = {"Left Justify", "Center", "Right Justify"};
    for (int k = 0; k < 3; ++k) {
        const int c = 1 + 2 * k;
        s->SetColWidth(c, 20);
        s->SetText(c, 0, QLatin1String(heads[k]));
        s->SetColWidth(c + 1, 3);
        s->SetText(c + 1, 0, QStringLiteral(" "));
        // Row -1 addresses the whole column, so one pass turns all nine cells beside the text
        // column into "..." buttons. For k = 1 the text column c is 3 and its buttons are in
        // column 4.
        s->SetCol(c + 1);
        s->SetRow(-1);
        s->SetCellType(fpSpread::CT_Button);
        s->SetTypeButtonText(QStringLiteral("..."));
        s->SetFontBold(true);
        s->SetBackColor(fpSpread::RGB(192, 192, 192));
    }
    // The array is indexed [line][column] with the grid's own numbers starting at 1, hence 10 by 7
    // for nine lines and six columns; row 0 and column 0 only pad it.
    for (int l = 0; l < 10; ++l)
        for (int c = 0; c < 7; ++c) m_cellFont[l][c] = HeaderCodes::Font{};
}

// Both tests are needed: text typed by hand that happens to equal PageNumberText sits in an edit
// cell and is still saved as plain text, not as a page number code.
bool FrmSPPrint_HeaderFooter::IsPageNumberCell(int col, int line) const
{
    return fpSpread1->CellTypeAt(col, line) == fpSpread::CT_StaticText
        && fpSpread1->GetText(col, line) == HeaderCodes::PageNumberText;
}

// Switches a text cell between a locked-in page number and free text. Switching off also empties
// the cell and returns it to black; the entry in m_cellFont is kept either way, so the cell's font
// survives the change.
void FrmSPPrint_HeaderFooter::setPageCell(int col, int line, bool on)
{
    fpSpread* s = fpSpread1;
    s->SetCol(col);
    s->SetRow(line);
    if (on) {
        s->SetCellType(fpSpread::CT_StaticText);
        s->SetForeColor(kPageColour);
        s->SetText(col, line, HeaderCodes::PageNumberText);
    } else {
        s->SetCellType(fpSpread::CT_Edit);
        s->SetForeColor(0);
        s->SetText(col, line, QString());
    }
}

// The grid cell shows only the name, size and bold of the font. Italic, underline and strike are
// held in m_cellFont alone, and GetCellData takes the font codes from there, not from the cell.
void FrmSPPrint_HeaderFooter::setCellFont(int col, int line, const HeaderCodes::Font& f)
{
    m_cellFont[line][col] = f;
    fpSpread1->SetCol(col);
    fpSpread1->SetRow(line);
    fpSpread1->SetFontName(f.name);
    // A size of zero or less leaves the size the cell already shows.
    if (f.size > 0) fpSpread1->SetFontSize(f.size);
    fpSpread1->SetFontBold(f.bold);
}

void FrmSPPrint_HeaderFooter::AddCellData(int col)
{
    // The cell takes the font current when its part is chosen; the font is
    // set by GetHeaderDetail through setCellFont.
    Q_UNUSED(col);
}

// Replaces the whole sheet with the parsed codes. All text cells are blanked first, since the loop
// below writes only the parts that occur in the string; an empty string therefore just leaves a
// blank sheet.
void FrmSPPrint_HeaderFooter::GetHeaderDetail(const QString& detailtext)
{
    for (int l = 1; l <= 9; ++l)
        for (int c = 1; c <= 5; c += 2) {
            // A page number cell must go back to an edit cell here, or new text would land in a
            // static cell that can't be typed into.
            if (fpSpread1->CellTypeAt(c, l) == fpSpread::CT_StaticText) setPageCell(c, l, false);
            fpSpread1->SetText(c, l, QString());
        }
    if (detailtext.isEmpty()) return;
    const HeaderCodes::Result res = HeaderCodes::Parse(detailtext);
    // Parsed lines count from 0 and grid lines from 1; lines after the ninth have no row and are
    // not shown. Part k goes to column 1 + 2k, so the right part, k = 2, lands in column 5.
    for (int i = 0; i < res.lines.size() && i < 9; ++i) {
        const int line = i + 1;
        for (int k = 0; k < 3; ++k) {
            const HeaderCodes::Part& part = res.lines[i].parts[k];
            if (!part.chosen && part.IsEmpty()) continue;
            const int col = 1 + 2 * k;
            m_line = line;
            m_col = col;
            // A part that was never chosen takes the font of its first run. The check above has
            // already skipped unchosen parts that are empty, so a first run is expected to exist
            // here.
            setCellFont(col, line, part.chosen ? part.font : part.runs.first().font);
            const QString t = HeaderCodes::PartText(part);
            if (t == HeaderCodes::PageNumberText) setPageCell(col, line, true);
            else fpSpread1->SetText(col, line, t);
        }
    }
    // The message comes last, so whatever could be parsed is already in the sheet behind it.
    if (!res.error.isEmpty())
        modMsgBox::ShowBox(res.error, QStringLiteral("GetHeaderDetail"), modMsgBox::StyleOkOnly);
}

// Encodes one text cell in the order font, alignment, content. Text in column 3 gives its font
// codes, then "/c", then the encoded text; a page number cell in column 5 ends in "/r/p".
QString FrmSPPrint_HeaderFooter::GetCellData(int col, int line)
{
    QString out = HeaderCodes::FontCodes(m_cellFont[line][col]);
    out += col == 1 ? QStringLiteral("/l") : col == 3 ? QStringLiteral("/c") : QStringLiteral("/r");
    if (IsPageNumberCell(col, line)) out += QStringLiteral("/p");
    else out += HeaderCodes::EncodeText(fpSpread1->GetText(col, line));
    return out;
}

void FrmSPPrint_HeaderFooter::SaveConfiguration()
{
    // Ends an edit in progress and lets pending events run, so that text still in the cell editor
    // is in the grid before the loops below read it.
    fpSpread1->SetEditMode(false);
    QApplication::processEvents();
    int last = 0;
    for (int l = 1; l <= 9; ++l)
        for (int c = 1; c <= 5; c += 2)
            if (!fpSpread1->GetText(c, l).isEmpty()) last = l;
    QString out;
    for (int l = 1; l <= last; ++l) {
        for (int c = 1; c <= 5; c += 2)
            if (!fpSpread1->GetText(c, l).isEmpty()) out += GetCellData(c, l);
        out += QStringLiteral("/n");
    }
    fpSpread* sp = g_oPrnSpread;
    if (!sp) return;
    if (Option3[0]->isChecked()) SpreadPrint::Props(sp).PrintHeader = out;
    else SpreadPrint::Props(sp).PrintFooter = out;
}

// Reloads the sheet from the stored codes of the chosen side, so edits not saved before the switch
// are lost. The setChecked call doesn't lead back here, because it doesn't emit the clicked signal
// this method is connected to.
void FrmSPPrint_HeaderFooter::Option3_Click(int index)
{
    for (int i = 0; i < 2; ++i) {
        QFont f = Option3[i]->font();
        f.setBold(i == index);
        Option3[i]->setFont(f);
    }
    Option3[index]->setChecked(true);
    if (fpSpread* sp = g_oPrnSpread)
        GetHeaderDetail(index == 0 ? SpreadPrint::Props(sp).PrintHeader : SpreadPrint::Props(sp).PrintFooter);
    Command3->setText(index == 0 ? QStringLiteral("Save Header Text") : QStringLiteral("Save Footer Text"));
}

void FrmSPPrint_HeaderFooter::Command1_Click()
{
    SaveConfiguration();
    Unload();
}

void FrmSPPrint_HeaderFooter::Command2_Click() { Unload(); }

// The button is disabled only after the save, which itself ends cell editing and processes events.
void FrmSPPrint_HeaderFooter::Command3_Click()
{
    SaveConfiguration();
    Command3->setEnabled(false);
}

void FrmSPPrint_HeaderFooter::Command4_Click()
{
    const int a = modMsgBox::ShowBox(
        QStringLiteral("Are you sure you want to clear the text and formatting for the selected header?"),
        QStringLiteral("Clear Text"), modMsgBox::StyleYesNo);
    if (a != modMsgBox::AnsYes) return;
    fpSpread* sp = g_oPrnSpread;
    if (!sp) return;
    // A reference to the stored string itself: clearing it changes the grid's print properties at
    // once, without waiting for OK, and Cancel doesn't bring the text back.
    QString& target = Option3[0]->isChecked() ? SpreadPrint::Props(sp).PrintHeader : SpreadPrint::Props(sp).PrintFooter;
    target.clear();
    GetHeaderDetail(target);
}

// Works on a copy of the font, so a cancelled choice leaves both the cell and m_cellFont as they
// were. The line check keeps clicks outside the nine lines from indexing the array.
void FrmSPPrint_HeaderFooter::FontButton_Click(int col, int line)
{
    const int textCol = col - 1;
    if (line < 1 || line > 9) return;
    HeaderCodes::Font f = m_cellFont[line][textCol];
    bool ok = false;
    if (g_fontChooser) {
        ok = g_fontChooser(f);
    } else {
        const QFont chosen = QFontDialog::getFont(&ok, f.ToQFont(), this);
        if (ok) {
            f.name = chosen.family();
            f.size = chosen.pointSizeF();
            f.bold = chosen.bold();
            f.italic = chosen.italic();
            f.underline = chosen.underline();
            f.strike = chosen.strikeOut();
        }
    }
    if (ok) setCellFont(textCol, line, f);
}

void FrmSPPrint_HeaderFooter::fpSpread1_RightClick(int clickType, int, int)
{
    // The grid reports a right click once, as kind 1.
    if (clickType != 1 && clickType != 2) return;
    // Acts on the active cell, not on the one under the mouse. A page number cell is cleared, an
    // empty cell gets the page number, and a cell with other text is replaced only after a Yes.
    const int col = fpSpread1->ActiveCol(), line = fpSpread1->ActiveRow();
    if (col != 1 && col != 3 && col != 5) return;
    if (IsPageNumberCell(col, line)) {
        setPageCell(col, line, false);
        return;
    }
    if (fpSpread1->GetText(col, line).isEmpty()) {
        setPageCell(col, line, true);
        return;
    }
    const int a = modMsgBox::ShowBox(
        QStringLiteral("Inserting page numbering in this cell will overwrite your exiting text.  Do you want to "
                       "replace the existing text with page numbers?"),
        QStringLiteral("Replace Existing Text"), modMsgBox::StyleYesNo | modMsgBox::StyleQuestion);
    if (a == modMsgBox::AnsYes) setPageCell(col, line, true);
}
