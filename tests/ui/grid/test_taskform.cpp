/*
 * Checks how the form registry creates, finds and unloads forms, and where a form appears when
 * first shown. Get builds a form through its registered factory and then returns that same
 * instance, while Find only reports one that is already there.
 */
#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>

namespace {
// Counts its loads in an int owned by the test, which must outlive the form.
class FrmProbe : public TaskForm {
public:
    explicit FrmProbe(int* loads) : TaskForm("FrmProbe"), m_loads(loads) {}
    bool refuse = false;
protected:
    void Form_Load() override { ++*m_loads; }
    // A nonzero cancel stops the unload: Unload returns false and the registry keeps the instance.
    void Form_QueryUnload(int* cancel, int) override { *cancel = refuse ? 1 : 0; }
private:
    int* m_loads;
};

struct RegistryFixture : ::testing::Test {
    void TearDown() override { FormRegistry::UnloadAll(true); }
};

TEST_F(RegistryFixture, OneInstancePerNameAndUnloadCanBeRefused)
{
    int loads = 0;
    FormRegistry::Register("FrmProbe", [&] { return new FrmProbe(&loads); });
    // Names match whatever their case: "frmprobe" and "FRMPROBE" both reach the form registered as
    // "FrmProbe", with one load between them.
    TaskForm* a = FormRegistry::Get("frmprobe");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FormRegistry::Get("FRMPROBE"), a);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(FormRegistry::Get("FrmNobody"), nullptr);

    static_cast<FrmProbe*>(a)->refuse = true;
    EXPECT_FALSE(a->Unload());
    EXPECT_EQ(FormRegistry::Find("FrmProbe"), a);
    static_cast<FrmProbe*>(a)->refuse = false;
    EXPECT_TRUE(a->Unload());
    EXPECT_EQ(FormRegistry::Find("FrmProbe"), nullptr);
}
}

#include <QApplication>

namespace {
class FrmPlaced : public TaskForm {
public:
    FrmPlaced(const char* name, Kind kind) : TaskForm(QString::fromLatin1(name), kind) {}
protected:
    void Form_Load() override { resize(300, 200); }
};
}

TEST_F(RegistryFixture, ATopLevelWindowNobodyPlacedOpensCentredOnTheMainWindow)
{
    QWidget main;
    main.setGeometry(100, 80, 1000, 700);
    main.show();
    FormRegistry::SetMainWindow(&main);
    auto* free = new FrmPlaced("FrmFree", TaskForm::Kind::Dialog);
    free->Show();
    QApplication::processEvents();
    // QRect rounds its centre down, so the main window's is (599, 429).
    EXPECT_EQ(free->Frame()->geometry().center(), main.geometry().center());
    // One its code or its saved place put somewhere keeps that place.
    auto* placed = new FrmPlaced("FrmPlaced", TaskForm::Kind::Dialog);
    // Loading first lets Form_Load set the size before the move, leaving Show with a position it
    // must respect.
    placed->Load();
    placed->move(700, 500);
    placed->Show();
    QApplication::processEvents();
    EXPECT_EQ(placed->Frame()->geometry().topLeft(), QPoint(700, 500));
    free->Unload();
    placed->Unload();
    // The main window is a local, so the registry has to let go of it before it is destroyed.
    FormRegistry::SetMainWindow(nullptr);
}
