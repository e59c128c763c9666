#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>

namespace {
class FrmProbe : public TaskForm {
public:
    explicit FrmProbe(int* loads) : TaskForm("FrmProbe"), m_loads(loads) {}
    bool refuse = false;
protected:
    void Form_Load() override { ++*m_loads; }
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
