#pragma once

#include "core/store/GridPlace.h"

#include <QString>

// What every operation reads and writes: the current kind, section and dish,
// the precisions and the flags (the grids' place is its base). Owned by the session; the window reads it.
struct WorkingState : GridPlace
{
    QString adr;       // start folder with a trailing separator
    QString organizac; // the organisation's name
    QString dayDate;   // date text of the open day base; empty for the general base

    int izmenSet = 0; // kinds or sections changed on the settings page
    int zagruz = 0;   // the program itself is filling controls
    int toch_deng = 0;
    int toch_ves1p = 0;
    int toch_vesNp = 0;
    int kol_strok_v_Nakl = 0;

    bool isDayMode() const { return !dayDate.isEmpty(); }
};
