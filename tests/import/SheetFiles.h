#pragma once
// Spreadsheets the import tests write themselves: .xlsx with libxlsxwriter,
// .xls with the xlwt module of python3 (a small script run per file).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace SheetFiles {
// A sheet of plain cells: texts, and numbers written as numbers when the
// text is prefixed "#" ("#1200").
struct Sheet {
    QString name;
    std::vector<QStringList> rows;
};

inline QString TempPath(const QString& name) { return QDir::temp().filePath(QStringLiteral("korvex_imp_%1_").arg(QCoreApplication::applicationPid()) + name); }

// Writes an .xlsx; extra, when given, adds cells of other kinds to a sheet.
inline bool WriteXlsx(const QString& path, const std::vector<Sheet>& sheets,
                      const std::function<void(lxw_workbook*, lxw_worksheet*, int)>& extra = {}, bool constantMemory = false)
{
    QFile::remove(path);
    const QByteArray p = QFile::encodeName(path);
    lxw_workbook_options opt = {};
    opt.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(p.constData(), &opt);
    if (!wb)
        return false;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const QByteArray n = sheets[s].name.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, n.isEmpty() ? nullptr : n.constData());
        for (size_t r = 0; r < sheets[s].rows.size(); ++r)
            for (int c = 0; c < sheets[s].rows[r].size(); ++c) {
                const QString& t = sheets[s].rows[r][c];
                if (t.isEmpty())
                    continue;
                if (t.startsWith(QLatin1Char('#')))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), t.mid(1).toDouble(), nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t.toUtf8().constData(), nullptr);
            }
        if (extra)
            extra(wb, ws, int(s));
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// Writes an .xls through xlwt: sheets of plain cells as above, and body,
// when given, python statements run with `wb` and `sheets` at hand.
inline bool WriteXls(const QString& path, const std::vector<Sheet>& sheets, const QString& body = {})
{
    QFile::remove(path);
    auto lit = [](const QString& s) {
        QString o = QStringLiteral("'");
        for (QChar ch : s) {
            if (ch == QLatin1Char('\\') || ch == QLatin1Char('\''))
                o += QLatin1Char('\\');
            o += ch;
        }
        return o + QLatin1Char('\'');
    };
    QString py = QStringLiteral("import xlwt, datetime\nwb = xlwt.Workbook(encoding='utf-8')\nsheets = []\n");
    for (const Sheet& s : sheets) {
        py += QStringLiteral("ws = wb.add_sheet(%1)\nsheets.append(ws)\n").arg(lit(s.name));
        for (size_t r = 0; r < s.rows.size(); ++r)
            for (int c = 0; c < s.rows[r].size(); ++c) {
                const QString& t = s.rows[r][c];
                if (t.isEmpty())
                    continue;
                py += QStringLiteral("ws.write(%1, %2, %3)\n")
                          .arg(r)
                          .arg(c)
                          .arg(t.startsWith(QLatin1Char('#')) ? t.mid(1) : lit(t));
            }
    }
    py += body + QStringLiteral("\nwb.save(%1)\n").arg(lit(path));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), py});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return false;
    }
    return QFile::exists(path);
}

inline bool WriteBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}
