#include "app/panels/QuestionPanel.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

QuestionPanel::QuestionPanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_soobDlg"), QStringLiteral("Внимание!"), QSize(297, 148), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelSoob1"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // The question may quote a base's names: shown as they are, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_yes = new QPushButton(QStringLiteral("Да"), this);
    m_yes->setObjectName(QStringLiteral("ButtonSoob1"));
    m_no = new QPushButton(QStringLiteral("Нет"), this);
    m_no->setObjectName(QStringLiteral("ButtonSoob2"));
    for (QPushButton *b : {m_yes, m_no}) {
        b->setMinimumWidth(90);
        // Enter answers with the button that has the focus ("Да" at first).
        b->setAutoDefault(true);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addSpacing(16);
    buttons->addWidget(m_no);
    buttons->addStretch(1);
    body()->addWidget(m_label, 1);
    body()->addLayout(buttons);
    setFocusTarget(m_yes);
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Да")); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Нет")); });
}

QString QuestionPanel::ask(const QString &s)
{
    m_answer.clear();
    QString shown = s;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_label->setText(shown);
    popUp();
    // The user is asked: no busy cursor while the answer is awaited.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QEventLoop loop;
    m_loop = &loop;
    if (m_answer.isEmpty())
        loop.exec();
    m_loop = nullptr;
    hide();
    return m_answer;
}

void QuestionPanel::answer(const QString &a)
{
    if (!m_loop)
        return;
    m_answer = a;
    m_loop->quit();
}

void QuestionPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && isAsking()) {
        answer(QStringLiteral("Нет"));
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

QString QuestionPanel::text() const
{
    return m_label->text();
}
