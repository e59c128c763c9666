// A question's answer typed ahead by its button's letter: the question is
// answered as the letter says, and the keys typed after it are the window's
// again, as at a normal pace.
#include "TypedKeys.h"

namespace {
struct TypeAheadAnswers : TypeAheadTest {};
}

TEST_F(TypeAheadAnswers, AButtonsLetterTypedAheadAnswersTheQuestionAndTheKeysAfterItAreTheWindows)
{
    struct Row {
        const char* typed;  // right after the Enter that asks
        int answer;
    };
    for (const Row& r : {Row{"n", modMsgBox::AnsNo}, Row{"y", modMsgBox::AnsYes}}) {
        SCOPED_TRACE(r.typed);
        auto* owner = new Boxes("FrmOwner", 1);
        owner->Load();
        owner->Show();
        ASSERT_TRUE(Active(owner));
        owner->box[0]->setFocus();
        const int answer = AnswerTypedAhead(owner, [owner, &r] {
            TypedTo(owner->box[0], QString::fromLatin1(r.typed));
            // An Enter after the answer is the window's (its second asks nothing).
            TypedTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
            TypedTo(owner->box[0], QStringLiteral("ok"));
        });
        QTest::qWait(300);
        EXPECT_EQ(answer, r.answer) << "the letter typed ahead answered the question";
        EXPECT_EQ(owner->box[0]->text(), QStringLiteral("ok")) << "the keys after the answer are the window's";
        FormRegistry::UnloadAll(true);
    }
}
