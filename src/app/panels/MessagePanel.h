#pragma once

#include "OverlayPanel.h"

class QLabel;
class QPushButton;

// "Информация" with a text and one button whose caption praises the user.
class MessagePanel : public OverlayPanel
{
    Q_OBJECT
public:
    explicit MessagePanel(QWidget *parent);

    // Puts the text and a praise caption drawn at random on the button, shows
    // the panel and gives the button the focus. Returns at once.
    void showMessage(const QString &s);
    QString text() const;
    QPushButton *button() const { return m_button; }

    static const QStringList &praiseCaptions();

signals:
    void acknowledged();

private:
    QLabel *m_label;
    QPushButton *m_button;
};
