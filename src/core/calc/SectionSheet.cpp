#include "core/calc/SectionSheet.h"

#include "core/calc/CellNumbers.h"
#include "core/store/Database.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"

#include <QVarLengthArray>

void SectionSheet::load(const QString &kind, const QString &section, Dishes dishes, const QString &dishId)
{
    m_dishTable = TableNames::dishTable(kind, section);
    m_gramTable = TableNames::gramTable(kind, section);
    loadDishes();
    m_columns.clear();
    for (const QString &name : {QStringLiteral("Цена с наценкой"), QStringLiteral("Кол-во продуктов"),
                                QStringLiteral("Сумма"), QStringLiteral("Доп")})
        m_columns << Column{name};
    for (Dish &dish : m_dishes) {
        const bool wanted = dishes == Dishes::All || (dishes == Dishes::Chosen && dish.chosen == QLatin1String("1")) ||
                            (dishes == Dishes::One && dish.id == dishId);
        if (!wanted)
            continue;
        dish.weightOne = int(m_columns.size());
        m_columns << Column{TableNames::dishColumn(dish.id, 1)};
        dish.weightAll = int(m_columns.size());
        m_columns << Column{TableNames::dishColumn(dish.id, 2)};
    }
    loadCells();
}

void SectionSheet::loadDishes()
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
}

void SectionSheet::loadCells()
{
    QStringList quoted = {sqlName(QStringLiteral("id"))};
    for (const Column &column : std::as_const(m_columns))
        quoted << sqlName(column.name);
    m_productIds.clear();
    m_cells.clear();
    // "0" first: every zero cell points at it instead of a copy of its own.
    m_texts.resize(1);
    m_texts[0] = '0';
    m_db.forEachRow(QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                        sqlName(m_gramTable) + QStringLiteral(" ORDER BY rowid"),
                    [this](std::span<const QByteArrayView> cells) { readRow(cells); });
    m_values.resize(m_columns.size() * m_productIds.size());
    m_rowChanged.fill(false, m_productIds.size());
}

void SectionSheet::readRow(std::span<const QByteArrayView> cells)
{
    m_productIds.append(QString::fromUtf8(cells.front()));
    for (QByteArrayView utf8 : cells)
        m_cells.append(keep(utf8));
}

SectionSheet::Text SectionSheet::keep(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return {0, 0};
    if (utf8.size() == 1 && utf8.front() == '0')
        return {0, 1};
    const Text text{quint32(m_texts.size()), quint32(utf8.size())};
    m_texts.append(utf8);
    return text;
}

QByteArrayView SectionSheet::bytes(Text text) const
{
    return QByteArrayView(m_texts.constData() + text.offset, text.size);
}

std::span<const double> SectionSheet::values(int column) const
{
    const qsizetype rows = m_productIds.size();
    double *value = m_values.data() + column * rows;
    if (!m_columns.at(column).parsed) {
        for (int r = 0; r < rows; ++r)
            value[r] = CellNumbers::read(bytes(cell(column, r)));
        m_columns.at(column).parsed = true;
    }
    return {value, size_t(rows)};
}

void SectionSheet::setText(int column, int row, QByteArrayView utf8)
{
    m_columns[column].written = true;
    Text &text = cell(column, row);
    if (bytes(text) == utf8)
        return;
    text = keep(utf8);
    if (m_columns.at(column).parsed)
        m_values[column * m_productIds.size() + row] = CellNumbers::read(utf8);
    m_rowChanged[row] = true;
}

void SectionSheet::setValue(int column, int row, double value)
{
    setText(column, row, CellNumbers::writeUtf8(value));
}

void SectionSheet::setPricesWithMarkup(const QHash<QString, QString> &byProductId)
{
    for (int r = 0; r < m_productIds.size(); ++r) {
        const auto found = byProductId.constFind(m_productIds.at(r));
        if (found != byProductId.constEnd())
            setText(PriceWithMarkup, r, found.value().toUtf8());
    }
}

void SectionSheet::computeDishPrices()
{
    const std::span<const double> price = values(PriceWithMarkup);
    const int rows = int(m_productIds.size());
    QVector<double> lastProducts;
    for (Dish &dish : m_dishes) {
        if (dish.weightOne < 0)
            continue;
        const std::span<const double> weight = values(dish.weightOne);
        lastProducts.fill(0, rows);
        // Each product goes through the scratch column as a stored text
        // before the column is summed in table order.
        double sum = 0;
        for (int r = 0; r < rows; ++r) {
            const double product = CellNumbers::roundTrip(price[r] * weight[r]);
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
    for (int r = 0; r < rows; ++r)
        setValue(Scratch, r, lastProducts.at(r));
}

void SectionSheet::computeAllPortionsWeights(const QString &productId)
{
    for (const Dish &dish : std::as_const(m_dishes)) {
        if (dish.weightOne < 0)
            continue;
        const std::span<const double> one = values(dish.weightOne);
        for (int r = 0; r < m_productIds.size(); ++r)
            if (productId.isEmpty() || m_productIds.at(r) == productId)
                setValue(dish.weightAll, r, one[r] * dish.portions);
    }
}

void SectionSheet::computeTotals()
{
    QVector<std::span<const double>> chosen;
    for (const Dish &dish : std::as_const(m_dishes))
        if (dish.chosen == QLatin1String("1") && dish.weightAll >= 0)
            chosen << values(dish.weightAll);
    for (int r = 0; r < m_productIds.size(); ++r) {
        // The chosen dishes' weights are added left to right, as "a"+"b"+"c".
        double sum = 0;
        for (int i = 0; i < chosen.size(); ++i) {
            const double weight = chosen.at(i)[r];
            sum = i == 0 ? weight : sum + weight;
        }
        setValue(Quantity, r, sum);
    }
    computeSums();
}

void SectionSheet::computeSums()
{
    const std::span<const double> quantity = values(Quantity);
    const std::span<const double> price = values(PriceWithMarkup);
    for (int r = 0; r < m_productIds.size(); ++r)
        setValue(Sum, r, quantity[r] * price[r]);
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
    // The changed rows' texts are bound as they lie in the text buffer.
    QVarLengthArray<QByteArrayView, 256> values;
    for (int r = 0; r < m_productIds.size(); ++r) {
        if (!m_rowChanged.at(r))
            continue;
        values.clear();
        for (int c : std::as_const(written))
            values.append(bytes(cell(c, r)));
        values.append(bytes(cell(-1, r)));
        m_db.execUtf8(sql, std::span<const QByteArrayView>(values.constData(), values.size()));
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

QHash<QString, QString> SectionSheet::columnTexts(int column) const
{
    QHash<QString, QString> texts;
    texts.reserve(m_productIds.size());
    for (int r = 0; r < m_productIds.size(); ++r)
        texts.insert(m_productIds.at(r), QString::fromUtf8(bytes(cell(column, r))));
    return texts;
}

QHash<QString, QString> SectionSheet::weightsAll(const QString &dishId) const
{
    const Dish *dish = findDish(dishId);
    if (!dish || dish->weightAll < 0)
        return {};
    return columnTexts(dish->weightAll);
}

QHash<QString, QString> SectionSheet::quantities() const
{
    return columnTexts(Quantity);
}

QHash<QString, QString> SectionSheet::sums() const
{
    return columnTexts(Sum);
}
