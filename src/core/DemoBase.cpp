/*
 * Builds the demo base from the resource data/demo.txt through the core's own operations. create
 * makes an empty schema file under a temporary name, opens it in a Session and feeds each
 * non-blank, non-comment line, split on '|', to Builder, all inside one transaction. Builder
 * carries the current kind, section and dish from line to line, so the text's order decides where
 * each line lands. After a recalculation the transaction is committed, the file is put in place of
 * dataDemo.bcs, and the demo organisation is named when none is set.
 */
#include "core/DemoBase.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/calc/Products.h"
#include "core/calc/Recalculation.h"
#include "core/dishes/DishBase.h"
#include "core/menu/MenuStructure.h"
#include "core/settings/Organization.h"
#include "core/store/BaseFile.h"
#include "core/store/Database.h"
#include "core/store/NewFile.h"
#include "core/store/StoreError.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace DemoBase {

namespace {

// Written to the start folder's settings only when no organisation name is set there yet.
const QString kDemoOrganization = QStringLiteral("МБОУ «Средняя школа № 1» (демонстрация)");

// One product line as read ("P|name|unit|price|markup"), kept so each later kind line can write
// its price and markup.
struct Product
{
    QString id;
    QString unit;
    QString price;
    QString markup;
};

// Turns demo lines into rows; it holds the kind, section and dish of the lines before, so products
// must come before kinds, a section after its kind, and grammage lines after their dish.
class Builder
{
public:
    explicit Builder(Session &session) : m_session(session), m_tables(session.tables()) {}

    // `f.value` gives an empty text for a missing field, so a short line writes empty cells
    // instead of failing; only an unknown tag throws.
    void line(const QStringList &f)
    {
        const QString tag = f.value(0);
        if (tag == QLatin1String("P"))
            product(f);
        else if (tag == QLatin1String("K"))
            kind(f.value(1));
        else if (tag == QLatin1String("S"))
            section(f.value(1));
        else if (tag == QLatin1String("D"))
            dish(f);
        else if (tag == QLatin1String("G"))
            grammage(f.value(1), f.value(2));
        else if (tag == QLatin1String("W"))
            signatures(f.mid(1));
        else
            throw StoreError(QStringLiteral("Неизвестная строка демонстрационной базы: %1").arg(f.join('|')));
    }

private:
    void product(const QStringList &f)
    {
        const QString name = f.value(1);
        // The product's id is what the requisition cells, price columns and grammage rows are
        // keyed by.
        const QString id = Products(m_session).addProduct(name);
        m_tables.writeCell(TableName{TableNames::kRequisitionTable}, ColumnName{QStringLiteral("Единицы измерения")},
                           id, f.value(2));
        m_products.insert(name, {id, f.value(2), f.value(3), f.value(4)});
        // Insertion order is kept apart from the hash so every kind numbers the products in the
        // file's order.
        m_order << name;
    }

    void kind(const QString &name)
    {
        if (!MenuStructure(m_session).addKindRows(name))
            throw StoreError(QStringLiteral("Не удалось добавить вид меню %1").arg(name));
        m_kind = name;
        // The kind's id names its own price, markup and number columns and is the row the
        // signatures are written to.
        m_kindId = m_tables.findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, name);
        // Numbering restarts for each kind: with products A, B, C read before it, every kind gives
        // them 1, 2, 3. Products read after a kind line get no price in that kind.
        int number = 0;
        for (const QString &productName : std::as_const(m_order)) {
            // Every name in m_order was inserted into m_products, so this lookup never adds an
            // empty entry.
            const Product &p = m_products[productName];
            m_tables.writeCell(TableName{TableNames::kRequisitionTable},
                               ColumnName{TableNames::kindColumn(QStringLiteral("Цена"), m_kindId)}, p.id, p.price);
            m_tables.writeCell(TableName{TableNames::kRequisitionTable},
                               ColumnName{TableNames::kindColumn(QStringLiteral("Наценка"), m_kindId)}, p.id, p.markup);
            m_tables.writeCell(TableName{TableNames::kRequisitionTable},
                               ColumnName{TableNames::kindColumn(QStringLiteral("НомерКарт"), m_kindId)}, p.id,
                               QString::number(++number));
        }
    }

    void section(const QString &name)
    {
        if (!MenuStructure(m_session).addSectionRows(m_kind, name))
            throw StoreError(QStringLiteral("Не удалось добавить раздел %1").arg(name));
        m_section = name;
    }

