#include "core/store/DamagedSteps.h"

#include "core/store/Database.h"
#include "core/store/EngineError.h"
#include "core/store/StoreError.h"

#include <sqlite3.h>

namespace DamagedSteps {

void drop(Database &db, qint64 id, bool backwards)
{
    sqlite3_stmt *stmt = nullptr;
    const char *sql =
        backwards ? "DELETE FROM undo_history.step WHERE id <= ?1" : "DELETE FROM undo_history.step WHERE id >= ?1";
    int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, id);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw StoreError(QStringLiteral("Не удалось убрать повреждённый шаг из истории изменений.\n") +
                         EngineError::message(sqlite3_extended_errcode(db.handle()),
                                              QString::fromUtf8(sqlite3_errmsg(db.handle()))));
}

} // namespace DamagedSteps
