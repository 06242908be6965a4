#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;

// Creating and recognising base files.
namespace BaseFile {

// The seven fixed tables every base holds.
const QStringList &fixedTables();

// Creates a new empty general base at `path` (refuses an existing file).
void createEmpty(const QString &path);
enum class Secrets { Kept, Cleared };
// A consistent copy of the open base `from` (backup API) put in place of
// `target` in one step; written under a name of this writer's own beside it.
// With Secrets::Cleared the copy holds no server password (Setting row 6):
// day menus and backups are handed around. `fill`, when given, works on the
// copy (by its path, closed again when it returns) before it is put in
// place; what it throws leaves the target as it was.
void copyInto(Database &from, const QString &target, Secrets secrets = Secrets::Cleared,
              const std::function<void(const QString &copy)> &fill = {});
// Whether `file` is a copy a writer left beside the base `basePath`
// ("data.bcs.new", "data.bcs.<process>-<number>.new").
bool isLeftOverCopy(const QString &basePath, const QString &file);
// Creates the fixed tables and settings rows in an open, empty database.
void createSchema(Database &db);
// Throws a clear message unless the open database holds the fixed tables.
void checkIsBase(Database &db);
// checkIsBase, and the engine finds no damaged page (quick_check).
void checkSound(Database &db);

// The engine's rollback journal and WAL files beside a base.
QStringList companionFiles(const QString &path);
// The same, ignoring failures: cleaning up after an error already told.
void discard(const QString &path) noexcept;
// Removes the companion files only.
void removeCompanions(const QString &path);

} // namespace BaseFile
