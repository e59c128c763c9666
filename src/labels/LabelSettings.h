#pragma once
// The label settings of a workstation: application "노르할공통", section
// "바코드프린터" of the per-user settings store, shared by the thermal label
// printers and the label sheets of ordinary printers.
#include <QString>

namespace LabelSettings {
QString App();
QString Section();
QString Get(const QString& key, const QString& def = {});
void Set(const QString& key, const QString& value);
// The leading number of the stored text (absent: def).
double Num(const QString& key, double def);
// Whole numbers as the printers take them: the nearest, halves to the even one.
int Whole(double v);

// The label window's own choices, section "Config_Form" under the program title.
QString FormGet(const QString& key, const QString& def);
void FormSet(const QString& key, const QString& value);
inline const char* kPrnPrice = "바코드인쇄_단가인쇄";
inline const char* kPrice10 = "바코드인쇄_단가10프로업";
inline const char* kPrinterKind = "바코드인쇄_프린터종류";
}
