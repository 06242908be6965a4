#pragma once

#include <QString>

// The Russian message for an error of the SQL engine: what happened and that
// nothing was changed, then the engine's own words on a second line. A busy
// base is told apart from a damaged one, so nobody deletes a good base.
namespace EngineError {

// `code` is the engine's (extended) result code, `engineText` its message.
QString message(int code, const QString &engineText);

} // namespace EngineError
