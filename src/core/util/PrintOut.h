#pragma once
// Prints kept as PDF files under "PrintOut" of the program folder when the
// workstation has no printer: the file name, stamped by the program's clock,
// and the notice that tells the user where the pages went.
//
//   const QString file = PrintOut::NewPdf("Print");   // PrintOut/Print261214_153045123.pdf
//   ... write the pages ...
//   PrintOut::TellNoPrinter(file);
#include <QString>

namespace PrintOut {
// "PrintOut/" + stem + yyMMdd_HHmmsszzz + ".pdf" under the program folder
// (Clock::Now), the folder made; a name taken already gets "_2", "_3", ...
QString NewPdf(const QString& stem);
// "설치된 프린터가 없어 인쇄한 내용을 PDF 파일로 저장하였습니다." with the file and
// the button that opens its folder.
void TellNoPrinter(const QString& file);
}
