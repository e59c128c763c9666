#pragma once
// Row limit of a list query: "검색제한(Top):" and a number of rows, remembered
// per window in "LimitRec.INI" of the program folder.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

class UpDownButtons;

class HCLimit : public QWidget {
    Q_OBJECT
public:
    explicit HCLimit(QWidget* parent = nullptr);

    short CheckLimit() const { return m_chk->isChecked() ? 1 : 0; }
    void SetCheckLimit(short v);
    // " LIMIT 0, n" while ticked, else empty.
    QString GetSQL() const;
    QString GetSQLTop() const { return {}; }
    // Reads the stored tick and count of the host window (its object name).
    void ReadProperties(short checkLimit, const QString& hostName);

    QCheckBox* chkRecLimit() const { return m_chk; }
    QLineEdit* htLimit() const { return m_limit; }
    UpDownButtons* udLimit() const { return m_ud; }

signals:
    void CheckClick();

private:
    QString iniPath() const;
    void stepBy(int d);
    QCheckBox* m_chk;
    QLineEdit* m_limit;
    UpDownButtons* m_ud;
    QString m_host;
    bool m_running = false;
};
