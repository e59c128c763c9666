// The binary workbook through FreeXL, which gives texts in UTF-8 whatever
// code page the file was written in (949 for older Korean files) and tells
// date cells by their formats.
#include "import/reader/SheetFormats.h"
#include <freexl.h>

namespace {
class XlsImpl : public SheetBook::Impl {
public:
    XlsImpl() { format = SheetBook::Format::Xls; }
    ~XlsImpl() override { Close(); }

    bool Open(const QString& path, QString* why) override
    {
        const QByteArray p = QFile::encodeName(path);
        const int rc = freexl_open(p.constData(), &m_h);
        if (rc != FREEXL_OK) {
            m_h = nullptr;
            *why = QStringLiteral("FreeXL %1").arg(rc);
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(m_h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            *why = QStringLiteral("시트 수를 알 수 없음");
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_h, (unsigned short)i, &name) != FREEXL_OK) {
                *why = QStringLiteral("시트 이름을 알 수 없음");
                return false;
            }
            sheets.append(QString::fromUtf8(name ? name : ""));
        }
        return true;
    }

    bool Read(int index, SheetTable* out, QString* why) override
    {
        if (freexl_select_active_worksheet(m_h, (unsigned short)index) != FREEXL_OK) {
            *why = QStringLiteral("시트 선택 실패");
            return false;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(m_h, &rows, &cols) != FREEXL_OK) {
            *why = QStringLiteral("시트 크기를 알 수 없음");
            return false;
        }
        for (unsigned int r = 0; r < rows && !out->TooBig(); ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_h, r, c, &v) != FREEXL_OK) {
                    *why = QStringLiteral("셀 읽기 실패 (%1행 %2열)").arg(r + 1).arg(c + 1);
                    return false;
                }
                switch (v.type) {
                case FREEXL_CELL_INT:
                    out->Set(int(r), c, QString::number(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    out->Set(int(r), c, SheetText::Number(v.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    out->Set(int(r), c, QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                    break;
                default:
                    break;
                }
            }
        return true;
    }

    void Close() override
    {
        if (m_h)
            freexl_close(m_h);
        m_h = nullptr;
    }

private:
    const void* m_h = nullptr;
};
}

namespace SheetFormats {
SheetBook::Format Sniff(const QByteArray& head)
{
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() >= 8 && head.startsWith(QByteArray(ole, 8)))
        return SheetBook::Format::Xls;
    if (head.size() >= 4 && head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return SheetBook::Format::Xlsx;
    return SheetBook::Format::None;
}

std::unique_ptr<SheetBook::Impl> Make(SheetBook::Format f)
{
    switch (f) {
    case SheetBook::Format::Xls:
        return MakeXls();
    case SheetBook::Format::Xlsx:
        return MakeXlsx();
    case SheetBook::Format::None:
        break;
    }
    return nullptr;
}

bool XlsLooksReadable(const QString& path)
{
    // The quick parse reads the container and the workbook globals only.
    const void* h = nullptr;
    const QByteArray p = QFile::encodeName(path);
    const int rc = freexl_open_info(p.constData(), &h);
    if (h)
        freexl_close(h);
    return rc == FREEXL_OK;
}

std::unique_ptr<SheetBook::Impl> MakeXls() { return std::make_unique<XlsImpl>(); }
}
