#include "documents/StatementLayouts.h"

namespace {
using J = StatementJob;
using H = StmtHeaderTexts;
using F = StmtFooterValues;

void halfHeader(J& j, const H& t) { StmtA4Half::PrnPGHeader(j, t.issueDate, t.serial, t.recvTel, t.sendTel); }
void halfFooter(J& j, const F& v) { StmtA4Half::PrnPGFooter(j, v.balance, v.prevBalance); }
void halfFooterB(J& j, const F&) { StmtA4Half::PrnPGFooterB(j); }
void halfEnd(J& j, int row) { StmtA4Half::PrnRPTFooter(j, row, false); }
void halfEndNarrow(J& j, int row) { StmtA4Half::PrnRPTFooter(j, row, true); }
void totalFooter(J& j, const F&) { StmtA4HalfVar::PrnPGFooterTotal(j); }
void bookFooter(J& j, const F& v) { StmtA4HalfVar::PrnPGFooterBook(j, v.balance, v.prevBalance); }
void barcodeFooter(J& j, const F& v) { StmtA4HalfVar::PrnPGFooterBarcode(j, v.balance, v.prevBalance); }
void fullSingle(J& j, int row) { StmtA4Full::PrnPGDetails(j, false, row); }
void fullDouble(J& j, int row) { StmtA4Full::PrnPGDetails(j, true, row); }
void fullEndSingle(J& j, int row) { StmtA4Full::PrnRPTFooter(j, row, false); }
void fullEndDouble(J& j, int row) { StmtA4Full::PrnRPTFooter(j, row, true); }

const StmtLayout kHalf{halfHeader, StmtA4Half::PrnPGDetails, halfFooter, halfEnd};
const StmtLayout kHalfB{halfHeader, StmtA4Half::PrnPGDetails, halfFooterB, halfEnd};
const StmtLayout kHalfRemark{halfHeader, StmtA4HalfVar::PrnPGDetailsTotal, halfFooter, halfEndNarrow};
const StmtLayout kHalfTotal{halfHeader, StmtA4HalfVar::PrnPGDetailsTotal, totalFooter, halfEndNarrow};
const StmtLayout kHalfBook{halfHeader, StmtA4HalfVar::PrnPGDetailsBook, bookFooter, StmtA4HalfVar::PrnRPTFooterBook};
const StmtLayout kHalfBarcode{halfHeader, StmtA4HalfVar::PrnPGDetailsBarcode, barcodeFooter,
                              StmtA4HalfVar::PrnRPTFooterBarcode};
const StmtLayout kFull42{StmtA4Full::PrnPGHeader, fullSingle, StmtA4Full::PrnPGFooter, fullEndSingle};
const StmtLayout kFull21{StmtA4Full::PrnPGHeader, fullDouble, StmtA4Full::PrnPGFooter, fullEndDouble};
}

const StmtLayout* StmtLayoutOf(int mode)
{
    switch (mode) {
    case 0: case 1: return &kHalf;
    case 10: return &kHalfB;
    case 15: return &kHalfRemark;
    case 16: return &kHalfTotal;
    case 22: return &kHalfBook;
    case 23: return &kHalfBarcode;
    case 2: case 3: case 18: case 19: case 20: case 21: return &kFull42;
    case 7: case 8: case 11: return &kFull21;
    default: return nullptr;
    }
}
