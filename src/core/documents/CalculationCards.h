#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Session;
struct DocumentContext;

// Calculation cards (form OP-1) of the dishes of the session's current kind
// and section, one HTML file per dish in base/<date>/calc/<kind>/<section>/.
// The date is the one the user picked, whether a day base or the general base
// is open. The card number is the date and the time joined, so the clock is
// handed in (tests fix it).
class CalculationCards
{
public:
    using Clock = std::function<QDateTime()>;

    explicit CalculationCards(Session &session, Clock clock = &QDateTime::currentDateTime);

    // "Выделенного блюда": the card of dish `dishId` (empty: none selected),
    // or the reason it cannot be made. Returns the file written, or empty.
    QString writeCard(const QString &dateText, const QString &dishId);
    // "Всех отмеченных" and "Всех блюд": the cards of every chosen dish, or of
    // every dish, that has a price and portions; the others are skipped and
    // told once at the end. Returns the files written.
    QStringList writeChosenCards(const QString &dateText);
    QStringList writeAllCards(const QString &dateText);
    // The dishes of the last bulk run whose card could not be written.
    const QStringList &failedDishes() const { return m_failed; }

    // Writes the card of the dish row `dish` (twelve texts, as stored)
    // and returns its path.
    QString Calc(const DocumentContext &c, const QStringList &dish);

    // The text without "." and ":".
    static QString withoutDotsAndColons(const QString &s);
    // The card's file name: the dish name without < > : « / \ | ? * " and ".html".
    static QString fileName(const QString &dishName);

private:
    QStringList cards(const QString &dateText, bool chosenOnly);
    QStringList m_failed;
    QString cardText(const DocumentContext &c, const QStringList &dish);
    const QHash<QString, QString> &productCodes();

    Session &m_session;
    Clock m_clock;
    QHash<QString, QString> m_codes; // "№" of every product, read once per command
    bool m_codesRead = false;
};
