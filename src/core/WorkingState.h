#pragma once

#include "core/store/GridPlace.h"

#include <QString>

// What every operation reads and writes: the current kind, section and dish,
// the precisions and the flags (the grids' place is its base). Owned by the session; the window reads it.
struct WorkingState : GridPlace
{
    QString startFolder;      // start folder with a trailing separator
    QString organizationName; // the organisation's name
    QString dayDate;          // date text of the open day base; empty for the general base

    int structureChanged = 0; // kinds or sections changed on the settings page
    int fillingControls = 0;  // the program itself is filling controls
    int moneyDecimals = 0;
    int weightOneDecimals = 0;
    int weightAllDecimals = 0;
    int requisitionRows = 0;

    bool isDayMode() const { return !dayDate.isEmpty(); }
};
