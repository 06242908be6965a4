#include "MessagePanel.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

MessagePanel::MessagePanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_soob"), QStringLiteral("Информация"), QSize(260, 148), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelSoob"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Messages carry names typed by users and a server's text: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("ButtonSoob"));
    m_button->setMinimumWidth(130);
    m_button->setDefault(true);
    body()->addWidget(m_label, 1);
    body()->addWidget(m_button, 0, Qt::AlignHCenter);
    connect(m_button, &QPushButton::clicked, this, [this] {
        hide();
        emit acknowledged();
    });
}

const QStringList &MessagePanel::praiseCaptions()
{
    static const QStringList captions = {QStringLiteral("Превосходно!"),   QStringLiteral("Замечательно!"),
                                         QStringLiteral("Великолепно!"),   QStringLiteral("Шикарно!"),
                                         QStringLiteral("Восхитительно!"), QStringLiteral("Удивительно!")};
    return captions;
}

void MessagePanel::showMessage(const QString &s)
{
    // Texts of the core use "\r" as the line break.
    QString shown = s;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_label->setText(shown);
    // The global generator is seeded once per run by Qt itself.
    m_button->setText(praiseCaptions().at(QRandomGenerator::global()->bounded(praiseCaptions().size())));
    popUp();
    m_button->setFocus();
}

QString MessagePanel::text() const
{
    return m_label->text();
}
