#pragma once

#include "core/store/TableNames.h"

#include <QString>
#include <ostream>

// Readable texts in failure messages.
static inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A section of a kind in a test base, with its two tables.
struct TestSection
{
    QString kind;
    QString name;
    QString gram() const { return TableNames::gramTable(kind, name); }
    QString dishes() const { return TableNames::dishTable(kind, name); }
};
