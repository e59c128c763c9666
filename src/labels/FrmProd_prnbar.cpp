/*
 * Collects products in a grid and prints barcode labels for them, on label sheets or on a thermal
 * printer. Rows come from cellEdited, through a barcode or the product picker, or from AddRowData.
 * The grid keeps one blank row at its end: new products go into it, and deleting and printing
 * leave it out. btnPrint_Click hands the grid to LabelSheets or, through LabelRows and
 * Print_Thermal, to the thermal port. The printer kind and the two price options are stored as
 * soon as they change, except while m_loading is set.
 */
#include "labels/FrmProd_prnbar.h"
#include "core/db/modBarCode.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheets.h"
#include "labels/ThermalPort.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kForm = QStringLiteral("FrmProd_prnbar");
// Separates the fields in the picker's filter and in the records it returns.
const QChar kNul(0);
QString setting(const char* key, const char* def) { return LabelSettings::FormGet(QString::fromUtf8(key), QString::fromUtf8(def)); }
}

FrmProd_prnbar::FrmProd_prnbar(QWidget* parent)
    : TaskForm(kForm, Kind::Task, parent), m_sp(new fpSpread(this)), m_cmbPrinter(new QComboBox(this)),
      m_cmbStartPos(new QComboBox(this)), m_lblLabelPos(new QLabel(QStringLiteral("라벨 시작위치:"), this)),
      m_chkPrnPrice(new QCheckBox(QStringLiteral("단가인쇄"), this)),
      m_chkPrice10(new QCheckBox(QStringLiteral("인쇄단가10%올림"), this))
{
    SetCaption(QStringLiteral("바코드 인쇄"));
    m_sp->setObjectName(QStringLiteral("spList"));
    m_cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    m_cmbStartPos->setObjectName(QStringLiteral("cmbStartPos"));
    m_lblLabelPos->setObjectName(QStringLiteral("lblLabelPos"));
    m_chkPrnPrice->setObjectName(QStringLiteral("chkPrnPrice"));
    m_chkPrice10->setObjectName(QStringLiteral("chkPrice10PctUp"));
    m_cmbPrinter->addItems({QStringLiteral("일반 프린터기 (레이저, 잉크젯) "), QStringLiteral("전용 프린터기 (TTP-243)"),
                            QStringLiteral("전용 프린터기 (EasyCoder C4)")});
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(FormKit::FieldCaption(this, QStringLiteral("프린터종류:")));
    top->addWidget(m_cmbPrinter);
    top->addWidget(m_lblLabelPos);
    top->addWidget(m_cmbStartPos);
    top->addStretch(1);
    auto* opts = new QHBoxLayout;
    opts->addWidget(m_chkPrnPrice);
    opts->addWidget(m_chkPrice10);
    opts->addStretch(1);
    const std::pair<const char*, const char*> buttons[] = {
        {"btnRecDel", "지움 F4  "}, {"btnPrint", "인쇄 F7  "}, {"btnSetup", "인쇄설정    "}, {"btnClose", "닫기 &C   "}};
    for (const auto& [name, caption] : buttons)
        opts->addWidget(FormKit::Button(this, QString::fromUtf8(caption), name));
    root->addLayout(top);
    root->addLayout(opts);
    root->addWidget(m_sp, 1);
    // Finds the button by its object name, so the buttons must have been created under these names
    // before this is used.
    auto on = [this](const char* name, const char* proc, std::function<void()> f) {
        connect(findChild<QPushButton*>(QString::fromUtf8(name)), &QPushButton::clicked, this, Slot(proc, f));
    };
    on("btnRecDel", "btnRecDel_Click", [this] { btnRecDel_Click(); });
    on("btnPrint", "btnPrint_Click", [this] { btnPrint_Click(); });
    on("btnSetup", "btnSetup_Click", [this] { btnSetup_Click(); });
    on("btnClose", "btnClose_Click", [this] { Unload(); });
    // The controls follow the printer kind even during loading, but the setting is written only
    // for a change made afterwards.
    connect(m_cmbPrinter, &QComboBox::currentIndexChanged, this, Slot("cmbPrinter_Click", [this] {
                applyKind();
                if (!m_loading)
                    LabelSettings::FormSet(QString::fromUtf8(LabelSettings::kPrinterKind), QString::number(m_cmbPrinter->currentIndex()));
            }));
    auto store = [this](QCheckBox* box, const char* key) {
        connect(box, &QCheckBox::toggled, this, Slot("chk_Click", [this, box, key] {
                    if (!m_loading)
                        LabelSettings::FormSet(QString::fromUtf8(key), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
                }));
    };
    store(m_chkPrnPrice, LabelSettings::kPrnPrice);
    store(m_chkPrice10, LabelSettings::kPrice10);
    connect(m_sp, &fpSpread::EditModeChanged, this, Slot("spList_EditMode", [this](int col, int row, int mode, bool changed) {
                // Mode 1 is the start of an edit, which lowers the Enter flag. At its end the cell
                // is handled if its text changed, or if Enter was pressed on a name left empty,
                // which asks for the picker.
                if (mode == 1) {
                    m_oldText = m_sp->GetText(col, row);
                    m_enter = false;
                } else if (changed || (m_enter && col == Name && m_sp->GetText(col, row).isEmpty())) {
                    cellEdited(col, row);
                }
            }));
    connect(m_sp, &fpSpread::KeyDown, this, Slot("spList_KeyDown", [this](int* key, int) {
                if (*key != VbKeys::Return)
                    return;
                // Stays set until the next edit starts; the end of an edit and the leaving of a
                // cell both look at it.
                m_enter = true;
                const int c = m_sp->ActiveCol(), r = m_sp->ActiveRow();
                // Enter on an empty name cell that is not being edited opens the picker.
                if (!m_sp->EditMode() && c == Name && m_sp->GetText(c, r).isEmpty()) {
                    m_oldText.clear();
                    cellEdited(c, r);
                }
            }));
    // For example, Enter in the name cell would go to the next column; that move is cancelled and
    // the cursor set on 매수 instead. A move to 매수 itself passes, so the jump made here is not
    // cancelled in turn.
    connect(m_sp, &fpSpread::LeaveCell, this, [this](int col, int row, int newCol, int newRow, bool* cancel) {
        // After Enter the cursor stays in the row and lands on 매수.
        if (m_enter && newRow == row && newCol != col && newCol != Copies && newCol > 0) {
            *cancel = true;
            m_sp->SetActiveCell(Copies, row);
        }
    });
}

void FrmProd_prnbar::Form_Load()
{
    // Filling the controls raises their change signals; the flag keeps those from writing the
    // settings back.
    m_loading = true;
    FormKit::CenterTop(this, 7830, 9060);
    m_chkPrnPrice->setChecked(setting(LabelSettings::kPrnPrice, "0") == QLatin1String("1"));
    m_chkPrice10->setChecked(setting(LabelSettings::kPrice10, "0") == QLatin1String("1"));
    const int kind = int(VbVal(setting(LabelSettings::kPrinterKind, "0")));
    m_cmbPrinter->setCurrentIndex(kind >= 0 && kind <= 2 ? kind : 0);
    // Called directly, because selecting the item that is already current raises no signal and the
    // controls would keep their initial visibility.
    applyKind();
    LabelSheets::FillStartPositions(m_cmbStartPos);
    modSpread60::CommonSpreadDesign(m_sp, false, true, false, false, true);
    m_sp->SetMaxCols(ColCount);
    const char* headers[] = {"코드", "상품명", "규격", "바코드", "단가", "매수", "관리코드"};
    const double widths[] = {6, 17, 9, 11, 7, 4.5, 7.5};
    // Grid columns count from 1 and row 0 is the header, so column c takes entry c - 1 of both
    // arrays.
    for (int c = 1; c <= ColCount; ++c) {
        m_sp->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        m_sp->SetColWidth(c, widths[c - 1]);
    }
    modSpread60::SetNumberCell(m_sp, Copies, 0);
    modSpread60::SetNumberCell(m_sp, Price, modMain::PriceDecimals);
    // The code and the second code come from the product data and are not typed.
    modSpread60::SetColLock(m_sp, Code, true, true);
    modSpread60::SetColLock(m_sp, Code2, true, true);
    // The form starts with its one blank row. AddRowData writes into the last row, so it needs
    // this to have run.
    m_sp->SetMaxRows(1);
    m_sp->SetActiveCell(Name, 1);
    m_loading = false;
}

void FrmProd_prnbar::applyKind()
{
    // Index 0 is the sheet printer, and no selection (-1) is treated the same. The start position
    // belongs to sheets; the price switch is read only for thermal labels.
    const bool sheets = m_cmbPrinter->currentIndex() <= 0;
    m_cmbStartPos->setVisible(sheets);
    m_lblLabelPos->setVisible(sheets);
    m_chkPrnPrice->setVisible(!sheets);
}

void FrmProd_prnbar::appendBlankRow()
{
    m_sp->SetMaxRows(m_sp->MaxRows() + 1);
}

// The offset `first` is there because the picker's first record begins with the name, while later
// ones carry the code in front and start at 1. With setCopies false the number already in the row
// stays.
void FrmProd_prnbar::fillRow(int row, const QStringList& rec, int first, bool setCopies, const QString& copies)
{
    // rec from `first`: name, norm, barcode, price, unit, quantity, code2.
    m_sp->SetText(Name, row, rec.value(first));
    m_sp->SetText(Norm, row, rec.value(first + 1));
    m_sp->SetText(Barcode, row, rec.value(first + 2));
    m_sp->SetText(Price, row, VbVal(rec.value(first + 3)));
    m_sp->SetText(Code2, row, rec.value(first + 6));
    if (setCopies)
        m_sp->SetText(Copies, row, copies);
}

void FrmProd_prnbar::cellEdited(int col, int row)
{
    // Taken before any row is added, as the added row would make this one no longer the last. Only
    // the last row gets a new blank one behind it.
    const bool last = row == m_sp->MaxRows();
    if (col != Name) {
        if (last)
            appendBlankRow();
        return;
    }
    const QString text = m_sp->GetText(Name, row);
    if (!text.isEmpty()) {
        RecordsetPtr rs;
        QString setInfo;
        // The text is tried as a barcode first; a hit fills the row without a dialog and sets one
        // copy. Otherwise the same text goes to the picker as its search term.
        const QString code = modMain_SQL::GetProdByBarCode(rs, text, false, setInfo);
        if (!code.isEmpty() && rs) {
            m_sp->SetText(Code, row, code);
            m_sp->SetText(Name, row, rs->Fields(QStringLiteral("name")));
            m_sp->SetText(Norm, row, rs->Fields(QStringLiteral("norm")));
            // The label carries the product's barcode, not the scanner's prefix.
            m_sp->SetText(Barcode, row, modBarCode::ConvBarCode(text));
            m_sp->SetText(Copies, row, QStringLiteral("1"));
            m_sp->SetText(Price, row, VbVal(rs->Fields(QStringLiteral("saleprice"))));
            m_sp->SetText(Code2, row, rs->Fields(QStringLiteral("code2")));
            if (last)
                appendBlankRow();
            return;
        }
    }
    // The fourth field tells the picker whether this is the last row. Only there does the code
    // below take more than one record.
    const QString filter = QStringList{QString(), QString(), QString(), last ? QStringLiteral("1") : QStringLiteral("0"),
                                       QString(), QStringLiteral("1")}
                               .join(kNul);
    QString code;
    const QString result = modMain_sel::SelProd(text, code, nullptr, 2, true, true, filter);
    m_sp->setFocus();
    // No code means that nothing was chosen.
    if (code.isEmpty()) {
        // The typed name stays, but the row no longer stands for the product
        // it held: its code and barcode would print that product's label.
        if (!m_sp->GetText(Code, row).isEmpty())
            for (int c : {int(Code), int(Norm), int(Barcode), int(Price), int(Code2)})
                m_sp->SetText(c, row, QString());
        m_sp->SetActiveCell(Name, row);
        return;
    }
    // Records are joined by a bar, two NULs and a bar, while a single NUL divides the fields. The
    // NUL pair cannot be mistaken for a field border as long as the split by records comes first.
    const QString sep = QStringLiteral("|") + kNul + kNul + QStringLiteral("|");
    const QStringList records = result.split(sep);
    const QStringList first = records.value(0).split(kNul);
    m_sp->SetText(Code, row, code);
    QString copies = first.value(5);
    copies.remove(u'|');
    // A missing or zero quantity becomes one copy, since the row would otherwise print nothing.
    if (VbVal(copies) == 0)
        copies = QStringLiteral("1");
    // In a row above the last one the product is replaced, but its number of copies is kept.
    fillRow(row, first, 0, last, copies);
    if (!last)
        return;
    int r = row;
    // Runs one step past the records, so that a blank row is left at the end. Two records chosen
    // in row 3 fill rows 3 and 4 and leave row 5 blank; an empty record, as after a closing
    // separator, ends the loop in the same way.
    for (int i = 1; i <= records.size(); ++i) {
        appendBlankRow();
        modSpread60::ShowLastRow(m_sp);
        if (i >= records.size() || records[i].isEmpty())
            break;
        const QStringList rec = records[i].split(kNul);
        ++r;
        m_sp->SetText(Code, r, rec.value(0));
        fillRow(r, rec, 1, true, rec.value(6));
    }
}

// Puts a product into the blank last row and adds a new one behind it. The price is looked up for
// the current site; a product without a price row there adds nothing.
void FrmProd_prnbar::AddRowData(const QString& pcode, double fQnt, bool bPrintPCode2, double fEndPrice)
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT m.code, m.bcode, m.name, m.norm, m.code2, d.saleprice FROM product_m AS m, product_d AS d "
                       "WHERE m.code = d.pcode AND m.code = ? AND d.ocode = ?"),
        {pcode, int(modMain::CurSiteCode)});
    for (const SqlRow rec : q.Rows()) {
        const int row = m_sp->MaxRows();
        m_sp->SetText(Code, row, rec.Text(0));
        m_sp->SetText(Name, row, rec.Text(2));
        m_sp->SetText(Norm, row, rec.Text(3));
        // The second code can take the barcode's place; it fills its own column in either case.
        m_sp->SetText(Barcode, row, bPrintPCode2 ? rec.Text(4) : rec.Text(1));
        m_sp->SetText(Code2, row, rec.Text(4));
        // A price of 0 means that none was given, and the stored sale price is used.
        m_sp->SetText(Price, row, fEndPrice != 0 ? fEndPrice : VbVal(rec.Text(5)));
        m_sp->SetText(Copies, row, fQnt);
        appendBlankRow();
        // One label row per call, even if the query returns several.
        break;
    }
}

