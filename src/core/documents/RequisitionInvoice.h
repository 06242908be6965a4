#pragma once

#include <QString>

class Session;
struct QueryResult;
struct DocumentContext;

// The requisition-invoice on form M-11 ("Требование-накладная.html"): every
// product the kind requests, in the order of the requisition grid, with its
// requested and issued quantities, price, sum and stock card, and the total.
namespace RequisitionInvoice {

// `requisition`: the kind's requisition rows as the requisition grid shows them.
QString build(Session &session, const DocumentContext &c, const QueryResult &requisition);

} // namespace RequisitionInvoice
