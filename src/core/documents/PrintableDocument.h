#pragma once

#include <QString>

class Paths;

// A document of the kind's folder chosen for printing by the text of its
// menu entry: "Требование-накладная", a section's name or "Меню".
namespace PrintableDocument {

// The documents name no code page of their own: the browser engine is told
// to read them as the code page they are written in.
inline constexpr char kEncoding[] = "windows-1251";

// The file of that document on the day (the menu's "&" marks are dropped).
QString path(const Paths &paths, const QString &dateText, const QString &kind, const QString &entryText);
// Whether the document was made.
bool exists(const QString &path);

// "Вы не сформировали меню"
QString notMade();
// The browser engine could not load the document's file.
QString notOpened(const QString &path);

} // namespace PrintableDocument
