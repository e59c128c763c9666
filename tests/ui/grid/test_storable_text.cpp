// Text boxes of a window take only characters that the database can keep.
#include "support/TestEnv.h"
#include "ui/grid/StorableText.h"
#include "ui/grid/TaskForm.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Holds one single-line and one multi-line box, because Qt handles keys and pasting separately in
// the two classes. Both are children of the form and die with it.
class FrmBoxes : public TaskForm {
public:
    FrmBoxes() : TaskForm(QStringLiteral("FrmBoxes"))
    {
        auto* l = new QVBoxLayout(this);
        name = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        l->addWidget(name);
        l->addWidget(memo);
    }
    QLineEdit* name;
    QPlainTextEdit* memo;
};

// One key per character (a character beyond the BMP is one key too).
void typeChars(QWidget* w, const QString& text)
{
    // Going through UCS-4 matters for "😀", which is two UTF-16 units: a loop over the QString
    // would send two halves, neither of them a character.
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Handling one event can post another, so the queue is run several times before a test looks at
// the text or the boxes.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Looks for a recorded box whose prompt begins with the character in single quotes; the rest of
// the wording is left open.
bool SaysCharacter(const char* ch)
{
    for (const auto& b : TestEnv::Boxes())
        if (b.prompt.startsWith(QStringLiteral("'") + QString::fromUtf8(ch) + QStringLiteral("'")))
            return true;
    return false;
}

// Gives each test a newly shown form and closes it through the registry, so tests do not delete f
// themselves.
struct StorableBoxes : ::testing::Test {
    void SetUp() override
    {
        f = new FrmBoxes;
        f->Show();
        settle();
    }
    void TearDown() override { FormRegistry::UnloadAll(true); }
    FrmBoxes* f = nullptr;
};
}

TEST_F(StorableBoxes, TypedCharactersOutsideTheCodePageAreNotTakenAndAreNamed)
{
    f->name->setFocus();
    typeChars(f->name, QStringLiteral("Café 한빛"));
    EXPECT_EQ(f->name->text(), QStringLiteral("Caf 한빛"));
    f->memo->setFocus();
    typeChars(f->memo, QStringLiteral("Nguyễn 😀"));
    // Refusal works key by key: "ễ" and "😀" drop out, while the letters around them and the space
    // before the emoji stay.
    EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("Nguyn "));
    settle();
    // Each refused key is said, naming its character.
    for (const char* ch : {"é", "ễ", "😀"})
        EXPECT_TRUE(SaysCharacter(ch)) << ch;
    // Exactly three boxes also proves that the accepted keys raised none.
    EXPECT_EQ(TestEnv::Boxes().size(), 3);
}

TEST_F(StorableBoxes, APastedTextIsRefusedWholeWithTheCharacterNamed)
{
    const struct { const char* pasted; const char* named; } cases[] = {
        {"Café", "é"}, {"Nguyễn", "ễ"}, {"회의 😀", "😀"}, {"㐀", "㐀"}};
    for (const auto& c : cases) {
        // Emptied before each paste, otherwise a message raised by the line edit could satisfy the
        // check meant for the memo.
        TestEnv::Clear();
        f->name->setText(QStringLiteral("거래처"));
        f->name->setFocus();
        // With the cursor at the end and nothing selected, a paste taken in part would show as
        // added text, such as "거래처Caf".
        f->name->end(false);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        f->name->paste();
        settle();
        EXPECT_EQ(f->name->text(), QStringLiteral("거래처")) << c.pasted;
        EXPECT_TRUE(SaysCharacter(c.named)) << c.pasted;

        TestEnv::Clear();
        f->memo->setPlainText(QStringLiteral("메모"));
        f->memo->setFocus();
        f->memo->moveCursor(QTextCursor::End);
        f->memo->paste();
        settle();
        EXPECT_EQ(f->memo->toPlainText(), QStringLiteral("메모")) << c.pasted;
        EXPECT_TRUE(SaysCharacter(c.named)) << c.pasted;
    }
    // What the code page holds is pasted as it is.
    TestEnv::Clear();
    // The name box still holds "거래처" with its cursor at the end, so the accepted text lands after
    // it, leading space included.
    QApplication::clipboard()->setText(QStringLiteral(" 韓國(주) ①"));
    f->name->paste();
    settle();
    EXPECT_EQ(f->name->text(), QStringLiteral("거래처 韓國(주) ①"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(StorableImport, AcceptNamesTheFirstCharacterItCannotStore)
{
    TestEnv::Clear();
    EXPECT_TRUE(StorableText::Accept(QStringLiteral("한빛상사 ABC")));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // Two characters here cannot be stored, "ễ" and "é", yet one box is expected and it names the
    // first.
    EXPECT_FALSE(StorableText::Accept(QStringLiteral("Nguyễn Café")));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(SaysCharacter("ễ"));
    TestEnv::Clear();
    // A QString carries its length, so the NUL sits inside the text without ending it. It has no
    // visible form to quote, hence a message of its own.
    EXPECT_FALSE(StorableText::Accept(QStringLiteral("한빛") + QChar(0) + QStringLiteral("상사")));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, StorableText::NulMessage());
}
