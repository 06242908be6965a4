// publish: the day's menu of a kind to the menu server, or its withdrawal,
// without the window.
#include "cli/CliArguments.h"
#include "cli/CliCommand.h"
#include "cli/TerminalDialogue.h"
#include "cli/TerminalStream.h"
#include "core/Session.h"
#include "core/publish/KeychainSecretStore.h"
#include "core/publish/Publication.h"
#include "core/store/Paths.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <optional>

namespace {

const QString kUsage =
    QStringLiteral("publish --day ДД.ММ.ГГГГ --kind ВИД [--withdraw] [--tls] [--tls-certificate ФАЙЛ]");

int runPublish(const QStringList &args, TerminalDialogue &dialogue)
{
    const QString withdraw = QStringLiteral("--withdraw");
    const QString tls = QStringLiteral("--tls");
    const QString certificate = QStringLiteral("--tls-certificate");
    // --withdraw and --tls are flags without values. --day, --kind and --tls-certificate each take
    // a value.
    const auto o =
        CliArguments::options(args, {QStringLiteral("--day"), QStringLiteral("--kind"), certificate}, {withdraw, tls});
    if (!o || !o->contains(QStringLiteral("--day")) || !o->contains(QStringLiteral("--kind")))
        return CliArguments::wrongArguments(kUsage);
    const QString day = Paths::dateText(CliArguments::dateArgument(o->value(QStringLiteral("--day"))));

    Session session(CliArguments::startFolder(), dialogue);
    // The environment's password spares a machine without a secret store.
    KeychainSecretStore keychain;
    // When the variable is set, its password is used for this run and the keychain is never
    // installed as the secret store. Otherwise the session asks the keychain.
    if (qEnvironmentVariableIsSet("VEDORIN_SERVER_PASSWORD"))
        session.serverPassword().useForThisRun(qEnvironmentVariable("VEDORIN_SERVER_PASSWORD"));
    else
        session.setSecretStore(keychain);
    // Only the start of a wait is shown as progress; a false notice prints nothing.
    keychain.setWaitNotice([&dialogue](bool waiting) {
        if (waiting)
            dialogue.progress(QStringLiteral("Ждём хранилище паролей…"));
    });
    // This text is used when the password store cannot be reached. It points the user to the
    // environment variable.
    session.serverPassword().setUnavailableMessage(
        QStringLiteral("Хранилище паролей недоступно. Задайте пароль сервера в переменной окружения "
                       "VEDORIN_SERVER_PASSWORD и повторите."));
    session.openBase(day);
    const QString kind = o->value(QStringLiteral("--kind"));
    // The kind is checked, then selected, so the publication below works on that kind.
    CliArguments::requireKind(session, kind);
    session.selectKind(kind);

    Publication publication(session);
    // Without these, vedorin.ini of the start folder says whether TLS is used.
    if (o->contains(tls) || o->contains(certificate))
        publication.setTls({true, o->value(certificate)});
    // confirmed stays empty until finished is emitted. The emission may already happen inside
    // publish() or withdraw(), which is why confirmed is checked before the loop runs.
    std::optional<bool> confirmed;
    QEventLoop loop;
    // Success text goes to stdout. A failure goes through the dialogue to stderr, and an empty
    // failure text is replaced by a fixed message.
    QObject::connect(&publication, &Publication::finished, &loop, [&](bool done, const QString &text) {
        confirmed = done;
        if (done)
            TerminalStream() << text << Qt::endl;
        else if (!text.isEmpty())
            dialogue.message(text);
        else
            dialogue.message(QStringLiteral("Сервер закрыл соединение, не ответив."));
        loop.quit();
    });
    // The client ends every conversation itself, within its time limit.
    if (!(o->contains(withdraw) ? publication.withdraw() : publication.publish()))
        return 1;
    // The loop runs only if the answer has not arrived yet. A quit issued before exec does not
    // stop a later exec, so exec would then wait with nothing left to end it.
    if (!confirmed)
        loop.exec();
    return *confirmed ? 0 : 1;
}

const CliCommand::Registration
    publish(QStringLiteral("publish"),
            QStringLiteral("publish --day ДАТА --kind ВИД [--withdraw] [--tls] [--tls-certificate ФАЙЛ]\n"
                           "                          опубликовать меню вида на день на "
                           "сервере меню (или отменить публикацию);\n"
                           "                          --tls: по защищённому соединению, "
                           "сертификат сервера проверяется по системным\n"
                           "                          центрам сертификации или по "
                           "сертификату из ФАЙЛА"),
            runPublish);

} // namespace
