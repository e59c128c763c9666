// The zipped XML workbook: the zip through minizip, its parts through Qt's
// XML stream reader. The shared strings and the cell formats are read once
// when the workbook opens; a sheet's part is parsed as a stream of tokens,
// never built into a document nor held whole.
//
// A sheet's part is inflated a megabyte at a time into the stream reader.
//
// minizip is the one the spreadsheet export (libxlsxwriter) links too: a
// second copy of its functions in the process (as a zip wrapper library
// bundles them) would take the export's calls and crash it.
#include "import/reader/SheetFormats.h"

#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <unzip.h>

namespace {
// One part of the zip as a sequential device; the CRC is checked at the end.
class ZipPart : public QIODevice {
public:
    // The zip handle is borrowed, never closed here. minizip keeps one current part per handle, so
    // a ZipPart has to be finished before the next one is opened on the same zip.
    explicit ZipPart(unzFile z) : m_z(z) {}
    ~ZipPart() override { close(); }
    bool openPart(const QString& name)
    {
        const QByteArray n = name.toUtf8();
        // The order matters: unzLocateFile makes the named part the current one, and
        // unzOpenCurrentFile opens whichever part is current. The 1 asks for a case-sensitive
        // match.
        if (unzLocateFile(m_z, n.constData(), 1) != UNZ_OK || unzOpenCurrentFile(m_z) != UNZ_OK)
            return false;
        m_open = true;
        return QIODevice::open(QIODevice::ReadOnly);
    }
    // May run several times: readData closes the part at its end, callers close it to learn the
    // result, and the destructor closes once more. m_open lets minizip see one close for each
    // open.
    void close() override
    {
        if (m_open) {
            const int rc = unzCloseCurrentFile(m_z);
            // An earlier read error is kept, since it says more than the close that follows it.
            if (rc != UNZ_OK && m_error == UNZ_OK)
                m_error = rc;
            m_open = false;
        }
        QIODevice::close();
    }
    bool isSequential() const override { return true; }
    // The first failure of reading or of the closing check; UNZ_OK without one.
    int zipError() const { return m_error; }

protected:
    // Returns 0 once at the end of the part and -1 from then on. QIODevice::read gives an empty
    // array for both the end and a failure, so readers stop at an empty chunk and ask zipError()
    // which of the two it was.
    qint64 readData(char* data, qint64 max) override
    {
        if (!m_open)
            return -1;
        // The cap of 1 MB keeps the cast to unsigned and the int result in range whatever size is
        // asked for. A short read is allowed, and the caller asks again.
        const int n = unzReadCurrentFile(m_z, data, unsigned(std::min<qint64>(max, 1 << 20)));
        if (n < 0) {
            m_error = n;
            return -1;
        }
        if (n == 0) {  // end of the part: the CRC check happens on closing
            const int rc = unzCloseCurrentFile(m_z);
            m_open = false;
            if (rc != UNZ_OK) {
                m_error = rc;
                return -1;
            }
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_z;
    bool m_open = false;
    int m_error = UNZ_OK;
};

// "BC12" -> column 54 (0-based), row 11 (0-based); false when it is no reference.
bool ParseRef(QStringView ref, int* col, int* row)
{
    // The letters count in base 26 with A as 1, not 0. "BC12" gives B = 2, then 2 * 26 + 3 = 55,
    // and one less is column 54; the digits give 12, so row 11.
    int c = 0, r = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        // Tested at every letter, so that a long run of letters cannot overflow the int. 16384 is
        // column XFD, the last one a sheet has; the row is held to 1048576 below in the same way.
        if (c > 16384)
            return false;
        ++i;
    }
    // Letters alone ("BC") or digits alone ("12") are no address.
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > 1048576)
            return false;
    }
    *col = c - 1;
    *row = r - 1;
    // "A0" passes the loops but has no row. The outputs are already written by then, so they count
    // only when the result is true.
    return r >= 1;
}

