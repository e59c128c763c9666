#pragma once
// Printers and margins per kind of printed document, and the texts of the
// form footers, as the workstation keeps them in its settings store.
//
// Program settings (settings name = program title):
//   "Config"/kind + "_Printer"            device name; empty: the current printer
//   "Config"/kind + "_Margin_T", "_Margin_L"   centimetres, decimal text
//   "Config_CRPTMargin"/key + "_Margin"     "top,left,right,bottom" centimetres (0: the template's own)
//   "Config_CRPTMargin"/key + "_SkipPreview"  "1": straight to the printer
// Shared form-printing settings ("노르할공통"/"양식인쇄"):
//   "명세표A4전체PR제거", "계산서A4반장PR제거"   "1" leaves the footer out
//   "프로그램문의전화", "프로그램홈페이지"        support telephone and web address of the footers
//   "명세표B형_상호", "명세표B형_전화", "명세표B형_팩스"   firm of the approval-box statement's footer
#include <QString>

namespace PrnSettings {
enum Kind : short { TaxBill = 0, DealList = 1, DM = 2, A4 = 3, Receipt = 4, Transfer = 5, Label = 6, Named = 10 };
// "세금계산서", "거래명세표", "DM", "A4일반", "영수증", "대체전표", "바코드라벨"; kind 10: the
// caller's name; other numbers: empty.
QString KindName(short kind, const QString& named = {});

QString Printer(const QString& kindName);
void SetPrinter(const QString& kindName, const QString& deviceName);
// The stored margin text, empty when none is stored.
QString MarginText(const QString& kindName, QChar side /* 'T' or 'L' */);
// A margin in centimetres; def when nothing (or no number) is stored.
double Margin(const QString& kindName, QChar side, double def = 0);
void SetMargin(const QString& kindName, QChar side, double cm);
// The margin window's defaults: 0 for kinds 0 to 2, top 3 and left 1.5 for "A4일반".
double DefaultMargin(short kind, QChar side);

// Report templates: margins in centimetres (top, left, right, bottom) and the preview switch.
struct ReportSetting {
    double top = 0, left = 0, right = 0, bottom = 0;
    bool skipPreview = false;
};
ReportSetting Report(const QString& key);
void SetReport(const QString& key, const ReportSetting& s);

// Shared form-printing settings.
QString FormSetting(const QString& key);
void SetFormSetting(const QString& key, const QString& value);
// True unless the frame's footer key holds exactly "1".
bool FooterOn(const QString& key);
// "프로그램.용지문의:" texts of the footers.
QString SupportTel();
QString SupportWeb();

// A number as the settings store it: shortest decimal text ("-0.5", "1.5", "3").
QString NumberText(double v);
// A settings number: plain decimal with an optional sign and point; false
// for anything else ("1,5", "abc", "").
bool ParseNumber(const QString& text, double* v);
}
