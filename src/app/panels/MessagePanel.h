#pragma once

#include "app/panels/OverlayPanel.h"

class QLabel;
class QPushButton;
class QScrollArea;

// "Информация" with a text and one button whose caption praises the user.
// The panel grows with a long text and scrolls past a share of the window.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Grows the panel with its text, word-wrapped, up to a share of the
    // window; a longer text scrolls.
    void fitText();
    QLabel *m_label;
    QScrollArea *m_scroll;
    QPushButton *m_button;
};
