#pragma once

#include "app/panels/OverlayPanel.h"

class QLabel;

// "Информация" with "Подождите" or the progress text of a long operation.
class WaitPanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit WaitPanel(QWidget *parent);

    // showWaitPanel: "Подождите", then shown (and painted at once) or hidden.
    void showWaiting(bool reg);
    // Replaces the text and lets the window repaint it.
    void setProgress(const QString &text);
    QString text() const;

private:
    QLabel *m_label;
};
