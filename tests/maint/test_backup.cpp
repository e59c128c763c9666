// The database backup on the real server: the dump loads back into an
// empty database with the same rows in every table; a failed dump keeps
// the earlier backup; no password on the command line or left on disk.
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"
#include "maint/DbBackup.h"
#include "maint/FrmTool_backup.h"
#include "support/FirmFixture.h"
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
class BackupTest : public FirmTest {
protected:
    // Connects as the test database does, with the fixture's own schema. The euckr character set
    // is also the one given to the database that the dump is loaded into.
    DbBackup::Target Target()
    {
        DbBackup::Target t;
        t.host = TestDb::Host();
        t.user = TestDb::User();
        t.password = TestDb::Password();
        t.schema = db.Name();
        t.socket = TestDb::Socket();
        t.charset = QStringLiteral("euckr");
        return t;
    }
    // Every table's checksum in the database.
    std::map<QString, QString> Checksums(const QString& schema)
    {
        std::map<QString, QString> out;
        // Restricting the list to BASE TABLE leaves views out of the comparison.
        SqlResult t = modMySQL_Func::Query(
            QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? AND table_type = 'BASE TABLE'"),
            {schema});
        for (const SqlRow row : t.Rows()) {
            // A table name cannot be bound as a parameter, so it is put into the statement between
            // backquotes.
            SqlResult c = modMySQL_Func::Query(QStringLiteral("CHECKSUM TABLE `") + schema + QStringLiteral("`.`") + row.Text(0) +
                                               QLatin1Char('`'));
            // A table whose checksum cannot be had stays in the map under "?", so it still counts
            // in the map's size.
            out[row.Text(0)] = c.Ok() && !c.Empty() ? c.Row(0).Text(1) : QStringLiteral("?");
        }
        return out;
    }
    // Looks for option files in the current temporary folder. QDir::temp() follows TMPDIR, so the
    // answer depends on where that points at the moment of the call.
    QStringList Leftovers() const
    {
        return QDir::temp().entryList({QStringLiteral("korvex-dump-*")}, QDir::Files);
    }
};
}

TEST_F(BackupTest, DumpLoadsIntoAnEmptyDatabaseWithTheSameRows)
{
    REQUIRE_FIRM();
    // The doubled quotes store the name as 볼트 '특'. Korean text and quotes in one value test both
    // the character set and the escaping of the dump.
    Exec("INSERT INTO sale (code, ccode, pcode, pname, dealdate, qnt, total) VALUES "
         "('261201010001', 'C0000001', 'P00001', '볼트 ''특''', '2026-12-01', 3, 3300)");
    // A temporary folder of this test alone, where the option file goes.
    QTemporaryDir dir, tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    // Confirms that Qt took over the new TMPDIR; otherwise the search for leftovers would look in
    // the wrong folder.
    ASSERT_EQ(QDir::tempPath(), tmp.path());
    QStringList log;
    // The callback collects the log lines in order, and the first has to name the path of the
    // backup.
    const DbBackup::Result r = DbBackup::Run(Target(), dir.filePath(QStringLiteral("BK_DB")), [&](const QString& l) { log << l; });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(r.file).fileName().startsWith(QStringLiteral("root")));
    // Only the length is compared, 4 + 12 digits + 4 = 20 characters, so the check does not depend
    // on the time of the run.
    EXPECT_EQ(QFileInfo(r.file).fileName().size(), QStringLiteral("root261201120000.dat").size());
    EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("백업경로: ")));
    // The option file holds the password and has to be gone when Run returns. This is asked while
    // TMPDIR still points to the test's own folder.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
    qunsetenv("TMPDIR");

    // The restore road: the client loads the file into an empty database.
    const QString copy = db.Name() + QStringLiteral("_restored");
    // A copy left by an interrupted run would make CREATE DATABASE fail.
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(copy)));
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET=euckr").arg(copy)));
    QProcess load;
    load.setStandardInputFile(r.file);
    load.start(QStringLiteral("mariadb"), {QStringLiteral("--socket=") + TestDb::Socket(), QStringLiteral("-u"), TestDb::User(), copy});
    // The client gets up to two minutes; the exit code below means something only once it has
    // finished.
    ASSERT_TRUE(load.waitForFinished(120000));
    EXPECT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
    const auto want = Checksums(db.Name()), got = Checksums(copy);
    // Two empty maps would be equal too, so the comparison counts only with more than 40 tables in
    // it.
    EXPECT_GT(want.size(), size_t(40));
    // Compares table names as well as checksums, so a missing or an extra table fails the test
    // like a changed row.
    EXPECT_EQ(got, want);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT pname FROM `%1`.sale").arg(copy)), QStringLiteral("볼트 '특'"));
    db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(copy));
}

