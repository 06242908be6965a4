#include "MenuStructure.h"

#include "Dialogue.h"
#include "Session.h"
#include "store/Database.h"
#include "store/SqlName.h"
#include "store/TableNames.h"
#include "store/Transaction.h"

namespace {
constexpr int kMaxNameLength = 30;
} // namespace

bool MenuStructure::addKind(const QString &name)
{
    Dialogue &d = m_session.dialogue();
    if (name.size() > kMaxNameLength) {
        d.message(QStringLiteral("Длина имени раздела не может бльше 30 символов"));
        return false;
    }
    if (ZapretSimv(name)) {
        d.message(QStringLiteral("Имя раздела может содержать только буквы, цифры, знак пробела и тере"));
        return false;
    }
    return addKindRows(name);
}

bool MenuStructure::addSection(const QString &kind, const QString &name)
{
    Dialogue &d = m_session.dialogue();
    if (m_session.kinds().isEmpty()) {
        d.message(QStringLiteral("Добавьте хотя бы один вид меню"));
        return false;
    }
    if (kind.isEmpty()) {
        d.message(QStringLiteral("Вы не указали вид меню"));
        return false;
    }
    if (name.size() > kMaxNameLength) {
        d.message(QStringLiteral("Длина имени подраздела не может бльше 30 символов"));
        return false;
    }
    if (ZapretSimv(name)) {
        d.message(QStringLiteral("Имя подраздела может содержать только буквы, цифры, знак пробела и тере"));
        return false;
    }
    return addSectionRows(kind, name);
}

bool MenuStructure::refuseNameOrDuplicate(const QString &name, const QStringList &existing)
{
    if (name.isEmpty()) {
        m_session.dialogue().message(QStringLiteral("Название не может быть пустым"));
        return true;
    }
    if (PoiskPovtora(existing, name)) {
        m_session.dialogue().message(QStringLiteral("Такое название уже есть"));
        return true;
    }
    return false;
}

bool MenuStructure::addKindRows(const QString &r)
{
    if (refuseNameOrDuplicate(r, m_session.kinds()))
        return false;
    Transaction t(m_session.db());
    m_session.tables().KopirTabl(TableNames::sectionTable(r), TableNames::kPodRazdelObr);
    DobRazd(r);
    t.commit();
    m_session.state().izmenSet = 1;
    return true;
}

bool MenuStructure::addSectionRows(const QString &r, const QString &pr)
{
    if (refuseNameOrDuplicate(pr, m_session.sections(r)))
        return false;
    TableAccess &tables = m_session.tables();
    Transaction t(m_session.db());
    tables.KopirTabl(TableNames::dishTable(r, pr), TableNames::kBsObr);
    tables.KopirTabl(TableNames::gramTable(r, pr), TableNames::kGbObr);
    m_session.db().exec(QStringLiteral("INSERT INTO ") + sqlName(TableNames::sectionTable(r))
                            + QStringLiteral(" (\"Раздел меню\") VALUES (?1)"),
                        {pr});
    t.commit();
    m_session.state().izmenSet = 1;
    return true;
}

QString MenuStructure::DobRazd(const QString &r)
{
    Database &db = m_session.db();
    TableAccess &tables = m_session.tables();
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO \"Razdel\" (\"Вид меню\") VALUES (?1)"), {r});
    const QString id = tables.ShitId(TableNames::kRazdel, QStringLiteral("Вид меню"), r);
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        tables.addTextColumn(TableNames::kNakladnaya, TableNames::kindColumn(prefix, id));
    // The signature row carries the kind's id, so the two can never drift apart.
    db.exec(QStringLiteral("INSERT INTO \"Podpisi\" (\"id\", \"pol_1\") VALUES (?1, '')"), {id});
    for (const QString &prefix : TableNames::kKindColumnPrefixes)
        if (prefix != QLatin1String("НомерКарт"))
            tables.setColumn(TableNames::kNakladnaya, TableNames::kindColumn(prefix, id), QStringLiteral("0"));
    t.commit();
    return id;
}
