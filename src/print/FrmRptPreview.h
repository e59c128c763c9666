#pragma once
// The preview of a report template: every page, one at a time, with page
// buttons, zoom, print and close. The report control opens it modally; for a
// document sent to a customer it also offers the mail button.
#include "print/PreviewMail.h"
#include "ui/grid/TaskForm.h"
#include <memory>

class RptDocument;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

class FrmRptPreview : public TaskForm, public PreviewMail::Preview {
    Q_OBJECT
public:
    explicit FrmRptPreview(QWidget* parent = nullptr);
    void SetDocument(std::shared_ptr<RptDocument> doc, const QString& printerName);
    // Shows the report modally; true when it was printed from the window.
    // With a mail document named, the mail button sends the page shown to the
    // customer whose code is the master field customerField of that page.
    static bool ShowDocument(std::shared_ptr<RptDocument> doc, const QString& printerName,
                             const QString& mailDocument = {}, const QString& customerField = {});

    int PageCurrent() const { return m_page; }
    void SetPage(int page);  // 0-based, kept inside the report
    bool Printed() const { return m_printed; }
    void Print();
    QLabel* lblPage() const { return m_pageLabel; }
    QComboBox* cmbZoom() const { return m_zoom; }
    QPushButton* btnPrint() const override { return m_print; }
    QPushButton* btnClose() const { return m_close; }
    QPushButton* btnSendMail() const override { return m_mail; }
    // "메일전송 &S": the customer of the page shown as recipient, that page as
    // a picture, the e-mail service login, then the preview closes.
    void btnSendMail_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    friend class RptPageView;
    void relayout();
    std::shared_ptr<RptDocument> m_doc;
    QString m_printer;
    QWidget* m_bar;
    QPushButton* m_first;
    QPushButton* m_prev;
    QPushButton* m_next;
    QPushButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoom;
    QPushButton* m_print;
    QPushButton* m_close;
    QPushButton* m_mail;
    QScrollArea* m_area;
    QWidget* m_view;
    int m_page = 0;
    bool m_printed = false;
    QString m_mailDocument, m_mailField;
    static inline bool s_lastPrinted = false;
};
