// The start maps no library that only some windows need: the web engine
// (which loads a GL stack as it is mapped) comes with the first web window.
#include "app/AppWindows.h"
#include <QFile>
#include <gtest/gtest.h>

TEST(StartLibraries, TheWebEngineIsNotLoadedByTheStart)
{
    AppWindows::Install();
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libQt6WebEngine"));
}
