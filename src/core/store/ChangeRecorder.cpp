#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "core/store/ChangeRecorder.h"

#include "core/store/BaseImage.h"
#include "core/store/Database.h"
#include "core/store/EngineError.h"
#include "core/store/StoreError.h"

#include <sqlite3.h>

namespace {

// The base's rollback journal is open once the transaction has written to
// the base file itself; changes to temporary tables only never open it.
bool baseWritten(sqlite3 *db)
{
    sqlite3_file *journal = nullptr;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
           journal->pMethods;
}

} // namespace

ChangeRecorder::ChangeRecorder(Database &db) : m_db(db)
{
}

ChangeRecorder::~ChangeRecorder()
{
    endTracking();
}

void ChangeRecorder::endTracking()
{
    if (m_tracking)
        sqlite3session_delete(m_tracking);
    m_tracking = nullptr;
}

void ChangeRecorder::reset()
{
    endTracking();
    endCopyHook();
    m_copyFailure.clear();
    m_active = false;
    m_record = false;
    m_step = RecordedStep();
    m_haveBefore = false;
}

void ChangeRecorder::prepare(Mode mode)
{
    if (mode != Mode::None && m_prepare)
        m_prepare();
}

void ChangeRecorder::begin(Mode mode)
{
    reset();
    m_active = true;
    m_record = mode != Mode::None;
    m_step.stampBefore = m_db.stamp();
    if (mode == Mode::None)
        return;
    if (mode == Mode::Copy) {
        // Taken just before the first row changes: a command that finds
        // nothing to change costs no copy.
        sqlite3_preupdate_hook(m_db.handle(), &ChangeRecorder::firstChange, this);
        m_copyHook = true;
        return;
    }
    sqlite3 *db = m_db.handle();
    int rc = sqlite3session_create(db, "main", &m_tracking);
    if (rc == SQLITE_OK)
        rc = sqlite3session_attach(m_tracking, nullptr);
    if (rc != SQLITE_OK) {
        reset();
        throw StoreError(QStringLiteral("Не удалось начать запись шага для отмены.\n") +
                         EngineError::message(rc, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    m_step.sequenceBefore = sequence();
}

void ChangeRecorder::firstChange(void *self, sqlite3 *, int, const char *database, const char *, long long, long long)
{
    if (qstrcmp(database, "main") != 0)
        return;
    auto *recorder = static_cast<ChangeRecorder *>(self);
    recorder->endCopyHook();
    // No exception may cross the engine: the failure waits for the commit.
    try {
        recorder->tablesAboutToChange();
    } catch (const StoreError &e) {
        recorder->m_copyFailure = e.message();
    }
}

void ChangeRecorder::endCopyHook()
{
    if (m_copyHook)
        sqlite3_preupdate_hook(m_db.handle(), nullptr, nullptr);
    m_copyHook = false;
}

void ChangeRecorder::nameStep(const QString &name)
{
    if (m_active && m_step.name.isEmpty())
        m_step.name = name;
}

void ChangeRecorder::tablesAboutToChange()
{
    if (!m_record || m_haveBefore)
        return;
    // The file still holds the base as it was before this command: the
    // command's changes wait in this connection until it commits.
    m_step.before = BaseImage::committedBytes(m_db.path());
    m_haveBefore = true;
    endTracking();
}

void ChangeRecorder::tablesMayHaveChanged()
{
    if (m_record && !m_haveBefore && m_db.schemaVersion() != m_step.stampBefore.schema)
        tablesAboutToChange();
}

QByteArray ChangeRecorder::sequence()
{
    QByteArray lines;
    sqlite3_stmt *stmt = nullptr;
    // Only bases with an AUTOINCREMENT table have the counters' table.
    if (sqlite3_prepare_v2(m_db.handle(), "SELECT name, seq FROM sqlite_sequence ORDER BY name", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        return lines;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        lines += reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        lines += '\t';
        // A counter another tool stored as text comes back as text: marked
        // with a leading quote (a line holds no tab or line break of its own).
        const QByteArray text(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT && !text.contains('\t') && !text.contains('\n'))
            lines += '\'' + text;
        else
            lines += QByteArray::number(sqlite3_column_int64(stmt, 1));
        lines += '\n';
    }
    sqlite3_finalize(stmt);
    return lines;
}

void ChangeRecorder::aboutToCommit()
{
    if (!m_active)
        return;
    endCopyHook();
    if (!m_copyFailure.isEmpty())
        throw StoreError(m_copyFailure);
    if (m_record && !m_haveBefore && m_tracking) {
        int size = 0;
        void *changes = nullptr;
        const int rc = sqlite3session_changeset(m_tracking, &size, &changes);
        if (rc != SQLITE_OK) {
            sqlite3_free(changes);
            throw StoreError(QStringLiteral("Не удалось записать шаг для отмены.\n") +
                             EngineError::message(rc, QString::fromUtf8(sqlite3_errstr(rc))));
        }
        m_step.changeset = QByteArray(static_cast<const char *>(changes), size);
        sqlite3_free(changes);
        endTracking();
        m_step.sequenceAfter = sequence();
        if (m_step.sequenceAfter == m_step.sequenceBefore) {
            m_step.sequenceBefore.clear();
            m_step.sequenceAfter.clear();
        }
    }
    // A command that wrote nothing to the base itself is no step.
    if (!baseWritten(m_db.handle()))
        return;
    const bool step = m_step.keptAsCopy() || !m_step.changeset.isEmpty() || !m_step.sequenceAfter.isEmpty();
    // The history is written in this very transaction: a step that cannot
    // be kept fails its command, and nothing is committed without its step.
    if (m_record && step) {
        if (m_recorded)
            m_recorded(m_step);
    } else if (m_unrecorded) {
        m_unrecorded(m_step.stampBefore);
    }
}

void ChangeRecorder::committed()
{
    ended(true);
}

void ChangeRecorder::ended(bool committed)
{
    if (!m_active)
        return;
    reset();
    if (m_ended)
        m_ended(committed);
}

void ChangeRecorder::rolledBack()
{
    ended(false);
}
