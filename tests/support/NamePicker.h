#pragma once
// The market and courier search of the lookup cells over a list of names:
// the names holding the typed word are listed, their codes counted from 2
// (1 is the reserved "none"); several are chosen by the first.
// Header only: the window libraries are linked by the tests that use it.
#include "core/util/VbVal.h"
#include "ui/controls/modMain_Search.h"
#include "ui/grid/fpSpread.h"
#include <QStringList>

class NamePicker : public modMain_Search::SearchPicker {
public:
    explicit NamePicker(QStringList names) : m_names(std::move(names)) { m_sp.SetMaxCols(2); }
    void SetInputText(const QString&) override {}
    void Refresh_Sheet(const QString& s) override
    {
        QStringList hit;
        for (const QString& n : m_names)
            if (n.contains(s))
                hit << n;
        m_sp.SetMaxRows(int(hit.size()));
        for (int i = 0; i < hit.size(); ++i) {
            m_sp.SetText(1, i + 1, hit[i]);
            m_sp.SetText(2, i + 1, QString::number(m_names.indexOf(hit[i]) + 2));
        }
    }
    fpSpread* spList() override { return &m_sp; }
    int ColName() const override { return 1; }
    int ColCode() const override { return 2; }
    void ShowModal() override
    {
        modMain_Search::g_sSearchName = m_sp.GetText(1, 1);
        modMain_Search::g_nSearchCode = long(VbVal(m_sp.GetText(2, 1)));
    }

private:
    QStringList m_names;
    fpSpread m_sp;
};
