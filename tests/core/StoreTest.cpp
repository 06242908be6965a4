/*
 * Exercises the storage layer against a temporary SQLite file. Database runs statements,
 * TableAccess wraps table and column operations by name, sqlName quotes identifiers and
 * Transaction nests. Each fixture test starts from a table src with an autoincrement id and two
 * text columns. The tests check that names and values with quotes, brackets or Cyrillic reach
 * SQLite unchanged, and that reads of missing data fall back to defaults. They also check that
 * failed or rolled-back transactions keep earlier state, that nested queries leave a running one
 * alone, and that the registered SQL functions and name-rule helpers behave as expected.
 */
#include "TestFolder.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"
#include "core/store/TableAccess.h"
#include "core/store/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.open(folder.path() + QStringLiteral("/t.bcs"), true);
        // AUTOINCREMENT gives src an entry in sqlite_sequence, which CopyTableKeepsIdsAndCounter
        // relies on to see the counter carried over.
        db.execScript(QStringLiteral("CREATE TABLE \"src\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"name\" TEXT, "
                                     "\"val\" TEXT)"));
    }
    // scalar returns text, so callers convert the count or compare it as a string.
    QString count(const QString &table) { return db.scalar(QStringLiteral("SELECT count(*) FROM ") + sqlName(table)); }

    TestFolder folder;
    Database db;
    // Members are built in declaration order, so db exists before TableAccess is given it.
    TableAccess tables{db};
};

TEST_F(StoreTest, HostileNamesReachTheEngineIntact)
{
    // Table, column and value names with every character a user may type.
    const QStringList names = {QStringLiteral("BS_R_Обед^PodR_Суп \"дня\"^"), QStringLiteral("№ [1]; DROP TABLE src"),
                               QStringLiteral("O'Brien"), QStringLiteral("Второй завтрак-2")};
    // Each name serves as both the table name and a column name in a table copied from src. One
    // round therefore covers create, insert, find, read, write, list, delete and drop under the
    // same quoting.
    for (const QString &name : names) {
        tables.copyTable(TableName{QStringLiteral("src")}, TableName{name});
        tables.addTextColumn(TableName{name}, ColumnName{name});
        // The identifier goes through sqlName and the values are bound as ?1 and ?2, so no value
        // becomes part of the statement text.
        db.exec(QStringLiteral("INSERT INTO ") + sqlName(name) + QStringLiteral(" (\"name\", ") + sqlName(name) +
                    QStringLiteral(") VALUES (?1, ?2)"),
                {name, name});
        const QString id = tables.findId(TableName{name}, ColumnName{QStringLiteral("name")}, name);
        ASSERT_FALSE(id.isEmpty()) << name.toStdString();
        EXPECT_EQ(tables.readCell(TableName{name}, ColumnName{name}, id), name);
        // The written value looks like SQL. Reading it back intact shows it was stored as data and
        // never run.
        tables.writeCell(TableName{name}, ColumnName{QStringLiteral("val")}, id,
                         QStringLiteral("'; DELETE FROM src; --"));
        EXPECT_EQ(tables.readCell(TableName{name}, ColumnName{QStringLiteral("val")}, id),
                  QStringLiteral("'; DELETE FROM src; --"));
        EXPECT_EQ(tables.columnValues(TableName{name}, ColumnName{name}), QStringList{name});
        tables.deleteRowsWhere(TableName{name}, ColumnName{QStringLiteral("name")}, name);
        EXPECT_EQ(tables.rowCount(TableName{name}), 0);
        tables.dropColumn(TableName{name}, ColumnName{name});
        tables.dropTable(TableName{name});
        EXPECT_FALSE(db.tableExists(name));
    }
    // src still exists, so the name containing a DROP TABLE was never run as a statement.
    EXPECT_TRUE(db.tableExists(QStringLiteral("src")));
}

