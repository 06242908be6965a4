#include "app/panels/MessagePanel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QSize kSmallest(260, 148);
// A long text may take this share of the window before it scrolls.
constexpr double kWidthShare = 0.6;
constexpr double kHeightShare = 0.75;
// The heading strip, the body's margins and spacing, the button's row.
constexpr int kHeading = 26;
constexpr int kMarginsX = 24;
constexpr int kMarginsY = 18 + 6;
} // namespace

MessagePanel::MessagePanel(QWidget *parent)
    : OverlayPanel(QStringLiteral("Rct_soob"), QStringLiteral("Информация"), kSmallest, parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelSoob"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Messages carry names typed by users and a server's text: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("messageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_label);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("ButtonSoob"));
    m_button->setMinimumWidth(130);
    m_button->setDefault(true);
    setFocusTarget(m_button);
    body()->addWidget(m_scroll, 1);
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
    fitText();
    popUp();
    m_scroll->verticalScrollBar()->setValue(0);
}

void MessagePanel::fitText()
{
    const QWidget *window = parentWidget();
    const QSize most = window ? QSize(int(window->width() * kWidthShare), int(window->height() * kHeightShare))
                              : QSize(kSmallest.width() * 3, kSmallest.height() * 4);
    // As wide as the longest line wants, within the share; then as tall as
    // the wrapped text needs, within the share; beyond that it scrolls.
    const QFontMetrics metrics(m_label->font());
    int longest = 0;
    for (const QString &line : m_label->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    const int width =
        std::clamp(longest + kMarginsX + scrollBar + 8, kSmallest.width(), std::max(kSmallest.width(), most.width()));
    const int textWidth = width - kMarginsX - scrollBar;
    const int needed = kHeading + kMarginsY + m_label->heightForWidth(textWidth) + m_button->sizeHint().height() + 4;
    const int height = std::clamp(needed, kSmallest.height(), std::max(kSmallest.height(), most.height()));
    setFixedSize(width, height);
}

bool MessagePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A smaller window keeps the whole panel in sight.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        fitText();
    return OverlayPanel::eventFilter(watched, event);
}

QString MessagePanel::text() const
{
    return m_label->text();
}
