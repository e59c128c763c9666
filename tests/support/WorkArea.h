#pragma once
// A main window of a given size holding only its work area, registered as
// the main window and the work area while it lives.
#include "ui/grid/TaskForm.h"

#include <QMdiArea>
#include <QVBoxLayout>
#include <QWidget>

struct WorkAreaWindow {
    QWidget main;
    QMdiArea* mdi;
    explicit WorkAreaWindow(QSize size) : mdi(new QMdiArea(&main))
    {
        auto* box = new QVBoxLayout(&main);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(mdi);
        main.setGeometry(QRect(QPoint(0, 0), size));
        main.show();
        FormRegistry::SetMdiArea(mdi);
        FormRegistry::SetMainWindow(&main);
    }
    ~WorkAreaWindow()
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetMdiArea(nullptr);
        FormRegistry::SetMainWindow(nullptr);
    }
    WorkAreaWindow(const WorkAreaWindow&) = delete;
    WorkAreaWindow& operator=(const WorkAreaWindow&) = delete;
};