TEST_F(StoreTest, OneStatementRunRowByRowStoresEachRowsOwnValues)
{
    // Empty, Cyrillic, long and broken (a lone surrogate) values, the same
    // statement string run once per row with other statements in between.
    const QString broken = QStringLiteral("a") + QChar(char16_t(0xD800)) + QStringLiteral("я");
    // The values include an empty string, Cyrillic text, a 5000-character string, text with a lone
    // surrogate and a decimal-comma number.
    const QStringList values = {QString(), QStringLiteral("Каша «Дружба»"), QString(5000, QChar(u'щ')), broken,
                                QStringLiteral("0,125")};
    const QString insert = QStringLiteral("INSERT INTO \"src\" (\"name\", \"val\") VALUES (?1, ?2)");
    for (const QString &value : values) {
        // The statement text stays the same on every run. All values differ, so indexOf gives each
        // one's position and the count must grow by exactly one per run.
        db.exec(insert, {value, value + value});
        EXPECT_EQ(count(QStringLiteral("src")).toInt(), values.indexOf(value) + 1);
    }
    const QueryResult rows = db.query(QStringLiteral("SELECT \"name\", \"val\" FROM \"src\" ORDER BY \"id\""));
    ASSERT_EQ(rows.rows.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        // The expected text goes through UTF-8 once, because encoding replaces the lone surrogate
        // and that replaced text is what gets stored.
        const QString stored = QString::fromUtf8(values.at(i).toUtf8());
        EXPECT_EQ(rows.rows.at(i).at(0), stored) << i;
        EXPECT_EQ(rows.rows.at(i).at(1), stored + stored) << i;
    }
}

TEST_F(StoreTest, CopyTableKeepsIdsAndCounter)
{
    // Ids 1 to 4 are given out.
    for (const char *n : {"a", "b", "c", "d"})
        db.exec(QStringLiteral("INSERT INTO src (name) VALUES (?1)"), {QString::fromUtf8(n)});
    db.exec(QStringLiteral("DELETE FROM src WHERE name IN ('a','d')")); // ids 2,3 left, counter at 4
    tables.copyTable(TableName{QStringLiteral("src")}, TableName{QStringLiteral("copy")});
    EXPECT_EQ(tables.columnValues(TableName{QStringLiteral("copy")}, ColumnName{QStringLiteral("id")}),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // Same columns in the same order.
    EXPECT_EQ(tables.columns(TableName{QStringLiteral("copy")}), tables.columns(TableName{QStringLiteral("src")}));
    // The new row gets id 5, not 4, so copyTable carried src's counter of 4 over to the copy.
    db.exec(QStringLiteral("INSERT INTO copy (name) VALUES ('e')"));
    EXPECT_EQ(tables.findId(TableName{QStringLiteral("copy")}, ColumnName{QStringLiteral("name")}, QStringLiteral("e")),
              QStringLiteral("5"));
    // Copying onto an existing table fails and leaves nothing half-made.
    EXPECT_THROW(tables.copyTable(TableName{QStringLiteral("src")}, TableName{QStringLiteral("copy")}), StoreError);
    // Still 3 rows, the two copied plus 'e', so the failed copy added nothing.
    EXPECT_EQ(count(QStringLiteral("copy")), QStringLiteral("3"));
    EXPECT_THROW(tables.copyTable(TableName{QStringLiteral("missing")}, TableName{QStringLiteral("x")}), StoreError);
    // A missing source leaves no empty target behind.
    EXPECT_FALSE(db.tableExists(QStringLiteral("x")));
}

TEST_F(StoreTest, ScalarReadsTurnFailuresIntoDefaults)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', NULL)"));
    struct Case
    {
        QString column, table, id;
    };
    // The cases are a null cell, an empty id, a non-numeric id, an id no row has, a missing column
    // and a missing table.
    const Case failing[] = {{QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("1")}, // null cell
                            {QStringLiteral("val"), QStringLiteral("src"), QString()},           // empty id
                            {QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("x")}, // id not a number
                            {QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("99")},
                            {QStringLiteral("nope"), QStringLiteral("src"), QStringLiteral("1")},
                            {QStringLiteral("val"), QStringLiteral("nope"), QStringLiteral("1")}};
    // Every failing lookup gives "0" from readNumber and an empty string from readCell, and none
    // of them throws.
    for (const Case &c : failing) {
        EXPECT_EQ(tables.readNumber(TableName{c.table}, ColumnName{c.column}, c.id), QStringLiteral("0"));
        EXPECT_EQ(tables.readCell(TableName{c.table}, ColumnName{c.column}, c.id), QString());
    }
    db.exec(QStringLiteral("UPDATE src SET val='1.50' WHERE id=1"));
    // readNumber writes numbers with a decimal comma and drops the trailing zero: stored '1.50'
    // comes back as '1,5'.
    EXPECT_EQ(
        tables.readNumber(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1")),
        QStringLiteral("1,5"));
    // findId gives an empty string both for a missing table and for a value that no row has.
    EXPECT_EQ(tables.findId(TableName{QStringLiteral("nope")}, ColumnName{QStringLiteral("name")}, QStringLiteral("a")),
              QString());
    EXPECT_EQ(tables.findId(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("name")}, QStringLiteral("zz")),
              QString());
}

