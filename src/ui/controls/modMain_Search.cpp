#include "ui/controls/modMain_Search.h"
#include "core/util/StateReset.h"

#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modWinApi.h"

#include <QMap>

namespace modMain_Search {
QString g_sSearchName;
long g_nSearchCode = 0;
long g_iSearchKind = 0;
QStringList g_sSearchRow;

namespace {
QMap<QString, PickerFactory>& pickers()
{
    static QMap<QString, PickerFactory> m;
    return m;
}
QMap<QString, EditorFactory>& editors()
{
    static QMap<QString, EditorFactory> m;
    return m;
}


// Opens the editor for a new record; false when it is not available.
bool newRecord(const QString& editorName, const QString& word, const QString& preset)
{
    const auto it = editors().constFind(editorName);
    std::unique_ptr<SearchEditor> ed = it == editors().constEnd() ? nullptr : (*it)();
    if (!ed) {
        FormRegistry::Missing(editorName);
        return false;
    }
    ed->SetFormMode(1, nullptr);
    if (!preset.isEmpty())
        ed->SetNameText(preset);
    ed->ShowModal();
    return true;
}
}

void RegisterPicker(const QString& formName, PickerFactory f) { pickers().insert(formName, std::move(f)); }
void RegisterEditor(const QString& formName, EditorFactory f) { editors().insert(formName, std::move(f)); }

void ClearRegistry()
{
    pickers().clear();
    editors().clear();
}

void ResetState()
{
    g_sSearchName.clear();
    g_nSearchCode = 0;
    g_iSearchKind = 0;
    g_sSearchRow.clear();
}
[[maybe_unused]] const bool s_reset = StateReset::Add(&ResetState);

QString FindMarketDeliver(long nKind, const QString& sText, long& nCode, bool& bKeepRow)
{
    g_sSearchName.clear();
    g_nSearchCode = 0;
    g_iSearchKind = nKind;
    const bool market = nKind == 0;
    const QString pickerName = market ? QStringLiteral("fBMarket_Search") : QStringLiteral("fBDeliver_Search");
    const QString editorName = market ? QStringLiteral("fBMarket_Save") : QStringLiteral("fBDeliver_Save");
    const QString word = market ? QStringLiteral("마켓") : QStringLiteral("택배사");

    const auto it = pickers().constFind(pickerName);
    std::unique_ptr<SearchPicker> picker = it == pickers().constEnd() ? nullptr : (*it)();
    if (!picker) {
        FormRegistry::Missing(pickerName);
        return {};
    }
    picker->SetInputText(sText);
    picker->Refresh_Sheet(sText);
    fpSpread* sp = picker->spList();
    const int rows = sp ? sp->MaxRows() : 0;
    QString name;
    if (rows == 1) {
        name = modWinApi::GetCellText(sp, picker->ColName(), 1);
        nCode = long(VbVal(modWinApi::GetCellText(sp, picker->ColCode(), 1)));
    } else if (rows > 1) {
        picker->ShowModal();
        name = g_sSearchName;
        nCode = g_nSearchCode;
    } else if (sText.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("등록된 ") + word + QStringLiteral("(이)가 없습니다."));
        if (newRecord(editorName, word, {})) {
            name = g_sSearchName;
            nCode = g_nSearchCode;
        }
        bKeepRow = false;
    } else {
        const int answer = modMsgBox::MsgYesNo(
            QStringLiteral("[") + sText + QStringLiteral("]은(는) 등록된 ") + word +
                QStringLiteral("(이)가 아닙니다.\r\n입력하신 ") + word + QStringLiteral("(을)를 추가하시겠습니까?"));
        if (answer != modMsgBox::AnsYes)
            return {};
        if (newRecord(editorName, word, sText)) {
            name = g_sSearchName;
            nCode = g_nSearchCode;
        }
        bKeepRow = false;
    }
    if (bKeepRow && sp && rows > 0) {
        long row = -1;
        LoadSearchList(sp, row);
    }
    return name;
}

void LoadSearchList(fpSpread* sp, long& nRow)
{
    if (nRow == -1)
        nRow = sp->ActiveRow();
    g_sSearchRow.clear();
    g_sSearchRow.reserve(sp->MaxCols() + 1);
    g_sSearchRow << QString();
    for (int c = 1; c <= sp->MaxCols(); ++c)
        g_sSearchRow << modWinApi::GetCellText(sp, c, int(nRow));
}
}
