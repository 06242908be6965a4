#include "PopupMenu.h"

#include "Icons.h"

#include <QAbstractScrollArea>

PopupMenu::PopupMenu(const QString &objectName, QWidget *parent) : QMenu(parent)
{
    setObjectName(objectName);
}

PopupMenu::PopupMenu(const QString &title, const QString &icon, const QString &objectName, QWidget *parent)
    : QMenu(title, parent)
{
    setObjectName(objectName);
    if (!icon.isEmpty())
        setIcon(Icons::get(icon));
}

QAction *PopupMenu::addEntry(const QString &text, const QString &icon, const QString &objectName)
{
    QAction *action = addAction(icon.isEmpty() ? QIcon() : Icons::get(icon), text);
    action->setObjectName(objectName);
    return action;
}

PopupMenu *PopupMenu::addSubmenu(const QString &text, const QString &icon, const QString &objectName)
{
    auto *sub = new PopupMenu(text, icon, objectName, this);
    addMenu(sub);
    return sub;
}

QAction *PopupMenu::entry(const QString &text) const
{
    for (QAction *a : actions()) {
        if (a->text() == text)
            return a;
        if (auto *sub = qobject_cast<PopupMenu *>(a->menu()))
            if (QAction *found = sub->entry(text))
                return found;
    }
    return nullptr;
}

void PopupMenu::attachTo(QWidget *widget)
{
    // A grid's context menu belongs to its viewport, where the clicks land.
    QWidget *target = widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        target = area->viewport();
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this,
            [this, target](const QPoint &pos) { popup(target->mapToGlobal(pos)); });
}
