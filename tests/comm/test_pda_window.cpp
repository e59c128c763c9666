// The handheld window as a user drives it: the estimate, "전체자료전송",
// listening, and a handheld's sale stored while the window serves it.
#include "HandheldFixture.h"
#include "support/Patience.h"
#include "comm/FrmPDASocket.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "ui/controls/HCDate.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class PdaWindowTest : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        if (!db.Ok())
            return;
        link.reset();  // the window has its own
        CommForms::Register();
        FrmPDASocket::SetListenAddress(QHostAddress::LocalHost, 0);
        FrmPDASocket::SetOpener([this](const QString& a) {
            opened << a;
            return true;
        });
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FrmPDASocket::SetListenAddress(QHostAddress::Any, HandheldWire::kPort);
        FrmPDASocket::SetOpener({});
        HandheldTest::TearDown();
    }
    FrmPDASocket* Open()
    {
        auto* w = static_cast<FrmPDASocket*>(FormRegistry::Get(QStringLiteral("FrmPDASocket")));
        w->Show();
        return w;
    }
    // The window open and listening, every row sent: the fixture's rows
    // were stamped when its server made them, which may be a day before
    // the run reaches the test (the window's date is today).
    FrmPDASocket* Listening()
    {
        FrmPDASocket* w = Open();
        QTest::mouseClick(w->ChkAllData, Qt::LeftButton);
        EXPECT_TRUE(w->ChkAllData->isChecked());
        QTest::mouseClick(w->cmdListen, Qt::LeftButton);
        EXPECT_TRUE(w->Link()->IsListening());
        return w;
    }
    QStringList opened;
};

TEST_F(PdaWindowTest, AHandheldSaleIsStoredWhileTheWindowListens)
{
    REQUIRE_FIRM();
    FrmPDASocket* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("PDA간 자료송/수신"));
    QTest::mouseClick(w->btnDataSize, Qt::LeftButton);
    const QString estimate = w->Text1->toPlainText();
    EXPECT_TRUE(estimate.contains(QStringLiteral("*유저 정보 : 총 1 건")));
    EXPECT_TRUE(estimate.contains(QStringLiteral("*창고 정보 : 총 2 건")));
    EXPECT_EQ(w->spList[0]->MaxRows(), 1);
    QTest::mouseClick(w->ChkAllData, Qt::LeftButton);
    EXPECT_FALSE(w->hdField0->isEnabled());
    QTest::mouseClick(w->chkBuyPriceHide, Qt::LeftButton);
    EXPECT_TRUE(WorkstationSettings::IsOne(WorkstationSettings::PdaHideBuyPrice));

    QTest::mouseClick(w->cmdListen, Qt::LeftButton);
    EXPECT_FALSE(w->cmdListen->isEnabled());
    EXPECT_FALSE(w->btnDataSize->isEnabled());
    EXPECT_TRUE(w->chkSPPrice->isEnabled());
    EXPECT_TRUE(w->Text1->toPlainText().contains(QStringLiteral("신호 대기중...")));
    ASSERT_TRUE(w->Link()->IsListening());

    Handheld h(w->Link()->Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(QByteArrayLiteral("700")), "1");
    EXPECT_EQ(h.Ask(QByteArrayLiteral("004")), "s");
    const QByteArray products = h.Chunk();
    EXPECT_EQ(products.count('\r'), 4);
    EXPECT_EQ(products.split('\r').first().split('\t').value(6), "0");  // purchase price hidden
    EXPECT_TRUE(h.Chunk().isEmpty());
    EXPECT_TRUE(h.ClosedByLink());

    Handheld up(w->Link()->Port());
    ASSERT_TRUE(up.LogIn());
    const QString rec = QStringLiteral("903") +
                        QStringList{QStringLiteral("01"), QStringLiteral("C0000003"), QStringLiteral("2"),
                                    QStringLiteral("P00002"), QStringLiteral("너트"), QString(), QStringLiteral("5"),
                                    QStringLiteral("200"), QStringLiteral("1000"), QStringLiteral("0"),
                                    QStringLiteral("1000"), QStringLiteral("2026-12-15"), QStringLiteral("0900"),
                                    QStringLiteral("W1")}
                            .join(QLatin1Char('\t')) +
                        QLatin1Char('\r');
    EXPECT_EQ(up.Ask(rec), "ss");
    up.Send(QStringLiteral("6001\t매출"));
    EXPECT_TRUE(up.ClosedByLink());
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', scode, '|', qnt, '|', total, '|', regucode) FROM sale"),
              QStringLiteral("C0000003|2|5|1000|01"));
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 2), -5);
    EXPECT_TRUE(w->Text1->toPlainText().contains(QStringLiteral("매출자료 전송중...(1건)")));

    QTest::mouseClick(w->btnClose, Qt::LeftButton);
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmPDASocket")), nullptr);
}

