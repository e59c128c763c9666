/*
 * Exports a grid to a new time-stamped file and leaves the grid as it was. Both public exports,
 * .xlsx and .xls, run through exportAs, which checks permission and data, asks the user, prepares
 * the grid, calls the writer and then undoes the preparation. Each stage runs inside step, which
 * reports an exception and lets the following stages continue, so the undo stages are still
 * reached. Success notices go through tellWritten, which holds them back while a NoticeBatch
 * lives.
 */
#include "ui/grid/modExcel_sp.h"
#include "core/util/Clock.h"
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/SpreadXls.h"
#include "ui/grid/SpreadXlsx.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>
#include <exception>

namespace modExcel_sp {
namespace {
OpenHandler g_open;
int g_batchDepth = 0;
QStringList g_batchFiles;
const QString kWritten = QStringLiteral("엑셀 파일로 내보냈습니다.");

void tellWritten(const QString& file)
{
    if (g_batchDepth > 0)
        g_batchFiles << file;
    else
        modMsgBox::MsgFileWritten(kWritten, file);
}

void report(const std::exception& e)
{
    long number = 5;
    QString desc = QString::fromUtf8(e.what());
    // A VbError brings its own number and description; other exceptions use 5 and their what()
    // text.
    if (auto* v = dynamic_cast<const VbError*>(&e)) { number = v->number; desc = v->description; }
    ErrorReport::Show(number, desc, QStringLiteral("ExportToExcelFile"), ErrObjKind::Module, QStringLiteral("modExcel"));
}

// Runs one step; a failure is reported and the export goes on.
template <typename F>
bool step(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        ErrorReport::Show(5, QStringLiteral("Unknown error"), QStringLiteral("ExportToExcelFile"), ErrObjKind::Module,
                          QStringLiteral("modExcel"));
    }
    return false;
}

// The grid has one column heading row: row 0.
int colHeaderRows(fpSpread*) { return 1; }
}

void SetOpenHandler(OpenHandler h) { g_open = std::move(h); }

NoticeBatch::NoticeBatch() { ++g_batchDepth; }

NoticeBatch::~NoticeBatch()
{
    // Batches may nest; the notice appears when the outermost one ends.
    if (--g_batchDepth > 0)
        return;
    // The list is emptied before the notice is shown, so files exported from then on cannot mix
    // with these.
    const QStringList files = std::exchange(g_batchFiles, {});
    modMsgBox::MsgFileWritten(kWritten, files);
}

namespace {
QString newFile(const QDateTime& now, QString* logFile, const QString& ext)
{
    const QString folder = AppEnv::AppFile(QStringLiteral("ExpExcel"));
    QDir().mkpath(folder);
    const QString stem = folder + QStringLiteral("/Exp") + now.toString(QStringLiteral("yyMMdd_HHmmss"));
    QString base = stem;
    // Only names with this extension are tested. If Exp250102_101500.xlsx exists, the next is
    // Exp250102_101500_2.xlsx with the log Exp250102_101500_2LOG.TXT. The name is not reserved:
    // the file must be written before the next name is requested.
    for (int n = 2; QFileInfo::exists(base + ext); ++n)
        base = stem + QLatin1Char('_') + QString::number(n);
    if (logFile) *logFile = base + QStringLiteral("LOG.TXT");
    return base + ext;
}

// Declared ahead because ExportToExcelFile calls it before its definition.
QString exportAs(bool xls, fpSpread* sp, const QString& sheetName, bool noConfirm, bool wholeBook, bool openAfter,
                 bool withHeadings);
}

QString NewExportFile(const QDateTime& now, QString* logFile) { return newFile(now, logFile, QStringLiteral(".xlsx")); }

QString ExportToExcelFile(fpSpread* sp, const QString& sheetName, bool, bool noConfirm, bool wholeBook,
                          bool openAfter, bool withHeadings)
{
    return exportAs(false, sp, sheetName, noConfirm, wholeBook, openAfter, withHeadings);
}

