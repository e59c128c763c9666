#pragma once
// The fixture firm with the card-terminal settings of a workstation: the
// network kind, the simulator's answer, the card log, and a way to put
// scripted libraries in place of the simulator.
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "pos/VanDevices.h"
#include "pos/VanSimulator.h"
#include "pos/modVan.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/grid/TaskForm.h"

#include "core/util/modString.h"

#include <QFile>
#include <functional>

class VanTest : public FirmTest, public ModalSteps {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        modMain::CurUserName = QStringLiteral("김철수");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        VanDevices::Reset();
        FirmTest::TearDown();
    }
    static void SetKind(long kind)
    {
        VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"),
                                QString::number(kind));
    }
    static QString Kind() { return VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분")); }
    static void Simulate(VanSimulator::Scenario s) { VanSimulator::SetScenario(s); }
    static void SetVan(const QString& key, const QString& value)
    {
        VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, key, value);
    }
    static void SetConfig(const QString& key, const QString& value)
    {
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, value);
    }
    static QString LogText()
    {
        QFile f(AppEnv::AppFile(QStringLiteral("cashcardlog.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return Cp949::ToUnicode(f.readAll());
    }
    static bool LogExists() { return QFile::exists(AppEnv::AppFile(QStringLiteral("cashcardlog.txt"))); }
    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
    // A card's track text as a reader gives it: number, "=", expiry and more.
    static QString Track() { return QStringLiteral("9410123456781234=25121011234567890"); }

};

// Pieces of expected records.
namespace VanRec {
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
inline QString zs(int n) { return QString(n, QLatin1Char('0')); }
// Left-aligned in n bytes of code page 949.
inline QString pad(const QString& s, int n) { return s + sp(n - int(Cp949::ByteLen(s))); }
inline const QString kTrack = QStringLiteral("9410123456781234=25121011234567890");
}

// Records of one network built, sent and cut without a simulator.
class VanRecordTest : public VanTest {
protected:
    void SetUp() override
    {
        VanTest::SetUp();
        Simulate(VanSimulator::Scenario::Off);
    }
    // A request as the callers fill it.
    void Fill(const QString& card, const QString& amount = QStringLiteral("15000"), const QString& allot = QStringLiteral("00"))
    {
        modVan::ClearVanData();
        modVan::VanReq.TermNo = termNo;
        modVan::VanReq.CardNo = card;
        modVan::VanReq.Amount = amount;
        modVan::VanReq.Allot = allot;
    }
    void Cancel(const QString& no, const QString& date)
    {
        modVan::VanReq.OrgAgreeNo = no;
        modVan::VanReq.OrgAgreeDate = date;
    }
    // The request text the layer would send (nothing is sent).
    QString Build(long kind, long type)
    {
        SetKind(kind);
        modVan::VanTranType = type;
        modVan::PrepareRequest();
        return modVan::BuildRequest();
    }
    // The response cut as the layer cuts it for the kind and type.
    void Cut(long kind, long type, const QString& response)
    {
        modVan::VanKind = kind;
        modVan::VanTranType = type;
        modVan::CutResponse(modString::RPad2(response, modVan::ResponseAreaLen));
    }
    QString termNo = QStringLiteral("DPT0TEST01");
    template <class Fake, class Base>
    std::shared_ptr<Fake> Use(std::shared_ptr<Base> VanDevices::Drivers::*member)
    {
        auto lib = std::make_shared<Fake>();
        VanDevices::Drivers d;
        d.*member = lib;
        VanDevices::Install(d);
        return lib;
    }
};
