#include "ResourceIndex.h"

#include "Dialogue.h"
#include "Session.h"
#include "bases/GeneralBase.h"
#include "store/SqlName.h"
#include "store/Transaction.h"

#include <algorithm>

namespace {
const QString kKey = QStringLiteral("Поле");
const QString kValue = QStringLiteral("Значение");

QString table()
{
    return sqlName(ResourceIndex::kTable);
}
} // namespace

const QList<ResourceIndex::Field> &ResourceIndex::fields()
{
    static const QList<Field> all = {
        {QStringLiteral("Приказ"), QStringLiteral("Ссылка на положение и приказ о создании комиссии"), 4},
        {QStringLiteral("Горячая линия"), QStringLiteral("«Горячая линия» — телефон, e-mail"), 6},
        {QStringLiteral("Чат"), QStringLiteral("Чат — интернет-ссылка"), 7},
        {QStringLiteral("Форум"), QStringLiteral("Форум — интернет-ссылка"), 8},
        {QStringLiteral("Диета 1"), QStringLiteral("Вид диетического меню 1"), 10},
        {QStringLiteral("Диета 1, ссылка"), QStringLiteral("Ссылка на диетическое меню 1"), 11},
        {QStringLiteral("Диета 2"), QStringLiteral("Вид диетического меню 2"), 12},
        {QStringLiteral("Диета 2, ссылка"), QStringLiteral("Ссылка на диетическое меню 2"), 13},
        {QStringLiteral("Диета 3"), QStringLiteral("Вид диетического меню 3"), 14},
        {QStringLiteral("Диета 3, ссылка"), QStringLiteral("Ссылка на диетическое меню 3"), 15},
        {QStringLiteral("Диета 4"), QStringLiteral("Вид диетического меню 4"), 16},
        {QStringLiteral("Диета 4, ссылка"), QStringLiteral("Ссылка на диетическое меню 4"), 17},
        {QStringLiteral("Анкета"), QStringLiteral("Ссылка на форму анкеты"), 19},
        {QStringLiteral("Итоги анкеты"), QStringLiteral("Результаты анкетирования"), 20},
        {QStringLiteral("Здоровое питание"), QStringLiteral("Ссылка на страницу о здоровом питании"), 22},
        {QStringLiteral("Материалы"), QStringLiteral("Информационные материалы (буклет, брошюра, листовка)"), 23},
        {QStringLiteral("Акты"), QStringLiteral("Акты, протоколы проверок"), 25},
        {QStringLiteral("Фото"), QStringLiteral("Фото членов комиссии при проверке"), 26},
    };
    return all;
}

const QList<ResourceIndex::Heading> &ResourceIndex::headings()
{
    static const QList<Heading> all = {
        {3, QStringLiteral("1"), QStringLiteral("Положение и приказ о создании комиссии по контролю качества питания")},
        {5, QStringLiteral("2"), QStringLiteral("Формы интерактивного взаимодействия с родителями")},
        {9, QStringLiteral("3"), QStringLiteral("Наличие лечебных / диетических меню")},
        {18, QStringLiteral("4"), QStringLiteral("Проведение регулярного анкетирования обучающихся и родителей")},
        {21, QStringLiteral("5"), QStringLiteral("Информация для родителей о здоровом питании на сайте ОО")},
        {24, QStringLiteral("6"), QStringLiteral("Результаты контрольных мероприятий с участием родителей")},
        {27, QStringLiteral("7"), QStringLiteral("Оценка количества пищевых отходов / объёма несъедаемых блюд")},
    };
    return all;
}

const QList<ResourceIndex::WasteLevel> &ResourceIndex::wasteLevels()
{
    static const QList<WasteLevel> all = {
        {QStringLiteral("20"), QStringLiteral("20 % и менее"), 28},
        {QStringLiteral("30"), QStringLiteral("30 %"), 29},
        {QStringLiteral("40"), QStringLiteral("40 %"), 30},
        {QStringLiteral("50"), QStringLiteral("50 % и более"), 31},
        {QStringLiteral("нет"), QStringLiteral("Не ведётся"), 32},
    };
    return all;
}

QMap<QString, QString> ResourceIndex::read()
{
    QMap<QString, QString> values;
    GeneralBase general(m_session);
    if (!general.db().tableExists(kTable))
        return values;
    const QueryResult r =
        general.db().query(QStringLiteral("SELECT ") + sqlName(kKey) + QStringLiteral(", ") + sqlName(kValue) +
                           QStringLiteral(" FROM ") + table() + QStringLiteral(" ORDER BY \"id\""));
    for (const QStringList &row : r.rows)
        values.insert(row.value(0), row.value(1));
    return values;
}

bool ResourceIndex::store(const QString &key, const QString &value)
{
    const QString text = value.trimmed();
    if (key == kWaste && !text.isEmpty() &&
        std::none_of(wasteLevels().begin(), wasteLevels().end(),
                     [&text](const WasteLevel &l) { return l.value == text; })) {
        m_session.dialogue().message(
            QStringLiteral("Уровень пищевых отходов — 20, 30, 40, 50 или «нет»: «%1» не записан.").arg(text));
        return false;
    }
    GeneralBase general(m_session);
    Database &db = general.db();
    Transaction t(db, QStringLiteral("Раздел «Питание» на сайте"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table() +
            QStringLiteral(" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, ") + sqlName(kKey) + QStringLiteral(" TEXT, ") +
            sqlName(kValue) + QStringLiteral(" TEXT)"));
    db.exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ") + sqlName(kKey) +
                QStringLiteral(" = ?1"),
            {key});
    db.exec(QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kKey) + QStringLiteral(", ") +
                sqlName(kValue) + QStringLiteral(") VALUES (?1, ?2)"),
            {key, text});
    t.commit();
    return true;
}
