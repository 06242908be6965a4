/*
 * Holds the fixed layout of the resource-index blank and the values the canteen enters for it. The
 * static lists give each field, section heading and waste level with its 1-based row; the workbook
 * writer places cells by these rows, and the settings page shows the labels. read() and store()
 * keep one key–value row per field in a table of the general base. Keys match the Field keys and
 * kWaste.
 */
#include "core/food/ResourceIndex.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/store/SqlName.h"
#include "core/store/Transaction.h"

#include <algorithm>

namespace {
// Column names of the table: the field's key and its stored text.
const QString kKey = QStringLiteral("Поле");
const QString kValue = QStringLiteral("Значение");

// The table name is always quoted through sqlName before it goes into SQL.
QString table()
{
    return sqlName(ResourceIndex::kTable);
}
} // namespace

// The texts are the official blank's as it stands, trailing spaces too:
// readers may match them.
const QList<ResourceIndex::Field> &ResourceIndex::fields()
{
    // Texts shared by several rows of the blank, built before the static list that copies them.
    const QString link = QStringLiteral("Интернет-ссылка");
    const QString kind = QStringLiteral("вид");
    const QString menuLink = QStringLiteral("ссылка на файл меню");
    // Built once on the first call; the returned reference stays valid for the life of the
    // program. The Приказ field shares row 4 with the first heading and has an empty sheet label,
    // so the heading's text stays in column B. The fields skip rows 5, 9, 18, 21 and 24, where the
    // other headings stand.
    static const QList<Field> all = {
        {QStringLiteral("Приказ"), QStringLiteral("Ссылка на положение и приказ о создании комиссии"), 4, QString(),
         QStringLiteral("Интернет-ссылка на файл на сайте школы")},
        {QStringLiteral("Горячая линия"), QStringLiteral("«Горячая линия» — телефон, e-mail"), 6,
         QStringLiteral("\"Горячая линия\""), QStringLiteral("Телефон, е-мейл и т.п.")},
        {QStringLiteral("Чат"), QStringLiteral("Чат — интернет-ссылка"), 7, QStringLiteral("Чат"), link},
        {QStringLiteral("Форум"), QStringLiteral("Форум — интернет-ссылка"), 8, QStringLiteral("Форум"), link},
        {QStringLiteral("Диета 1"), QStringLiteral("Вид диетического меню 1"), 10, kind,
         QStringLiteral("Например: антиаллергенное, диабетическое, безлактозное и т.п.")},
        {QStringLiteral("Диета 1, ссылка"), QStringLiteral("Ссылка на диетическое меню 1"), 11, menuLink, link},
        {QStringLiteral("Диета 2"), QStringLiteral("Вид диетического меню 2"), 12, kind, QString()},
        {QStringLiteral("Диета 2, ссылка"), QStringLiteral("Ссылка на диетическое меню 2"), 13, menuLink, link},
        {QStringLiteral("Диета 3"), QStringLiteral("Вид диетического меню 3"), 14, kind, QString()},
        {QStringLiteral("Диета 3, ссылка"), QStringLiteral("Ссылка на диетическое меню 3"), 15, menuLink, link},
        {QStringLiteral("Диета 4"), QStringLiteral("Вид диетического меню 4"), 16, kind, QString()},
        {QStringLiteral("Диета 4, ссылка"), QStringLiteral("Ссылка на диетическое меню 4"), 17, menuLink, link},
        {QStringLiteral("Анкета"), QStringLiteral("Ссылка на форму анкеты"), 19,
         QStringLiteral("Ссылка на форму анкеты "), link},
        {QStringLiteral("Итоги анкеты"), QStringLiteral("Результаты анкетирования"), 20,
         QStringLiteral("Файл с результатами "), QStringLiteral("Ссылка на файл на сайте")},
        {QStringLiteral("Здоровое питание"), QStringLiteral("Ссылка на страницу о здоровом питании"), 22,
         QStringLiteral("Ссылка на страницу мероприятия на сайте "), link},
        {QStringLiteral("Материалы"), QStringLiteral("Информационные материалы (буклет, брошюра, листовка)"), 23,
         QStringLiteral("Файл с информационными материалами "), QStringLiteral("(буклет, брошюра, листовка и т.п.)")},
        {QStringLiteral("Акты"), QStringLiteral("Акты, протоколы проверок"), 25,
         QStringLiteral("Файл с результатами (актами) проверок"),
         QStringLiteral("Акты/протоколы проверок (не реже раза в месяц).Допустимы документы об участии родителей в "
                        "регулярном бракераже блюд и сырья")},
        {QStringLiteral("Фото"), QStringLiteral("Фото членов комиссии при проверке"), 26,
         QStringLiteral("Файл(ы) фото членов комиссии при проверке "),
         QStringLiteral("Фото членов комиссии в школьной столовой при проверке (jpeg, png)")},
    };
    return all;
}

