#include "core/website/SiteLabels.h"

#include "core/Session.h"
#include "core/bases/GeneralBase.h"
#include "core/menu/MenuStructure.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <QCollator>
#include <algorithm>

namespace {
enum Column { Section = 7 };

const QString kText = QStringLiteral("Текст");
const QString kLabel = QStringLiteral("Метка");

struct Rule
{
    const char *label;
    QStringList starts; // words or phrases the text holds, each from a word's start
};

// First rule that matches wins: the narrower rules stand before the wider
// ones ("кисломолочный напиток" before "напиток", "хлеб ржаной" before "хлеб").
const QList<Rule> &rules()
{
    static const QList<Rule> all = {
        {"гор.напиток", {"горячий напиток", "горячие напитки", "гор.напиток", "гор. напиток", "какао", "чай", "кофе"}},
        {"гор.блюдо", {"горячее блюдо", "горячие блюда", "гор.блюдо", "гор. блюдо"}},
        {"кисломол.", {"кисломол", "кефир", "ряженк", "йогурт", "простокваш"}},
        {"хлеб черн.", {"хлеб черн", "хлеб ржан", "черный хлеб", "ржаной хлеб"}},
        {"хлеб бел.", {"хлеб бел", "хлеб пшен", "белый хлеб", "пшеничный хлеб"}},
        {"хлеб", {"хлеб"}},
        {"булочное", {"выпечк", "булоч", "булка", "мучн", "пирож"}},
        {"сладкое", {"сладк", "кондитер", "десерт"}},
        {"фрукты", {"фрукт", "ягод"}},
        {"закуска", {"закуск", "салат", "бутерброд"}},
        {"1 блюдо", {"первое", "первые", "1 блюдо", "суп"}},
        {"2 блюдо", {"второе", "вторые", "2 блюдо"}},
        {"гарнир", {"гарнир"}},
        {"напиток", {"напит", "сок", "компот", "кисель"}},
    };
    return all;
}

// `part` stands in `text` from the start of a word.
bool holdsFromWordStart(const QString &text, const QString &part)
{
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1))
        if (at == 0 || !text.at(at - 1).isLetterOrNumber())
            return true;
    return false;
}
} // namespace

const QStringList &SiteLabels::templateLabels()
{
    static const QStringList labels = {
        QStringLiteral("гор.блюдо"), QStringLiteral("гор.напиток"), QStringLiteral("хлеб"),
        QStringLiteral("фрукты"),    QStringLiteral("закуска"),     QStringLiteral("1 блюдо"),
        QStringLiteral("2 блюдо"),   QStringLiteral("гарнир"),      QStringLiteral("напиток"),
        QStringLiteral("хлеб бел."), QStringLiteral("хлеб черн."),  QStringLiteral("булочное"),
        QStringLiteral("кисломол."), QStringLiteral("сладкое")};
    return labels;
}

QString SiteLabels::key(const QString &text)
{
    return text.simplified().toLower().replace(QChar(u'ё'), QChar(u'е'));
}

QString SiteLabels::recognised(const QString &text)
{
    const QString k = key(text);
    for (const Rule &rule : rules())
        for (const QString &start : rule.starts)
            if (holdsFromWordStart(k, start))
                return QString::fromUtf8(rule.label);
    return {};
}

const QHash<QString, QString> &SiteLabels::stored()
{
    if (m_stored)
        return *m_stored;
    m_stored.emplace();
    GeneralBase general(m_session);
    if (!general.db().tableExists(kTable))
        return *m_stored;
    const QueryResult r =
        general.db().query(QStringLiteral("SELECT ") + sqlName(kText) + QStringLiteral(", ") + sqlName(kLabel) +
                           QStringLiteral(" FROM ") + sqlName(kTable) + QStringLiteral(" ORDER BY \"id\""));
    for (const QStringList &row : r.rows) {
        const QString label = row.value(1);
        if (label.isEmpty() || templateLabels().contains(label))
            m_stored->insert(key(row.value(0)), label);
    }
    return *m_stored;
}

QString SiteLabels::labelOf(const QString &text)
{
    const QString k = key(text);
    const auto found = stored().constFind(k);
    return found != stored().constEnd() ? *found : recognised(text);
}

void SiteLabels::store(const QString &text, const QString &label)
{
    const QString k = key(text);
    if (k.isEmpty())
        return;
    GeneralBase general(m_session);
    Database &db = general.db();
    Transaction t(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlName(kTable) +
            QStringLiteral(" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, ") + sqlName(kText) +
            QStringLiteral(" TEXT, ") + sqlName(kLabel) + QStringLiteral(" TEXT)"));
    db.exec(QStringLiteral("DELETE FROM ") + sqlName(kTable) + QStringLiteral(" WHERE ") + sqlName(kText) +
                QStringLiteral(" = ?1"),
            {k});
    db.exec(QStringLiteral("INSERT INTO ") + sqlName(kTable) + QStringLiteral(" (") + sqlName(kText) +
                QStringLiteral(", ") + sqlName(kLabel) + QStringLiteral(") VALUES (?1, ?2)"),
            {k, label});
    t.commit();
    m_stored.reset();
}

QStringList SiteLabels::cardTexts()
{
    QHash<QString, QString> byKey; // the first spelling met stands for the text
    MenuStructure structure(m_session);
    for (const QString &kind : m_session.kinds())
        for (const QString &section : structure.sectionsOf(kind).value_or(QStringList()))
            for (const QStringList &dish :
                 m_session.tables().dishRows(TableName{TableNames::dishTable(kind, section)})) {
                const QString text = dish.value(Section).simplified();
                if (!text.isEmpty() && !byKey.contains(key(text)))
                    byKey.insert(key(text), text);
            }
    QStringList texts = byKey.values();
    QCollator russian(QLocale(QLocale::Russian, QLocale::Russia));
    russian.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(texts.begin(), texts.end(), russian);
    return texts;
}
