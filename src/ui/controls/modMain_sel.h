#pragma once
// The code-or-name lookup driver. The pickers (forms named *_sel) and editors
// (*_save) of the masters live in later libraries: each registers itself here
// by its form name at start-up. A lookup whose picker or editor is not
// registered tells the user so and takes nothing.
//
// A record is one text whose fields are joined by NUL, code first, name second.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace modMain_sel {
class FindPicker {
public:
    virtual ~FindPicker() = default;
    // Number of matches; with exactly one, Result() is already set. An empty
    // extra means the one-argument form.
    virtual long FindRecords(const QString& sFWord, const QString& sExtra) = 0;
    virtual QString Result() const = 0;
    virtual QWidget* Window() = 0;
    // Shows the picker modally; the user chooses (Result set) or cancels.
    virtual void ShowModal() = 0;
};

struct EditorArgs {
    QString param;       // the typed word for a new record
    QString custKind;    // customer editor: the customer side
    bool outMake = false;  // customer editor: tick "외주 거래처"
    QString classCode;   // product editor
    QString custCode, custName;  // construction-site editor
};

class RecordEditor {
public:
    virtual ~RecordEditor() = default;
    virtual void SetFormMode(long mode, const EditorArgs& args) = 0;
    virtual QString AddedRec() const = 0;
    virtual QWidget* Window() = 0;
    virtual void ShowModal() = 0;
    // Whether a new record can be made now; false once the editor has told
    // the user why and opened what it asks for.
    virtual bool MayAddNew(QWidget* owner) { return true; }
};

// A window registered with the window registry as the picker (or editor)
// of an entity offers this; the lookup driver reaches it without an adapter.
class PickerForm {
public:
    virtual ~PickerForm() = default;
    virtual long FindRecords(const QString& sFWord, const QString& sExtra) = 0;
    virtual QString Result() const = 0;
};
class EditorForm {
public:
    virtual ~EditorForm() = default;
    // Mode 1 new (param: a name to start with), 2 edit (param: the code).
    virtual void SetFormMode(int mode, QWidget* caller, const QString& param) = 0;
    virtual QString AddedRec() const = 0;
    // What the lookup hands over besides the word, after SetFormMode.
    virtual void ApplyEditorArgs(const EditorArgs& args) {}
    // Asked before a new record's window opens (RecordEditor::MayAddNew).
    virtual bool MayAddNew(QWidget* owner) { return true; }
};

using PickerFactory = std::function<std::unique_ptr<FindPicker>()>;
using EditorFactory = std::function<std::unique_ptr<RecordEditor>()>;
void RegisterPicker(const QString& formName, PickerFactory f);
void RegisterEditor(const QString& formName, EditorFactory f);
// Forgets every registration (tests).
void ClearRegistry();

// Records whose single match is taken at once, without a popup or an alarm note.
QStringList DirectTakeCodes();

void SplitCodeName(const QString& sRec, QString& sCode, QString& sName);

// The common search: "1" when handled, "0" when nothing was found and nothing shown.
QString SelectByFindForm(const QString& sLabel, const QString& sPicker, const QString& sSearch,
                         QString& sCode, QString& sName, QWidget* ctl, long nPos, bool bNoMsg,
                         const QString& sExtra = {});

QString SelLUser(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg);
QString SelCust(const QString& sSearch, QString& sCode, const QString& sKind, QWidget* ctl,
                long nPos, bool bNoMsg);
QString SelProd(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                bool bWholeRec, const QString& sExtra);
QString SelBNote(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos);
QString SelSHouse(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos);
QString SelOffice(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos);
QString SelSaleType(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos);
QString SelDCar(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                const QString& sExtra);
QString SelConst(const QString& sSearch, QString& sCode, QWidget* ctl, long nPos, bool bNoMsg,
                 const QString& sCust);
}
