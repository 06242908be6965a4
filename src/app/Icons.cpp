#include "app/Icons.h"

// The resource file lives in a static library; it must be registered once
// from outside any namespace before the first picture is asked for.
static void registerIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace Icons {

void registerResources()
{
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
}

QIcon get(const QString &name)
{
    registerResources();
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

} // namespace Icons
