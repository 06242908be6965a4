#include "app/panels/WaitPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

WaitPanel::WaitPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_inf"), QStringLiteral("Информация"), QSize(280, 119), parent)
{
    m_label = new QLabel(QStringLiteral("Подождите"), this);
    m_label->setObjectName(QStringLiteral("Lab_inf"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Progress names kinds and sections as the base holds them.
    m_label->setTextFormat(Qt::PlainText);
    body()->addWidget(m_label, 1);
}

void WaitPanel::showWaiting(bool reg)
{
    m_label->setText(QStringLiteral("Подождите"));
    if (!reg) {
        hide();
        return;
    }
    popUp();
    // Painted before the long work starts; input is locked meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitPanel::setProgress(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_label->setText(shown);
    if (isHidden())
        popUp();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString WaitPanel::text() const
{
    return m_label->text();
}
