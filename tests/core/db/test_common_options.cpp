// The common settings catalogue: every name once, and no window reading or
// writing a common setting by a name and default of its own.
#include "core/db/CommonOptions.h"
#include "support/SourceScan.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(CommonOptionsCatalogue, EveryNameStandsOnceWithOneDefault)
{
    namespace O = CommonOptions;
    QSet<QString> names;
    auto once = [&](const QString& name) {
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    };
    for (const O::Row& r : O::All(1))
        once(r.name);
    for (const O::Option* o : {&O::CloseMonth, &O::MultiPricePicker, &O::PointRate, &O::MenuSalesActivity,
                               &O::MenuRemoteCid, &O::MenuBarcodePrint, &O::SlipMemoLength, &O::SlipRealProfit,
                               &O::EstimateType, &O::EstimateNoVat, &O::ProdIme, &O::ProdCode2Length,
                               &O::ProdNameLength, &O::ProdNormLength, &O::WaitGiftCode, &O::WaitCourierCode, &O::RentProduct, &O::MarketDivisionCode, &O::MarketFreeGiftCode,
                               &O::OrderFormKind, &O::SpecialBizType, &O::PictureStop, &O::PictureOwnServer,
                               &O::PictureMember, &O::PictureHost, &O::PictureAccount, &O::PicturePassword,
                               &O::PicturePort, &O::PicturePassive, &O::PictureFolder, &O::ShopReceiptKind,
                               &O::PictureMemberPassword, &O::ShopUrl, &O::ShopId, &O::ShopPassword, &O::ShopLock,
                               &O::PdaAllowedHosts, &O::PdaAllowedDevices,
                               &O::WaybillQtyBefore, &O::WaybillQtyAfter})
        once(O::Name(*o));
    once(O::Name(O::PosDefaultCustomer, 1));
    EXPECT_EQ(O::Name(O::CloseMonth), QStringLiteral("마감년월"));
    EXPECT_EQ(O::Default(O::CloseMonth), QStringLiteral("000000"));
    EXPECT_EQ(O::Name(O::PosDefaultCustomer, 2), QStringLiteral("POS_CCODE_2"));
}

TEST(CommonOptionsCatalogue, NoReaderNamesACommonSettingByItself)
{
    // A literal name (or a helper such as Opt handing one on) beside the catalogue lets
    // two readers create the row with two defaults.
    const QRegularExpression literal(
        QStringLiteral(R"((GetOption|SetOption|\bOpt)\((QStringLiteral\("|QString::from(Utf8|Latin1)\(name))"));
    const QStringList offenders = SourceMatches(literal);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral("\n")).toStdString();
}
