// The guide's table of menu switches (README.md and README.ko.md) names for
// each switch the settings window, its tab, its frames and the check box's
// own caption, as the windows show them; every menu switch of the common
// settings is in both tables.
#include "app/frmOptions.h"
#include "app/frmOptions2.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>
#include <memory>

namespace {
struct Row {
    QString window;     // "환경설정(공통)" or "환경설정(개별)"
    QStringList path;   // tab, frames, …
    QString caption;    // the check box
};

// The rows of a guide that lead through a settings window to a check box.
QList<Row> SwitchRows(const QString& file)
{
    QFile f(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QLatin1Char('/') + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Row> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 4 || !cells[2].trimmed().startsWith(QStringLiteral("환경설정(")))
            continue;
        QStringList parts = cells[2].trimmed().split(QStringLiteral(" → "));
        Row r;
        r.window = parts.takeFirst();
        QString caption = parts.takeLast();
        r.caption = caption.mid(1, caption.size() - 2);  // the quoted caption
        for (QString p : parts) {
            p.remove(QStringLiteral(" tab")).remove(QStringLiteral(" 탭"));
            r.path << p;
        }
        rows << r;
    }
    return rows;
}

QString Plain(QString s) { return s.remove(QLatin1Char(' ')); }

// Where a check box sits: its tab's caption, then the frames from the outside in.
QStringList PlaceOf(const QCheckBox* box)
{
    QStringList frames;
    QString tab;
    for (const QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        if (auto* g = qobject_cast<const QGroupBox*>(w))
            frames.prepend(g->title());
        const QWidget* page = w;
        if (auto* tabs = qobject_cast<const QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (int i = tabs->indexOf(const_cast<QWidget*>(page)); i >= 0 && tab.isEmpty())
                tab = tabs->tabText(i);
    }
    frames.prepend(tab);
    return frames;
}

class ReadmeSwitches : public FirmTest {
protected:
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
};
}

TEST_F(ReadmeSwitches, EachRowLeadsToItsCheckBoxAndNoMenuSwitchIsMissing)
{
    REQUIRE_FIRM();
    auto* common = new frmOptions;
    common->Show();
    auto* own = new frmOptions2;
    own->Show();
    const QList<QCheckBox*> menuSwitches =
        common->findChild<QGroupBox*>(QStringLiteral("fraMenuSwitch"))->findChildren<QCheckBox*>();
    ASSERT_FALSE(menuSwitches.isEmpty());
    for (const QString file : {QStringLiteral("README.md"), QStringLiteral("README.ko.md")}) {
        SCOPED_TRACE(file.toStdString());
        const QList<Row> rows = SwitchRows(file);
        ASSERT_GE(rows.size(), menuSwitches.size() + 1);
        QStringList named;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.caption.toStdString());
            const TaskForm* w = r.window == QStringLiteral("환경설정(공통)") ? static_cast<TaskForm*>(common) : own;
            ASSERT_TRUE(r.window == QStringLiteral("환경설정(공통)") || r.window == QStringLiteral("환경설정(개별)"));
            const QCheckBox* box = nullptr;
            for (const QCheckBox* c : w->findChildren<QCheckBox*>())
                if (c->text() == r.caption)
                    box = c;
            ASSERT_TRUE(box) << "no check box with this caption";
            const QStringList place = PlaceOf(box);
            ASSERT_EQ(place.size(), r.path.size()) << place.join(" / ").toStdString();
            EXPECT_EQ(Plain(place[0]), Plain(r.path[0])) << "the tab";
            for (int i = 1; i < place.size(); ++i)
                EXPECT_TRUE(place[i].startsWith(r.path[i])) << place[i].toStdString() << " vs " << r.path[i].toStdString();
            named << r.caption;
        }
        for (const QCheckBox* c : menuSwitches)
            EXPECT_TRUE(named.contains(c->text())) << "the guide leaves out " << c->text().toStdString();
    }
}
