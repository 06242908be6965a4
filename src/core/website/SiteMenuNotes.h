#pragma once

#include <QStringList>

// What the website files could not take as the dish cards and settings give
// it, gathered while the files are made and told to the user after: the
// same words from the day's file, from the food folder and its days.
struct SiteMenuNotes
{
    QStringList unlabelled; // card texts with no template label, written as they stand
    QStringList unweighed;  // "dish (yield)" whose yield is no number of grams: an empty cell
    QStringList leftOut;    // kinds with chosen dishes whose meal is "не проверять"
    QStringList notFound;   // "kind / section / dish" of kept cycle dishes with no card any more
    QStringList noSchool;   // dates of day menus the meal calendar serves no meals on

    // Adds each of `other`'s entries not held yet.
    void add(const SiteMenuNotes &other);
    // One paragraph per kind of note, saying where to set things; empty when none.
    QString warning() const;
};

// Adds `text` to `list` unless it is there already.
void addOnce(QStringList &list, const QString &text);
