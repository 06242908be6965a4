#pragma once

#include <QString>
#include <optional>

class Paths;

// A document of the kind's folder chosen for printing by the text of its
// menu entry: "Требование-накладная", a section's name or "Меню".
namespace PrintableDocument {

// The file of that document on the day (the menu's "&" marks are dropped).
QString path(const Paths &paths, const QString &dateText, const QString &kind, const QString &entryText);
// The document's text, decoded from Windows-1251; nothing when it was not made.
std::optional<QString> read(const QString &path);

// "Вы не сформировали меню"
QString notMade();

} // namespace PrintableDocument
