#pragma once

#include <QString>

// Folders the program writes into below the start folder. Each step below it
// must be a real folder: a link planted in its place (a day folder linked to
// the base folder, a "menu" folder linked elsewhere) would let a write land
// outside the start folder, so it is refused with a message naming it.
namespace RealFolders {

// Creates `folder` and the missing folders between `root` and it. Throws
// StoreError when a step is a link or not a folder, or cannot be made.
void make(const QString &root, const QString &folder);
// The same checks on the steps that exist, making nothing.
void check(const QString &root, const QString &folder);
// Creates a folder the user named (anywhere) and the missing folders above
// it; StoreError "Не удалось создать папку …: <why>" otherwise.
void makeNamed(const QString &folder);

} // namespace RealFolders
