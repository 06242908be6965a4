#include "app/widgets/PopupMenu.h"

#include "app/Icons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

// Where the context-menu events of `widget` are counted from: an item view
// reports them in its viewport's coordinates.
QWidget *positionOrigin(QWidget *widget)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        return area->viewport();
    return widget;
}

bool isMenuKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

// Where a menu asked for by the keyboard opens: under the current row of a
// grid, at the text cursor of a field.
QPoint keyboardPosition(QWidget *widget)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        const QRect cell = view->visualRect(view->currentIndex());
        if (cell.isValid())
            return QPoint(cell.left() + 10, cell.bottom());
        return QPoint(10, 10);
    }
    return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
}

} // namespace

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
    // A viewport hands its context-menu events to its view, so the policy that
    // decides is the view's own.
    QWidget *origin = positionOrigin(widget);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, origin](const QPoint &pos) { popup(origin->mapToGlobal(pos)); });
    widget->installEventFilter(this);
}

bool PopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    // The Menu key and Shift+F10 ask for the menu as a right click does; not
    // every platform turns them into a context-menu event itself.
    if (event->type() != QEvent::KeyPress || !isMenuKey(static_cast<QKeyEvent *>(event)) || !watched->isWidgetType() ||
        QApplication::activePopupWidget())
        return QMenu::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    const QPoint at = keyboardPosition(widget);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, positionOrigin(widget)->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &request);
    return true;
}
