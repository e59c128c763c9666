#pragma once
// Inside the reader: one implementation per file format.
#include "import/reader/SheetReader.h"
#include <QByteArray>

struct SheetBook::Impl {
    SheetBook::Format format = SheetBook::Format::None;
    QStringList sheets;
    virtual ~Impl() = default;
    virtual bool Open(const QString& path, QString* why) = 0;
    virtual bool Read(int index, SheetTable* out, QString* why) = 0;
    virtual void Close() {}
};

namespace SheetFormats {
// The format the first bytes of a file announce.
SheetBook::Format Sniff(const QByteArray& head);
std::unique_ptr<SheetBook::Impl> Make(SheetBook::Format f);
bool XlsLooksReadable(const QString& path);
bool XlsxLooksReadable(const QString& path);
std::unique_ptr<SheetBook::Impl> MakeXls();
std::unique_ptr<SheetBook::Impl> MakeXlsx();
}
