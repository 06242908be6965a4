#pragma once

#include <QList>
#include <QMap>
#include <QString>

class Session;

// "Перечень ресурсов раздела Питание" (findex.xlsx): where parents find the
// school's food control — the order on the parents' commission, the hotline,
// chat and forum, up to four diet menus, the survey, the healthy-eating page,
// the inspections and the food-waste level. Kept for the canteen in the table
// RazdelPitanie of the general base (made when first stored), one row a field.
class ResourceIndex
{
public:
    static inline const QString kTable = QStringLiteral("RazdelPitanie");

    // A field of the file: its key in the table, its label on the settings
    // page, its row (1-based) in the blank, where column C takes it, and the
    // blank's own texts of that row: the name in column B (empty where the
    // section's heading stands there) and the note in column D.
    struct Field
    {
        QString key;
        QString label;
        int row;
        QString sheetLabel;
        QString note;
    };
    // The blank's sections: the number in column A, the heading in column B.
    struct Heading
    {
        int row;
        int number;
        QString text;
    };
    // The food-waste levels, one row each; the chosen one is marked "+" in
    // column C. The blank writes two of them as percentages (0.3, 0.4 shown
    // as 30 %), the others as text.
    struct WasteLevel
    {
        QString value;
        QString label;
        int row;
        double share; // 0: the label is the cell's text
    };
    static const QList<Field> &fields();
    static const QList<Heading> &headings();
    static const QList<WasteLevel> &wasteLevels();
    static inline const QString kWaste = QStringLiteral("Отходы");

    explicit ResourceIndex(Session &session) : m_session(session) {}

    // Every stored field by key; a field never stored reads empty.
    QMap<QString, QString> read();
    // Stores one field (trimmed) in one transaction. A waste level that is no
    // known value is refused with a message. Returns whether it was stored.
    bool store(const QString &key, const QString &value);

private:
    Session &m_session;
};
