/*
 * Builds the tiny base described below for each calc test. SetUp writes prices, markups, dish
 * portions, dish choices and one-portion weights inside one transaction and commits it. The
 * helpers read or write single cells of the requisition, dish and grammage tables through the
 * session's tables. Products are addressed by ids "1".."4". Kind columns carry a _num_ suffix, so
 * Цена_num_1 is the price column of Завтрак (id 1). Tests derive from this fixture and compare
 * cells as comma-decimal text.
 */
#pragma once

#include "TestFolder.h"
#include "TestSection.h"
#include "core/Session.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <gtest/gtest.h>
#include <ostream>

// The tiny base with hand-checked figures for the kind Завтрак (id 1):
//   product  price  markup  price with markup
//   Молоко    80      0        80
//   Крупа     50    100       100
//   Сахар     70     10        77
//   Чай      600   12,5       675
// Каши:    Каша овсяная (10 portions, chosen): Молоко 0,15  Крупа 0,04  Сахар 0,005
//          Каша манная  (5 portions):          Молоко 0,2   Крупа 0,03
// Напитки: Чай (20 portions, chosen):          Чай 0,002    Сахар 0,01
// Обед (id 2), Супы: Борщ (8 portions, not chosen): Крупа 0,1
class CalcFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeTinyBase();
        session.openBase(QString());
        session.state().moneyDecimals = 2;
        // All the writes below share this transaction and are committed together at the end.
        Transaction t(session.db());
        for (const auto &[product, price, markup] :
             {std::tuple{"1", "80", "0"}, {"2", "50", "100"}, {"3", "70", "10"}, {"4", "600", "12,5"}}) {
            // Each tuple gives a product id, its price and its markup for kind 1. The markup 12,5
            // keeps its comma, the text form the calculations read.
            requisition(QStringLiteral("Цена_num_1"), product, QString::fromUtf8(price));
            requisition(QStringLiteral("Наценка_num_1"), product, QString::fromUtf8(markup));
        }
        // The arguments are dish id, portions and Выбор, where "1" marks the dish as chosen;
        // section totals count only chosen dishes.
        dish(porridges, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1"));
        dish(porridges, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"));
        dish(drinks, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("1"));
        dish(soups, QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("0"));
        // Writes the one-portion weight, column dishColumn(dishId, 1); the all-portions column
        // dishColumn(dishId, 2) is left for the calculations to fill.
        weight(porridges, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0,15"));
        weight(porridges, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0,04"));
        weight(porridges, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0,005"));
        weight(porridges, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0,2"));
        weight(porridges, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0,03"));
        weight(drinks, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("0,002"));
        weight(drinks, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0,01"));
        weight(soups, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0,1"));
        t.commit();
    }

    using Section = TestSection;

    void requisition(const QString &column, const QString &product, const QString &value)
    {
        session.tables().writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, product, value);
    }
    QString requisition(const QString &column, const QString &product)
    {
        return session.tables().readCell(TableName{TableNames::kRequisitionTable}, ColumnName{column}, product);
    }
    void dish(const Section &s, const QString &id, const QString &portions, const QString &chosen)
    {
        session.tables().writeCell(TableName{s.dishes()}, ColumnName{QStringLiteral("Порций")}, id, portions);
        session.tables().writeCell(TableName{s.dishes()}, ColumnName{QStringLiteral("Выбор")}, id, chosen);
    }
    QString dishCell(const Section &s, const QString &column, const QString &id)
    {
        return session.tables().readCell(TableName{s.dishes()}, ColumnName{column}, id);
    }
    void weight(const Section &s, const QString &dishId, const QString &product, const QString &value)
    {
        session.tables().writeCell(TableName{s.gram()}, ColumnName{TableNames::dishColumn(dishId, 1)}, product, value);
    }
    QString gramCell(const Section &s, const QString &column, const QString &product)
    {
        return session.tables().readCell(TableName{s.gram()}, ColumnName{column}, product);
    }
    // One column of a grammage table for products 1..4.
    QStringList gramColumn(const Section &s, const QString &column)
    {
        QStringList values;
        // Reads products 1..4 in id order, so an expected list runs Молоко, Крупа, Сахар, Чай.
        for (const char *p : {"1", "2", "3", "4"})
            values << gramCell(s, column, QString::fromUtf8(p));
        return values;
    }
    QStringList requisitionColumn(const QString &column)
    {
        QStringList values;
        for (const char *p : {"1", "2", "3", "4"})
            values << requisition(column, QString::fromUtf8(p));
        return values;
    }

    // Each section names a kind and a section; dishes() and gram() give the table names the
    // helpers write to.
    const Section porridges{QStringLiteral("Завтрак"), QStringLiteral("Каши")};
    const Section drinks{QStringLiteral("Завтрак"), QStringLiteral("Напитки")};
    const Section soups{QStringLiteral("Обед"), QStringLiteral("Супы")};

    TestFolder folder;
    ScriptedDialogue dialogue;
    // Declared after folder and dialogue because members are built in declaration order and the
    // session takes both when it is constructed.
    Session session{folder.path(), dialogue};
};
