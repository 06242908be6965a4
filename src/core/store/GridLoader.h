#pragma once

#include "core/store/Database.h"
#include "core/store/GridPlace.h"
#include "core/store/SortClause.h"

#include <QString>

// The selected item of a sort box and its direction buttons.
struct GridSort
{
    QString item;
    SortDirection direction = SortDirection::None;
};

// GridLoader: the rows a grid shows after a reload — the loading half of
// loadTable; the window's grid models then show them (column layout and
// number display are theirs). What is loaded depends on the table:
//   "Nakladnaya"   the ten requisition columns of the current kind (kindId),
//                  in the order of the requisition sort box (`sort`);
//                  no rows while no kind is current;
//   "GB_R_…"       the seven grammage columns with the current dish's two
//                  (dishId), in the order of the grammage sort box (`sort`);
//                  no rows while no dish is current;
//   "BS_R_…"       the twelve dish columns in table order; a non-empty
//                  `search` keeps the dishes whose name holds it, letter case
//                  ignored (Cyrillic included), the text taken literally;
//   anything else  ("Razdel", "PodRazdel_…") every column, in table order.
// Names are quoted and the search text is bound, so no name or text can change
// the statement. Engine errors throw StoreError.
class GridLoader
{
public:
    // Reads `db` for the kind, section and dish of `place`.
    GridLoader(Database &db, const GridPlace &place) : m_db(db), m_state(place) {}

    QueryResult loadTable(const QString &tbl, const GridSort &sort = {}, const QString &search = {});

    // The same for the kind, section and dish of the place.
    QueryResult requisition(const GridSort &sort);
    QueryResult dishes(const QString &search = {});
    QueryResult gram(const GridSort &sort);
    // The grammage rows of dish `dishId` of the current section, as the
    // grammage grid would show them with that dish selected.
    QueryResult gramOf(const QString &dishId, const GridSort &sort);
    QueryResult kinds();
    QueryResult sections(const QString &kind);

private:
    QueryResult gramRows(const QString &tbl, const QString &dishId, const GridSort &sort);
    Database &m_db;
    const GridPlace &m_state;
};
