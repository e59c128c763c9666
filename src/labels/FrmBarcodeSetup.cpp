/*
 * Edits the settings of the two label printers in one dialog. The constructor builds the controls
 * for both, Form_Load fills them from LabelSettings and hides what the chosen printer does not
 * use, and btnSave_Click writes them back and unloads the form. The tables at the top tie the
 * controls to their keys by index, so a field number means the same in the layout, in loading and
 * in saving. The change handlers do no more than enable boxes and show the device path.
 */
#include "labels/FrmBarcodeSetup.h"
#include "core/util/VbVal.h"
#include "labels/LabelSettings.h"
#include "labels/ThermalLabels.h"
#include "ui/controls/HCText.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/modBasic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A setting's key and its default, both kept as UTF-8 bytes and converted when used.
struct FieldKey {
    const char* key;
    const char* shown;
};
// htField(i): its key and the value shown when the key is missing.
const FieldKey kFields[14] = {{"라벨폭", "40"},        {"라벨길이", "20"},     {"라벨간격", "3"},      {"상품명X좌표", "10"},
                              {"상품명Y좌표", "10"},   {"바코드X좌표", "10"},  {"바코드Y좌표", "60"},  {"규격X좌표", "10"},
                              {"규격Y좌표", "20"},     {"바코드높이", "60"},   {"한단폭", "0"},        {"단수", "1"},
                              {"관리코드X좌표", "10"}, {"관리코드Y좌표", "10"}};
// The two arrays go together by index, and with m_chkPrn: box 0 is the product name, 1 the norm, 2
// the code, which is off by default.
const char* kPrnKeys[3] = {"상품명인쇄", "규격인쇄", "관리코드인쇄"};
const char* kPrnShown[3] = {"1", "1", "0"};
// The item's text itself is what gets stored, here and in kEpl2, so changing a spelling leaves
// settings saved earlier without a matching item.
const char* kTspl[] = {"128",  "128M", "EAN128", "25",      "25C",     "39",   "39C",    "93",     "EAN13", "EAN13+2", "EAN13+5",
                       "EAN8", "EAN8+2", "EAN8+5", "CODA",  "POST",    "UPCA", "UPCA+2", "UPCA+5", "UPCE",  "UPCE+2",  "UPCE+5"};
const char* kEpl2[] = {"3",   "3C",  "9",  "0", "1",  "K",   "E80", "E82", "E85", "E30", "E32", "E35",
                       "2",   "2C",  "2D", "P", "1E", "UA0", "UA2", "UA5", "UE0", "UE2", "UE5", "2U"};
QString get(const char* key, const char* def) { return LabelSettings::Get(QString::fromUtf8(key), QString::fromUtf8(def)); }
// A stored number in plain digits.
QString plain(const QString& t)
{
    // Going through a number drops needless zeros: a stored "20.0" is shown as "20".
    const double v = VbVal(t);
    return QString::number(v, 'g', 15);
}
}

