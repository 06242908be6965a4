#include "SectionSheet.h"

#include "CellNumbers.h"
#include "store/Database.h"
#include "store/SqlName.h"
#include "store/TableNames.h"

SectionSheet::SectionSheet(Database &db, const QString &kind, const QString &section)
    : m_db(db), m_dishTable(TableNames::dishTable(kind, section)), m_gramTable(TableNames::gramTable(kind, section))
{
}

void SectionSheet::load(Dishes dishes, const QString &dishId)
{
    m_dishes.clear();
    const QueryResult dishRows = m_db.query(QStringLiteral("SELECT \"id\",\"Выбор\",\"Порций\",\"Цена 1 п\" FROM ") +
                                            sqlName(m_dishTable) + QStringLiteral(" ORDER BY rowid"));
    for (const QStringList &row : dishRows.rows) {
        Dish dish;
        dish.id = row.at(0);
        dish.chosen = row.at(1);
        // Portions are read normalised and put into the statement in their
        // normalised form, which the engine reads back.
        dish.portions = CellNumbers::roundTrip(CellNumbers::read(row.at(2)));
        dish.price = row.at(3);
        m_dishes << dish;
    }

    QStringList names = {QStringLiteral("id"), QStringLiteral("Цена с наценкой"), QStringLiteral("Кол-во продуктов"),
                         QStringLiteral("Сумма"), QStringLiteral("Доп")};
    m_columns.clear();
    for (int i = 1; i < names.size(); ++i)
        m_columns << Column{names.at(i), {}, {}, false};
    for (Dish &dish : m_dishes) {
        const bool wanted = dishes == Dishes::All || (dishes == Dishes::Chosen && dish.chosen == QLatin1String("1")) ||
                            (dishes == Dishes::One && dish.id == dishId);
        if (!wanted)
            continue;
        dish.weightOne = int(m_columns.size());
        m_columns << Column{TableNames::dishColumn(dish.id, 1), {}, {}, false};
        dish.weightAll = int(m_columns.size());
        m_columns << Column{TableNames::dishColumn(dish.id, 2), {}, {}, false};
    }

    QStringList quoted;
    quoted << sqlName(names.first());
    for (const Column &column : std::as_const(m_columns))
        quoted << sqlName(column.name);
    // Read cell by cell straight into the columns: a section holds some
    // hundred thousand cells, and rows built in between cost more than the reading.
    m_productIds.clear();
    for (Column &column : m_columns)
        column.text.clear();
    m_db.forEachCell(QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                         sqlName(m_gramTable) + QStringLiteral(" ORDER BY rowid"),
                     [this](qsizetype, int column, QString &&text) {
                         if (column == 0)
                             m_productIds.append(std::move(text));
                         else
                             m_columns[column - 1].text.append(std::move(text));
                     });
    m_rowChanged.fill(false, m_productIds.size());
}

const QVector<double> &SectionSheet::values(const Column &column)
{
    if (!column.parsed) {
        column.value.resize(column.text.size());
        for (qsizetype r = 0; r < column.text.size(); ++r)
            column.value[r] = CellNumbers::read(column.text.at(r));
        column.parsed = true;
    }
    return column.value;
}

void SectionSheet::setText(Column &column, int row, const QString &text)
{
    column.written = true;
    if (column.text[row] == text)
        return;
    column.text[row] = text;
    if (column.parsed)
        column.value[row] = CellNumbers::read(text);
    m_rowChanged[row] = true;
}

void SectionSheet::setValue(Column &column, int row, double value)
{
    setText(column, row, CellNumbers::write(value));
}

void SectionSheet::cenSNac(const QHash<QString, QString> &byProductId)
{
    Column &price = m_columns[PriceWithMarkup];
    for (int r = 0; r < m_productIds.size(); ++r) {
        const auto found = byProductId.constFind(m_productIds.at(r));
        if (found != byProductId.constEnd())
            setText(price, r, found.value());
    }
}

void SectionSheet::cenBlud()
{
    const QVector<double> &price = values(m_columns.at(PriceWithMarkup));
    const int rows = int(m_productIds.size());
    QVector<double> lastProducts;
    for (Dish &dish : m_dishes) {
        if (dish.weightOne < 0)
            continue;
        const QVector<double> &weight = values(m_columns.at(dish.weightOne));
        lastProducts.fill(0, rows);
        // Each product goes through the scratch column as a stored text
        // before the column is summed in table order.
        double sum = 0;
        for (int r = 0; r < rows; ++r) {
            const double product = CellNumbers::roundTrip(price.at(r) * weight.at(r));
            lastProducts[r] = product;
            sum += product;
        }
        const QString text = CellNumbers::write(sum);
        if (text != dish.price) {
            dish.price = text;
            dish.priceChanged = true;
        }
    }
    if (lastProducts.isEmpty())
        return;
    Column &scratch = m_columns[Scratch];
    for (int r = 0; r < rows; ++r)
        setValue(scratch, r, lastProducts.at(r));
}

