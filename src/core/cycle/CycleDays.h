#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Days of the canteen's repeating menu cycle (schools keep cycles of two,
// three and four school weeks and a reserve day): the choice of an open base
// (which dishes are chosen and their portions, per kind and section) kept
// under a number from 1 to 30 in the general base, and laid back onto the
// open base of another day.
//
// The table CiklMenu of the general base (made when first needed) holds one
// row per chosen dish and one row per kind with empty section and name, so
// that applying a day also empties a kind that had nothing chosen.
class CycleDays
{
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 30;
    static inline const QString kTable = QStringLiteral("CiklMenu");

    enum class Outcome { Done, Declined, Refused };

    struct Saved
    {
        int number = 0;
        QString fromDay;    // date text of the day it was taken from; empty: the general base
        QStringList dishes; // "kind / section / dish" of its chosen dishes, in saved order
    };

    struct ApplyResult
    {
        Outcome outcome = Outcome::Refused;
        QStringList missing; // "kind / section / dish" of dishes the open base no longer has
    };

    // One row of a kept day: a chosen dish with its portions, or a kind
    // with empty section and dish.
    struct Entry
    {
        QString kind, section, dish, portions;
    };

    explicit CycleDays(Session &session) : m_session(session) {}

    // The rows of the kept day `number` in saved order; none when not kept.
    QList<Entry> entries(int number);

    // The numbers kept so far, in order.
    QList<Saved> saved();
    // "Сохранить как день цикла": asks before replacing a kept day; refuses a
    // number outside 1–30 or a base with nothing chosen. One transaction on
    // the general base.
    Outcome save(int number);
    // "Заполнить из дня цикла": in every kind the day names, exactly its
    // dishes become chosen with their portions (matched by name within their
    // kind and section), the other dishes of that kind are no longer chosen,
    // and the kind is recalculated. Dishes not found are listed in the
    // message; nothing else changes. One transaction on the open base.
    ApplyResult apply(int number);
    // "Удалить день цикла": asks first; refuses a number not kept. One
    // transaction on the general base.
    Outcome remove(int number);

    // The message for a day number outside 1–30; empty for a good one.
    static QString numberProblem(int number);

private:
    bool refuseNumber(int number);
    Session &m_session;
};
