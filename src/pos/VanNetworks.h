#pragma once
// The network branches of the request layer: for each network its builder
// (the request text of VanKind and VanTranType from VanReq), its send step
// (the exchange through the network's library; answers the approval and
// the response text) and its cutter (the response into VanRes). Only the
// layer (modVan.cpp) and the tests call them.
#include <QString>

class QDateTime;
class QWidget;

namespace VanNet {
QString BuildKicc();
bool SendKicc(const QString& request, QString& response);
void CutKicc(const QString& response);

QString BuildKsnet();
bool SendKsnet(const QString& request, QString& response);
void CutKsnet(const QString& response);

QString BuildNice();
bool SendNice(const QString& request, QString& response);
void CutNice(const QString& response);
// The NICE transaction serial of a moment: last digit of the year, day of
// the year from 000, HHMMSS.
QString NiceSerial(const QDateTime& now);

QString BuildStarPos();
bool SendStarPos(const QString& request, QString& response);
void CutStarPos(const QString& response);

QString BuildNcpos();
bool SendNcpos(const QString& request, QString& response);
void CutNcpos(const QString& response);
// Makes the key number of the next NCPOS request (1 to 99); tests fix it.
void SetNcposKeySource(int (*draw)());

QString BuildKis();
bool SendKis(const QString& request, QString& response);
void CutKis(const QString& response);
QString KisReqToText(long tranType);
void KisResToText(QString& text);

QString BuildFdik();
bool SendFdik(const QString& request, QString& response);
void CutFdik(const QString& response);
QString FdikRecToText(long tranType);

QString BuildKcp();
void CutKcp(const QString& response);

// Sets the fail reason for a library that is not there; answers false.
bool Missing(long kind, const QString& name = {});
// The window the caller of the request gave (sign pads open over it).
QWidget* RequestOwner();
}
