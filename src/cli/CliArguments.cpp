#include "CliArguments.h"

#include "store/Paths.h"
#include "store/StoreError.h"

#include <QTextStream>

namespace CliArguments {

QDate dateArgument(const QString &text)
{
    const QDate date = Paths::dateFromText(text);
    if (!date.isValid())
        throw StoreError(
            QStringLiteral("Неверная дата «%1»: укажите дату в виде ДД.ММ.ГГГГ, например 05.03.2025").arg(text));
    return date;
}

int wrongArguments(const QString &usage)
{
    QTextStream(stderr) << "Использование: vedorin-cli [--yes] " << usage << Qt::endl;
    return 2;
}

} // namespace CliArguments
