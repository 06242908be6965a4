#pragma once

#include "core/store/BaseFile.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"

#include <QString>

// The base at `path` opens, the engine finds no damaged page and it holds the
// fixed tables.
inline bool soundBase(const QString &path)
{
    try {
        Database db;
        db.open(path);
        BaseFile::checkSound(db);
        return true;
    } catch (const StoreError &) {
        return false;
    }
}
