/*
 * Names the PDF file of a print and tells the user about it. NewPdf makes the folder and picks the
 * name; the caller writes the pages and hands the same path to TellNoPrinter.
 */
#include "core/util/PrintOut.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace PrintOut {
QString NewPdf(const QString& stem)
{
    const QString folder = AppEnv::AppFile(QStringLiteral("PrintOut"));
    QDir().mkpath(folder);
    const QString base = folder + QLatin1Char('/') + stem + Clock::Now().toString(QStringLiteral("yyMMdd_HHmmsszzz"));
    // Two prints within one millisecond (or under a set clock) keep their own files.
    QString path = base + QStringLiteral(".pdf");
    // A name counts as taken only once its file exists.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf");
    return path;
}

void TellNoPrinter(const QString& file)
{
    modMsgBox::MsgFileWritten(QStringLiteral("설치된 프린터가 없어 인쇄한 내용을 PDF 파일로 저장하였습니다."), file);
}
}