TEST_F(BackupTest, AFailedDumpKeepsTheEarlierBackupAndTellsWhy)
{
    REQUIRE_FIRM();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("BK_DB"));
    const DbBackup::Result good = DbBackup::Run(Target(), folder);
    ASSERT_TRUE(good.ok) << good.error.toStdString();
    // The size is noted before the second run, to show later that the earlier file was not
    // overwritten or cut short.
    const qint64 size = QFileInfo(good.file).size();
    DbBackup::Target bad = Target();
    // The program itself is found and starts; the failure comes from the server, which does not
    // know this schema.
    bad.schema = QStringLiteral("no_such_database_here");
    const DbBackup::Result r = DbBackup::Run(bad, folder);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("백업을 실패하였습니다."))) << r.error.toStdString();
    // The message carries more than the fixed opening sentence: the schema name shows that the
    // cause is passed on.
    EXPECT_TRUE(r.error.contains(QStringLiteral("no_such_database_here"))) << r.error.toStdString();
    // The failed run may leave neither a partial nor an empty file, so the good backup stands
    // alone in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(good.file).fileName()});
    EXPECT_EQ(QFileInfo(good.file).size(), size);
    // A missing program is named; nothing is started.
    EXPECT_EQ(DbBackup::Run(Target(), folder, {}, dir.filePath(QStringLiteral("nothing"))).error,
              QStringLiteral("mariadb-dump 파일을 찾을 수 없습니다."));
}

TEST_F(BackupTest, TwoBackupsInTheSameSecondKeepBoth)
{
    REQUIRE_FIRM();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("BK_DB"));
    // File names carry the time to the second. With the clock fixed both runs would get the same
    // name, which forces the second to find another.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)));
    const DbBackup::Result first = DbBackup::Run(Target(), folder);
    const DbBackup::Result second = DbBackup::Run(Target(), folder);
    // The clock is released before the assertions, since a failing ASSERT leaves the test at once
    // and would keep it fixed for later tests.
    Clock::ClearFixed();
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_NE(first.file, second.file);
    EXPECT_GT(QFileInfo(first.file).size(), 0);
    EXPECT_GT(QFileInfo(second.file).size(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST(Backup, PasswordOnlyInTheOptionFile)
{
    DbBackup::Target t;
    t.user = QStringLiteral("erp");
    // The password is se"cr\et: it holds the two characters that need escaping in the option file.
    t.password = QStringLiteral("se\"cr\\et");
    t.schema = QStringLiteral("firm");
    t.host = QStringLiteral("10.0.0.5");
    t.port = 3307;
    const QStringList a = DbBackup::Arguments(t, QStringLiteral("/tmp/o.cnf"), QStringLiteral("/x/erp.dat"));
    // The client programs accept --defaults-extra-file only as the first option.
    EXPECT_EQ(a.first(), QStringLiteral("--defaults-extra-file=/tmp/o.cnf"));
    EXPECT_EQ(a.last(), QStringLiteral("firm"));
    // "cr" is the piece of the password that escaping leaves unchanged, so it would show up in
    // either form. An option containing these letters, such as --no-create-info, would trip this
    // check as well.
    for (const QString& s : a)
        EXPECT_FALSE(s.contains(QStringLiteral("cr"))) << s.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("--complete-insert")));
    // That option would leave out the CREATE TABLE statements, and the dump could not be loaded
    // into an empty database.
    EXPECT_FALSE(a.contains(QStringLiteral("--no-create-info")));
    // The value stands in double quotes, with a backslash put before the quote and before the
    // backslash: se"cr\et becomes se\"cr\\et.
    EXPECT_EQ(DbBackup::OptionText(t), QStringLiteral("[client]\npassword=\"se\\\"cr\\\\et\"\n"));
    // Year, month, day, hour, minute and second take two digits each, with leading zeros: 24 03 05
    // 14 20 07.
    EXPECT_EQ(DbBackup::FileName(QStringLiteral("erp"), QDateTime(QDate(2024, 3, 5), QTime(14, 20, 7))),
              QStringLiteral("erp240305142007.dat"));
}