// Copies the grid into label rows: entry 0 is grid row 1. The last row is left out, but blank rows
// further up are kept, so the positions still match the grid.
QList<ThermalLabels::Row> FrmProd_prnbar::LabelRows() const
{
    QList<ThermalLabels::Row> rows;
    for (int r = 1; r < m_sp->MaxRows(); ++r) {
        ThermalLabels::Row x;
        x.name = m_sp->GetText(Name, r);
        x.norm = m_sp->GetText(Norm, r);
        x.barcode = m_sp->GetText(Barcode, r);
        x.code2 = m_sp->GetText(Code2, r);
        x.price = VbVal(m_sp->GetText(Price, r));
        x.copies = VbVal(m_sp->GetText(Copies, r));
        rows << x;
    }
    return rows;
}

void FrmProd_prnbar::btnRecDel_Click()
{
    const int row = m_sp->ActiveRow();
    // The blank last row cannot be deleted, since new products need it.
    if (row < 1 || row >= m_sp->MaxRows()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 지울 라인에 커서를 두고 처리하세요."));
        return;
    }
    // Marks the row the question is about; the mark is removed whatever the answer.
    m_sp->SelectBlock(1, row, ColCount, row);
    const int answer = modMsgBox::MsgYesNo(QStringLiteral("현재 줄을 지우시겠습니까?\r\n"
                                                          "화면에서만 지워질뿐 상품자료가 삭제되지는 않습니다."));
    m_sp->ClearSelection();
    m_sp->setFocus();
    if (answer != modMsgBox::AnsYes)
        return;
    int r = row;
    // An edit still open on the row ends first: closed after the rows moved,
    // it would take the next row's name for a typed one and search for it.
    m_sp->SetEditMode(false);
    // The rows below move up and the count is then lowered separately. With rows 1 to 4, row 4
    // blank, deleting row 2 leaves two products and the blank one as row 3.
    m_sp->DeleteRows(r, 1);
    m_sp->SetMaxRows(m_sp->MaxRows() - 1);
    // Always one blank row at the end.
    if (m_sp->MaxRows() < 1 || !m_sp->GetText(Name, m_sp->MaxRows()).isEmpty() ||
        !m_sp->GetText(Barcode, m_sp->MaxRows()).isEmpty())
        appendBlankRow();
    // The cursor stays at the same row number, held to the last row.
    m_sp->SetActiveCell(Name, qMin(row, m_sp->MaxRows()));
}