    void dish(const QStringList &f)
    {
        // Added under the current kind and section; a dish line before any K and S line adds to
        // empty ones.
        m_dishId = DishBase(m_session).addDish(m_kind, m_section, f.value(1));
        if (m_dishId.isEmpty())
            throw StoreError(QStringLiteral("Не удалось добавить блюдо %1").arg(f.value(1)));
        const QString table = TableNames::dishTable(m_kind, m_section);
        // Fields 2 to 10 of the line fill these nine columns in this order; field 1 is the dish's
        // name.
        const QStringList columns = {
            QStringLiteral("Порций"),      QStringLiteral("Выход"),  QStringLiteral("Калорийность"),
            QStringLiteral("Б"),           QStringLiteral("Ж"),      QStringLiteral("У"),
            QStringLiteral("Номер блюда"), QStringLiteral("Раздел"), QStringLiteral("Выбор")};
        for (int i = 0; i < columns.size(); ++i)
            m_tables.writeCell(TableName{table}, ColumnName{columns.at(i)}, m_dishId, f.value(i + 2));
    }

    void grammage(const QString &productName, const QString &weight)
    {
        if (!m_products.contains(productName))
            throw StoreError(QStringLiteral("Нет продукта %1 в демонстрационной базе").arg(productName));
        // The weight goes into the current dish's column, on the product's row, in the gram table
        // of the current kind and section.
        m_tables.writeCell(TableName{TableNames::gramTable(m_kind, m_section)},
                           ColumnName{TableNames::dishColumn(m_dishId, 1)}, m_products[productName].id, weight);
    }

    void signatures(const QStringList &values)
    {
        // At most 14 values are written (pol_1 to pol_14); any further fields are ignored.
        for (int i = 0; i < values.size() && i < 14; ++i)
            m_tables.writeCell(TableName{TableNames::kSignaturesTable}, ColumnName{QStringLiteral("pol_%1").arg(i + 1)},
                               m_kindId, values.at(i));
    }

    Session &m_session;
    TableAccess &m_tables;
    QHash<QString, Product> m_products;
    QStringList m_order;
    QString m_kind;
    QString m_kindId;
    QString m_section;
    QString m_dishId;
};

// The build makes the demo base: its messages still reach the user, the
// recalculation's step-by-step progress does not.
class QuietProgress : public Dialogue
{
public:
    explicit QuietProgress(Dialogue &dialogue) : m_dialogue(dialogue) {}
    void message(const QString &text) override { m_dialogue.message(text); }
    bool ask(const QString &text) override { return m_dialogue.ask(text); }
    void progress(const QString &) override {}

private:
    Dialogue &m_dialogue;
};

} // namespace

void create(const QString &startFolder, Dialogue &dialogue)
{
    QuietProgress quiet(dialogue);
    Session session(startFolder, quiet);
    const QString path = session.paths().baseFolder() + QStringLiteral("/dataDemo.bcs");
    // Checked before anything is made, so an existing demo base is never touched.
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("Файл %1 уже существует и не будет перезаписан").arg(path));
    // Built under a temporary name and put in place whole: an interrupted run
    // leaves no half-made demo base that would hide data.bcs.
    if (!QDir().mkpath(session.paths().baseFolder()))
        throw StoreError(QStringLiteral("Не удалось создать папку %1").arg(session.paths().baseFolder()));
    NewFile made(path, QStringLiteral(".new"));
    // An empty file under the temporary name; its path is what the schema and the session open.
    made.closeEmpty();
    const QString fresh = made.path();
    try {
        {
            Database db;
            db.open(fresh, true);
            BaseFile::createSchema(db);
        }
        QFile file(QStringLiteral(":/data/demo.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Не найдено содержимое демонстрационной базы"));
        // Opened without history: building the demo records no undo steps.
        session.openBaseFile(fresh);
        Transaction t(session.db());
        Builder builder(session);
        for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString text = raw.trimmed();
            if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
                builder.line(text.split(QLatin1Char('|')));
        }
        // The demo ships computed: prices with markup, dish prices, quantities,
        // sums and the first kind's requisition; no recalculation is pending.
        Recalculation(session).runSteps(QStringLiteral("111101"), QString(), session.kinds().value(0));
        t.commit();
        session.close();
        // The companion files are removed before the rename so only the base file itself is put in
        // place.
        BaseFile::removeCompanions(fresh);
        made.putNew();
        // A demo start folder is complete with an organisation for the caption
        // and the documents; a name already set stays.
        if (Organization::name(session.paths()).isEmpty())
            Organization::setName(session.paths(), kDemoOrganization);
    } catch (...) {
        session.close();
        BaseFile::discard(fresh);
        throw;
    }
}

} // namespace DemoBase
