#pragma once

#include <QString>
#include <QStringList>

class Session;
struct DocumentContext;

// The menu-requisition of one section (<section>.html): the section's chosen
// dishes with their prices, portions and yields, and every product the section
// needs, with its weights per dish, its quantity and its sum.
namespace MenuRequisition {

// `productOrder`: the product ids in the order of the requisition grid.
QString build(Session &session, const DocumentContext &c, const QString &section, const QStringList &productOrder);

} // namespace MenuRequisition
