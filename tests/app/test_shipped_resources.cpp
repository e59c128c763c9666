// The pictures shipped under share/korvex reach the program folder, and Qt's
// own dialogs speak Korean.
#include "app/AppResources.h"
#include "app/ShellDialogs.h"
#include "app/modMain.h"
#include "core/util/AppEnv.h"
#include "support/TestEnv.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as empty, so a missing picture fails the comparison with
// "mine".
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

TEST(ShippedResources, FirstStartCopiesThePicturesAndKeepsTheUsersOwn)
{
    const QString notice = AppEnv::AppFile(QStringLiteral("Image/SoftwareInfoMsg.jpg"));
    const QString logo = AppEnv::AppFile(QStringLiteral("Image/mainbg.jpg"));
    // The test depends on a program folder without pictures. If they were already there, Install
    // would have nothing to copy and the count below would be wrong.
    ASSERT_FALSE(QFile::exists(notice));
    EXPECT_GE(AppResources::Install(), 2);
    ASSERT_TRUE(QFile::exists(notice));
    ASSERT_TRUE(QFile::exists(logo));

    // A logo the user put in its place stays at the next start.
    QFile f(logo);
    // WriteOnly empties the file first, so afterwards it holds only the four bytes written here.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    // Install returns the number of files copied. Existence alone decides: "mine" is no picture,
    // and it is still left in place.
    EXPECT_EQ(AppResources::Install(), 0);
    EXPECT_EQ(Read(logo), QByteArray("mine"));
}

TEST(ShippedResources, TheNoticeNamesThisVersionAndFillsTheStartUpNotice)
{
    // The result is not checked, since the pictures may already be in place and then nothing is
    // copied.
    AppResources::Install();
    const QString notice = AppEnv::AppFile(QStringLiteral("Image/SoftwareInfoMsg.jpg"));
    QImageReader reader(notice);
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_GE(img.width(), 400);
    EXPECT_GE(img.height(), 300);
    // Drawn again by the korvex-pictures target whenever the version changes.
    EXPECT_EQ(reader.text(QStringLiteral("Version")), modMain::VersionText());

    frmIntroMsg box;
    box.Load();
    const QLabel* picture = box.findChild<QLabel*>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    // Equal sizes show that the window displays the picture unscaled.
    EXPECT_EQ(picture->pixmap().size(), img.size());
}

TEST(ShippedResources, StandardButtonsSpeakKorean)
{
    // The translation has to be loaded before the button box is built, because the buttons get
    // their texts on creation.
    ASSERT_TRUE(AppResources::LoadQtTranslation(qApp));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The text is copied now because removing a translator sends a language change, after which
    // the button may be relabelled.
    const QString cancel = box.button(QDialogButtonBox::Cancel)->text();
    // Takes the translators off the shared application object so later tests do not run in Korean.
    // findChildren returns its own list, so deleting the objects does not disturb the loop.
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        qApp->removeTranslator(t), delete t;
    // The label may contain an "&" that marks its shortcut key, so that is removed before
    // comparing.
    EXPECT_EQ(QString(cancel).remove(u'&'), QStringLiteral("취소")) << cancel.toStdString();
}
