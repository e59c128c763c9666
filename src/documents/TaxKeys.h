#pragma once
// The workstation settings of the tax invoices: the print options ("Config")
// and the list filters of the issue window ("Config_Form").
#include "core/util/WorkstationSettings.h"

namespace TaxKeys {
using Key = WorkstationSettings::Key;
// ---- print options ----
inline constexpr Key PaperStyle{"세금계산서_양식종류", "0"};      // 0 A4 half pre-printed, 1 A4 blank, 2 dot matrix
inline constexpr Key IssueSite{"세금계산서_처리사업장", "1"};
inline constexpr Key AlwaysLoginSite{"세금계산서_항상로그인사업장", "1"};
inline constexpr Key IssueDate{"세금계산서_발행일임의지정", ""};  // empty: the day of issue
inline constexpr Key PrnIssueDate{"세금계산서_발행일자인쇄", "1"};  // 0 blank, 1 as is, 2 year and month
inline constexpr Key PrnTradeDate{"세금계산서_거래일자인쇄", "1"};  // 0 blank, 1 as is, 2 month
inline constexpr Key VatMode{"세금계산서_부가세포함", "0"};        // 0 as the voucher, 1 included, 2 added
inline constexpr Key BillType{"세금계산서_영수청구", "영수"};
inline constexpr Key PrnSupplier{"세금계산서_공급자인쇄", "1"};
inline constexpr Key PrnPhone{"세금계산서_전화번호", "0"};
inline constexpr Key PrnCharge{"세금계산서_담당자인쇄", "0"};
inline constexpr Key PrnBookNo{"세금계산서_책번호인쇄", "1"};
inline constexpr Key PrnSerial{"세금계산서_일련번호인쇄", "1"};
inline constexpr Key PrnSeal{"세금계산서_도장인쇄", "1"};
inline constexpr Key FreeTaxForm{"세금계산서_면세양식인쇄", "0"};
inline constexpr Key SkipPreview{"세금계산서_미리보기생략", "0"};
inline constexpr Key FontSize{"세금계산서_상품명폰트크기", "10"};
inline constexpr Key SealPath{"세금계산서_공급자도장경로", ""};
inline constexpr Key PaperOrderUrl{"세금계산서_용지주문주소", ""};  // deployment: the paper-order page
inline constexpr Key SealContact{"세금계산서_도장등록문의", ""};  // deployment: who registers a seal for the user
// ---- list filters of the issue window ----
inline constexpr Key ListVat{"세금계산서_VAT옵션", "0", "Config_Form"};
inline constexpr Key ListGroup{"세금계산서_그룹옵션", "0", "Config_Form"};
inline constexpr Key ListConst{"세금계산서_현장별", "0", "Config_Form"};
inline constexpr Key ListSkip0{"세금계산서_금액0제외", "1", "Config_Form"};
// ---- the seal upload for electronic invoices (deployment settings) ----
inline constexpr Key SealHost{"도장업로드_서버", "", "전자세금계산서"};     // sftp://host/dir or ftps://host/dir
inline constexpr Key SealUser{"도장업로드_계정", "", "전자세금계산서"};
}