TEST_F(PdaWindowTest, TheReinstallOpensTheConfiguredPageOnlyAfterYes)
{
    REQUIRE_FIRM();
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("HomePage"),
                            QStringLiteral("https://example.invalid/"));
    FrmPDASocket* w = Open();
    TestEnv::QueueAnswers({7});
    QTest::mouseClick(w->btnPdaUpgrade, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    TestEnv::QueueAnswers({6});
    QTest::mouseClick(w->btnPdaUpgrade, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.invalid/save_dir/pda/nrpda_local.exe")});
}

// A handheld of the field sends its requests whole without CR: the window
// waits the workstation's quiet setting after each (the default where the
// setting is no sound number) and stores its sale.
TEST_F(PdaWindowTest, AHandheldSendingWithoutCrIsServedAfterTheQuietSetting)
{
    REQUIRE_FIRM();
    namespace W = WorkstationSettings;
    for (auto [stored, quiet] : {std::pair{"5", 500}, {"150", 150}}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(W::Save(W::PdaQuietMs, QString::fromLatin1(stored)));
        FrmPDASocket* w = Open();
        QTest::mouseClick(w->cmdListen, Qt::LeftButton);
        ASSERT_TRUE(w->Link()->IsListening());
        EXPECT_EQ(w->Link()->quietMs, quiet);
        if (quiet == 150) {
            Handheld h(w->Link()->Port());
            EXPECT_EQ(h.Ask(QStringLiteral("100KIM\tpw01")), "1");
            const QString rec = QStringLiteral("903") +
                                QStringList{QStringLiteral("01"), QStringLiteral("C0000003"), QStringLiteral("2"),
                                            QStringLiteral("P00002"), QStringLiteral("너트"), QString(),
                                            QStringLiteral("5"), QStringLiteral("200"), QStringLiteral("1000"),
                                            QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("2026-12-15"),
                                            QStringLiteral("0900"), QStringLiteral("F1")}
                                    .join(QLatin1Char('\t'));
            EXPECT_EQ(h.Ask(rec), "ss");
            EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', qnt, '|', regucode) FROM sale"), QStringLiteral("C0000003|5|01"));
        }
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    }
}

// The window listening: a sale whose key came cut ("…KE") just before the
// handheld lost its connection may be the sale it sends again whole on a
// new one, or a sale of its own. Both stay, and the window's log and the
// check log name both sales for the clerk; a sale of other fields under a
// key so near is stored and shown.
TEST_F(PdaWindowTest, ASaleWhoseKeyEndWasLostIsKeptBesideItsResendAndTheWindowSaysSo)
{
    REQUIRE_FIRM();
    FrmPDASocket* w = Open();
    QTest::mouseClick(w->cmdListen, Qt::LeftButton);
    ASSERT_TRUE(w->Link()->IsListening());
    w->Link()->quietMs = 100;
    auto sale = [](const char* key, const char* qnt) {
        return Cp949::FromUnicode(QStringLiteral("903") +
                                  QStringList{QStringLiteral("01"), QStringLiteral("C0000003"), QStringLiteral("2"),
                                              QStringLiteral("P00002"), QStringLiteral("너트"), QString(),
                                              QString::fromLatin1(qnt), QStringLiteral("200"), QStringLiteral("1000"),
                                              QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("2026-12-15"),
                                              QStringLiteral("0900"), QString::fromLatin1(key)}
                                      .join(QLatin1Char('\t')));
    };
    const QByteArray rec = sale("KEY-777", "5");
    {
        Handheld h(w->Link()->Port());
        ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
        h.Send(rec.left(rec.size() - 5));
        EXPECT_EQ(h.Read(), "ss");
        h.s.abort();
        ASSERT_TRUE(PumpUntil([&] { return !w->Link()->Serving(); }));
    }
    Handheld again(w->Link()->Port());
    ASSERT_TRUE(again.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
    EXPECT_EQ(again.Ask(rec), "ss");
    EXPECT_EQ(again.Ask(sale("KEY-7770", "6")), "ss");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(u.ukey, '=', s.qnt) ORDER BY u.ukey) FROM pda_upload u "
                   "JOIN sale s ON s.code = u.ref"),
              QStringLiteral("KE=5,KEY-777=5,KEY-7770=6"));
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 2), -16);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), Num(QStringLiteral("SELECT SUM(total) FROM sale")));
    const QString cut = Text("SELECT ref FROM pda_upload WHERE ukey = 'KE'");
    const QString whole = Text("SELECT ref FROM pda_upload WHERE ukey = 'KEY-777'");
    const QString told = QStringLiteral("자료 %1(903, 자료 키 KEY-777)은(는) 끝까지 오지 않고 연결이 끊긴 자료 %2(자료 키 KE)와 "
                                        "내용이 같습니다")
                             .arg(whole, cut);
    const QString shown = w->Text1->toPlainText();
    EXPECT_TRUE(shown.contains(told)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("두 번 저장되었는지 확인하세요."))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("자료 키 KEY-7770(903)이(가) 저장된 자료 키 KE와(과) 잘린 부분만 다르지만 내용이 달라")))
        << shown.toStdString();
    QTest::mouseClick(w->btnClose, Qt::LeftButton);
    // Kept after the window is closed.
    EXPECT_EQ(Checked().filter(told).size(), 1) << Checked().join(QLatin1Char('\n')).toStdString();
}

