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
        db.execScript(QStringLiteral("CREATE TABLE \"src\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"name\" TEXT, "
                                     "\"val\" TEXT)"));
    }
    QString count(const QString &table) { return db.scalar(QStringLiteral("SELECT count(*) FROM ") + sqlName(table)); }

    TestFolder folder;
    Database db;
    TableAccess tables{db};
};

TEST_F(StoreTest, HostileNamesReachTheEngineIntact)
{
    // Table, column and value names with every character a user may type.
    const QStringList names = {QStringLiteral("BS_R_Обед^PodR_Суп \"дня\"^"), QStringLiteral("№ [1]; DROP TABLE src"),
                               QStringLiteral("O'Brien"), QStringLiteral("Второй завтрак-2")};
    for (const QString &name : names) {
        tables.KopirTabl(name, QStringLiteral("src"));
        tables.addTextColumn(name, name);
        db.exec(QStringLiteral("INSERT INTO ") + sqlName(name) + QStringLiteral(" (\"name\", ") + sqlName(name) +
                    QStringLiteral(") VALUES (?1, ?2)"),
                {name, name});
        const QString id = tables.ShitId(name, QStringLiteral("name"), name);
        ASSERT_FALSE(id.isEmpty()) << name.toStdString();
        EXPECT_EQ(tables.SchitDan(name, name, 0, id), name);
        tables.ZapisDan(name, QStringLiteral("val"), QStringLiteral("'; DELETE FROM src; --"), id);
        EXPECT_EQ(tables.SchitDan(QStringLiteral("val"), name, 0, id), QStringLiteral("'; DELETE FROM src; --"));
        EXPECT_EQ(tables.SpisRecord(name, name), QStringList{name});
        tables.DelStrokTable(name, QStringLiteral("name"), name);
        EXPECT_EQ(tables.KolStrokTabl(name), 0);
        tables.dropColumn(name, name);
        tables.DelTbl(name);
        EXPECT_FALSE(db.tableExists(name));
    }
    EXPECT_TRUE(db.tableExists(QStringLiteral("src")));
}

TEST_F(StoreTest, OneStatementRunRowByRowStoresEachRowsOwnValues)
{
    // Empty, Cyrillic, long and broken (a lone surrogate) values, the same
    // statement string run once per row with other statements in between.
    const QString broken = QStringLiteral("a") + QChar(char16_t(0xD800)) + QStringLiteral("я");
    const QStringList values = {QString(), QStringLiteral("Каша «Дружба»"), QString(5000, QChar(u'щ')), broken,
                                QStringLiteral("0,125")};
    const QString insert = QStringLiteral("INSERT INTO \"src\" (\"name\", \"val\") VALUES (?1, ?2)");
    for (const QString &value : values) {
        db.exec(insert, {value, value + value});
        EXPECT_EQ(count(QStringLiteral("src")).toInt(), values.indexOf(value) + 1);
    }
    const QueryResult rows = db.query(QStringLiteral("SELECT \"name\", \"val\" FROM \"src\" ORDER BY \"id\""));
    ASSERT_EQ(rows.rows.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QString stored = QString::fromUtf8(values.at(i).toUtf8());
        EXPECT_EQ(rows.rows.at(i).at(0), stored) << i;
        EXPECT_EQ(rows.rows.at(i).at(1), stored + stored) << i;
    }
}