const QList<ResourceIndex::Heading> &ResourceIndex::headings()
{
    // Pairs of blank row and section number; the last heading, row 27, is the food-waste section
    // whose levels follow it.
    static const QList<Heading> all = {
        {4, 1,
         QStringLiteral("Положение и приказ о создании комиссии по контролю качества питания с участием родителей")},
        {5, 2, QStringLiteral("Формы интерактивного взаимодействия с родителями")},
        {9, 3, QStringLiteral("Наличие лечебных/диетических меню")},
        {18, 4, QStringLiteral("Проведение регулярного анкетирования обучающихся и родителей по питанию")},
        {21, 5,
         QStringLiteral("Наличие информации для родителей о здоровом питании, размещенной на сайте образовательной "
                        "организации")},
        {24, 6, QStringLiteral("Информация по результатам контрольных мероприятий с участием родителей. ")},
        {27, 7, QStringLiteral("Оценка количества пищевых отходов или объема несъедаемых блюд ")},
    };
    return all;
}

const QList<ResourceIndex::WasteLevel> &ResourceIndex::wasteLevels()
{
    // Rows 28–32 directly under the waste heading. Only 30 and 40 carry a share and are written as
    // percentages; "20", "50" and "нет" keep their labels as text because their share is 0.
    static const QList<WasteLevel> all = {
        {QStringLiteral("20"), QStringLiteral("20 % и менее"), 28, 0},
        {QStringLiteral("30"), QStringLiteral("30 %"), 29, 0.3},
        {QStringLiteral("40"), QStringLiteral("40 %"), 30, 0.4},
        {QStringLiteral("50"), QStringLiteral("50 % и более"), 31, 0},
        {QStringLiteral("нет"), QStringLiteral("Не ведется"), 32, 0},
    };
    return all;
}

QMap<QString, QString> ResourceIndex::read()
{
    QMap<QString, QString> values;
    GeneralBase general(m_session);
    // A base where nothing was ever stored has no table, and reading does not create one; every
    // field then reads empty.
    if (!general.db().tableExists(kTable))
        return values;
    // Rows are taken in id order, and QMap::insert keeps the last value for a key, so if a key
    // appeared twice the newest row would win.
    const QueryResult r =
        general.db().query(QStringLiteral("SELECT ") + sqlName(kKey) + QStringLiteral(", ") + sqlName(kValue) +
                           QStringLiteral(" FROM ") + table() + QStringLiteral(" ORDER BY \"id\""));
    for (const QStringList &row : r.rows)
        values.insert(row.value(0), row.value(1));
    return values;
}

bool ResourceIndex::store(const QString &key, const QString &value)
{
    // The value is trimmed before both the check and the insert, so " 30 " is accepted and stored
    // as "30".
    const QString text = value.trimmed();
    // Only the waste key is checked. An empty text passes, which clears the choice, while "35" is
    // refused and nothing is written.
    if (key == kWaste && !text.isEmpty() &&
        std::none_of(wasteLevels().begin(), wasteLevels().end(),
                     [&text](const WasteLevel &l) { return l.value == text; })) {
        m_session.dialogue().message(
            QStringLiteral("Уровень пищевых отходов — 20, 30, 40, 50 или «нет»: «%1» не записан.").arg(text));
        return false;
    }
    GeneralBase general(m_session);
    Database &db = general.db();
    // The create, delete and insert below are committed together only at t.commit().
    Transaction t(db, QStringLiteral("Раздел «Питание» на сайте"));
    // The table is made on the first store, so read() must allow for its absence.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table() +
            QStringLiteral(" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, ") + sqlName(kKey) + QStringLiteral(" TEXT, ") +
            sqlName(kValue) + QStringLiteral(" TEXT)"));
    // The old row of the key is deleted before the insert, keeping at most one row per key; the
    // new row takes a fresh AUTOINCREMENT id.
    db.exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE ") + sqlName(kKey) +
                QStringLiteral(" = ?1"),
            {key});
    db.exec(QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + sqlName(kKey) + QStringLiteral(", ") +
                sqlName(kValue) + QStringLiteral(") VALUES (?1, ?2)"),
            {key, text});
    t.commit();
    return true;
}
