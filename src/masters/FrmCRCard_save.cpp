/*
 * Edits one card company: code, name, fee rate and settlement days. The field list handed to the
 * base editor also carries two extra controls without a column, a percent sign and a help button.
 * The constructor then finds that button by its object name and gives it its message.
 */
#include "masters/FrmCRCard_save.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("crcard");
    s.entity = QStringLiteral("신용카드");
    s.nameCaption = QStringLiteral("신용카드명");
    s.fields = {
        F{0, QStringLiteral("*코    드"), QStringLiteral("code"), 2, 1, false},
        F{1, QStringLiteral("*카 드 명"), QStringLiteral("name"), 30},
        F{2, QStringLiteral(" 수수료율"), QStringLiteral("fee"), 0, 1, false},
        F{3, QStringLiteral(" 결제일수"), QStringLiteral("setday"), 2, 1, false},
    };
    // "%" after the fee rate, the help button after the settlement days.
    F percent{-1};
    percent.besidePrevious = true;
    percent.control = [](QWidget* parent) -> QWidget* {
        auto* l = new QLabel(QStringLiteral("%"), parent);
        l->setObjectName(QStringLiteral("lblFeePct"));
        return l;
    };
    // The -1 marks a control without a field number, as for the percent sign, so htField(3) still
    // means the settlement days.
    F help{-1};
    help.besidePrevious = true;
    help.control = [](QWidget* parent) -> QWidget* {
        auto* b = new QPushButton(QStringLiteral("?"), parent);
        b->setObjectName(QStringLiteral("bntHelpmark"));
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 12);
        return b;
    };
    // Position 3 lies between the fee (2) and the settlement days (3 before the insertion). The
    // help button is appended afterwards and so ends up beside the settlement days.
    s.fields.insert(3, percent);
    s.fields << help;
    s.required = {{1, QStringLiteral("신용카드명")}};
    s.noChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    return s;
}
}

FrmCRCard_save::FrmCRCard_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmCRCard_save"), QStringLiteral("신용카드 추가, 수정"), setup(), parent)
{
    htField(0)->SetBackColor(fpSpread::RGB(255, 255, 192));
    htField(2)->SetShowSeparate(true);
    htField(2)->SetDecPlace(2);
    // The base constructor has already built the controls from setup(), so the button exists here.
    // The name must match the one set in setup(), or m_help stays null and the connection fails.
    m_help = findChild<QPushButton*>(QStringLiteral("bntHelpmark"));
    connect(m_help, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [this] {
                modMsgBox::MsgInfo(QStringLiteral("결제일수란 카드사로부터 실수금을 하기까지의 대기일수를 말합니다.\r\n\r\n"
                                                  "이는 입금전표 작성시 결제일자를 자동으로 계산하기 위해 사용됩니다.\r\n\r\n"
                                                  "예를 들어 4를 입력시 고객이 카드로 입금처리 한 날로 부터 4일후에\r\n\r\n"
                                                  "카드사로부터 해당금액을 결제받음을 의미합니다."));
                htField(3)->txtBox()->setFocus();
            }));
}
