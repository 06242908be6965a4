#include "core/store/EngineError.h"

#include <sqlite3.h>

namespace EngineError {

namespace {

QString firstLine(int code, const QString &engineText)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("База занята другой программой, ничего не изменено. "
                              "Повторите, когда та программа закончит работу.");
    case SQLITE_READONLY:
        return QStringLiteral("База открыта только для чтения, ничего не изменено. "
                              "Проверьте права на файл базы и её папку.");
    case SQLITE_FULL:
        return QStringLiteral("На диске нет места, ничего не изменено. Освободите место и повторите.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Файл базы повреждён, ничего не изменено. Восстановите базу из резервной копии.");
    case SQLITE_NOTADB:
        return QStringLiteral("Файл не является базой данных, ничего не изменено.");
    case SQLITE_IOERR:
        return QStringLiteral("Не удалось прочитать или записать файл базы, ничего не изменено.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Не удалось открыть файл базы, ничего не изменено.");
    case SQLITE_ERROR:
        if (engineText.startsWith(QLatin1String("no such table")) ||
            engineText.startsWith(QLatin1String("no such column")) ||
            engineText.contains(QLatin1String("has no column named")))
            return QStringLiteral("В базе нет нужной таблицы или столбца, ничего не изменено.");
        break;
    default:
        break;
    }
    return {};
}

} // namespace

QString message(int code, const QString &engineText)
{
    const QString first = firstLine(code, engineText);
    return first.isEmpty() ? engineText : first + QLatin1Char('\n') + engineText;
}

} // namespace EngineError