void SectionSheet::kolGram(const QString &productId)
{
    for (const Dish &dish : std::as_const(m_dishes)) {
        if (dish.weightOne < 0)
            continue;
        const QVector<double> &one = values(m_columns.at(dish.weightOne));
        Column &all = m_columns[dish.weightAll];
        for (int r = 0; r < m_productIds.size(); ++r)
            if (productId.isEmpty() || m_productIds.at(r) == productId)
                setValue(all, r, one.at(r) * dish.portions);
    }
}

void SectionSheet::gramSumObs()
{
    QVector<const QVector<double> *> chosen;
    for (const Dish &dish : std::as_const(m_dishes))
        if (dish.chosen == QLatin1String("1") && dish.weightAll >= 0)
            chosen << &values(m_columns.at(dish.weightAll));
    Column &quantity = m_columns[Quantity];
    for (int r = 0; r < m_productIds.size(); ++r) {
        // The chosen dishes' weights are added left to right, as "a"+"b"+"c".
        double sum = 0;
        for (int i = 0; i < chosen.size(); ++i) {
            const double weight = chosen.at(i)->at(r);
            sum = i == 0 ? weight : sum + weight;
        }
        setValue(quantity, r, sum);
    }
    sumObs();
}

void SectionSheet::sumObs()
{
    const QVector<double> &quantity = values(m_columns.at(Quantity));
    const QVector<double> &price = values(m_columns.at(PriceWithMarkup));
    Column &sum = m_columns[Sum];
    for (int r = 0; r < m_productIds.size(); ++r)
        setValue(sum, r, quantity.at(r) * price.at(r));
}

void SectionSheet::save()
{
    for (Dish &dish : m_dishes) {
        if (!dish.priceChanged)
            continue;
        m_db.exec(QStringLiteral("UPDATE ") + sqlName(m_dishTable) + QStringLiteral(" SET \"Цена 1 п\"=?1 WHERE id=?2"),
                  {dish.price, dish.id});
        dish.priceChanged = false;
    }
    QVector<int> written;
    QStringList assignments;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).written)
            continue;
        written << c;
        assignments << sqlName(m_columns.at(c).name) + QStringLiteral("=?") + QString::number(written.size());
    }
    if (written.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE ") + sqlName(m_gramTable) + QStringLiteral(" SET ") +
                        assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE id=?") +
                        QString::number(written.size() + 1);
    QStringList values;
    values.reserve(written.size() + 1);
    for (int r = 0; r < m_productIds.size(); ++r) {
        if (!m_rowChanged.at(r))
            continue;
        values.clear();
        for (int c : std::as_const(written))
            values << m_columns.at(c).text.at(r);
        values << m_productIds.at(r);
        m_db.exec(sql, values);
        m_rowChanged[r] = false;
    }
}

QStringList SectionSheet::dishIds() const
{
    QStringList ids;
    for (const Dish &dish : m_dishes)
        ids << dish.id;
    return ids;
}

const SectionSheet::Dish *SectionSheet::findDish(const QString &dishId) const
{
    for (const Dish &dish : m_dishes)
        if (dish.id == dishId)
            return &dish;
    return nullptr;
}

QString SectionSheet::dishPrice(const QString &dishId) const
{
    const Dish *dish = findDish(dishId);
    return dish ? dish->price : QString();
}

QHash<QString, QString> SectionSheet::columnTexts(const Column &column) const
{
    QHash<QString, QString> texts;
    texts.reserve(m_productIds.size());
    for (int r = 0; r < m_productIds.size(); ++r)
        texts.insert(m_productIds.at(r), column.text.at(r));
    return texts;
}

QHash<QString, QString> SectionSheet::weightsAll(const QString &dishId) const
{
    const Dish *dish = findDish(dishId);
    if (!dish || dish->weightAll < 0)
        return {};
    return columnTexts(m_columns.at(dish->weightAll));
}

QHash<QString, QString> SectionSheet::quantities() const
{
    return columnTexts(m_columns.at(Quantity));
}

QHash<QString, QString> SectionSheet::sums() const
{
    return columnTexts(m_columns.at(Sum));
}
