#pragma once

#include <QString>
#include <QStringList>

class Database;

// Creating and recognising base files.
namespace BaseFile {

// The seven fixed tables every base holds.
const QStringList &fixedTables();

// Creates a new empty general base at `path` (refuses an existing file).
void createEmpty(const QString &path);
// Creates the fixed tables and settings rows in an open, empty database.
void createSchema(Database &db);
// Throws a clear message unless the open database holds the fixed tables.
void checkIsBase(Database &db);

} // namespace BaseFile
