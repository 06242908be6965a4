// Takes a recorded step back or does it again on an open SQLite base. A row step is first read
// through to its end to catch damage, then applied forward or inverted with a conflict handler
// that accepts differences only in the columns named Доп or Доп2, and then its AUTOINCREMENT
// counters are set from the recorded lines. A whole-base step is deserialized by attachImage into
// the in-memory schema undo_image and checked; swapIn then drops the base's tables, rebuilds them
// from the image's statements, copies the rows and counters across and puts the current password
// back. The attachment stays until the next attachImage or the destructor.
#define SQLITE_ENABLE_SESSION 1
// Both macros must come before sqlite3.h, which declares the session and changeset calls used
// below only when both are defined.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "core/store/StepReplay.h"

#include "core/store/BaseFile.h"
#include "core/store/BaseImage.h"
#include "core/store/DamagedStepError.h"
#include "core/store/Database.h"
#include "core/store/EngineError.h"
#include "core/store/SqlName.h"
#include "core/store/StoreError.h"

#include <QHash>
#include <QList>
#include <cstring>
#include <sqlite3.h>

namespace {

// The scratch columns of each table: what the calculations leave there
// depends only on which dish was shown last.
using ScratchColumns = QHash<QString, QList<int>>;

bool sameValue(sqlite3_value *a, sqlite3_value *b)
{
    // Two missing values are equal; one missing and one present are not.
    if (!a || !b)
        return a == b;
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    // Text and blobs are equal only when their bytes match exactly, length included.
    default: {
        const int size = sqlite3_value_bytes(a);
        return size == sqlite3_value_bytes(b) && std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), size) == 0;
    }
    }
}

// A row not as the step left it stops the whole step, unless it differs only
// in scratch columns: those are simply put back too.
int resolveConflict(void *context, int conflict, sqlite3_changeset_iter *change)
{
    // Only a row that exists but holds other values can be forgiven; a missing row, a key clash or
    // a constraint failure aborts the whole apply.
    if (conflict != SQLITE_CHANGESET_DATA)
        return SQLITE_CHANGESET_ABORT;
    const char *table = nullptr;
    int columns = 0;
    int op = 0;
    // Inserts and deletes that meet a changed row abort; only updates are compared column by
    // column.
    if (sqlite3changeset_op(change, &table, &columns, &op, nullptr) != SQLITE_OK || op != SQLITE_UPDATE)
        return SQLITE_CHANGESET_ABORT;
    const QList<int> scratch = static_cast<const ScratchColumns *>(context)->value(QString::fromUtf8(table));
    for (int i = 0; i < columns; ++i) {
        sqlite3_value *expected = nullptr;
        sqlite3_value *current = nullptr;
        // An update records old values only for its key and the columns it changed, so the other
        // columns are not compared.
        if (sqlite3changeset_old(change, i, &expected) != SQLITE_OK || !expected)
            continue;
        if (sqlite3changeset_conflict(change, i, &current) != SQLITE_OK)
            return SQLITE_CHANGESET_ABORT;
        // For example, with Доп at position 5, a row that differs only in column 5 is replaced,
        // while one that also differs in column 2 aborts the step.
        if (!sameValue(expected, current) && !scratch.contains(i))
            return SQLITE_CHANGESET_ABORT;
    }
    // REPLACE writes the step's values over the row, scratch columns included.
    return SQLITE_CHANGESET_REPLACE;
}

QList<QPair<QString, QString>> sequenceRows(const QByteArray &lines)
{
    QList<QPair<QString, QString>> rows;
    for (const QByteArray &line : lines.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Lines without a tab or with an empty name are skipped, such as the empty piece after a
        // final newline; "Dish\t12" gives ("Dish", "12").
        if (tab > 0)
            rows.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return rows;
}

} // namespace

QHash<QString, QList<int>> StepReplay::scratchColumns(const QByteArray &changeset)
{
    ScratchColumns scratch;
    sqlite3_changeset_iter *it = nullptr;
    // An unreadable changeset gives no scratch columns, so any differing column then aborts.
    if (sqlite3changeset_start(&it, int(changeset.size()), const_cast<char *>(changeset.constData())) != SQLITE_OK)
        return scratch;
    while (sqlite3changeset_next(it) == SQLITE_ROW) {
        const char *table = nullptr;
        int columns = 0;
        int op = 0;
        sqlite3changeset_op(it, &table, &columns, &op, nullptr);
        const QString name = QString::fromUtf8(table);
        // Each table is looked up only once, however many of its rows the changeset holds.
        if (scratch.contains(name))
            continue;
        QList<int> &indexes = scratch[name];
        // Positions in the base's current column list are used as the changeset's column numbers.
        const QStringList names = m_db.columns(name);
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i) == QStringLiteral("Доп") || names.at(i) == QStringLiteral("Доп2"))
                indexes.append(i);
    }
    sqlite3changeset_finalize(it);
    return scratch;
}