TEST_F(StoreTest, FailedTransactionLeavesTheBaseAsItWas)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', '1')"));
    try {
        // The outer scope unwinds without committing, so all work inside must vanish: the cell
        // write, the copied table, the new column and the nested delete.
        Transaction t(db);
        tables.writeCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1"),
                         QStringLiteral("2"));
        tables.copyTable(TableName{QStringLiteral("src")}, TableName{QStringLiteral("made")});
        tables.addTextColumn(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("extra")});
        {
            Transaction inner(db);
            tables.deleteRowsWhere(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("id")},
                                   QStringLiteral("1"));
            // This commit does not make the delete permanent, because it still belongs to the
            // outer transaction.
            inner.commit();
        }
        tables.dropTable(TableName{QStringLiteral("missing")}); // fails
        t.commit();
        FAIL() << "the statement should have failed";
    } catch (const StoreError &) {
    }
    // The copied table, the added column and the cell write are all gone.
    EXPECT_FALSE(db.tableExists(QStringLiteral("made")));
    EXPECT_EQ(tables.columns(TableName{QStringLiteral("src")}),
              (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("val")}));
    EXPECT_EQ(tables.readCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1")),
              QStringLiteral("1"));
    // The connection is usable again afterwards.
    Transaction again(db);
    tables.writeCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1"),
                     QStringLiteral("3"));
    again.commit();
    EXPECT_EQ(tables.readCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1")),
              QStringLiteral("3"));
}

TEST_F(StoreTest, InnerRollbackKeepsOuterWork)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', '1')"));
    Transaction outer(db);
    tables.writeCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1"),
                     QStringLiteral("2"));
    {
        // The inner transaction is destroyed without commit, so only its own write is undone and
        // the outer write to val stays.
        Transaction inner(db);
        tables.writeCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("name")}, QStringLiteral("1"),
                         QStringLiteral("b"));
    }
    outer.commit();
    EXPECT_EQ(tables.readCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("val")}, QStringLiteral("1")),
              QStringLiteral("2"));
    // name is back to 'a' after the inner write was rolled back.
    EXPECT_EQ(
        tables.readCell(TableName{QStringLiteral("src")}, ColumnName{QStringLiteral("name")}, QStringLiteral("1")),
        QStringLiteral("a"));
}

// A query run from inside forEachRow's callback, the same one or enough
// others to overflow the statement cache, leaves the running one intact.
TEST_F(StoreTest, NestedQueriesLeaveTheRunningStatementIntact)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', '1'), ('b', '2'), ('c', '3')"));
    const QString all = QStringLiteral("SELECT name FROM src ORDER BY rowid");
    QStringList outer;
    int innerRows = 0;
    int distinct = 0;
    // For each outer row, the same query runs again to its end, then 300 scalars run whose text
    // changes with distinct. That gives 900 different statements over three outer rows.
    const auto run = [&] {
        db.forEachRow(all, [&](std::span<const QByteArrayView> cells) {
            outer << QString::fromUtf8(cells[0]);
            // More than three outer rows would mean the inner work reset the running statement and
            // it began again. Throwing stops that from looping without end.
            if (outer.size() > 3)
                throw StoreError(QStringLiteral("the outer query started over"));
            db.forEachRow(all, [&](std::span<const QByteArrayView>) { ++innerRows; });
            for (int i = 0; i < 300; ++i)
                db.scalar(QStringLiteral("SELECT %1 + val FROM src LIMIT 1").arg(distinct++));
        });
    };
    EXPECT_NO_THROW(run());
    EXPECT_EQ(outer, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Three outer rows each see all three inner rows: 3 × 3 = 9.
    EXPECT_EQ(innerRows, 9);
    EXPECT_EQ(db.query(all).rows.size(), 3);
}

