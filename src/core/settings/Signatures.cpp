#include "core/settings/Signatures.h"

#include "core/Session.h"
#include "core/UserCommand.h"
#include "core/menu/MenuStructure.h"
#include "core/store/Database.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

const QStringList &Signatures::labels()
{
    static const QStringList texts = {
        QStringLiteral("Структурное подразделение (получатель)"),
        QStringLiteral("Структурное подразделение (отправитель)"),
        QStringLiteral("Вид деятельности"),
        QStringLiteral("Должность руководителя"),
        QStringLiteral("Руководитель (ФИО)"),
        QStringLiteral("Затребовал (ФИО)"),
        QStringLiteral("Разрешил (ФИО)"),
        QStringLiteral("Отпустил (должность)"),
        QStringLiteral("Отпустил (ФИО)"),
        QStringLiteral("Получил (должность)"),
        QStringLiteral("Получил (ФИО)"),
        QStringLiteral("Калькулятор (ФИО)"),
        QStringLiteral("Медицинский работник (ФИО)"),
        QStringLiteral("Название в меню"),
    };
    return texts;
}

QString Signatures::column(int field)
{
    return QStringLiteral("pol_") + QString::number(field);
}

QStringList Signatures::kinds()
{
    return m_session.kinds();
}

QString Signatures::kindId(const QString &kind)
{
    return MenuStructure(m_session).kindId(kind);
}

std::optional<QStringList> Signatures::read(const QString &kind)
{
    const QString id = kindId(kind);
    if (id.isEmpty())
        return std::nullopt;
    return readRow(id);
}

bool Signatures::write(const QString &kind, int field, const QString &text)
{
    const QString id = kindId(kind);
    if (id.isEmpty() || field < 1 || field > kFields)
        return false;
    return runUserCommand(m_session, QStringLiteral("Подпись «%1»: %2").arg(labels().at(field - 1), text),
                          QStringLiteral("Подпись не записана."), [&] { writeField(id, field, text); });
}

bool Signatures::canCopy(const QString &source, const QString &target)
{
    return !source.isEmpty() && !target.isEmpty() && source != target;
}

std::optional<QStringList> Signatures::copy(const QString &source, const QString &target)
{
    if (!canCopy(source, target))
        return std::nullopt;
    const QString from = kindId(source);
    const QString to = kindId(target);
    if (from.isEmpty() || to.isEmpty())
        return std::nullopt;
    QStringList texts;
    const bool done = runUserCommand(m_session, QStringLiteral("Копирование подписей"),
                                     QStringLiteral("Подписи не скопированы."), [&] {
                                         texts = readRow(from);
                                         writeRow(to, texts);
                                     });
    if (!done)
        return std::nullopt;
    return texts;
}

QStringList Signatures::readRow(const QString &kindId)
{
    QStringList texts;
    for (int k = 1; k <= kFields; ++k)
        texts << m_session.tables().readCell(TableName{TableNames::kSignaturesTable}, ColumnName{column(k)}, kindId);
    return texts;
}

void Signatures::writeRow(const QString &kindId, const QStringList &texts)
{
    Transaction t(m_session.db());
    for (int k = 1; k <= kFields; ++k)
        writeField(kindId, k, texts.value(k - 1));
    t.commit();
}

void Signatures::writeField(const QString &kindId, int field, const QString &text)
{
    m_session.tables().writeOrInsert(TableName{TableNames::kSignaturesTable}, ColumnName{column(field)}, kindId, text);
}
