#pragma once

#include <QString>

// Where the grids stand: the current kind, section and dish. The grid loader
// reads these; the session's working state carries them with the rest.
struct GridPlace
{
    QString razd;    // current kind
    QString podrazd; // current section
    QString id_rzd;  // id of the current kind
    QString dishId;  // id of the dish whose grammage card is shown
};
