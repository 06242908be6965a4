#pragma once

#include <QString>

// What every operation reads and writes: the current kind, section and dish,
// the precisions and the flags. Owned by the session; the window reads it.
struct WorkingState
{
    QString adr;       // start folder with a trailing separator
    QString organizac; // the organisation's name
    QString razd;      // current kind
    QString podrazd;   // current section
    QString id_rzd;    // id of the current kind
    QString dishId;    // id of the dish whose grammage card is shown
    QString dayDate;   // date text of the open day base; empty for the general base

    int izmenSet = 0; // kinds or sections changed on the settings page
    int zagruz = 0;   // the program itself is filling controls
    int toch_deng = 0;
    int toch_ves1p = 0;
    int toch_vesNp = 0;
    int kol_strok_v_Nakl = 0;

    bool isDayMode() const { return !dayDate.isEmpty(); }
};