TEST_F(BackupTest, WindowAsksThenWritesTheBackupIntoBK_DB)
{
    REQUIRE_FIRM();
    auto* f = new FrmTool_backup;
    f->Load();
    // No: nothing is made.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    // The answer is queued beforehand because the question is asked and answered within the click.
    f->btnBackUp->click();
    // After a No even the folder is not created.
    EXPECT_FALSE(QFileInfo::exists(AppEnv::AppFile(QStringLiteral("BK_DB"))));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnBackUp->click();
    EXPECT_TRUE(HasBox(QStringLiteral("백업이 완료되었습니다."))) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
    const QString first = f->m_lastFile;
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_EQ(QFileInfo(first).path(), AppEnv::AppFile(QStringLiteral("BK_DB")));
    EXPECT_TRUE(f->txtLog->toPlainText().contains(QStringLiteral("종료시각: ")));
    EXPECT_TRUE(f->txtLog->toPlainText().startsWith(QStringLiteral("백업경로: ") + QDir::toNativeSeparators(first)))
        << f->txtLog->toPlainText().toStdString();
    // The whole firm is in it: for the owner's eyes only, and so is the folder.
    const auto ownerRW = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Qt also reports separate flags for the current user. The mask leaves those out and keeps the
    // owner's read and write bits and everything for group and others.
    EXPECT_EQ(QFileInfo(first).permissions() & (ownerRW | others), ownerRW);
    // Only group and others are checked here, because the owner needs the execute bit to enter a
    // folder.
    EXPECT_EQ(QFileInfo(QFileInfo(first).path()).permissions() & others, QFileDevice::Permissions());

    // A run cancelled from its progress window: the window answered while the
    // dump ran, what was written and the table read were shown, and no half
    // file is left beside the earlier backup. The program waits after the dump
    // so that the cancel comes while it runs.
    const QString slow = AppEnv::AppFile(QStringLiteral("slow-dump.sh"));
    {
        QFile script(slow);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The real dump runs with the arguments it was given, and only if it succeeds does the
        // script wait 60 seconds. exec puts sleep in the shell's place, so ending the started
        // process ends the wait too.
        script.write("#!/bin/sh\n" + DbBackup::DumpProgram().toLocal8Bit() + " \"$@\" && exec sleep 60\n");
        // Closed before it is run, since Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    f->m_program = slow;
    QString written, table;
    bool progressShown = false;
    QTimer watch;
    watch.setInterval(50);
    // The click on btnBackUp returns only when the run is over, so this timer does its work from
    // the event loop running inside that click.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!f->dlgProgress->isVisible())
            return;
        progressShown = true;
        // Waits until both labels show real values, a size other than 0 and a table name instead
        // of "-"; cancelling earlier would leave nothing to check.
        if (f->lblWritten->text().endsWith(QStringLiteral(" 0 바이트")) || f->lblTable->text().endsWith(QLatin1Char('-')))
            return;
        written = f->lblWritten->text();
        table = f->lblTable->text();
        // Stopped before the click so that a further tick cannot press the button twice.
        watch.stop();
        QTest::mouseClick(f->btnCancel, Qt::LeftButton);
    });
    watch.start();
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnBackUp->click();
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(written.startsWith(QStringLiteral("기록한 크기: "))) << written.toStdString();
    EXPECT_TRUE(table.startsWith(QStringLiteral("테이블: "))) << table.toStdString();
    EXPECT_TRUE(HasBox(QStringLiteral("백업을 취소하였습니다.")));
    EXPECT_FALSE(f->dlgProgress->isVisible());
    // The script lies beside BK_DB and not in it, so the earlier backup has to be the single file
    // here.
    EXPECT_EQ(QDir(QFileInfo(first).path()).entryList(QDir::Files), QStringList{QFileInfo(first).fileName()});
    EXPECT_TRUE(f->btnBackUp->isEnabled());
    f->Unload();
}
