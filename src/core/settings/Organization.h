#pragma once

#include <QString>

class Paths;

// The organisation's name and the maker's web address live outside the bases,
// in vedorin.ini of the start folder.
namespace Organization {

QString name(const Paths &paths);
void setName(const Paths &paths, const QString &name);
QString makerAddress(const Paths &paths);

} // namespace Organization
