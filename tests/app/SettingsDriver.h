#pragma once

// What the tests of the settings page share: the names a list shows, the
// items of a box, a row selected by its name, a menu entry triggered.

#include "app/grids/GridView.h"
#include "app/grids/NameListModel.h"
#include "app/widgets/PopupMenu.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace SettingsDriver {

inline QStringList names(const NameListModel *model)
{
    QStringList list;
    for (int r = 0; r < model->rowCount(); ++r)
        list << model->name(r);
    return list;
}

inline QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

inline void selectRow(GridView *grid, const NameListModel *model, const QString &name)
{
    const int row = names(model).indexOf(name);
    QVERIFY2(row >= 0, qPrintable(name));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, 1)).center());
}

inline void trigger(PopupMenu *menu, const char *objectName)
{
    QAction *action = menu->findChild<QAction *>(QString::fromLatin1(objectName));
    if (!action) {
        for (QAction *a : menu->actions())
            if (a->objectName() == QString::fromLatin1(objectName))
                action = a;
    }
    QVERIFY2(action, objectName);
    action->trigger();
}

} // namespace SettingsDriver
