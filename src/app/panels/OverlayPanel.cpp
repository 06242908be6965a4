#include "app/panels/OverlayPanel.h"

#include "app/Icons.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

OverlayPanel::OverlayPanel(const QString &objectName, const QString &heading, QSize size, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setProperty("overlayPanel", true);
    setFixedSize(size);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 110));
    setGraphicsEffect(shadow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_headingStrip = new QWidget(this);
    m_headingStrip->setObjectName(QStringLiteral("panelHeading"));
    m_headingStrip->setFixedHeight(26);
    auto *strip = new QHBoxLayout(m_headingStrip);
    strip->setContentsMargins(10, 0, 4, 0);
    m_heading = new QLabel(heading, m_headingStrip);
    m_heading->setObjectName(QStringLiteral("panelHeadingText"));
    strip->addWidget(m_heading, 1);
    outer->addWidget(m_headingStrip);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(12, 8, 12, 10);
    m_body->setSpacing(6);
    outer->addLayout(m_body, 1);

    hide();
    if (parent)
        parent->installEventFilter(this);
}

void OverlayPanel::setHeading(const QString &text)
{
    m_heading->setText(text);
}

QString OverlayPanel::heading() const
{
    return m_heading->text();
}

void OverlayPanel::popUp()
{
    QWidget *focus = QApplication::focusWidget();
    if (isHidden() && focus && !isAncestorOf(focus))
        m_focusBefore = focus;
    centre();
    raise();
    show();
    takeFocus();
    // A focus change under way when the panel came (the field being left
    // whose refusal it tells) may end elsewhere: the target takes it again.
    QTimer::singleShot(0, this, &OverlayPanel::takeFocus);
}

void OverlayPanel::takeFocus()
{
    if (!m_focusTarget || !isVisible() || !m_focusTarget->isVisible())
        return;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        m_focusTarget->setFocus(Qt::OtherFocusReason);
}

void OverlayPanel::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    const QWidget *focus = QApplication::focusWidget();
    QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    // Back to the control that had the keyboard, if it can take it now (a
    // locked window gives it back itself when it unlocks).
    if ((!focus || isAncestorOf(focus)) && before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

QToolButton *OverlayPanel::addClosePicture(const QString &objectName)
{
    auto *close = new QToolButton(m_headingStrip);
    close->setObjectName(objectName);
    close->setIcon(Icons::get(QStringLiteral("close")));
    close->setIconSize(QSize(16, 16));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    m_headingStrip->layout()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &OverlayPanel::closeClicked);
    return close;
}

bool OverlayPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QFrame::eventFilter(watched, event);
}

void OverlayPanel::centre()
{
    if (QWidget *p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
}
