/*
 * Runs unzip once for each of three parts of the file and parses the XML it prints. ReadSheet
 * needs the shared strings and the style tables first, because the sheet's cells refer to both by
 * index. It then walks the sheet and files each cell under its address. A part that yields no
 * output parses as an empty document, so its table stays empty and the cells fall back to
 * defaults.
 */
#pragma once
// The cells of a written .xlsx file's first sheet, read back by their A1
// address (through unzip). Header only.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsxcells {
inline QByteArray ZipEntry(const QString& file, const QString& entry)
{
    QProcess p;
    p.start("unzip", {"-p", file, entry});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

struct XCell {
    QString value;    // text, or the number as written
    QString formula;
    bool bold = false;
    QString hAlign;
};

// Cells of the first sheet by their A1 address.
inline QMap<QString, XCell> ReadSheet(const QString& file)
{
    QStringList shared;
    {
        QXmlStreamReader x(ZipEntry(file, "xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            // A string may be split into several runs, each with its own t element; their texts
            // are joined so that one si gives one entry and the indexes stay in step.
            if (x.isStartElement() && x.name() == u"si") { inSi = true; cur.clear(); }
            else if (x.isStartElement() && x.name() == u"t" && inSi) cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si") { shared.append(cur); inSi = false; }
        }
    }
    QList<bool> boldFont;
    QList<QPair<int, QString>> xfs;  // font id, horizontal alignment
    {
        QXmlStreamReader x(ZipEntry(file, "xl/styles.xml"));
        // The flags confine the match to the two wanted lists: xf also occurs under cellStyleXfs,
        // and font under dxfs. Counting those would shift the indexes that cells and formats use.
        bool inFonts = false, inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"fonts") inFonts = true;
                else if (x.name() == u"cellXfs") inXfs = true;
                else if (inFonts && x.name() == u"font") boldFont.append(false);
                else if (inFonts && x.name() == u"b") boldFont.last() = true;
                else if (inXfs && x.name() == u"xf") xfs.append(qMakePair(x.attributes().value("fontId").toInt(), QString()));
                else if (inXfs && x.name() == u"alignment") xfs.last().second = x.attributes().value("horizontal").toString();
            } else if (x.isEndElement()) {
                if (x.name() == u"fonts") inFonts = false;
                else if (x.name() == u"cellXfs") inXfs = false;
            }
        }
    }
    QMap<QString, XCell> cells;
    QXmlStreamReader x(ZipEntry(file, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    XCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
            cell = XCell{};
            // A cell without a style attribute gives 0 here and so takes the first format.
            const int s = x.attributes().value("s").toInt();
            if (s < xfs.size()) {
                cell.bold = xfs[s].first < boldFont.size() && boldFont[xfs[s].first];
                cell.hAlign = xfs[s].second;
            }
        } else if (x.isStartElement() && x.name() == u"f") {
            cell.formula = x.readElementText();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            // With type "s" the v element holds an index into the shared strings, so 0 means the
            // first one; an index out of range gives an empty text.
            cell.value = type == "s" ? shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == u"c") {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

}
