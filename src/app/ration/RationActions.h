#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QDate>
#include <QObject>
#include <QString>

class WindowServices;
class RationPeriodDialog;

// "Ведомость контроля за рационом" (general base): asks for the period and
// the age group, writes the sheet's workbook and page through the core and
// shows the page in the print preview.
class RationActions : public QObject
{
    Q_OBJECT
public:
    static constexpr int kButton = 11;

    RationActions(WindowServices &window, QObject *parent = nullptr);
    void makeRationSheet();
    // The page written last (empty before any).
    QString lastPage() const { return m_lastPage; }

private:
    void makeSheet(RationPeriodDialog *dialog);
    WindowServices &m_window;
    QString m_lastPage;
};
