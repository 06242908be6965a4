#include "core/bases/GeneralSetting.h"

#include "core/bases/GeneralBase.h"
#include "core/store/Transaction.h"

namespace GeneralSetting {

QString read(Session &session, int row)
{
    GeneralBase general(session);
    return general.db()
        .scalar(QStringLiteral("SELECT \"set_1\" FROM \"Setting\" WHERE \"id\" = ?1"), {QString::number(row)})
        .trimmed();
}

void write(Session &session, int row, const QString &value)
{
    GeneralBase general(session);
    Transaction t(general.db());
    general.db().exec(QStringLiteral("INSERT INTO \"Setting\" (\"id\", \"set_1\", \"set_2\") VALUES (?1, ?2, '') "
                                     "ON CONFLICT (\"id\") DO UPDATE SET \"set_1\" = excluded.\"set_1\""),
                      {QString::number(row), value.trimmed()});
    t.commit();
}

} // namespace GeneralSetting
