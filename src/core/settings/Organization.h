#pragma once

#include <QString>

class Paths;

// The organisation's name and the maker's web address live outside the bases,
// in vedorin.ini of the start folder.
namespace Organization {

QString name(const Paths &paths);
void setName(const Paths &paths, const QString &name);
// The maker's web address, key organization/maker_url of the organisation's
// file; empty when none is set.
QString makerAddress(const Paths &paths);

} // namespace Organization
