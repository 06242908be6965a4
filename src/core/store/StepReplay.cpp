#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "StepReplay.h"

#include "BaseImage.h"
#include "Database.h"
#include "EngineError.h"
#include "StoreError.h"

#include <QList>
#include <sqlite3.h>

namespace {

// Any row not as the step expects it stops the whole step.
int refuseConflict(void *, int, sqlite3_changeset_iter *)
{
    return SQLITE_CHANGESET_ABORT;
}

QList<QPair<QString, QString>> sequenceRows(const QByteArray &lines)
{
    QList<QPair<QString, QString>> rows;
    for (const QByteArray &line : lines.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            rows.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return rows;
}

} // namespace

void StepReplay::rows(const RecordedStep &step, bool backwards)
{
    if (!step.changeset.isEmpty()) {
        const int rc = sqlite3changeset_apply_v2(
            m_db.handle(), int(step.changeset.size()), const_cast<char *>(step.changeset.constData()), nullptr,
            refuseConflict, nullptr, nullptr, nullptr, backwards ? SQLITE_CHANGESETAPPLY_INVERT : 0);
        if (rc == SQLITE_ABORT || rc == SQLITE_CONSTRAINT)
            throw StoreError(QStringLiteral("Строки, которые меняет этот шаг, с тех пор изменены."));
        if (rc != SQLITE_OK)
            throw StoreError(
                EngineError::message(rc, QString::fromUtf8(sqlite3_errmsg(m_db.handle()))));
    }
    if (backwards)
        setSequence(step.sequenceBefore, step.sequenceAfter);
    else
        setSequence(step.sequenceAfter, step.sequenceBefore);
}

// The AUTOINCREMENT counters as they were: ids given by the step are given
// again, as they would have been without it.
void StepReplay::setSequence(const QByteArray &target, const QByteArray &other)
{
    if (target.isEmpty() && other.isEmpty())
        return;
    const auto wanted = sequenceRows(target);
    for (const auto &[name, seq] : sequenceRows(other)) {
        const bool kept = std::any_of(wanted.cbegin(), wanted.cend(), [&](const auto &w) { return w.first == name; });
        if (!kept)
            m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"), {name});
    }
    for (const auto &[name, seq] : wanted) {
        m_db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = CAST(?2 AS INTEGER) WHERE name = ?1"), {name, seq});
        if (m_db.changes() == 0)
            m_db.exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?1, CAST(?2 AS INTEGER))"), {name, seq});
    }
}

QByteArray StepReplay::swapIn(const QByteArray &image)
{
    BaseImage current = BaseImage::readCommitted(m_db.path());
    const QString password = current.password();
    current.setPassword(QString());
    const QByteArray was = current.bytes();
    BaseImage wanted = BaseImage::fromBytes(image);
    wanted.setPassword(password);
    m_db.replaceWith(wanted);
    return was;
}
