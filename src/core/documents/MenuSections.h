#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Session;

// The day's menu of one kind: every section whose chosen dishes cost more
// than nothing, with those dishes (dish rows of twelve texts, as stored) and
// the section's total as a money text.
struct MenuSection
{
    QString name;
    QString total;
    QVector<QStringList> dishes;
};

namespace MenuSections {

// The sections of `kind` in their order; a section whose chosen dishes add up
// to 0 is left out. `moneyDecimals`: the money decimals of the totals and prices.
QVector<MenuSection> read(Session &session, const QString &kind, int moneyDecimals);
// A dish's price of one portion as a money text.
QString price(const QStringList &dish, int moneyDecimals);

} // namespace MenuSections
