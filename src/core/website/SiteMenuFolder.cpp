#include "SiteMenuFolder.h"

#include "Session.h"
#include "store/GeneralBase.h"
#include "store/TableNames.h"
#include "store/Transaction.h"

#include <QDir>

QString SiteMenuFolder::stored()
{
    GeneralBase general(m_session);
    return general.db()
        .scalar(QStringLiteral("SELECT \"set_1\" FROM \"Setting\" WHERE \"id\" = ?1"), {QString::number(kSettingRow)})
        .trimmed();
}

void SiteMenuFolder::store(const QString &folder)
{
    GeneralBase general(m_session);
    Transaction t(general.db());
    general.db().exec(QStringLiteral("INSERT INTO \"Setting\" (\"id\", \"set_1\", \"set_2\") VALUES (?1, ?2, '') "
                                     "ON CONFLICT (\"id\") DO UPDATE SET \"set_1\" = excluded.\"set_1\""),
                      {QString::number(kSettingRow), folder.trimmed()});
    t.commit();
}

QString SiteMenuFolder::defaultFolder() const
{
    return QDir(m_session.paths().adr()).filePath(QStringLiteral("food"));
}
