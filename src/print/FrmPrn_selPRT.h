#pragma once
// Printer choice of one kind of printed document (caption: kind name +
// " 프린터 드라이버 선택"): lists the installed printers and stores the chosen
// one as the kind's printer, or an empty value for the system's current
// printer. Opened modally by the print options windows.
#include "ui/grid/TaskForm.h"

class QListWidget;
class QPushButton;

class FrmPrn_selPRT : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_selPRT(QWidget* parent = nullptr);
    // PrnKind as PrnSettings::Kind; sECTName names kind 10.
    void InitForm(short PrnKind, const QString& sECTName = {});
    QString KindName() const { return m_kind; }

    QListWidget* List1() const { return m_list; }
    QPushButton* btnSelect() const { return m_select; }
    QPushButton* btnDefault() const { return m_default; }
    QPushButton* btnClose() const { return m_close; }

    void Choose();
    void ChooseDefault();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QListWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_default;
    QPushButton* m_close;
    QString m_kind;
};
