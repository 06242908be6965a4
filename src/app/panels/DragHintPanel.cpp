/*
 * A fixed-size styled label that starts hidden and lets mouse events pass through, so it never
 * blocks drops beneath it.
 */
#include "app/panels/DragHintPanel.h"

DragHintPanel::DragHintPanel(QWidget *parent) : QLabel(QStringLiteral("Перетаскивание блюда"), parent)
{
    setObjectName(QStringLiteral("Rct_podsk_blud"));
    setFixedSize(215, 25);
    setAlignment(Qt::AlignCenter);
    // The dragged dish's name, never read as markup.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background:#6AB6FF;color:white;"));
    hide();
}
