/*
 * Looks up postcodes in a local database file and hands the chosen rows back as one delimited
 * text. The connection opens in the constructor, so a caller can test HasDb before showing the
 * dialog. InitForm runs a first search without a dialog and its result says whether the dialog is
 * still needed; from then on the text box, list and keys drive RefreshSheet and btnSel_Click. Both
 * paths end in btnSel_Click, which writes to the caller's string and unloads. An upgrade closes
 * the shared connection, installs a new file and opens it again.
 */
#include "address/frmZipcodeSP.h"
#include "address/AddressSettings.h"
#include "address/PostFiles.h"
#include "address/RoadPost.h"
#include "core/db/modAdoDB.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/BarWidgets.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// Column names in the order of the search combo's entries, since the combo's index picks the
// column. Reordering one list without the other would search the wrong field.
const char* const kFields[] = {"SIDO", "GUGUN", "DONG", "BUNJI"};
}

frmZipcodeSP::frmZipcodeSP(QWidget* parent) : TaskForm(QStringLiteral("frmZipcodeSP"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("우편번호 검색"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_cmbSearch = new QComboBox(this);
    m_cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    m_txtInput = new QLineEdit(this);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    top->addWidget(m_cmbSearch);
    top->addWidget(m_txtInput, 1);
    root->addLayout(top);
    m_spList = new fpSpread(this);
    m_spList->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_spList, 1);
    auto* bar = new QHBoxLayout;
    m_btnDBUpdate = BarButton(this, bar, QStringLiteral("최신 우편번호 업그레이드"), "btnDBUpdate");
    bar->addStretch();
    m_btnSel = BarButton(this, bar, QStringLiteral("선택 &S"), "btnSel");
    m_btnClose = BarButton(this, bar, QStringLiteral("닫기 &C"), "btnClose");
    root->addLayout(bar);
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnDBUpdate, &QPushButton::clicked, this, Slot("btnDBUpdate_Click", [this] { btnDBUpdate_Click(); }));
    // Row 0 holds the headings, so a double click there chooses nothing.
    connect(m_spList, &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int, int row) {
                if (row > 0)
                    btnSel_Click();
            }));
    m_txtInput->installEventFilter(this);
    m_spList->installEventFilter(this);
    OpenDb();
}

frmZipcodeSP::~frmZipcodeSP() { m_conn.Close(); }

QString frmZipcodeSP::DbPath() { return RoadPost::DbsFolder() + QStringLiteral("/dbPost.db"); }

bool frmZipcodeSP::HasDb() const { return m_conn.State() == AdoConnection::StateOpen; }

// Closes first so that it can run again after an upgrade. When the file is missing the connection
// stays closed, HasDb answers false and later searches end in an error box.
void frmZipcodeSP::OpenDb()
{
    m_conn.Close();
    if (!QFileInfo(DbPath()).isFile()) {
        modMsgBox::ShowBox(QStringLiteral("우편번호 DB를 찾을 수 없습니다.") + kCRLF + DbPath(), {},
                           modMsgBox::StyleExclamation);
        return;
    }
    modAdoDB::OpenJetDatabase(m_conn, DbPath(), QString());
}

void frmZipcodeSP::Form_Load()
{
    modMain::InitFormLook(this, true);
    resize(640, 480);
    m_cmbSearch->clear();
    m_cmbSearch->addItems({QStringLiteral("시/도"), QStringLiteral("구/군"), QStringLiteral("동/면"), QStringLiteral("번지")});
    // Index 2 is the dong column, the default search field.
    m_cmbSearch->setCurrentIndex(2);
    modSpread60::CommonSpreadDesign(m_spList, true, true, false, false, true);
    m_spList->SetOddEvenRowColor(fpSpread::RGB(255, 255, 255), 0, fpSpread::RGB(245, 245, 245), 0);
    m_spList->SetOperationMode(5);
    m_spList->SetMaxCols(5);
    const char* heads[] = {"우편번호", "시/도", "구/군", "동/면", "번지"};
    const double widths[] = {8, 10, 12, 16, 16};
    for (int c = 1; c <= 5; ++c) {
        m_spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        m_spList->SetColWidth(c, widths[c - 1]);
    }
    // Clearing here means that a dialog closed without a choice leaves the caller an empty text,
    // not the result of an earlier search.
    if (m_target)
        m_target->clear();
    // Queued, so the unload runs from the event loop after loading has finished and not in the
    // middle of it.
    if (!HasDb())
        QMetaObject::invokeMethod(this, [this] { Unload(); }, Qt::QueuedConnection);
}

