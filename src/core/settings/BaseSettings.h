#pragma once

#include <QString>

class TableAccess;

// The Setting rows of the open base as the program uses them.
struct BaseSettings
{
    bool pendingRecalc = false;       // set_1 row 1
    bool useServer = false;           // set_1 row 2
    QString host;                     // set_1 row 3
    QString portText;                 // set_1 row 4 as typed
    int port = 0;                     // set_1 row 4 read as a whole number
    QString login;                    // set_1 row 5
    QString password;                 // from the secret store (set_1 row 6 in older bases)
    bool useLogo = false;             // set_1 row 7
    QString okudRequisition;          // set_1 row 8
    QString okudCard;                 // set_1 row 9
    QString okpo;                     // set_1 row 10
    QString requisitionSortItem;      // set_2 row 1
    QString requisitionSortDirection; // set_2 row 2
    QString gramSortItem;             // set_2 row 3
    QString gramSortDirection;        // set_2 row 4
    int moneyDecimals = 0;            // set_2 row 6
    int weightOneDecimals = 0;        // set_2 row 7
    int weightAllDecimals = 0;        // set_2 row 8

    static BaseSettings read(TableAccess &tables);
};

// Setting rows are read and written by id.
QString readSetting(TableAccess &tables, const QString &column, int row);
// The setting normalised as a number; "0" when it is missing.
QString readSettingNumber(TableAccess &tables, const QString &column, int row);
void writeSetting(TableAccess &tables, const QString &column, int row, const QString &value);
