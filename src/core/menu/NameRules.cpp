/*
 * Builds the refusal texts for kind and section names. Each single check returns its text or an
 * empty string, and the combined checks return the first non-empty one in their order.
 */
#include "core/menu/NameRules.h"

#include "core/store/TableAccess.h"

namespace NameRules {

QString lengthRefusal(Level level, const QString &name)
{
    // size() counts UTF-16 units; a name of exactly 30 passes and one of 31 is refused.
    if (name.size() <= kMaxLength)
        return {};
    return level == Level::Kind ? QStringLiteral("Длина имени раздела не может бльше 30 символов")
                                : QStringLiteral("Длина имени подраздела не может бльше 30 символов");
}

QString charactersRefusal(Level level, const QString &name)
{
    if (!hasForbiddenCharacter(name))
        return {};
    return level == Level::Kind
               ? QStringLiteral("Имя раздела может содержать только буквы, цифры, знак пробела и тере")
               : QStringLiteral("Имя подраздела может содержать только буквы, цифры, знак пробела и тере");
}

QString emptyOrDuplicateRefusal(const QString &name, const QStringList &existing)
{
    if (name.isEmpty())
        return QStringLiteral("Название не может быть пустым");
    // Letter case is ignored, so "обед" is a duplicate of "Обед".
    if (containsIgnoringCase(existing, name))
        return QStringLiteral("Такое название уже есть");
    return {};
}

namespace {
QString firstOf(std::initializer_list<QString> refusals)
{
    // Every check is computed before this call; only their order decides which text is told.
    for (const QString &kind : refusals)
        if (!kind.isEmpty())
            return kind;
    return {};
}
} // namespace

QString addRefusal(Level level, const QString &name, const QStringList &existing)
{
    return firstOf(
        {lengthRefusal(level, name), charactersRefusal(level, name), emptyOrDuplicateRefusal(name, existing)});
}

QString renameRefusal(Level level, const QString &name, const QStringList &existing)
{
    // A 40-character name with a forbidden character gets the length text when added, but the
    // characters text when renamed.
    return firstOf(
        {charactersRefusal(level, name), lengthRefusal(level, name), emptyOrDuplicateRefusal(name, existing)});
}

} // namespace NameRules