namespace {
QString exportAs(bool xls, fpSpread* sp, const QString& sheetName, bool noConfirm, bool wholeBook, bool openAfter,
                 bool withHeadings)
{
    if (!sp) return {};
    if (modMain::DenyExcelExport) {
        modMsgBox::MsgInfo(QStringLiteral("[엑셀로 자료 내보내기] 사용권한이 없습니다.\n"
                                          "프로그램 관리자에게 사용권한에 대해 문의바랍니다."));
        return {};
    }
    int dataRows = 0;
    // If counting fails, dataRows stays 0 and the export ends with the no-data message after the
    // error report.
    step([&] { dataRows = sp->DataRowCnt(); });
    if (dataRows == 0) {
        modMsgBox::MsgInfo(QStringLiteral("엑셀로 보낼 데이터가 없습니다.\n자료 조회 후 엑셀로 보내세요."));
        return {};
    }
    if (!noConfirm
        && modMsgBox::MsgYesNo(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?"), QString(), true) != modMsgBox::AnsYes)
        return {};

    QString result;
    int refStyle = 1;
    // These flags record what was really changed, so that the end of the function undoes just
    // that.
    bool styleChanged = false, wasProtected = false, cursor = false;
    int h = 0;
    step([&] { sp->SetReDraw(false); });
    step([&] {
        refStyle = sp->GetRefStyle();
        if (refStyle != 1) { sp->SetRefStyle(1); styleChanged = true; }
    });
    if (withHeadings) {
        step([&] {
            h = colHeaderRows(sp);
            // The row limit is raised before the heading row is inserted at the top; the clean-up
            // goes the other way, deleting the row and then lowering the limit. The column titles
            // move from row 0 into the sheet as row 1 and are written like data.
            sp->SetMaxRows(sp->MaxRows() + h);
            for (int r = 1; r <= h; ++r) {
                sp->InsertRows(r, 1);
                for (int c = 1; c <= sp->MaxCols(); ++c) {
                    sp->SetCol(c);
                    sp->SetRow(r);
                    sp->SetCellType(fpSpread::CT_StaticText);
                    sp->SetTypeHAlign(2);
                    sp->SetTypeVAlign(2);
                    sp->SetFontBold(true);
                    // The grid's one heading row is its row 0.
                    sp->SetText(c, r, sp->GetText(c, 0));
                }
            }
        });
    }
    QString file, log;
    step([&] { file = newFile(Clock::Now(), &log, xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx")); });
    // The flag is set after the cursor call, so the restore below is matched to an override that
    // took place.
    step([&] { QApplication::setOverrideCursor(Qt::WaitCursor); cursor = true; });
    step([&] {
        // Protection is lifted for the writer and put back right after it, whether or not the
        // writer succeeded.
        wasProtected = sp->Protect();
        if (wasProtected) sp->SetProtect(false);
    });
    bool ok = false;
    // Without a file name the writer is skipped, ok stays false and the failure warning follows.
    if (!file.isEmpty())
        step([&] {
            // The .xls format takes precedence over wholeBook, and the whole-book writer gets no
            // sheet name.
            ok = xls         ? SpreadXls::ExportToXls(sp, file, sheetName, log)
                 : wholeBook ? SpreadXlsx::ExportExcelBook(sp, file, log)
                             : SpreadXlsx::ExportToExcel(sp, file, sheetName, log);
        });
    step([&] { if (wasProtected) sp->SetProtect(true); });
    if (cursor) QApplication::restoreOverrideCursor();
    if (ok) {
        result = file;
        // Opening is a step of its own: if it fails, the file still counts as written and its path
        // is returned.
        if (openAfter) step([&] {
            if (g_open) g_open(file);
            else DesktopOpener::Open(file);
        });
        tellWritten(file);
    } else {
        modMsgBox::MsgWarn(QStringLiteral("엑셀로 내보내기에 실패했습니다."));
    }
    // Runs after failed exports too, since the heading row was added before the writer was called.
    if (withHeadings && h > 0) step([&] {
        sp->DeleteRows(1, h);
        sp->SetMaxRows(sp->MaxRows() - h);
    });
    step([&] { if (styleChanged) sp->SetRefStyle(refStyle); });
    step([&] { sp->SetReDraw(true); });
    return result;
}
}
}

namespace SpreadXls {
QString ExportToXlsFile(fpSpread* sp, const QString& sheetName, bool noConfirm, bool openAfter, bool withHeadings)
{
    // exportAs sits in an unnamed namespace, so it can be reached from here because this function
    // is in the same source file. The false is wholeBook.
    return modExcel_sp::exportAs(true, sp, sheetName, noConfirm, false, openAfter, withHeadings);
}
}
