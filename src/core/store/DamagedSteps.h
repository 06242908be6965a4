#pragma once

#include <QtGlobal>

class Database;

// Steps of a base's history whose record cannot be read back whole.
namespace DamagedSteps {

// The step `id` of the history attached to `db` leaves it, with every step
// it depends on: for undo the step and those before it, for redo the step
// and those after it. The base is not touched. StoreError when the history
// cannot be written.
void drop(Database &db, qint64 id, bool backwards);

} // namespace DamagedSteps
