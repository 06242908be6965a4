#pragma once

// What the printing tests share: the print previews the window opens, closed
// as soon as they show.

#include <QApplication>
#include <QObject>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

// Closes every print preview as soon as it shows, noting what it held.
class PreviewCloser : public QObject
{
public:
    PreviewCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *preview = qobject_cast<QPrintPreviewDialog *>(top);
                if (!preview || !preview->isVisible())
                    continue;
                if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                    pages = widget->pageCount();
                dpi = preview->printer()->resolution();
                preview->reject();
            }
        });
        m_timer.start(50);
    }
    int pages = -1;
    int dpi = -1;

private:
    QTimer m_timer;
};
