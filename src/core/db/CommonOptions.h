#pragma once
// The common settings: one row of the options table per name, the same for
// every workstation of the firm. Every reader and writer names an option
// through this catalogue, so that its name and default are written once and
// the first reader (which creates the row) fixes the same default as all
// the others.
//
// Values are decimal text: switches "0" or "1", option groups and lists the
// position chosen, number boxes plain digits. Readers take the leading
// number of the text (an empty or non-numeric value reads as 0).
//
// Two kinds of names carry a number: the special-price mode exists once per
// business site ("특별단가적용방식" + site code), the base-price and order
// quantity switches once per side ("기초단가변경_" + 0 purchases / 1 sales).
//
// An open sales and purchase voucher window (FrmSlip_sale) keeps its own
// copies of seven of them; the common settings window hands it a changed
// value as the Qt property of the member's name: m_iUseSpecDC (UseSpecialDC),
// m_iEditLog (SlipEditLog), m_iAllowEditSale (AdminEditSale), m_iAllowTStop
// (AdminSellToStopped), m_iViewOnlyMine, m_iTypeBatchDC (BatchDCMode) and
// m_iInputTypePri (SlipPriceInput), all whole numbers.
#include <QList>
#include <QString>

namespace CommonOptions {
struct Option {
    const char* name;  // UTF-8; a numbered option adds its number
    const char* def;
};

// ---- general: decimals, tax, special prices and discounts ----
inline constexpr Option QtyDecimals{"수량소수점수", "0"};     // 0-4
inline constexpr Option PriceDecimals{"단가소수점수", "0"};   // 0-4
inline constexpr Option AmountDecimals{"금액소수점수", "0"};  // 0-4
inline constexpr Option VatRounding{"부가세소수처리", "0"};   // 0 truncate, 1 round, 2 round up
inline constexpr Option UseSpecialPrice{"특별단가사용", "1"};
// + site code: 0 last price traded, 1 pick from the history, 2 price of the period.
inline constexpr Option SpecialPriceMode{"특별단가적용방식", "0"};
inline constexpr Option UseSpecialDC{"특별DC사용", "1"};
// Multiple prices brought to whole currency units: 0 as computed, 1 round,
// 2 round up, 3 truncate; at the digit position 0, -1, -2 or -3.
inline constexpr Option WonUnitMode{"원단위처리", "0"};
inline constexpr Option WonUnitDigits{"원단위자리수", "0"};

// ---- general: restrictions and others ----
inline constexpr Option AdminEditSale{"기능제한_전표수정", "0"};
inline constexpr Option AdminSellToStopped{"기능제한_거래중지", "0"};
inline constexpr Option ServerOnlyWrite{"서버만쓰기가능", "0"};  // stored only
inline constexpr Option BarcodeLength{"바코드자동생성길이", "6"};  // "6", "8" or "10" digits
inline constexpr Option BoxDirectInput{"박스직접입력", "0"};
inline constexpr Option SlipEditLog{"전표수정로그기록", "0"};
inline constexpr Option BuyPriceEditAlarm{"매입가수정알림", "10"};  // days

// ---- vouchers ----
inline constexpr Option BasePriceChange{"기초단가변경_", "0"};  // + 0 purchases, 1 sales
inline constexpr Option ViewOnlyMine{"자기전표만보기", "0"};
inline constexpr Option ProductCharge{"상품별영업담당자적용", "0"};
inline constexpr Option SlipQtyLimit{"전표수량한도", "999999"};
inline constexpr Option SafeStockAlarm{"적정재고부족알림", "3"};  // 1 proper stock + 2 no stock
inline constexpr Option OrderQtyToStock{"주문수량재고반영_", "0"};  // + 0 purchase orders, 1 sales orders
inline constexpr Option ShareSiteStock{"사업장재고공유", "0"};
inline constexpr Option SlipPriceInput{"전표단가입력방식", "0"};  // 0 amount, 1 percent
inline constexpr Option SlipDCMode{"전표DC입력방식", "0"};        // 0 amount, 1 percent
inline constexpr Option BatchDCMode{"일괄DC적용방식", "0"};       // 0 in the D/C column, 1 in the price
inline constexpr Option BuyConstSite{"매입전표현장사용", "0"};
inline constexpr Option SetProdMode{"세트상품처리방식", "0"};
inline constexpr Option OnlineNewCustomer{"ON라인신규고객등록", "0"};
inline constexpr Option OnlineSpecialPrice{"ON특별단가적용", "0"};
inline constexpr Option OnlineHidePrice{"ON주문시금액숨김", "0"};
inline constexpr Option OrderBuyAuto{"일괄완납매입자동", "0"};
inline constexpr Option PrepaidOrderOnly{"선수금주문방식", "0"};
inline constexpr Option HideOrderLimit{"주문한도숨김", "0"};
// Picture-frame trade (special business type 1).
inline constexpr Option FrameMin{"액자최소", "115"};
inline constexpr Option FrameMax{"액자최대", "700"};
inline constexpr Option FrameSurcharge{"액자가산", "15"};  // percent

// ---- read into the login state, changed by other windows ----
inline constexpr Option MultiPriceBasis{"다중단가계산기준", "0"};  // 0 buy, 1 sale, 2 base price
inline constexpr Option StockValueMethod{"재고금액계산법", "0"};
inline constexpr Option StockValueSub{"재고금액계산법sub", "0"};
inline constexpr Option DefCourierFee{"기본택배비", "2500"};

// ---- kept by other windows ----
inline constexpr Option CloseMonth{"마감년월", "000000"};  // "yyyymm" of the last closed month
inline constexpr Option MultiPricePicker{"다중단가선택창", "0"};
inline constexpr Option PointRate{"포인트율1", "5"};  // percent of a sale given as points
// Menu switches of the main window.
inline constexpr Option MenuSalesActivity{"영업활동관리", "0"};
inline constexpr Option MenuRemoteCid{"원격CID", "0"};
inline constexpr Option MenuBarcodePrint{"바코드인쇄", "0"};
// Feature switches read once at start-up; each also shows a family of entries.
inline constexpr Option FeatureUserLog{"사용자로그기록", "0"};
inline constexpr Option FeatureMaterial{"재질사용보안키", "0"};
inline constexpr Option FeatureConstSite{"공사현장관리", "0"};
inline constexpr Option FeatureGaSale{"가매출관리", "0"};
inline constexpr Option FeatureShopLink{"쇼핑몰연동", "0"};
inline constexpr Option FeatureProdImg{"상품사진웹공유", "0"};
inline constexpr Option FeatureImplant{"병원이식관리", "0"};
// + site code: the counter's default customer.
inline constexpr Option PosDefaultCustomer{"POS_CCODE_", ""};
inline constexpr Option SlipMemoLength{"전표비고길이", "100"};
inline constexpr Option SlipRealProfit{"실시간이익계산", "0"};
inline constexpr Option EstimateType{"견적서Type", "0"};
inline constexpr Option EstimateNoVat{"견적서부가세사용X", "0"};
inline constexpr Option ProdIme{"prod_IME", "0"};  // 0 Korean, 1 English input of the product name
inline constexpr Option ProdCode2Length{"관리코드길이", "10"};
inline constexpr Option ProdNameLength{"상품명길이", "40"};
inline constexpr Option ProdNormLength{"규격길이", "40"};
// Lines the waiting sales window adds itself: the gift and the courier fee.
inline constexpr Option WaitGiftCode{"대기매출사은품코드", "002761"};
inline constexpr Option WaitCourierCode{"대기매출택배비코드", "27-001"};
// The rent product the rent billing window offers.
inline constexpr Option RentProduct{"임대상품코드", ""};
// The market-order import: the division code of rows that carry only added
// or option products, and the product of the free-gift line closing a package.
inline constexpr Option MarketDivisionCode{"추가정보구분", "9999"};
inline constexpr Option MarketFreeGiftCode{"대기매출무료기획코드", "100686"};
inline constexpr Option OrderFormKind{"주문개발양식", "0"};
inline constexpr Option SpecialBizType{"특수업종코드", "0"};  // 1-9, else none
// The product picture server (the picture setup window keeps them).
inline constexpr Option PictureStop{"PDFTP_STOP", "1"};
inline constexpr Option PictureOwnServer{"PDFTP_TYPE", "0"};  // 1 the firm's own server
inline constexpr Option PictureMember{"PDFTP_NRID", ""};
inline constexpr Option PictureHost{"PDFTP_IP", "localhost"};
inline constexpr Option PictureAccount{"PDFTP_ID", "norhal"};
inline constexpr Option PicturePassword{"PDFTP_PWD", ""};
inline constexpr Option PicturePort{"PDFTP_PORT", "21"};
inline constexpr Option PicturePassive{"PDFTP_PSVMODE", "0"};
inline constexpr Option PictureFolder{"PDFTP_RPATH", "public/상품이미지"};
inline constexpr Option PictureMemberPassword{"PDFTP_NRPWD", ""};  // sealed with the firm key
// The shop admin page: its login address, admin id, password (sealed with
// the firm key) and whether the three fields are locked.
inline constexpr Option ShopUrl{"shop_url", ""};
inline constexpr Option ShopId{"shop_id", ""};
inline constexpr Option ShopPassword{"shop_pwd", ""};
inline constexpr Option ShopLock{"shop_lock", ""};
// The handheld link: the addresses it serves (addresses or subnets such as
// "192.168.0.0/24", separated by commas or blanks; empty: this computer
// only) and the handheld ids it serves (empty: every handheld).
inline constexpr Option PdaAllowedHosts{"PDA허용주소", ""};
inline constexpr Option PdaAllowedDevices{"PDA허용단말", ""};
// Fund kind of the receipts that paid shop orders get (1 cash, 6 bank account, ...).
inline constexpr Option ShopReceiptKind{"쇼핑몰입금구분", "1"};
// Put before and after each product's quantity on the courier sheet.
inline constexpr Option WaybillQtyBefore{"invoicefchar", "<"};
inline constexpr Option WaybillQtyAfter{"invoicebchar", ">"};

// The last purge before a date: its cut-off ("YYYY-MM-DD") and where its
// archive of the purged rows was written, for the reports whose period it cut.
inline constexpr Option PurgeCutoff{"자료정리기준일", ""};
inline constexpr Option PurgeArchive{"자료정리백업파일", ""};
// The cut-off of the last purge of the vouchers; "?" where the purges so far
// did not tell it apart (PurgeCutoff stands for it).
inline constexpr Option PurgeSlipCutoff{"자료정리기준일(전표)", "?"};
// Where the archive of that purge of the vouchers was written; empty where
// the purges so far did not tell it (PurgeArchive stands for it).
inline constexpr Option PurgeSlipArchive{"자료정리백업파일(전표)", ""};
// The cut-off of the purge that wrote that archive (a purge of an older
// release raises PurgeSlipCutoff without naming its archive there); empty
// where a purge noted the archive without it.
inline constexpr Option PurgeSlipArchiveCutoff{"자료정리백업파일(전표)기준일", ""};
// The cut-off before which the purges lost the last money dates (a purge
// of a version before moneylast kept none); empty where every purge of
// the vouchers kept them (moneylast), "?" where no purge has told it yet
// (moneylast then tells whether an earlier one kept them).
inline constexpr Option PurgeMoneyLost{"자료정리기준일(입출금일)", "?"};

// The stored name: the option's name, followed by the number when one is
// given (site code or side; -1 for none).
QString Name(const Option& o, int number = -1);
QString Default(const Option& o);
// The stored value; a missing row is created with the default (GetOption).
QString Get(const Option& o, int number = -1);
// The leading number of the stored value.
double Number(const Option& o, int number = -1);
// False when the write failed (the error box has been shown).
bool Set(const Option& o, const QString& value, int number = -1);

struct Row {
    QString name, def;
};
// The rows of the common settings window with their defaults, the numbered
// ones for the given site and both sides (the options from the closing month
// on are kept by other windows and are not among them).
QList<Row> All(int site);
}