// Text of an <si> or <is> element: its <t>, or its runs' <t> joined;
// phonetic guides (<rPh>) are not part of the text.
QString RichText(QXmlStreamReader& x)
{
    QString text;
    // A copy, because the view from name() is good only until the reader moves on. The reader must
    // stand on the opening tag, and it is left on the matching closing tag, so the caller's loop
    // goes on with the next element.
    const QString end = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        const auto tok = x.readNext();
        if (tok == QXmlStreamReader::StartElement) {
            // Runs "AB" and "C" with a phonetic run between them give "ABC". readElementText()
            // below also consumes the closing </t>, which is why this loop has no case for it.
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += SheetText::DecodeEscapes(x.readElementText());
        } else if (tok == QXmlStreamReader::EndElement) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

// Open() reads the sheet list, shared strings and cell formats; Read() then parses one sheet by
// its index and turns each cell into text with that data. All of it goes through the one zip
// handle, so Open() has to succeed first and two sheets cannot be read at the same time.
class XlsxImpl : public SheetBook::Impl {
public:
    XlsxImpl() { format = SheetBook::Format::Xlsx; }

    bool Open(const QString& path, QString* why) override
    {
        const QByteArray p = QFile::encodeName(path);
        m_zip = unzOpen64(p.constData());
        if (!m_zip) {
            *why = QStringLiteral("zip 열기 실패");
            return false;
        }
        // The workbook names each sheet with a relationship id, and the rels part says which zip
        // part that id stands for. Both are needed to get from a sheet's name to its XML.
        QByteArray wb, rels;
        if (!part(QStringLiteral("xl/workbook.xml"), &wb, why) || !part(QStringLiteral("xl/_rels/workbook.xml.rels"), &rels, why))
            return false;
        QHash<QString, QString> targets;
        {
            QXmlStreamReader x(rels);
            while (!x.atEnd()) {
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
                    const auto a = x.attributes();
                    // Zip names have no leading slash and start at the root, while a relative
                    // target starts at xl/. "worksheets/sheet1.xml" and
                    // "/xl/worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml".
                    QString t = a.value(QLatin1String("Target")).toString();
                    if (t.startsWith(QLatin1Char('/')))
                        t = t.mid(1);
                    else
                        t = QStringLiteral("xl/") + t;
                    targets.insert(a.value(QLatin1String("Id")).toString(), t);
                }
            }
            if (x.hasError()) {
                *why = QStringLiteral("workbook.xml.rels: ") + x.errorString();
                return false;
            }
        }
        {
            QXmlStreamReader x(wb);
            while (!x.atEnd()) {
                if (x.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (x.name() == u"workbookPr") {
                    const auto v = x.attributes().value(QLatin1String("date1904"));
                    m_date1904 = v == u"1" || v == u"true";
                } else if (x.name() == u"sheet") {
                    const auto a = x.attributes();
                    QString id;
                    for (const QXmlStreamAttribute& at : a)
                        if (at.name() == u"id" && at.prefix() == u"r")
                            id = at.value().toString();
                    if (id.isEmpty())  // some writers use another prefix for the relationship namespace
                        for (const QXmlStreamAttribute& at : a)
                            if (at.name() == u"id")
                                id = at.value().toString();
                    // Names and parts are appended together, so one index serves both lists. An id
                    // without a target stores an empty part name, which does not fail the opening;
                    // Read() refuses that sheet.
                    sheets.append(a.value(QLatin1String("name")).toString());
                    m_sheetPart.append(targets.value(id));
                }
            }
            if (x.hasError()) {
                *why = QStringLiteral("workbook.xml: ") + x.errorString();
                return false;
            }
        }
        if (sheets.isEmpty()) {
            *why = QStringLiteral("시트 없음");
            return false;
        }
        // readStyles() is skipped when the strings fail, so the message stays that of the first
        // failure. A failed Open() leaves the zip open until Close() or the destructor.
        return readStrings(why) && readStyles(why);
    }

    bool Read(int index, SheetTable* out, QString* why) override
    {
        // The part is inflated a piece at a time and parsed as it comes, so
        // that a sheet takes the memory of its cells, not of its XML.
        const QString name = m_sheetPart.value(index);
        if (name.isEmpty() || unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK) {
            *why = QStringLiteral("없는 부분: ") + name;
            return false;
        }
        ZipPart f(m_zip);
        if (!f.openPart(name)) {
            *why = QStringLiteral("열 수 없는 부분: ") + name;
            return false;
        }
        QXmlStreamReader x;
        bool ended = false;
        // Hands the parser the next piece and returns false when there is none. Once an empty
        // chunk has come, the device is not asked again.
        auto feed = [&] {
            if (ended)
                return false;
            const QByteArray chunk = f.read(1 << 20);
            if (chunk.isEmpty()) {
                ended = true;
                return false;
            }
            x.addData(chunk);
            return true;
        };
        feed();
        // Where the parse stands: in a row, in a cell (its address, type and
        // style), in its value, its inline text or a formula.
        int row = -1, nextRow = 0, col = 0, nextCol = 0, style = 0, phonetic = 0, depth = 0;
        bool inCell = false, inV = false, inIs = false, inT = false, haveInline = false;
        QString type, value, inl;
        for (;;) {
            const auto tok = x.readNext();
            if (tok == QXmlStreamReader::Invalid) {
                // Running out of input in the middle of the XML is an error the stream reader
                // recovers from: after addData() the next readNext() takes up where it stopped. It
                // is final once feed() has nothing more. A zip read failure also ends the input,
                // so zipError() decides which message is shown.
                if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                    continue;
                *why = name + QStringLiteral(": ") + (f.zipError() != UNZ_OK ? QStringLiteral("깨진 부분") : x.errorString());
                return false;
            }
            if (tok == QXmlStreamReader::EndDocument)
                break;
            if (tok == QXmlStreamReader::StartElement) {
                // Counts the open elements, so that the closing tag of the root is known without
                // its name.
                ++depth;
                const QStringView n = x.name();
                if (n == u"row") {
                    bool ok = false;
                    const int rn = x.attributes().value(QLatin1String("r")).toInt(&ok);
                    // The row number is optional. After r="5" (row 4 here) a row without a number
                    // becomes row 5.
                    row = ok && rn >= 1 ? rn - 1 : nextRow;
                    nextRow = row + 1;
                    nextCol = 0;
                } else if (n == u"c" && row >= 0) {
                    const auto a = x.attributes();
                    // A cell without an address follows the one before it: after "B2" (column 1)
                    // comes column 2. From an address the column is used; its row goes into a
                    // local, and the cell is stored in the row of its <row> element.
                    col = nextCol;
                    int r = row;
                    const auto ref = a.value(QLatin1String("r"));
                    if (!ref.isEmpty() && !ParseRef(ref, &col, &r)) {
                        *why = QStringLiteral("잘못된 셀 주소: ") + ref.toString();
                        return false;
                    }
                    nextCol = col + 1;
                    type = a.value(QLatin1String("t")).toString();
                    // A missing style attribute converts to 0, the first cell format. A missing
                    // type stays empty and is treated as a number in cellText().
                    style = a.value(QLatin1String("s")).toInt();
                    // The strings are shared by all cells of the sheet; without clearing, an empty
                    // cell would show the text of the one before.
                    value.clear();
                    inl.clear();
                    haveInline = false;
                    inCell = true;
                } else if (inCell && n == u"v") {
                    inV = true;
                } else if (inCell && n == u"is") {
                    inIs = haveInline = true;
                } else if (inIs && n == u"rPh") {
                    ++phonetic;
                } else if (inIs && n == u"t") {
                    inT = phonetic == 0;
                }
            } else if (tok == QXmlStreamReader::Characters) {
                // One value may arrive in several Characters tokens, for instance across two
                // chunks, so it is appended. Text outside <v> and <t>, such as a formula, meets no
                // flag and is dropped.
                if (inV)
                    value += x.text();
                else if (inT)
                    inl += x.text();
            } else if (tok == QXmlStreamReader::EndElement) {
                const QStringView n = x.name();
                if (--depth == 0)
                    break;  // the end of the sheet; what follows is no data
                if (n == u"v") {
                    inV = false;
                } else if (n == u"t") {
                    inT = false;
                } else if (n == u"rPh") {
                    --phonetic;
                } else if (n == u"is") {
                    inIs = false;
                    phonetic = 0;
                } else if (n == u"c" && inCell) {
                    inCell = false;
                    // Stored at the closing tag, when type, style and value are all known. The
                    // inline text is passed as a pointer so that cellText() can tell an empty <is>
                    // from none at all.
                    if (!out->Set(row, col, cellText(type, style, value, haveInline ? &inl : nullptr)))
                        return false;  // over the bound: the caller says so
                }
            }
        }
        // The closing check reports through zipError(), so the close has to come before the test.
        // On a failure the table still holds the cells set so far.
        f.close();
        if (f.zipError() != UNZ_OK) {
            *why = QStringLiteral("깨진 부분: ") + name;
            return false;
        }
        return true;
    }

    ~XlsxImpl() override { Close(); }

    void Close() override
    {
        if (m_zip)
            unzClose(m_zip);
        // Cleared so that the destructor's call after an explicit Close() does nothing.
        m_zip = nullptr;
    }

private:
    // Reads a whole part into data. A missing optional part is a success that leaves data as it
    // was, so callers pass an empty array and test it afterwards.
    bool part(const QString& name, QByteArray* data, QString* why, bool optional = false)
    {
        const QByteArray n = name.toUtf8();
        if (unzLocateFile(m_zip, n.constData(), 1) != UNZ_OK) {
            if (optional)
                return true;
            *why = QStringLiteral("없는 부분: ") + name;
            return false;
        }
        ZipPart f(m_zip);
        if (!f.openPart(name)) {
            *why = QStringLiteral("열 수 없는 부분: ") + name;
            return false;
        }
        data->clear();
        // Strings and styles are read whole: at most the sheet's bound.
        const qint64 limit = SheetTable::Limit();
        for (;;) {
            const QByteArray chunk = f.read(1 << 20);
            if (chunk.isEmpty())
                break;
            // Compared before appending, on the inflated size: a part that is small in the zip can
            // still be far larger than the limit once unpacked.
            if (data->size() + chunk.size() > limit) {
                *why = QStringLiteral("너무 큰 부분: ") + name;
                return false;
            }
            data->append(chunk);
        }
        f.close();
        // The loop ends the same way for a finished part and a broken one; this test tells them
        // apart, and it needs the close before it.
        if (f.zipError() != UNZ_OK) {
            *why = QStringLiteral("깨진 부분: ") + name;
            return false;
        }
        return true;
    }

    bool readStrings(QString* why)
    {
        QByteArray data;
        if (!part(QStringLiteral("xl/sharedStrings.xml"), &data, why, true))
            return false;
        if (data.isEmpty())
            return true;
        QXmlStreamReader x(data);
        // Cells refer to these strings by position, so an <si> without text is appended as an
        // empty string too. Leaving it out would shift all the strings behind it.
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                m_strings.append(RichText(x));
        if (x.hasError()) {
            *why = QStringLiteral("sharedStrings.xml: ") + x.errorString();
            return false;
        }
        return true;
    }

    bool readStyles(QString* why)
    {
        QByteArray data;
        if (!part(QStringLiteral("xl/styles.xml"), &data, why, true))
            return false;
        if (data.isEmpty())
            return true;
        QHash<int, int> custom;  // numFmtId -> date kind
        QXmlStreamReader x(data);
        // A cell's style number is a position within <cellXfs>. <xf> elements also occur in
        // <cellStyleXfs>, and counting those would shift the positions.
        bool inXfs = false;
        while (!x.atEnd()) {
            const auto tok = x.readNext();
            if (tok == QXmlStreamReader::StartElement) {
                if (x.name() == u"numFmt") {
                    const auto a = x.attributes();
                    custom.insert(a.value(QLatin1String("numFmtId")).toInt(), SheetText::DateKindOfFormat(a.value(QLatin1String("formatCode")).toString()));
                } else if (x.name() == u"cellXfs") {
                    inXfs = true;
                } else if (inXfs && x.name() == u"xf") {
                    const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                    // The workbook's own format for an id wins over the built-in one. The lookup
                    // relies on the <numFmt> elements coming before <cellXfs>, as they do in the
                    // file format.
                    m_xfKind.append(custom.contains(id) ? custom.value(id) : SheetText::DateKindOfBuiltin(id));
                }
            } else if (tok == QXmlStreamReader::EndElement && x.name() == u"cellXfs") {
                inXfs = false;
            }
        }
        if (x.hasError()) {
            *why = QStringLiteral("styles.xml: ") + x.errorString();
            return false;
        }
        return true;
    }

    // Turns a raw value into the text of the table, first by the cell's type and, for numbers, by
    // its style.
    QString cellText(const QString& type, int style, const QString& v, const QString* inl) const
    {
        if (type == u"s") {
            bool ok = false;
            const int i = v.toInt(&ok);
            // An index that is no number or lies outside the table gives an empty text. Shared
            // strings had their escapes decoded in RichText() and must not be decoded a second
            // time.
            return ok && i >= 0 && i < m_strings.size() ? m_strings[i] : QString();
        }
        if (type == u"inlineStr")
            return SheetText::DecodeEscapes(inl ? *inl : v);
        if (type == u"str")
            return SheetText::DecodeEscapes(v);
        // Error codes such as #N/A and ISO dates are kept as they are written.
        if (type == u"e" || type == u"d")
            return v;
        if (type == u"b")
            return v.isEmpty() ? QString() : (v == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        if (v.isEmpty())
            return {};
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return v;
        // A style outside the table counts as no date. With kinds {-1, 0}, style 0 shows 45000 as
        // a plain number and style 1 passes it to Serial(), which also needs to know whether the
        // workbook counts from 1904.
        const int kind = style >= 0 && style < m_xfKind.size() ? m_xfKind[style] : -1;
        if (kind >= 0)
            return SheetText::Serial(d, SheetText::DateKind(kind), m_date1904);
        return SheetText::Number(d);
    }

    unzFile m_zip = nullptr;
    QStringList m_sheetPart, m_strings;
    QList<int> m_xfKind;
    bool m_date1904 = false;
};
}

namespace SheetFormats {
// A quick test that the file is a zip with a workbook part in it. Nothing is unpacked, so Open()
// can still fail on the contents.
bool XlsxLooksReadable(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    unzFile z = unzOpen64(p.constData());
    if (!z)
        return false;
    const bool ok = unzLocateFile(z, "xl/workbook.xml", 1) == UNZ_OK;
    unzClose(z);
    return ok;
}

std::unique_ptr<SheetBook::Impl> MakeXlsx() { return std::make_unique<XlsxImpl>(); }
}
