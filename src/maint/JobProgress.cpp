#include "maint/JobProgress.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

JobProgress::JobProgress(QWidget* parent, const QString& title, const QString& sentence, std::initializer_list<const char*> labelNames,
                         bool withBar)
{
    dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("dlgProgress"));
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    auto* pl = new QVBoxLayout(dialog);
    pl->addWidget(new QLabel(sentence, dialog));
    for (const char* name : labelNames) {
        auto* l = new QLabel(dialog);
        l->setObjectName(QString::fromLatin1(name));
        pl->addWidget(l);
        labels << l;
    }
    if (withBar) {
        bar = new QProgressBar(dialog);
        bar->setObjectName(QStringLiteral("barRun"));
        pl->addWidget(bar);
    }
    cancel = new QPushButton(QStringLiteral("취소"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* cl = new QHBoxLayout;
    cl->addStretch();
    cl->addWidget(cancel);
    pl->addLayout(cl);
    dialog->setMinimumWidth(withBar ? 340 : 320);
}
