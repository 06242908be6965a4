#pragma once

#include <QString>
#include <QStringList>
#include <string>

class Database;

// Every table of an open base as text: its name, its columns in order and
// every row in rowid order, the id counters included. Two dumps are equal
// exactly when the stored data are, so a test can show that a refused or
// failed command left the base as it was.
std::string dumpBase(Database &db);
// One table the same way, under its name (so copies compare by content).
std::string dumpTable(Database &db, const QString &table);
// Names of the tables holding `part` in their name.
QStringList tablesNamed(Database &db, const QString &part);