void FrmProd_prnbar::btnPrint_Click()
{
    const int kind = m_cmbPrinter->currentIndex();
    // Only rows that give at least one label count: 매수 0.4 prints nothing.
    bool any = false;
    // Looks at the rows before asking, so that the user is not made to confirm a job without
    // labels.
    for (const ThermalLabels::Row& r : LabelRows())
        any = any || ThermalLabels::Copies(r) > 0;
    if (!any) {
        modMsgBox::MsgInfo(QStringLiteral("인쇄할 자료가 없거나, 바코드가 입력되지 않았습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말 인쇄 하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor however the function is left, including when Print_Thermal() returns
    // early.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (kind == 0) {
        LabelSheets::Job job;
        const int start = int(VbVal(m_cmbStartPos->currentText()));
        // A text that gives no positive number starts at the first label.
        job.startPos = start <= 0 ? 1 : start;
        job.priceFactor = m_chkPrice10->isChecked() ? 1.1 : 1;
        // The row count leaves out the blank last row, as LabelRows() does.
        LabelSheets::PrintLabelSheets(LabelSheets::Table::FromGrid(m_sp, m_sp->MaxRows() - 1), job);
    } else {
        Print_Thermal();
    }
}

void FrmProd_prnbar::Print_Thermal()
{
    const QList<ThermalLabels::Row> rows = LabelRows();
    QString why;
    // One refused row stops the whole job before a byte is sent, so no partial run of labels comes
    // out.
    if (ThermalLabels::RefusedRow(rows, &why) >= 0) {
        modMsgBox::MsgInfo(why);
        return;
    }
    ThermalLabels::Options o;
    // Index 2 is the EPL2 printer. Index 0 never gets here, as btnPrint_Click sends it to the
    // label sheets.
    o.kind = m_cmbPrinter->currentIndex() == 2 ? ThermalLabels::Epl2 : ThermalLabels::Tspl;
    o.printPrice = m_chkPrnPrice->isChecked();
    o.plus10 = m_chkPrice10->isChecked();
    o.priceDecimals = modMain::PriceDecimals;
    const ThermalLabels::Settings s = ThermalLabels::Settings::Read();
    // For each row, the number of blocks up to and including it. With {2, 2, 5} the first row
    // sends blocks 0 and 1, the second none and the third blocks 2 to 4.
    QList<int> rowEnds;
    const QList<QByteArray> blocks = ThermalLabels::Blocks(rows, s, o, &rowEnds);
    // One step a row of the list, blank rows and the blank last row included.
    rowEnds.append(int(blocks.size()));
    FrmProgress::SetFormMode(QStringLiteral("바코드 인쇄중..."), rowEnds.size());
    ThermalPort port;
    // A port that cannot be opened has been reported; nothing is sent.
    if (port.Open(s)) {
        int sent = 0;
        bool failed = false;
        for (int end : rowEnds) {
            // `sent` runs on across the rows, so each block goes out once and in order. A failed
            // send ends both loops, and its row does not advance the progress bar.
            for (; sent < end && !failed; ++sent)
                failed = !port.Send(blocks[sent]);
            if (failed)
                break;
            FrmProgress::ProgInc();
        }
        port.Close();
    }
    FrmProgress::Unload();
}

void FrmProd_prnbar::btnSetup_Click()
{
    // The setup of either printer kind needs the same permission.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmBarcodeSetup"), QStringLiteral("바코드 인쇄설정"), 0, QString(), true))
        return;
    const bool sheets = m_cmbPrinter->currentIndex() <= 0;
    // The setup form is fetched by name, a different one for sheets and for thermal printers.
    TaskForm* f = FormRegistry::Get(sheets ? QStringLiteral("frmBarCodePrintSet") : QStringLiteral("FrmBarcodeSetup"));
    if (!f)
        return;
    f->ShowModal(this);
    f->Unload();
    // The sheet setup can change what the start positions depend on, so the list is filled again.
    // Thermal settings need no refresh here, since Print_Thermal() reads them at each print.
    if (sheets)
        LabelSheets::FillStartPositions(m_cmbStartPos);
}

void FrmProd_prnbar::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    const char* name = nullptr;
    switch (*key) {
    // F4 and F7, counted from F1, as the button captions show.
    case VbKeys::F1 + 3: name = "btnRecDel"; break;
    case VbKeys::F1 + 6: name = "btnPrint"; break;
    default: return;
    }
    *key = 0;
    // Goes through the button, so the key takes the same path as a mouse click and does nothing
    // while the button is disabled.
    findChild<QPushButton*>(QString::fromLatin1(name))->click();
}
