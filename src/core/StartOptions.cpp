#include "core/StartOptions.h"

#include "core/store/StoreError.h"

StartOptions StartOptions::take(const QStringList &args)
{
    static const QString folderOption = QStringLiteral("--start-folder");
    StartOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (arg == QLatin1String("--version")) {
            options.version = true;
        } else if (arg == folderOption || arg.startsWith(folderOption + QLatin1Char('='))) {
            if (!options.startFolder.isEmpty())
                throw UserError(QStringLiteral("Папка столовой указана дважды: оставьте один --start-folder"));
            const bool joined = arg != folderOption;
            if (!joined && i + 1 >= args.size())
                throw UserError(QStringLiteral("После --start-folder укажите папку столовой"));
            options.startFolder = joined ? arg.mid(folderOption.size() + 1) : args.at(++i);
            if (options.startFolder.isEmpty())
                throw UserError(QStringLiteral("После --start-folder укажите папку столовой"));
        } else {
            options.rest << arg;
        }
    }
    return options;
}

QString StartOptions::versionText(const QString &program)
{
    return program + QLatin1Char(' ') + QStringLiteral(VEDORIN_VERSION);
}

QString StartOptions::optionsHelp()
{
    return QStringLiteral("  --start-folder ПАПКА  работать с файлами столовой в этой папке\n"
                          "  --help                показать эту справку\n"
                          "  --version             показать версию программы\n"
                          "Без --start-folder программа работает в текущей папке, если в ней есть папка base,\n"
                          "иначе в папке «Ведорин» в папке документов пользователя.\n");
}
