#include "app/widgets/ScrollingPage.h"

#include <QEvent>

ScrollingPage::ScrollingPage(QWidget *page, QWidget *parent) : QScrollArea(parent), m_page(page)
{
    setObjectName(page->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The page's minimum size says how far it scrolls.
    const bool hidden = page->isHidden();
    setWidget(page); // shows the page
    page->installEventFilter(this);
    page->setVisible(!hidden);
    setVisible(!hidden);
}

bool ScrollingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::ShowToParent)
        show();
    else if (watched == m_page && event->type() == QEvent::HideToParent)
        hide();
    return QScrollArea::eventFilter(watched, event);
}
