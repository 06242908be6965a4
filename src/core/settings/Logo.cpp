/*
 * Replaces the logo file with a chosen JPEG. choose decodes the file, stretches it to kSize ×
 * kSize, re-encodes it at kQuality and hands the bytes to FileReplace::writeWhole. Every refusal
 * goes through fail, which shows the text in the session's dialogue and returns false, so each
 * early exit leaves the old logo as it was.
 */
#include "core/settings/Logo.h"

#include "core/Dialogue.h"
#include "core/Session.h"
#include "core/settings/JpegImage.h"
#include "core/store/FileReplace.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Two existing files are compared by canonical path, so links and ".." steps match. If either is
// missing, the cleaned absolute paths are compared instead, because canonicalFilePath is empty for
// a missing file.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

} // namespace

QString Logo::path() const
{
    return m_session.paths().logoFile();
}

bool Logo::exists() const
{
    return QFileInfo::exists(path());
}

bool Logo::fail(const QString &text)
{
    m_session.dialogue().message(text);
    return false;
}

bool Logo::choose(const QString &chosen)
{
    if (chosen.isEmpty())
        return false;
    // Checked before the file is opened, so choosing the current logo reads nothing and rewrites
    // nothing.
    if (sameFile(chosen, path()))
        return fail(QStringLiteral("Этот файл уже используется"));
    const QString shown = QDir::toNativeSeparators(chosen);
    QFile in(chosen);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не удалось открыть файл %1:\n%2").arg(shown, in.errorString()));
    QString why;
    const std::optional<JpegImage> picture = JpegImage::decode(in.readAll(), &why);
    if (!picture)
        return fail(
            QStringLiteral("Файл %1 не является рисунком JPEG или повреждён; логотип не изменён.\n%2").arg(shown, why));
    // An empty result is the only sign that encoding failed.
    const QByteArray bytes = picture->stretched(kSize, kSize).encode(kQuality);
    if (bytes.isEmpty())
        return fail(QStringLiteral("Не удалось записать логотип %1").arg(QDir::toNativeSeparators(path())));
    // writeWhole reports its failures as StoreError, and that message is shown unchanged.
    try {
        FileReplace::writeWhole(path(), bytes);
    } catch (const StoreError &e) {
        return fail(e.message());
    }
    return true;
}
