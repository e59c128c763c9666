#pragma once
// The note under a list over a period that a purge cut: the lines before
// the last purge's cut-off were purged, where their figures stand in the
// list and where their archive is. A list whose period begins on or after
// the cut-off, or a firm never purged, shows nothing.
//
//   m_purged = PurgeNote::NewLabel(this);            // under the grid
//   PurgeNote::Show(m_purged, hmDate()->Text1(), QStringLiteral("[전기이월]"));
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace PurgeNote {
// The note for a period beginning on `from` (empty: from the first day)
// and ending on `to` (empty: not told); empty when no purge cut it.
// carriedAs: the heading the purged lines' figures stand under in that
// list ("[전기이월]", "이월"); empty for a list whose figures simply lack
// them. A period that ends before the cut-off is told that it holds no
// lines and from which day their figures stand under that heading.
// vouchers: a list of the vouchers' lines alone (sales, purchases, their
// money, stock), which only a purge of the vouchers cuts; else a list with
// the cash book, cut by the last purge of any kind.
QString Text(const QString& from, const QString& carriedAs = {}, const QString& to = {}, bool vouchers = false);
// A hidden label for it ("lblPurged"), wrapping its words.
QLabel* NewLabel(QWidget* parent);
// Shows the note on the label, or hides the label when there is none.
void Show(QLabel* label, const QString& from, const QString& carriedAs = {}, const QString& to = {}, bool vouchers = false);
// The short note beside figures that lack the purged lines (a voucher's
// month and year totals): "※ <cut-off> 이전의 거래는 자료정리로 삭제되어
// <figures>에 없습니다."; empty when no purge of the vouchers cut a period
// from `from`.
QString ShortText(const QString& from, const QString& figures);
// Shows it on the label, the whole note in its tip; hides the label when
// there is none.
void ShowShort(QLabel* label, const QString& from, const QString& figures);
// The archives the purge notes name, each once, as noted: "path (작업장
// name)", the path as the workstation that purged wrote it.
QStringList NotedArchives();
// The last purge's cut-off of the vouchers (their receipts and payments
// with them); empty for a firm never purged.
QString VouchersCutoff();
}
