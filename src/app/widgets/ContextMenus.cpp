#include "app/widgets/ContextMenus.h"

#include "app/widgets/PopupMenu.h"

namespace ContextMenus {

namespace {
PopupMenu *renameCopyDelete(const QString &name, QWidget *parent, const QString &rename, const QString &copy,
                            const QString &remove)
{
    auto *m = new PopupMenu(name, parent);
    m->addEntry(QStringLiteral("Переименовать"), QStringLiteral("rename"), rename);
    m->addEntry(QStringLiteral("Копировать"), QStringLiteral("copy"), copy);
    m->addEntry(QStringLiteral("Удалить"), QStringLiteral("delete"), remove);
    return m;
}
} // namespace

PopupMenu *makeKindsMenu(QWidget *parent)
{
    return renameCopyDelete(QStringLiteral("PMRazd"), parent, QStringLiteral("MenuItem8"), QStringLiteral("MenuItem10"),
                            QStringLiteral("MenuItem1"));
}

PopupMenu *makeSectionsMenu(QWidget *parent)
{
    return renameCopyDelete(QStringLiteral("PMPodRazd"), parent, QStringLiteral("MenuItem9"),
                            QStringLiteral("MenuItem11"), QStringLiteral("MenuItem2"));
}

PopupMenu *makeRequisitionMenu(QWidget *parent)
{
    auto *m = new PopupMenu(QStringLiteral("PMNakl"), parent);
    m->addEntry(QStringLiteral("Счёт по порядку"), QStringLiteral("numbered"), QStringLiteral("MenuItem13"));
    m->addEntry(QStringLiteral("Отменить выбор блюд"), QStringLiteral("select"));
    m->addEntry(QStringLiteral("Неиспользуемые продукты"), QStringLiteral("search"));
    m->addEntry(QStringLiteral("Убрать наценку"), QStringLiteral("percent"), QStringLiteral("MenuItem12"));
    m->addEntry(QStringLiteral("Пересчитать базу"), QStringLiteral("calc"), QStringLiteral("MenuItem28"));
    m->addSeparator();
    m->addEntry(QStringLiteral("Добавить"), QStringLiteral("add"));
    m->addEntry(QStringLiteral("Удалить"), QStringLiteral("delete"));
    return m;
}

PopupMenu *makeDishMenu(QWidget *parent)
{
    auto *m = new PopupMenu(QStringLiteral("PMBludSpis"), parent);
    m->addEntry(QStringLiteral("Снять выбор блюд"), QStringLiteral("select"));
    m->addEntry(QStringLiteral("Выбрать все блюда"), QStringLiteral("select-all"));
    m->addSeparator();
    PopupMenu *card = m->addSubmenu(QStringLiteral("Калькуляционная карточка"), QStringLiteral("calc"));
    card->addEntry(QStringLiteral("Выделенного блюда"), QString(), QStringLiteral("MenuItem23"));
    card->addEntry(QStringLiteral("Всех отмеченных"), QString(), QStringLiteral("MenuItem24"));
    card->addEntry(QStringLiteral("Всех блюд"), QString(), QStringLiteral("MenuItem25"));
    m->addSeparator();
    m->addEntry(QStringLiteral("Добавить"), QStringLiteral("add"), QStringLiteral("MenuItem6"));
    m->addEntry(QStringLiteral("Переименовать"), QStringLiteral("rename"), QStringLiteral("MenuItem4"));
    m->addEntry(QStringLiteral("Удалить"), QStringLiteral("delete"), QStringLiteral("MenuItem5"));
    return m;
}

PopupMenu *makeGramMenu(QWidget *parent)
{
    auto *m = new PopupMenu(QStringLiteral("PMGramBlud"), parent);
    m->addEntry(QStringLiteral("Целое кол-во продуктов"), QStringLiteral("calc"), QStringLiteral("MenuItem26"));
    return m;
}

PopupMenu *makePrintMenu(QWidget *parent)
{
    auto *m = new PopupMenu(QStringLiteral("PMPrint"), parent);
    PopupMenu *folders = m->addSubmenu(QStringLiteral("Открыть папку с ..."), QStringLiteral("folder"));
    folders->addEntry(QStringLiteral("меню"), QStringLiteral("menu-small"), QStringLiteral("MenuItem19"));
    folders->addEntry(QStringLiteral("файлы Excel"), QStringLiteral("excel"), QStringLiteral("MenuItem27"));
    folders->addEntry(QStringLiteral("калькуляция"), QStringLiteral("calc"), QStringLiteral("MenuItem20"));
    PopupMenu *print =
        m->addSubmenu(QStringLiteral("Печатать"), QStringLiteral("print-small"), QStringLiteral("MenuItem21"));
    print->addEntry(QStringLiteral("Требование-накладная"), QString());
    print->addEntry(QStringLiteral("Меню"), QString());
    return m;
}

PopupMenu *makeCycleMenu(QWidget *parent)
{
    auto *m = new PopupMenu(QStringLiteral("PMCycle"), parent);
    m->addSubmenu(QStringLiteral("Сохранить как день цикла"), QStringLiteral("add"), QStringLiteral("MenuCycleSave"));
    m->addSubmenu(QStringLiteral("Заполнить из дня цикла"), QStringLiteral("select"), QStringLiteral("MenuCycleApply"));
    m->addSubmenu(QStringLiteral("Удалить день цикла"), QStringLiteral("delete"), QStringLiteral("MenuCycleDelete"));
    return m;
}

} // namespace ContextMenus