TEST_F(StoreTest, KopirTablKeepsIdsAndCounter)
{
    for (const char *n : {"a", "b", "c", "d"})
        db.exec(QStringLiteral("INSERT INTO src (name) VALUES (?1)"), {QString::fromUtf8(n)});
    db.exec(QStringLiteral("DELETE FROM src WHERE name IN ('a','d')")); // ids 2,3 left, counter at 4
    tables.KopirTabl(QStringLiteral("copy"), QStringLiteral("src"));
    EXPECT_EQ(tables.SpisRecord(QStringLiteral("id"), QStringLiteral("copy")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(tables.columns(QStringLiteral("copy")), tables.columns(QStringLiteral("src")));
    db.exec(QStringLiteral("INSERT INTO copy (name) VALUES ('e')"));
    EXPECT_EQ(tables.ShitId(QStringLiteral("copy"), QStringLiteral("name"), QStringLiteral("e")), QStringLiteral("5"));
    // Copying onto an existing table fails and leaves nothing half-made.
    EXPECT_THROW(tables.KopirTabl(QStringLiteral("copy"), QStringLiteral("src")), StoreError);
    EXPECT_EQ(count(QStringLiteral("copy")), QStringLiteral("3"));
    EXPECT_THROW(tables.KopirTabl(QStringLiteral("x"), QStringLiteral("missing")), StoreError);
    EXPECT_FALSE(db.tableExists(QStringLiteral("x")));
}

TEST_F(StoreTest, ScalarReadsTurnFailuresIntoDefaults)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', NULL)"));
    struct Case
    {
        QString column, table, id;
    };
    const Case failing[] = {{QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("1")}, // null cell
                            {QStringLiteral("val"), QStringLiteral("src"), QString()},           // empty id
                            {QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("x")}, // id not a number
                            {QStringLiteral("val"), QStringLiteral("src"), QStringLiteral("99")},
                            {QStringLiteral("nope"), QStringLiteral("src"), QStringLiteral("1")},
                            {QStringLiteral("val"), QStringLiteral("nope"), QStringLiteral("1")}};
    for (const Case &c : failing) {
        EXPECT_EQ(tables.SchitDan(c.column, c.table, 1, c.id), QStringLiteral("0"));
        EXPECT_EQ(tables.SchitDan(c.column, c.table, 0, c.id), QString());
    }
    db.exec(QStringLiteral("UPDATE src SET val='1.50' WHERE id=1"));
    EXPECT_EQ(tables.SchitDan(QStringLiteral("val"), QStringLiteral("src"), 1, QStringLiteral("1")),
              QStringLiteral("1,5"));
    EXPECT_EQ(tables.ShitId(QStringLiteral("nope"), QStringLiteral("name"), QStringLiteral("a")), QString());
    EXPECT_EQ(tables.ShitId(QStringLiteral("src"), QStringLiteral("name"), QStringLiteral("zz")), QString());
}

TEST_F(StoreTest, FailedTransactionLeavesTheBaseAsItWas)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', '1')"));
    try {
        Transaction t(db);
        tables.ZapisDan(QStringLiteral("src"), QStringLiteral("val"), QStringLiteral("2"), QStringLiteral("1"));
        tables.KopirTabl(QStringLiteral("made"), QStringLiteral("src"));
        tables.addTextColumn(QStringLiteral("src"), QStringLiteral("extra"));
        {
            Transaction inner(db);
            tables.DelStrokTable(QStringLiteral("src"), QStringLiteral("id"), QStringLiteral("1"));
            inner.commit();
        }
        tables.DelTbl(QStringLiteral("missing")); // fails
        t.commit();
        FAIL() << "the statement should have failed";
    } catch (const StoreError &) {
    }
    EXPECT_FALSE(db.tableExists(QStringLiteral("made")));
    EXPECT_EQ(tables.columns(QStringLiteral("src")),
              (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("val")}));
    EXPECT_EQ(tables.SchitDan(QStringLiteral("val"), QStringLiteral("src"), 0, QStringLiteral("1")),
              QStringLiteral("1"));
    // The connection is usable again afterwards.
    Transaction again(db);
    tables.ZapisDan(QStringLiteral("src"), QStringLiteral("val"), QStringLiteral("3"), QStringLiteral("1"));
    again.commit();
    EXPECT_EQ(tables.SchitDan(QStringLiteral("val"), QStringLiteral("src"), 0, QStringLiteral("1")),
              QStringLiteral("3"));
}

TEST_F(StoreTest, InnerRollbackKeepsOuterWork)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('a', '1')"));
    Transaction outer(db);
    tables.ZapisDan(QStringLiteral("src"), QStringLiteral("val"), QStringLiteral("2"), QStringLiteral("1"));
    {
        Transaction inner(db);
        tables.ZapisDan(QStringLiteral("src"), QStringLiteral("name"), QStringLiteral("b"), QStringLiteral("1"));
    }
    outer.commit();
    EXPECT_EQ(tables.SchitDan(QStringLiteral("val"), QStringLiteral("src"), 0, QStringLiteral("1")),
              QStringLiteral("2"));
    EXPECT_EQ(tables.SchitDan(QStringLiteral("name"), QStringLiteral("src"), 0, QStringLiteral("1")),
              QStringLiteral("a"));
}

TEST_F(StoreTest, RegisteredFunctionsReadDecimalCommaTexts)
{
    db.exec(QStringLiteral("INSERT INTO src (name, val) VALUES ('б', '12,5'), ('А', '2.5'), ('в', 'x'), ('Г', '100')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT chislo(sum(num(val))) FROM src")), QStringLiteral("115"));
    QStringList byValue;
    for (const QStringList &row : db.query(QStringLiteral("SELECT val FROM src ORDER BY num(val)")).rows)
        byValue << row.first();
    EXPECT_EQ(byValue,
              (QStringList{QStringLiteral("x"), QStringLiteral("2.5"), QStringLiteral("12,5"), QStringLiteral("100")}));
    QStringList byName;
    for (const QStringList &row : db.query(QStringLiteral("SELECT name FROM src ORDER BY name COLLATE ru")).rows)
        byName << row.first();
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
    junk.write(QByteArray(4096, 'z'));
    junk.close();
    Database db;
    try {
        db.open(path);
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("не является базой данных")));
    }
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(db.open(folder.path() + QStringLiteral("/missing.bcs")), StoreError);
}

TEST(NameRules, PoiskPovtoraFoldsCyrillicCase)
{
    EXPECT_EQ(PoiskPovtora({QStringLiteral("Завтрак"), QStringLiteral("обед")}, QStringLiteral("ОБЕД")), 1);
    EXPECT_EQ(PoiskPovtora({QStringLiteral("обед")}, QStringLiteral("обед ")), 0);
    EXPECT_EQ(PoiskPovtora({}, QStringLiteral("x")), 0);
}

TEST(NameRules, ZapretSimvAllowsLettersDigitsSpaceHyphen)
{
    const struct
    {
        const char *name;
        int refused;
    } cases[] = {{"Второй завтрак-2", 0},
                 {"", 0},
                 {"Lunch 1", 0},
                 {"Ёлка", 1},
                 {"ёж", 1},
                 {"Обед.", 1},
                 {"O'Brien", 1},
                 {"a_b", 1},
                 {"№1", 1},
                 {"Суп^", 1},
                 {"tab\t", 1},
                 {"中", 1},
                 {"\"q\"", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(ZapretSimv(QString::fromUtf8(c.name)), c.refused) << c.name;
}

} // namespace
