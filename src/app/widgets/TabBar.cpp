#include "app/widgets/TabBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kSelectedFill(0x00, 0x61, 0xB0);
const QColor kUnselectedFill(0xE0, 0xE0, 0xE0);
const QColor kBarFill(0xF3, 0xF5, 0xF8);
} // namespace

TabButton::TabButton(const QString &text, int width, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setFixedWidth(width);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TabButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void TabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_selected ? kSelectedFill : kUnselectedFill;
    if (!m_selected && underMouse() && isEnabled())
        fill = fill.darker(106);
    QPainterPath path;
    const QRectF r = QRectF(rect()).adjusted(0.5, 2.5, -0.5, 0);
    path.addRoundedRect(r.adjusted(0, 0, 0, 4), 4, 4);
    p.setClipRect(rect());
    p.fillPath(path, fill);
    p.setPen(m_selected ? Qt::white : Qt::black);
    QFont f = font();
    f.setBold(m_selected);
    // A caption wider than its tab is set a little smaller rather than cut.
    while (QFontMetrics(f).horizontalAdvance(text()) > width() - 8 && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.drawText(rect().adjusted(0, 2, 0, 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(m_selected ? Qt::white : kSelectedFill, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(3, 5, -4, -3));
    }
}

void TabButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

TabBar::TabBar(int height, QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    setFixedHeight(height);
    m_layout->setContentsMargins(4, 0, 4, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

int TabBar::addTab(const QString &text, int width, const QString &objectName)
{
    auto *button = new TabButton(text, width, this);
    button->setFixedHeight(height());
    button->setObjectName(objectName);
    const int index = m_tabs.size();
    m_layout->insertWidget(index, button);
    m_tabs.append(button);
    connect(button, &QAbstractButton::clicked, this, [this, index] { emit tabClicked(index); });
    if (m_selected < 0)
        setSelected(index);
    return index;
}

void TabBar::addTrailingWidget(QWidget *widget)
{
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}

void TabBar::setSelected(int index)
{
    m_selected = index;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setSelected(i == index);
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBarFill);
    p.setPen(QPen(kSelectedFill, 2));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