// A handheld that took its stock and went without asking for more: the
// window says the connection is gone, and the transfer's box goes with it,
// not before. What the test sees is the order of events (the link's
// signals, the box shown and gone, the handheld leaving), never the box at
// a moment a busy machine may have moved.
TEST_F(PdaWindowTest, TheDownloadBoxClosesWhenTheHandheldGoes)
{
    REQUIRE_FIRM();
    FrmPDASocket* w = Listening();
    ASSERT_TRUE(w->Link()->IsListening());
    QStringList events;
    QObject::connect(w->Link(), &HandheldLink::ProgressStart, w, [&](const QString&, int) {
        events << QStringLiteral("start");
        // The window's own handler ran first: the box is up.
        if (!FrmProgress::IsLoaded()) {
            events << QStringLiteral("no box");
            return;
        }
        FrmProgress* box = FrmProgress::Instance();
        events << QStringLiteral("box %1 %2").arg(box->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                                   box->windowTitle());
        QObject::connect(box, &QObject::destroyed, w, [&] { events << QStringLiteral("box gone"); });
    });
    // After the window's own handler, which closes the box.
    QObject::connect(w->Link(), &HandheldLink::ProgressEnd, w, [&] { events << QStringLiteral("end"); });
    QObject::connect(w->Link(), &HandheldLink::Log, w, [&](const QString& line) {
        if (line == QStringLiteral("연결이 해제 되었습니다."))
            events << QStringLiteral("told gone");
    });
    const QString shown = QStringLiteral("box shown 재고수량자료 전송중...");
    for (bool brokenOff : {false, true}) {
        SCOPED_TRACE(brokenOff ? "gone in the middle" : "gone after its last chunk");
        if (brokenOff)  // more stock rows than one chunk holds
            Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 60) SELECT CONCAT('Q', LPAD(i, 5, '0')), 1, 1, i FROM n");
        events.clear();
        Handheld h(w->Link()->Port());
        ASSERT_TRUE(h.LogIn());
        EXPECT_EQ(h.Ask(QByteArrayLiteral("006")), "s");
        EXPECT_FALSE(h.Chunk().isEmpty());
        events << QStringLiteral("handheld goes");
        h.s.disconnectFromHost();
        ASSERT_TRUE(PumpUntil([&] { return events.contains(QStringLiteral("told gone")) || events.contains(QStringLiteral("end")); },
                              Patience::kMs))
            << events.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(events, (QStringList{QStringLiteral("start"), shown, QStringLiteral("handheld goes"),
                                       QStringLiteral("told gone"), QStringLiteral("box gone"), QStringLiteral("end")}))
            << events.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(FrmProgress::IsLoaded()) << "the box stays over the window";
        EXPECT_TRUE(w->Link()->IsListening());
    }
    // The next handheld is served and its download shows its box again,
    // closed once it has asked past the last chunk (the link lets it go).
    events.clear();
    Handheld next(w->Link()->Port());
    ASSERT_TRUE(next.LogIn());
    EXPECT_EQ(next.Ask(QByteArrayLiteral("006")), "s");
    int chunks = 0;
    while (!next.Chunk().isEmpty() && ++chunks < 5) {
    }
    EXPECT_EQ(chunks, 2);
    EXPECT_TRUE(next.ClosedByLink(Patience::kMs));
    EXPECT_EQ(events, (QStringList{QStringLiteral("start"), shown, QStringLiteral("box gone"), QStringLiteral("end")}))
        << events.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(FrmProgress::IsLoaded());
}

// The clerk works in another window while a handheld takes its stock (the
// window listens in the background) and closes that window in the middle
// of the transfer: the box belongs to the handheld's window and stays until
// the handheld goes.
TEST_F(PdaWindowTest, TheDownloadBoxStaysWhenTheWindowTheClerkWorksInCloses)
{
    REQUIRE_FIRM();
    FrmPDASocket* w = Listening();
    ASSERT_TRUE(w->Link()->IsListening());
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    other->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == other; }, Patience::kMs));
    QPointer<FrmProgress> box;
    QObject::connect(w->Link(), &HandheldLink::ProgressStart, w, [&] { box = FrmProgress::IsLoaded() ? FrmProgress::Instance() : nullptr; });
    Handheld h(w->Link()->Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(QByteArrayLiteral("006")), "s");
    ASSERT_FALSE(box.isNull());
    QPointer<QWidget> closed(other);
    other->close();
    ASSERT_TRUE(PumpUntil([&] { return closed.isNull(); }, Patience::kMs));
    EXPECT_FALSE(box.isNull()) << "the box went with the clerk's window";
    EXPECT_FALSE(h.Chunk().isEmpty());
    EXPECT_TRUE(h.Chunk().isEmpty());
    EXPECT_TRUE(h.ClosedByLink(Patience::kMs));
    EXPECT_TRUE(box.isNull()) << "the box stays after the transfer";
}
