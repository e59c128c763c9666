#pragma once
// "e메일 전송(웹방식)": the mail handed to the maker's web mail form as one
// multipart POST (the fields of the form and the page picture as a file);
// the mail counts as sent only when the form answers "OK".
#include "ui/grid/TaskForm.h"

class QLabel;

class FrmSendWebMail : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSendWebMail(QWidget* parent = nullptr);

    bool m_bSucc = false;
    QLabel* lblNote[3] = {};

    void SetMail(const QString& fromName, const QString& fromMail, const QString& toName, const QString& toMail,
                 const QString& subject, const QString& detail, const QString& picture);
    // Sends the form; true when it took the mail.
    bool SubmitWebMail();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;

private:
    QString m_fields[6];
    QString m_picture;
    bool m_sent = false;
};
