#pragma once

#include <QString>
#include <QStringList>

// The rules a kind or section name must keep, since it becomes part of table
// names: at most 30 characters, only letters, digits, space and hyphen, not
// empty and not already used (letter case ignored, Cyrillic included). Each
// check gives the refusal text the user sees, or an empty text when it passes.
namespace NameRules {

enum class Level { Kind, Section };

constexpr int kMaxLength = 30;

QString lengthRefusal(Level level, const QString &name);
QString charactersRefusal(Level level, const QString &name);
QString emptyOrDuplicateRefusal(const QString &name, const QStringList &existing);

// Adding checks the length first, renaming and copying the characters first;
// both then refuse an empty name and a duplicate.
QString addRefusal(Level level, const QString &name, const QStringList &existing);
QString renameRefusal(Level level, const QString &name, const QStringList &existing);

} // namespace NameRules
