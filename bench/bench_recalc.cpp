// Whole-base recalculation "111101" of the large canteen against a floor that
// reads and writes back the same cells without computing anything.
#include "LargeBaseBench.h"
#include "core/calc/Recalculation.h"
#include "core/settings/BaseSettings.h"
#include "core/store/SqlName.h"
#include "core/store/TableNames.h"
#include "core/store/Transaction.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString kAllSteps = QStringLiteral("111101");

// One UPDATE per row setting `columns` to the values just read (the first
// cells after the id), as the recalculation's own write-back does.
void writeBack(Database &db, const QString &table, const QueryResult &rows, const QStringList &columns)
{
    QStringList assignments;
    for (int c = 0; c < columns.size(); ++c)
        assignments << sqlName(columns.at(c)) + QStringLiteral("=?") + QString::number(c + 1);
    const QString sql = QStringLiteral("UPDATE ") + sqlName(table) + QStringLiteral(" SET ") +
                        assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE id=?") +
                        QString::number(columns.size() + 1);
    for (const QStringList &row : rows.rows)
        db.exec(sql, row.mid(1, columns.size()) + QStringList{row.at(0)});
}

QueryResult select(Database &db, const QString &table, const QStringList &columns)
{
    QStringList quoted = {sqlName(QStringLiteral("id"))};
    for (const QString &column : columns)
        quoted << sqlName(column);
    return db.query(QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                    sqlName(table) + QStringLiteral(" ORDER BY rowid"));
}

// The floor: every cell the recalculation reads is read and every cell it
// writes is written back unchanged, section by section, then the requisition
// of the current kind and the pending flag, all in one transaction.
void readAndWriteBack(Session &session, const QString &currentKind)
{
    Database &db = session.db();
    Transaction t(db);
    for (const QString &kind : session.kinds()) {
        const QString kindId =
            session.tables().findId(TableName{TableNames::kKindsTable}, ColumnName{QStringLiteral("Вид меню")}, kind);
        select(db, TableNames::kRequisitionTable,
               {TableNames::kindColumn(QStringLiteral("Цена"), kindId),
                TableNames::kindColumn(QStringLiteral("Наценка"), kindId)});
        for (const QString &section : session.sections(kind)) {
            const QString dishTable = TableNames::dishTable(kind, section);
            const QueryResult dishes =
                select(db, dishTable, {QStringLiteral("Цена 1 п"), QStringLiteral("Выбор"), QStringLiteral("Порций")});
            QStringList written = {QStringLiteral("Цена с наценкой"), QStringLiteral("Кол-во продуктов"),
                                   QStringLiteral("Сумма"), QStringLiteral("Доп")};
            QStringList weightsOne;
            for (const QStringList &dish : dishes.rows) {
                written << TableNames::dishColumn(dish.at(0), 2);
                weightsOne << TableNames::dishColumn(dish.at(0), 1);
            }
            const QString gramTable = TableNames::gramTable(kind, section);
            const QueryResult gram = select(db, gramTable, written + weightsOne);
            writeBack(db, dishTable, dishes, {QStringLiteral("Цена 1 п")});
            writeBack(db, gramTable, gram, written);
        }
    }
    const QString kindId = session.tables().findId(TableName{TableNames::kKindsTable},
                                                   ColumnName{QStringLiteral("Вид меню")}, currentKind);
    for (const QString &section : session.sections(currentKind))
        select(db, TableNames::gramTable(currentKind, section), {QStringLiteral("Кол-во продуктов")});
    const QStringList requisition = {TableNames::kindColumn(QStringLiteral("Затребовано"), kindId),
                                     TableNames::kindColumn(QStringLiteral("Отпущено"), kindId),
                                     TableNames::kindColumn(QStringLiteral("Сумма"), kindId)};
    writeBack(db, TableNames::kRequisitionTable, select(db, TableNames::kRequisitionTable, requisition), requisition);
    writeSetting(session.tables(), QStringLiteral("set_1"), 1, QStringLiteral("0"));
    t.commit();
}

// Each iteration works on a fresh copy of the uncomputed base, so every row
// has new figures to store; copying and opening are not timed.
template <typename Work> void onFreshCopies(benchmark::State &state, Work work)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<WorkingCopy>();
        const QString kind = copy->firstKind();
        state.ResumeTiming();
        work(copy->session, kind);
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

void BM_RecalcWholeBase(benchmark::State &state)
{
    onFreshCopies(state, [](Session &session, const QString &kind) {
        Recalculation(session).runSteps(kAllSteps, QString(), kind);
    });
}

void BM_FloorReadWriteBack(benchmark::State &state)
{
    onFreshCopies(state, [](Session &session, const QString &kind) { readAndWriteBack(session, kind); });
}

// Again on a base already computed: nothing has changed, nothing is written.
void BM_RecalcUnchangedBase(benchmark::State &state)
{
    WorkingCopy copy;
    const QString kind = copy.firstKind();
    Recalculation recalculation(copy.session);
    recalculation.runSteps(kAllSteps, QString(), kind);
    for (auto _ : state)
        recalculation.runSteps(kAllSteps, QString(), kind);
}

BENCHMARK(BM_RecalcWholeBase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FloorReadWriteBack)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecalcUnchangedBase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
