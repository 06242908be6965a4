#pragma once

#include <QString>

// The style block that opens every HTML document: its ids and classes lay out
// the requisition-invoice, the menu-requisitions, the day menu and the cards.
namespace DocumentStyle {

// The block of the requisition-invoice, the menu-requisitions and the day
// menu: lines ended by a lone CR.
QString block();
// The block of a calculation card: lines ended by CR LF, with the centred
// "#tip3" captions, "#tip9" without a width and no "table.tip10 td" rule.
QString cardBlock();

} // namespace DocumentStyle
