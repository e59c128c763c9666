/*
 * Maps a layout mode number to the set of drawing procedures that print it. The small adapters at
 * the top give the half-page and full-page procedures, which take loose values or an extra flag,
 * the uniform signatures of StmtLayout. The constant tables combine those adapters with procedures
 * that already fit, and StmtLayoutOf picks a table by mode. The tables hold no job state: whatever
 * a procedure draws comes from the job and the texts or values passed to it.
 */
#include "documents/StatementLayouts.h"

namespace {
using J = StatementJob;
using H = StmtHeaderTexts;
using F = StmtFooterValues;

// StmtA4Half takes separate strings, so the needed fields are unpacked here; siteName is not
// passed on to this header.
void halfHeader(J& j, const H& t) { StmtA4Half::PrnPGHeader(j, t.issueDate, t.serial, t.recvTel, t.sendTel); }
void halfFooter(J& j, const F& v) { StmtA4Half::PrnPGFooter(j, v.balance, v.prevBalance); }
void halfFooterB(J& j, const F&) { StmtA4Half::PrnPGFooterB(j); }
void halfEnd(J& j, int row) { StmtA4Half::PrnRPTFooter(j, row, false); }
// Passes narrow as true. It goes with the layouts whose lines are drawn by PrnPGDetailsTotal,
// while halfEnd serves the ones using PrnPGDetails.
void halfEndNarrow(J& j, int row) { StmtA4Half::PrnRPTFooter(j, row, true); }
void totalFooter(J& j, const F&) { StmtA4HalfVar::PrnPGFooterTotal(j); }
void bookFooter(J& j, const F& v) { StmtA4HalfVar::PrnPGFooterBook(j, v.balance, v.prevBalance); }
void barcodeFooter(J& j, const F& v) { StmtA4HalfVar::PrnPGFooterBarcode(j, v.balance, v.prevBalance); }
// The flag fixed here and in the end procedure must agree within one layout: kFull42 pairs the two
// single versions, kFull21 the two doubled ones.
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
// The roll forms have no statement end procedure, so whatever closes the statement has to come
// from the page footer.
const StmtLayout kRollA{StmtRoll::PrnPGHeaderA, StmtRoll::PrnPGDetailsA, StmtRoll::PrnPGFooterA, nullptr};
const StmtLayout kRollB{StmtRoll::PrnPGHeaderB, StmtRoll::PrnPGDetailsB, StmtRoll::PrnPGFooterB, nullptr};
// The continuous forms print on the paper in the printer; the 18-line form
// stands on wide stationery (its receiver and tax past an A4 sheet's 8.3
// inches: 15-inch fanfold, 14 7/8 inches between the tractor strips).
const StmtLayout kDot27{StmtDot27::PrnPGHeader, StmtDot27::PrnPGDetails, StmtDot27::PrnPGFooter, StmtDot27::PrnRPTFooter, 0};
const StmtLayout kDot27Box{StmtDot27::PrnPGHeader, StmtDot27::PrnPGDetailsBox, StmtDot27::PrnPGFooterBox,
                           StmtDot27::PrnRPTFooterBox, 0};
const StmtLayout kA4Full30{StmtDot27::PrnPGHeader30, StmtDot27::PrnPGDetails, StmtDot27::PrnPGFooter30, nullptr};
const StmtLayout kEstimate{StmtDot27::PrnPGHeaderEsti, StmtDot27::PrnPGDetailsEsti, nullptr, StmtDot27::PrnRPTFooterEsti};
using namespace StmtDotShort;
// The names without a qualifier come from StmtDotShort through the using directive above. The
// fifth value marks continuous stationery; a table that leaves it out keeps -1 and so prints on
// A4.
const StmtLayout kDot11{PrnPGHeader11, PrnPGDetails11, PrnPGFooter11, PrnRPTFooter11, 0};
const StmtLayout kDot10{PrnPGHeader10, PrnPGDetails10, PrnPGFooter10, PrnRPTFooter10, 0};
const StmtLayout kDot18{PrnPGHeader18, PrnPGDetails18, PrnPGFooter18, PrnRPTFooter18, 14.875};
const StmtLayout kDot46{StmtDot46::PrnPGHeader, StmtDot46::PrnPGDetails, StmtDot46::PrnPGFooter, StmtDot46::PrnRPTFooter, 0};
const StmtLayout kQuarter{StmtA4Quarter::PrnPGHeader, StmtA4Quarter::PrnPGDetails, StmtA4Quarter::PrnPGFooter, nullptr};
const StmtLayout kContract{StmtContract::PrnPGHeader, StmtContract::PrnPGDetails, StmtContract::PrnPGFooter,
                           StmtContract::PrnRPTFooter};
}

// The result points to a constant that lives as long as the program, so the caller neither frees
// nor changes it. Modes that share a case get the same table, for example 2 and 18 both give
// kFull42, so a change to one table reaches each of its modes.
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
    case 9: return &kRollA;
    case 13: return &kRollB;
    case 12: return &kDot27;
    case 4: return &kDot27Box;
    case 27: return &kA4Full30;
    case 17: return &kEstimate;
    case 5: return &kDot11;
    case 6: return &kDot10;
    case 24: return &kDot18;
    case 14: return &kDot46;
    case 25: return &kQuarter;
    case 26: return &kContract;
    default: return nullptr;
    }
}
