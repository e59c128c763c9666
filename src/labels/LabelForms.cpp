/*
 * Adds the label windows to the form registry and two sample jobs to the print samples. A sample
 * builds a product table in memory and hands it to LabelSheets::PrintLabelSheets, which takes the
 * sheet type from the stored settings, so running a sample also changes the workstation's chosen
 * sheet.
 */
#include "labels/LabelForms.h"
#include "labels/FrmBarcodeSetup.h"
#include "labels/FrmProd_prnbar.h"
#include "labels/frmBarCodePrintSet.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheets.h"
#include "print/PrintSamples.h"
#include "ui/grid/TaskForm.h"

namespace LabelForms {
namespace {
// A list of sample products, every row `copies` labels.
LabelSheets::Table sampleTable(int rows, int copies)
{
    // The column order has to fit the defaults of LabelSheets::Job: barcode in column 4, copies in
    // column 6. Name, norm and price are found by their header texts.
    LabelSheets::Table t;
    t.headers = QStringList{QStringLiteral("코드"), QStringLiteral("상품명"), QStringLiteral("규격"), QStringLiteral("바코드"),
                            QStringLiteral("단가"), QStringLiteral("매수"), QStringLiteral("관리코드")};
    for (int i = 1; i <= rows; ++i)
        t.rows << QStringList{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("벼루 먹물 %1호").arg(i),
                              i % 3 ? QStringLiteral("%1ml").arg(i * 10) : QString(),
                              QStringLiteral("880%1").arg(1234567000 + i), QString::number(1000 + 250 * i),
                              QString::number(copies), QString()};
    return t;
}

bool sample(int type, int start, int rows, int copies)
{
    // Must come before the sheet type is stored: the defaults are written only while none of the
    // label keys exists, so the other order would leave the label fields unset.
    LabelSheets::WriteFirstUseDefaults();
    LabelSettings::Set(QStringLiteral("CUSTOM_용지"), QString::number(type));
    LabelSheets::Job job;
    job.startPos = start;
    return LabelSheets::PrintLabelSheets(sampleTable(rows, copies), job);
}
}

void Register()
{
    FormRegistry::Register(QStringLiteral("FrmProd_prnbar"), [] { return new FrmProd_prnbar; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmBarcodeSetup"), [] { return new FrmBarcodeSetup; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("frmBarCodePrintSet"), [] { return new frmBarCodePrintSet; }, FormRegistry::Role::Window);
    // 15 rows of 3 make 45 labels: positions 5 to 40 take 36, the other 9 go on a second sheet.
    PrintSamples::Register(QStringLiteral("label-sheet-2116"),
                           QStringLiteral("바코드 라벨 LPT-2116 (4x10, 5번째 칸부터 45장, 2쪽)"), [] { return sample(1, 5, 15, 3); });
    PrintSamples::Register(QStringLiteral("label-sheet-2128"), QStringLiteral("바코드 라벨 LPT-2128 (5x14, 70장)"),
                           [] { return sample(2, 1, 35, 2); });
}
}
