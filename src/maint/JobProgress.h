#pragma once
// The progress window of a long job that runs beside its window: modal to
// that window, a sentence, one line a label, an optional bar and the
// button "취소"; the caller cancels on the button and on closing it.
//
//   JobProgress p(this, "데이터 백업 중", "데이터를 백업하고 있습니다. 잠시 기다려 주십시오.",
//                 {"lblWritten", "lblTable"}, false);
//   dlgProgress = p.dialog; lblWritten = p.labels[0]; btnCancel = p.cancel;
#include <QList>
#include <QString>
#include <initializer_list>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

struct JobProgress {
    JobProgress(QWidget* parent, const QString& title, const QString& sentence, std::initializer_list<const char*> labelNames,
                bool withBar);
    QDialog* dialog = nullptr;
    QList<QLabel*> labels;
    QProgressBar* bar = nullptr;  // null without one
    QPushButton* cancel = nullptr;
};