FrmBarcodeSetup::FrmBarcodeSetup(QWidget* parent)
    : TaskForm(QStringLiteral("FrmBarcodeSetup"), Kind::Dialog, parent), m_port(new QComboBox(this)),
      m_reverse(new QCheckBox(QStringLiteral("역방향인쇄"), this)), m_hanMem(new QCheckBox(QStringLiteral("한글 메모리 사용"), this)),
      m_device(new QLineEdit(this))
{
    SetCaption(QStringLiteral("바코드 인쇄설정"));
    m_port->setObjectName(QStringLiteral("Combo1_0"));
    m_reverse->setObjectName(QStringLiteral("chkReversePrn"));
    m_hanMem->setObjectName(QStringLiteral("chkHanMem"));
    m_device->setObjectName(QStringLiteral("txtDevice"));
    m_port->addItem(QStringLiteral("LTP1"));
    // The position in the list is the stored port number: 0 for the parallel port, 1 to 9 for COM1
    // to COM9. Inserting an item in between would change the meaning of stored settings.
    for (int i = 1; i <= 9; ++i)
        m_port->addItem(QStringLiteral("COM%1").arg(i));
    for (int i = 0; i < 14; ++i) {
        m_field[i] = new HCText(this);
        m_field[i]->setObjectName(QStringLiteral("htField_%1").arg(i));
        m_field[i]->SetAcceptType(1);
        if (i == 1 || i == 2)
            m_field[i]->SetDecPlace(1);
    }
    const char* prnCaptions[3] = {"상품명 인쇄", "규격 인쇄", "관리코드 인쇄"};
    for (int i = 0; i < 3; ++i) {
        m_chkPrn[i] = new QCheckBox(QString::fromUtf8(prnCaptions[i]), this);
        m_chkPrn[i]->setObjectName(QStringLiteral("chkPrn_%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        m_barType[i] = new QComboBox(this);
        m_barType[i]->setObjectName(QStringLiteral("cboBarType_%1").arg(i));
    }
    for (const char* c : kTspl)
        m_barType[0]->addItem(QString::fromUtf8(c));

    auto* root = new QVBoxLayout(this);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(FormKit::FieldCaption(this, QStringLiteral("통신포트:")));
    portRow->addWidget(m_port);
    portRow->addWidget(FormKit::FieldCaption(this, QStringLiteral("장치:")));
    portRow->addWidget(m_device, 1);
    portRow->addWidget(m_reverse);
    root->addLayout(portRow);
    // Builds one titled group from caption and field number pairs. The fields exist already as
    // children of the form, and adding them to the layout moves them into the group. The numbers
    // index kFields and need not follow the order on screen: the last group shows 11 before 10.
    auto frame = [&](const QString& title, std::initializer_list<std::pair<const char*, int>> boxes, QWidget* lead = nullptr,
                     const char* tail = nullptr) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QHBoxLayout(g);
        if (lead)
            l->addWidget(lead);
        for (const auto& [caption, i] : boxes) {
            l->addWidget(new QLabel(QString::fromUtf8(caption), g));
            l->addWidget(m_field[i]);
        }
        if (tail)
            l->addWidget(new QLabel(QString::fromUtf8(tail), g));
        return g;
    };
    root->addWidget(frame(QStringLiteral("라벨설정(단위: mm)"), {{"폭:", 0}, {"길이:", 1}, {"간격:", 2}}));
    root->addWidget(frame(QStringLiteral("상품명 인쇄좌표(dot)"), {{"X:", 3}, {"Y:", 4}}, m_chkPrn[0]));
    root->addWidget(frame(QStringLiteral("규격 인쇄 좌표(dot)"), {{"X:", 7}, {"Y:", 8}}, m_chkPrn[1]));
    root->addWidget(frame(QStringLiteral("관리코드 인쇄좌표(dot)"), {{"X:", 12}, {"Y:", 13}}, m_chkPrn[2]));
    QGroupBox* bar = frame(QStringLiteral("바코드(단위:dot, 1mm = 8dots)"), {{"X:", 5}, {"Y:", 6}, {"바높이:", 9}});
    // The cast holds because frame() gives its groups a QHBoxLayout; the two symbology lists are
    // added behind its fields.
    auto* barLayout = static_cast<QHBoxLayout*>(bar->layout());
    barLayout->addWidget(new QLabel(QStringLiteral("종류:"), bar));
    barLayout->addWidget(m_barType[0]);
    barLayout->addWidget(m_barType[1]);
    root->addWidget(bar);
    root->addWidget(frame(QStringLiteral("다단설정(라벨의 가로갯수)"), {{"단수:", 11}, {"한단폭:", 10}}, nullptr, "mm"));
    root->addWidget(m_hanMem);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = FormKit::Button(this, QStringLiteral("저장 F2  "), "btnSave");
    QPushButton* close = FormKit::Button(this, QStringLiteral("닫기 &C   "), "btnClose");
    buttons->addWidget(save);
    buttons->addWidget(close);
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    for (int i = 0; i < 3; ++i)
        connect(m_chkPrn[i], &QCheckBox::toggled, this, Slot("chkPrn_Click", [this, i] { chkPrn_Click(i); }));
    connect(m_field[11], &HCText::Change, this, Slot("htField_Change", [this] { across_Change(); }));
    // Another port brings up the path stored for it. A path typed for the previous port and not
    // yet saved is replaced.
    connect(m_port, &QComboBox::currentIndexChanged, this, Slot("Combo1_Click", [this] { showDevice(); }));
}

void FrmBarcodeSetup::Form_Load()
{
    for (const char* c : kEpl2)
        m_barType[1]->addItem(QString::fromUtf8(c));
    const int port = int(VbVal(get("PORTTYPE", "1")));
    // A number outside 0 to 9 falls back to COM1: a stored 12 selects item 1.
    m_port->setCurrentIndex(port >= 0 && port <= 9 ? port : 1);
    // Called directly because the list signals only a change of index. It already stands at 0, so
    // a stored port 0 would leave the device box empty.
    showDevice();
    m_reverse->setChecked(get("역방향인쇄", "0") == QLatin1String("1"));
    for (int i = 0; i < 14; ++i)
        m_field[i]->SetText(plain(get(kFields[i].key, kFields[i].shown)));
    for (int i = 0; i < 3; ++i) {
        m_chkPrn[i]->setChecked(VbVal(get(kPrnKeys[i], kPrnShown[i])) == 1);
        // For the same reason: a box that stays unchecked emits no toggled signal, and its
        // coordinates would stay enabled.
        chkPrn_Click(i);
    }
    modBasic::FindCmbText(m_barType[0], get("바코드종류", "128M"), true);
    modBasic::FindCmbText(m_barType[1], get("바코드종류2", "1"), true);
    m_hanMem->setChecked(VbVal(get("한글메모리", "0")) == 1);
    // The kind stored by the label form's printer list. 1 means TSPL; any other value, the sheet
    // printer's 0 included, shows the EPL2 controls.
    const bool tspl = VbVal(LabelSettings::FormGet(QString::fromUtf8(LabelSettings::kPrinterKind), QStringLiteral("0"))) == 1;
    m_barType[0]->setVisible(tspl);
    m_barType[1]->setVisible(!tspl);
    m_hanMem->setVisible(!tspl);
    // The EasyCoder prints one label across.
    m_field[11]->SetEnabled(tspl);
    across_Change();
}

// The parallel port has one key and each COM port its own, so a path is remembered per port.
void FrmBarcodeSetup::showDevice()
{
    const int port = m_port->currentIndex();
    m_device->setText(port == 0 ? LabelSettings::Get(ThermalLabels::LptDeviceKey(), QStringLiteral("/dev/usb/lp0"))
                                : LabelSettings::Get(ThermalLabels::ComDeviceKey(port), ThermalLabels::DefaultComDevice(port)));
}

void FrmBarcodeSetup::chkPrn_Click(int i)
{
    // The X and Y field numbers that belong to each print box, as placed in the constructor: box 1
    // switches fields 7 and 8.
    static const int boxes[3][2] = {{3, 4}, {7, 8}, {12, 13}};
    for (int b : boxes[i])
        m_field[b]->SetEnabled(m_chkPrn[i]->isChecked());
}

// The width of one strip matters only with several labels across: 1 disables the box, 2 enables
// it.
void FrmBarcodeSetup::across_Change() { m_field[10]->SetEnabled(VbVal(m_field[11]->Text()) > 1); }

void FrmBarcodeSetup::btnSave_Click()
{
    using LabelSettings::Set;
    const int port = m_port->currentIndex();
    Set(QStringLiteral("PORTTYPE"), QString::number(port));
    // Stores the path of the selected port; the paths of the others stay as they are.
    Set(port == 0 ? ThermalLabels::LptDeviceKey() : ThermalLabels::ComDeviceKey(port), m_device->text().trimmed());
    Set(QStringLiteral("역방향인쇄"), m_reverse->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Fields that report no change are not written, so a key that was missing stays missing and
    // goes on using its default from kFields.
    for (int i = 0; i < 14; ++i)
        if (m_field[i]->bChanged())
            Set(QString::fromUtf8(kFields[i].key), m_field[i]->Text());
    // Both symbologies are stored, the hidden one too. It still holds what Form_Load selected, so
    // setting up one printer leaves the other's choice in place.
    Set(QStringLiteral("바코드종류"), m_barType[0]->currentText());
    Set(QStringLiteral("바코드종류2"), m_barType[1]->currentText());
    for (int i = 0; i < 3; ++i)
        Set(QString::fromUtf8(kPrnKeys[i]), m_chkPrn[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Set(QStringLiteral("한글메모리"), m_hanMem->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Unload();
}