namespace {

// Whether the changeset reads to its end: one cut short or garbled fails
// here, before anything of it is applied.
bool readsWhole(const QByteArray &changeset)
{
    sqlite3_changeset_iter *it = nullptr;
    if (sqlite3changeset_start(&it, int(changeset.size()), const_cast<char *>(changeset.constData())) != SQLITE_OK)
        return false;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3changeset_next(it);
    // Both must hold: iteration reached SQLITE_DONE rather than an error, and finalize reports no
    // error.
    return sqlite3changeset_finalize(it) == SQLITE_OK && rc == SQLITE_DONE;
}

} // namespace

void StepReplay::rows(const RecordedStep &step, bool backwards)
{
    // A step with no changeset skips the apply but still has its counters set.
    if (!step.changeset.isEmpty()) {
        if (!readsWhole(step.changeset))
            throw DamagedStepError();
        // The map lives on this frame and is passed to the handler by pointer, so it outlives the
        // apply call.
        ScratchColumns scratch = scratchColumns(step.changeset);
        const int rc = sqlite3changeset_apply_v2(
            m_db.handle(), int(step.changeset.size()), const_cast<char *>(step.changeset.constData()), nullptr,
            resolveConflict, &scratch, nullptr, nullptr, backwards ? SQLITE_CHANGESETAPPLY_INVERT : 0);
        // SQLITE_ABORT comes from the handler refusing a conflict; both it and a constraint
        // failure mean the rows have changed since the step.
        if (rc == SQLITE_ABORT || rc == SQLITE_CONSTRAINT)
            throw StoreError(QStringLiteral("Строки, которые меняет этот шаг, с тех пор изменены."));
        if (rc != SQLITE_OK)
            throw StoreError(EngineError::message(rc, QString::fromUtf8(sqlite3_errmsg(m_db.handle()))));
    }
    // Going back sets the counters from before and deletes those that exist only after; going
    // forward does the reverse.
    if (backwards)
        setSequence(step.sequenceBefore, step.sequenceAfter);
    else
        setSequence(step.sequenceAfter, step.sequenceBefore);
}

// The AUTOINCREMENT counters as they were: ids given by the step are given
// again, as they would have been without it.
void StepReplay::setSequence(const QByteArray &target, const QByteArray &other)
{
    // A step that recorded no counters leaves sqlite_sequence untouched.
    if (target.isEmpty() && other.isEmpty())
        return;
    const auto wanted = sequenceRows(target);
    // A counter present only on the other side is deleted, e.g. the counter of a table that first
    // got an id in this step, when that step is taken back.
    for (const auto &[name, seq] : sequenceRows(other)) {
        const bool kept = std::any_of(wanted.cbegin(), wanted.cend(), [&](const auto &w) { return w.first == name; });
        if (!kept)
            m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"), {name});
    }
    for (const auto &[name, seq] : wanted) {
        // A counter kept as text ("'" first) is put back as text, the rest as integers.
        const bool text = seq.startsWith(QLatin1Char('\''));
        // "'17" is written as the text "17"; "17" is written as CAST('17' AS INTEGER).
        const QString value = text ? seq.mid(1) : seq;
        const QString typed = text ? QStringLiteral("?2") : QStringLiteral("CAST(?2 AS INTEGER)");
        m_db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = ?1").arg(typed), {name, value});
        // No row was updated, so the counter did not exist and is inserted instead.
        if (m_db.changes() == 0)
            m_db.exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES (?1, %1)").arg(typed),
                      {name, value});
    }
}

StepReplay::~StepReplay()
{
    detachImage();
}

void StepReplay::detachImage()
{
    // The result of DETACH is ignored; the flag is cleared whatever happens.
    if (m_attached && m_db.isOpen())
        sqlite3_exec(m_db.handle(), "DETACH undo_image", nullptr, nullptr, nullptr);
    m_attached = false;
}

void StepReplay::attachImage(const QByteArray &image)
{
    // Any earlier image is detached first so the name undo_image is free again.
    detachImage();
    // Read in place: an own copy of the bytes, freed with this object.
    m_image = image;
    sqlite3 *db = m_db.handle();
    int rc = sqlite3_exec(db, "ATTACH ':memory:' AS undo_image", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The flag is set as soon as the ATTACH succeeds, so a failed deserialize still gets
        // detached later.
        m_attached = true;
        rc = sqlite3_deserialize(db, "undo_image", reinterpret_cast<unsigned char *>(m_image.data()), m_image.size(),
                                 m_image.size(), 0);
    }
    if (rc != SQLITE_OK)
        throw StoreError(QStringLiteral("Не удалось прочитать копию базы для этого шага.\n") +
                         EngineError::message(rc, QString::fromUtf8(sqlite3_errmsg(db))));
    // A failed check throws with the image still attached; it is detached by the next attachImage
    // or by the destructor.
    checkImage();
}

