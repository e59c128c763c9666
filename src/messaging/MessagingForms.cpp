#include "messaging/DmLabels.h"
#include "messaging/FrmCust_DM.h"
#include "messaging/FrmEmailLogin.h"
#include "messaging/FrmSendMail.h"
#include "messaging/FrmSendWebMail.h"
#include "messaging/FrmTool_SMS.h"
#include "messaging/SmsLink.h"
#include "print/PrintSamples.h"
#include "print/modVBPrint.h"

namespace MessagingForms {
void Register()
{
    SmsLink::Install();
    FormRegistry::Register(QStringLiteral("FrmTool_SMS"), [] { return new FrmTool_SMS; });
    FormRegistry::Register(QStringLiteral("FrmCust_DM"), [] { return new FrmCust_DM; });
    FormRegistry::Register(QStringLiteral("FrmEmailLogin"), [] { return new FrmEmailLogin; });
    FormRegistry::Register(QStringLiteral("FrmSendMail"), [] { return new FrmSendMail; });
    FormRegistry::Register(QStringLiteral("FrmSendWebMail"), [] { return new FrmSendWebMail; });
    PrintSamples::Register(QStringLiteral("dm-labels"), QStringLiteral("거래처 DM 주소 라벨 (2x8, 3번째 칸부터 18장)"), [] {
        QList<DmLabels::Label> labels;
        for (int i = 1; i <= 18; ++i)
            labels.append({QStringLiteral("(주)가나다상사 %1호점").arg(i), QStringLiteral("서울특별시 강남구 테헤란로 %1").arg(100 + i),
                           QStringLiteral("벼루빌딩 %1층").arg(i), QStringLiteral("06236"), QStringLiteral("02-555-%1").arg(1000 + i)});
        modVBPrint::PrnInit(nullptr, QString(), 0, 0, 1, 6);
        DmLabels::Draw(labels, 3, 2, 3, true);
        return modVBPrint::PrnEndDoc();
    });
}
}
