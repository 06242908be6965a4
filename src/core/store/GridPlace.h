#pragma once

#include <QString>

// Where the grids stand: the current kind, section and dish. The grid loader
// reads these; the session's working state carries them with the rest.
struct GridPlace
{
    QString kind;    // current kind
    QString section; // current section
    QString kindId;  // id of the current kind
    QString dishId;  // id of the dish whose grammage card is shown
};
