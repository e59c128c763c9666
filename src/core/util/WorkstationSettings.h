#pragma once
// The workstation settings: choices that hold for this computer only, kept
// in the per-user settings store under the program title. Every reader and
// writer names a key through this catalogue, so that key, section and
// default are written once.
//
// Every value is text. Switches are "0" or "1", option groups the index of
// the chosen button, lists as their rows say. A missing key reads as its
// default; a key is written only when the user changed that setting, so it
// may stay missing for ever.
//
// An open sales and purchase voucher window (FrmSlip_sale) takes a saved
// value at once as the Qt property of its member: m_iNoLOCK (SlipNoLock),
// m_iAutoToday (AutoToday, as text), m_iFirstProdMsg, m_iSkipQnt (SkipQty)
// and m_iAutoMVCol (QtyNextPos).
#include <QList>
#include <QString>

namespace WorkstationSettings {
struct Key {
    const char* key;   // UTF-8
    const char* def;   // what a missing key reads as
    const char* section = "Config";
};

// ---- general ----
inline constexpr Key StartForm{"시작화면", "2"};  // 0 none, 1 purchase, 2 sales, 3 receipt, 4 payment, 5 POS, 6 daily sheet
inline constexpr Key StartProgram{"시작프로그램", ""};  // full path run at start when the file exists
inline constexpr Key SpecialPriceMsgSkip{"특별단가MSGSKIP", "0"};  // not "0": no out-of-period notice
inline constexpr Key OneLineSubTotal{"한줄소계표시", "0"};
inline constexpr Key PrintSalePriceChange{"매출가변동인쇄", "0"};
inline constexpr Key ShowPrevProducts{"전거래상품표시", "0"};
inline constexpr Key ShowBuyPriceChange{"매입가변동표시", "0"};
inline constexpr Key UseBoxQty{"박스관리여부", "0"};

// ---- vouchers ----
inline constexpr Key SumSameProduct{"동일상품한건처리", "0"};
inline constexpr Key FirstProdMsg{"첫거래상품알림", "1"};
inline constexpr Key SkipQty{"전표수량Skip", "0"};
inline constexpr Key SkipNormMsg{"규격수정MSGSKIP", "0"};  // not "0": no notice on a size edit
inline constexpr Key SlipNoLock{"전표수정묻지않기", "0"};
inline constexpr Key AutoToday{"전표오늘일자자동입력", "0"};
inline constexpr Key PrevQty{"전거래수량표시", "0"};
inline constexpr Key ShowStock{"전표에재고량보기", "1"};
inline constexpr Key ShowZeroDecimals{"소수이하0표시", "0"};  // 1: "10.0" in statements
inline constexpr Key SkipPrintOptions{"명세표인쇄옵션생략", "0"};
inline constexpr Key FilterMainSupplier{"주매입처상품만검색", "0"};
inline constexpr Key SlipProductCodes{"전표_표시상품코드", "0"};  // 1 base code + 2 management code + 4 barcode
inline constexpr Key QtyNextPos{"전표_수량NextPos", "0"};  // after Enter in quantity: 0 price, 1 next line, 2 discount
inline constexpr Key ViewProfit{"전표에서이익보기", "0"};
inline constexpr Key DelCarUse{"DelCarUse", ""};  // on only when "1"

// ---- hardware ----
inline constexpr Key CdpUse{"시리얼CDP사용", "0"};
inline constexpr Key CdpPort{"시리얼CDP설정0", "4"};
inline constexpr Key CdpWidth{"시리얼CDP글자수", "16"};
inline constexpr Key CdpLines{"시리얼CDP라인수", "1"};
inline constexpr Key CdpHangul2Byte{"시리얼CDP한글2Byte", "0"};
inline constexpr Key ScaleBarcode{"전자저울바코드인식", "0"};
inline constexpr Key SerialBarcode{"시리얼바코드사용", "0"};
// The scanner line: port, bits per second, data bits, parity, stop bits.
inline constexpr Key ScannerSetting[5] = {
    {"시리얼바코드설정0", "1"}, {"시리얼바코드설정1", "9600"}, {"시리얼바코드설정2", "8"},
    {"시리얼바코드설정3", "N"}, {"시리얼바코드설정4", "1"}};
inline constexpr Key CidType{"SeeIDType", "0"};       // 0 one-line unit, 1 two/four lines, 2 all-in-one terminal
inline constexpr Key CidPort1{"OpenSeeIDPort1", "1"};  // list position: 0 no unit, n COM n
inline constexpr Key CidPort2{"OpenSeeIDPort2", "0"};
// "1" once a failed opening at start was told; an opening that works clears it.
inline constexpr Key CidOpenFailTold{"SeeIDOpenFailTold", "0"};
inline constexpr Key RemoteCidServer{"RemoteCIDSvr", "0"};
inline constexpr Key RemoteCidClient{"RemoteCIDCli", "0"};
inline constexpr Key RemoteCidNetworkType{"RemoteCIDNetworkType", "0"};  // "0" broadcast datagrams, else TCP
inline constexpr Key RemoteCidServerIP{"RemoteCIDSvrIP", ""};
inline constexpr Key RemoteCidInnerNum{"RemoteCID_INNER_NUM", ""};
// The handheld link window: purchase prices sent as 0, and a price sent
// with an uploaded line kept as the customer's special price.
inline constexpr Key PdaHideBuyPrice{"PDA자료송수신_매입가숨김", "0", "Config_Form"};
inline constexpr Key PdaSpecialPrice{"PDA자료송수신_특별단가적용", "0", "Config_Form"};
// Milliseconds of quiet after which a handheld's request without CR is
// taken whole (HandheldLink::quietMs).
inline constexpr Key PdaQuietMs{"PDA자료송수신_요청대기시간", "500", "Config_Form"};
// The TCP port the remote caller-ID server of the new method listens on.
inline constexpr int RemoteCidPort = 16580;

QString KeyName(const Key& k);
QString Default(const Key& k);
QString Section(const Key& k);
// The stored text, or the default when the key is missing.
QString Get(const Key& k);
// The leading number of the stored text (0 when it begins with none).
double Number(const Key& k);
// The leading number made a whole number.
int Whole(const Key& k);
// True when the stored text is exactly "1".
bool IsOne(const Key& k);
// False when the store could not be written.
bool Save(const Key& k, const QString& value);
// The file of the store these keys live in (for messages).
QString StoreFile();
// Every key of the catalogue.
QList<const Key*> All();
}