// A history file can be edited by anyone: what it holds becomes the base
// only when it is a base of this program, with plain tables and indexes.
void StepReplay::checkImage()
{
    const QString refused = QStringLiteral("Копия базы для этого шага не является базой меню этой программы (%1).");
    QString check;
    try {
        // An engine error from the check becomes the reason shown in the refusal.
        check = m_db.scalar(QStringLiteral("PRAGMA undo_image.quick_check"));
    } catch (const StoreError &e) {
        check = e.message();
    }
    if (check != QLatin1String("ok"))
        throw StoreError(refused.arg(check));
    // Each fixed table must exist exactly once as a table in the image.
    for (const QString &table : BaseFile::fixedTables())
        if (m_db.scalar(QStringLiteral("SELECT count(*) FROM undo_image.sqlite_master WHERE type = 'table' AND "
                                       "name = ?1"),
                        {table}) != QLatin1String("1"))
            throw StoreError(refused.arg(QStringLiteral("нет таблицы %1").arg(table)));
    // Only internal sqlite_ objects, tables made by CREATE TABLE and indexes made by CREATE INDEX
    // (or with no statement, as constraints make them) pass; a view or a trigger is refused by
    // name.
    const QString strange = m_db.scalar(
        QStringLiteral("SELECT name FROM undo_image.sqlite_master WHERE name NOT LIKE 'sqlite~_%' ESCAPE '~' AND "
                       "NOT ((type = 'table' AND sql LIKE 'CREATE TABLE %') OR (type = 'index' AND (sql IS NULL OR "
                       "sql LIKE 'CREATE INDEX %' OR sql LIKE 'CREATE UNIQUE INDEX %'))) LIMIT 1"));
    if (!strange.isEmpty())
        throw StoreError(refused.arg(QStringLiteral("чужой объект %1").arg(strange)));
}

QByteArray StepReplay::swapIn()
{
    // The password is read before the tables are dropped, so the current value survives the swap.
    const QString password = m_db.scalar(QStringLiteral("SELECT \"set_1\" FROM \"Setting\" WHERE \"id\" = 6"));
    // The base as committed is taken before anything changes and is returned for the way back.
    const QByteArray was = BaseImage::committedBytes(m_db.path());
    const QueryResult own = m_db.query(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite~_%' ESCAPE '~'"));
    // Dropping each table also drops its indexes; internal sqlite_ tables stay.
    for (const QStringList &row : own.rows)
        m_db.exec(QStringLiteral("DROP TABLE main.") + sqlName(row.first()));
    // Tables come before indexes (type = 'index' sorts false first), each group in creation order;
    // objects with no statement, made by constraints, are skipped because the CREATE TABLE remakes
    // them.
    const QueryResult wanted =
        m_db.query(QStringLiteral("SELECT type, name, sql FROM undo_image.sqlite_master WHERE sql IS NOT NULL AND "
                                  "name NOT LIKE 'sqlite~_%' ESCAPE '~' ORDER BY type = 'index', rowid"));
    for (const QStringList &row : wanted.rows) {
        // The stored statement names no schema: it makes the object in the base.
        m_db.exec(row.at(2));
        // Anything that did not make exactly one object of that name in main is refused.
        if (m_db.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = ?1"), {row.at(1)}) !=
            QLatin1String("1"))
            throw StoreError(QStringLiteral("Копия базы для этого шага не является базой меню этой программы."));
        if (row.at(0) == QLatin1String("table"))
            m_db.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM undo_image.%1").arg(sqlName(row.at(1))));
    }
    // sqlite_sequence exists only when some table uses AUTOINCREMENT; it is emptied and refilled
    // from the image only if the image has one too.
    if (m_db.tableExists(QStringLiteral("sqlite_sequence"))) {
        m_db.exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        if (!m_db.scalar(QStringLiteral("SELECT name FROM undo_image.sqlite_master WHERE name = 'sqlite_sequence'"))
                 .isEmpty())
            m_db.exec(QStringLiteral("INSERT INTO main.sqlite_sequence(name, seq) SELECT name, seq FROM "
                                     "undo_image.sqlite_sequence"));
    }
    // The password is written back into the new Setting table.
    m_db.exec(QStringLiteral("UPDATE main.\"Setting\" SET \"set_1\" = ?1 WHERE \"id\" = 6"), {password});
    return was;
}