TEST_F(StoreTest, RegisteredFunctionsReadDecimalCommaTexts)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('б', '12,5'), ('А', '2.5'), ('в', 'x'), ('Г', '100')"));
    // num reads '12,5' and '2.5' alike and counts 'x' as 0 here: 12.5 + 2.5 + 0 + 100 = 115, which
    // chislo writes without a fraction.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT chislo(sum(num(val))) FROM src")), QStringLiteral("115"));
    QStringList byValue;
    for (const QStringList &row : db.query(QStringLiteral("SELECT val FROM src ORDER BY num(val)")).rows)
        byValue << row.first();
    // 'x' sorts first as the lowest value. 100 sorts last by number, although as text it would
    // come before 12,5.
    EXPECT_EQ(byValue,
              (QStringList{QStringLiteral("x"), QStringLiteral("2.5"), QStringLiteral("12,5"), QStringLiteral("100")}));
    QStringList byName;
    for (const QStringList &row : db.query(QStringLiteral("SELECT name FROM src ORDER BY name COLLATE ru")).rows)
        byName << row.first();
    // The ru collation orders by letter regardless of case. A plain UTF-8 byte order would put
    // both capitals before both small letters.
    EXPECT_EQ(byName,
              (QStringList{QStringLiteral("А"), QStringLiteral("б"), QStringLiteral("в"), QStringLiteral("Г")}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT lower_ru('ОБЕД')")), QStringLiteral("обед"));
}

TEST(StoreFiles, FileThatIsNotABaseGivesAClearMessage)
{
    TestFolder folder;
    const QString path = folder.path() + QStringLiteral("/junk.bcs");
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'z' lack SQLite's file header, so opening must fail as not a database.
    junk.write(QByteArray(4096, 'z'));
    junk.close();
    Database db;
    try {
        db.open(path);
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("не является базой данных")));
    }
    // A failed open leaves the Database closed, not half open.
    EXPECT_FALSE(db.isOpen());
    // A missing file is an error too; no new base is made for it.
    EXPECT_THROW(db.open(folder.path() + QStringLiteral("/missing.bcs")), StoreError);
}

TEST(NameRules, DuplicateCheckFoldsCyrillicCase)
{
    // Case folding covers Cyrillic, so the all-capitals name matches the lower-case entry.
    EXPECT_TRUE(containsIgnoringCase({QStringLiteral("Завтрак"), QStringLiteral("обед")}, QStringLiteral("ОБЕД")));
    // Names are not trimmed, so a trailing space makes a different name.
    EXPECT_FALSE(containsIgnoringCase({QStringLiteral("обед")}, QStringLiteral("обед ")));
    EXPECT_FALSE(containsIgnoringCase({}, QStringLiteral("x")));
}

TEST(NameRules, AllowsLettersDigitsSpaceHyphen)
{
    const struct
    {
        const char *name;
        bool refused;
    } cases[] = {{"Второй завтрак-2", false},
                 {"", false},
                 {"Lunch 1", false},
                 {"Ёлка", true},
                 {"ёж", true},
                 {"Обед.", true},
                 {"O'Brien", true},
                 {"a_b", true},
                 {"№1", true},
                 {"Суп^", true},
                 {"tab\t", true},
                 {"中", true},
                 {"\"q\"", true}};
    // Cyrillic yo in either case, punctuation, an underscore, the numero sign, a tab, a CJK
    // character and quotes are refused. The empty name passes.
    for (const auto &c : cases)
        EXPECT_EQ(hasForbiddenCharacter(QString::fromUtf8(c.name)), c.refused) << c.name;
}

} // namespace
