#pragma once
// Lookup of a market (sales channel) or a courier company by typed name,
// with the offer to register a new one. The pickers and editors belong to a
// later library, which registers them here by form name; one that is not
// registered is reported to the user, never faked.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class fpSpread;

namespace modMain_Search {
// Shared with the pickers and editors: the chosen name and code, the kind
// of the last lookup (0 market, 1 courier) and the cells of the chosen
// picker row (index 1 is column 1; index 0 stays empty).
extern QString g_sSearchName;
extern long g_nSearchCode;
extern long g_iSearchKind;
extern QStringList g_sSearchRow;

class SearchPicker {
public:
    virtual ~SearchPicker() = default;
    // The input box txtInput.
    virtual void SetInputText(const QString& s) = 0;
    // Lists the names that contain the text.
    virtual void Refresh_Sheet(const QString& s) = 0;
    virtual fpSpread* spList() = 0;
    virtual int ColName() const = 0;
    virtual int ColCode() const = 0;
    // The user picks a row (g_sSearchName, g_nSearchCode set) or closes it.
    virtual void ShowModal() = 0;
};

class SearchEditor {
public:
    virtual ~SearchEditor() = default;
    // Mode 1 new record; caller may be null.
    virtual void SetFormMode(long mode, QWidget* caller) = 0;
    // The name field (htField index 0).
    virtual void SetNameText(const QString& s) = 0;
    // Saving sets g_sSearchName and g_nSearchCode.
    virtual void ShowModal() = 0;
};

using PickerFactory = std::function<std::unique_ptr<SearchPicker>()>;
using EditorFactory = std::function<std::unique_ptr<SearchEditor>()>;
// Names: "fBMarket_Search", "fBMarket_Save", "fBDeliver_Search", "fBDeliver_Save".
void RegisterPicker(const QString& formName, PickerFactory f);
void RegisterEditor(const QString& formName, EditorFactory f);
void ClearRegistry();
void ResetState();

// nKind 0 market, 1 courier. Returns the chosen name ("" for none); the
// code is written when a choice was made through the picker or the editor.
QString FindMarketDeliver(long nKind, const QString& sText, long& nCode, bool& bKeepRow);
// Copies the cells of a grid row into g_sSearchRow; row -1 is the active
// row and is replaced by its number.
void LoadSearchList(fpSpread* sp, long& nRow);
}
