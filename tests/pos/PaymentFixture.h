#pragma once
// The counter window with the real payment window: the simulator terminal
// (STAR POS records) approves, the receipts go to recording devices, the
// site has its supplier data. The modal windows are played by `steps`, in
// order: each step gets the window that was shown.
#include "PosFixture.h"
#include "pos/FrmSlip_posrecv.h"
#include "pos/FrmSlip_possel.h"
#include "pos/PosPrint.h"
#include "pos/VanSimulator.h"
#include "pos/modVan.h"
#include "ui/controls/HCText.h"
#include "ui/grid/PrintRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

class PaymentTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        if (!db.Ok())
            return;
        FormRegistry::Register(QStringLiteral("FrmSlip_posrecv"), [] { return new FrmSlip_posrecv; });
        Exec("UPDATE office SET compname = '벼루상사', addr1 = '서울시 중구', addr2 = '1층', compsn = '123-45-67891', "
             "ceoname = '홍길동', telno1 = '02-123-4567' WHERE code = 1");
        VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("VAN구분"),
                                QString::number(modVan::KindStarPos));
        VanSimulator::SetScenario(VanSimulator::Scenario::Approve);
        Config(QStringLiteral("POS단말기번호"), QStringLiteral("T1234567"));
        modMain::CurUserName = QStringLiteral("김철수");
        PosPrint::SetDeviceFactory([this](const QString&) {
            pages.push_back(std::make_unique<RecordingDevice>());
            return pages.back().get();
        });
        onModal = [this](TaskForm* f) {
            if (step < steps.size())
                steps[step++](f);
        };
    }
    void TearDown() override
    {
        PosPrint::SetDeviceFactory({});
        PosTest::TearDown();
    }
    static void Config(const QString& key, const QString& value)
    {
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key, value);
    }
    // The payment window as the counter window shows it.
    static FrmSlip_posrecv* Shown(TaskForm* f)
    {
        auto* p = dynamic_cast<FrmSlip_posrecv*>(f);
        EXPECT_TRUE(p) << (f ? f->Name().toStdString() : "none");
        if (p) {
            p->Show();
            QApplication::setActiveWindow(p);
        }
        return p;
    }
    // Types an amount into a field as the cashier does: into the box, over what it shows.
    static void Type(FrmSlip_posrecv* p, int field, const QString& text)
    {
        QLineEdit* box = p->htField(field)->txtBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // What a card reader types into the card-number field; leaving the field reads it.
    static void Swipe(FrmSlip_posrecv* p, const QString& track)
    {
        QLineEdit* box = p->htField(FrmSlip_posrecv::FCardNo)->txtBox();
        box->setFocus();
        QTest::keyClicks(box, track);
        p->htField(FrmSlip_posrecv::FDC)->txtBox()->setFocus();
        p->htField_LostFocus(FrmSlip_posrecv::FCardNo);
    }
    static void Press(FrmSlip_posrecv* p, Qt::Key k) { QTest::keyClick(p->htField(FrmSlip_posrecv::FCash)->txtBox(), k); }
    static QString Reader() { return QStringLiteral(";9410123456781234=25121011234567890"); }

    std::vector<std::function<void(TaskForm*)>> steps;
    size_t step = 0;
    std::vector<std::unique_ptr<RecordingDevice>> pages;
};
