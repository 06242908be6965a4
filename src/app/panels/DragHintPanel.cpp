#include "DragHintPanel.h"

DragHintPanel::DragHintPanel(QWidget *parent) : QLabel(QStringLiteral("Перетаскивание блюда"), parent)
{
    setObjectName(QStringLiteral("Rct_podsk_blud"));
    setFixedSize(215, 25);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background:#5BA4E6;color:white;border-radius:3px;"));
    hide();
}
