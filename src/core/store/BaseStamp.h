#pragma once

#include <QString>

// What tells whether a base is still the one the history last saw: the file
// itself (device and inode: a base put in its place by a copy is another
// file), its change counter, which every write bumps, and its schema cookie,
// which every change of tables bumps.
struct BaseStamp
{
    QString file;
    quint32 counter = 0;
    quint32 schema = 0;

    bool operator==(const BaseStamp &other) const
    {
        return file == other.file && counter == other.counter && schema == other.schema;
    }
    bool operator!=(const BaseStamp &other) const { return !(*this == other); }
};