void frmZipcodeSP::Form_Unload(int*) {}

// With rows already found by InitForm the list gets the focus, so Enter picks at once; otherwise
// typing can start.
void frmZipcodeSP::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    if (m_spList->MaxRows() > 0)
        m_spList->setFocus();
    else
        m_txtInput->setFocus();
}

int frmZipcodeSP::InitForm(const QString& sData)
{
    if (sData.isEmpty())
        return 2;
    m_txtInput->setText(sData);
    // False keeps the "not found" box and the focus changes away, as the return value reports the
    // outcome. A failed query still shows its error and then counts as 0 rows.
    RefreshSheet(false);
    const int n = m_spList->MaxRows();
    if (n == 0)
        return 0;
    if (n == 1) {
        // A single hit needs no dialog: the choice fills the target and unloads the form.
        if (btnSel_Click())
            return 1;
        modMsgBox::ShowBox(QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."), {},
                           modMsgBox::StyleInformation);
        return 0;
    }
    return 2;
}

// Empties the list, then fills it with the rows matching the text box. Six digits, hyphens
// disregarded, search by postcode whatever the combo says; other words search the chosen column
// from its beginning.
void frmZipcodeSP::RefreshSheet(bool fromDialog)
{
    const QString word = m_txtInput->text();
    if (fromDialog && word.isEmpty()) {
        modMsgBox::ShowBox(QStringLiteral("검색어를 입력하세요."), {}, modMsgBox::StyleInformation);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_spList->SetMaxRows(0);
    QString digits = word;
    digits.remove(QLatin1Char('-'));
    const bool isZip = digits.size() == 6 && IsDigits(digits);
    QString cond;
    QVariantList values;
    if (isZip) {
        cond = QStringLiteral("ZIPCODE = ?");
        values << word;
    } else {
        // A combo without a selection gives -1, which the bound turns into 0 to keep the array
        // index valid. The column name comes from the fixed table, while the typed word is only
        // ever bound as a value.
        const int f = qBound(0, m_cmbSearch->currentIndex(), 3);
        // Begins with the word: the range keeps its index and treats % and _
        // as plain characters.
        cond = QStringLiteral("(%1 >= ? AND %1 < ?)").arg(QString::fromLatin1(kFields[f]));
        // The upper limit is the word plus the highest Unicode character. "역삼" thus finds "역삼동"
        // and "역삼1동", but not "연남동", which sorts after the limit.
        values << word << word + QString::fromUcs4(U"\U0010FFFF", 1);
    }
    const QString sql = QStringLiteral("SELECT ZIPCODE, SIDO, GUGUN, DONG, BUNJI FROM Post WHERE ") + cond +
                        QStringLiteral(" ORDER BY ZIPCODE");
    RecordsetPtr rs;
    bool ok = false;
    try {
        // A missing connection is raised as an error so that it takes the same message path as a
        // failed query.
        if (!HasDb())
            throw VbError(91, QStringLiteral("RefreshSheet"), QStringLiteral("Object variable or With block variable not set"));
        rs = m_conn.OpenRecordset(sql, values);
        ok = true;
    } catch (const VbError& e) {
        // Override cursors stack. The wait cursor is taken off for the message box and put back so
        // that the common restore below still has one to remove.
        QApplication::restoreOverrideCursor();
        modMsgBox::ShowBox(e.description + QChar(13) + sql, QStringLiteral("ERROR"), modMsgBox::StyleInformation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (ok) {
        // The grid gets its rows before they are filled; data starts at row 1, below the headings.
        m_spList->SetMaxRows(rs->RecordCount());
        for (int row = 1; !rs->Eof(); ++row, rs->MoveNext())
            for (int c = 0; c < 5; ++c)
                m_spList->SetText(c + 1, row, rs->Fields(c));
    }
    QApplication::restoreOverrideCursor();
    if (!fromDialog)
        return;
    if (m_spList->MaxRows() > 0) {
        m_spList->setFocus();
    } else {
        modMsgBox::ShowBox(QStringLiteral("'") + word + QStringLiteral("' 를 찾을 수 없습니다."), {},
                           modMsgBox::StyleInformation);
        m_txtInput->setFocus();
    }
}

// Joins each chosen row as postcode and four address fields split by ";", with "|" after every
// row. A row 135080, 서울, 강남구, 역삼동, 1 becomes "135-080;서울;강남구;역삼동;1|".
bool frmZipcodeSP::btnSel_Click()
{
    // The only row is selected by code, so InitForm can use this method without the user clicking
    // anything.
    if (m_spList->MaxRows() == 1) {
        m_spList->SetActiveCell(1, 1);
        m_spList->ClearSelection();
        m_spList->SelectBlock(-1, 1, -1, 1);
    }
    QList<int> rows = m_spList->SelectedRows();
    // Without a marked block, the row under the cursor counts as the choice.
    if (rows.isEmpty() && m_spList->ActiveRow() > 0 && m_spList->MaxRows() > 0)
        rows << m_spList->ActiveRow();
    if (rows.isEmpty()) {
        modMsgBox::ShowBox(QStringLiteral("리스트에서 선택하세요."), {}, modMsgBox::StyleInformation);
        return false;
    }
    QString text;
    for (int row : rows) {
        QString zip = m_spList->GetText(1, row);
        if (zip.isEmpty())
            continue;
        // Six characters are stored without a hyphen and get one after the third; other lengths
        // pass through unchanged.
        if (zip.size() == 6)
            zip = zip.left(3) + QLatin1Char('-') + zip.mid(3);
        text += zip;
        for (int c = 2; c <= 5; ++c)
            text += QLatin1Char(';') + m_spList->GetText(c, row);
        text += QLatin1Char('|');
    }
    if (m_target)
        *m_target = text;
    Unload();
    return true;
}

void frmZipcodeSP::btnDBUpdate_Click()
{
    // No is the default button, so a stray Enter doesn't start the upgrade.
    if (modMsgBox::ShowBox(QStringLiteral("정말 최신 우편번호로 업그레이드 하시겠습니까?") + kCRLF + kCRLF +
                               QStringLiteral("컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,") + kCRLF +
                               QStringLiteral("업그레이드 도중 다른작업은 할 수 없습니다."),
                           {}, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton2) !=
        modMsgBox::AnsYes)
        return;
    m_spList->SetMaxRows(0);
    // The connection must let go of the file before the installer replaces it at the same path.
    m_conn.Close();
    QString url, why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The install runs only when the address could be built; whichever step fails, its reason
    // lands in the message below.
    bool ok = PostFiles::ServerUrl(AddressSettings::DownloadServer(), QStringLiteral("/download/zipcode/adozip/dbPost.zip"),
                                   &url, &why) &&
              PostFiles::InstallArchive(url, QStringLiteral("dbPost"), DbPath(), PostFiles::Kind::Lot, &why);
    QApplication::restoreOverrideCursor();
    if (ok)
        modMsgBox::ShowBox(QStringLiteral("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."), {}, 0);
    else
        modMsgBox::ShowBox(QStringLiteral("우편번호 최신 업그레이드 실패하였습니다.") + kCRLF + kCRLF + why, {}, 0);
    // Reopened after failure as well, so that searching can go on if a file is in place.
    OpenDb();
}

void frmZipcodeSP::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    // F1 + 2 is F3, to the search box; F1 + 4 is F5, search again. Setting the key to 0 marks it
    // as used.
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_txtInput->setFocus();
    } else if (*key == VbKeys::F1 + 4) {
        *key = 0;
        Guarded("Form_KeyDown", [this] { RefreshSheet(); });
    }
}

bool frmZipcodeSP::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == m_txtInput) {
                Guarded("txtInput_KeyPress", [this] { RefreshSheet(); });
                // True ends the handling here, so Enter doesn't also reach the widget itself.
                return true;
            }
            if (o == m_spList && m_spList->ActiveRow() > 0) {
                Guarded("spList_KeyDown", [this] { btnSel_Click(); });
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn && o == m_txtInput) {
        // A mouse click gives focus first and then places the cursor, which would undo the
        // selection; queueing selects the text after the click is handled.
        QMetaObject::invokeMethod(m_txtInput, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return TaskForm::eventFilter(o, e);
}
