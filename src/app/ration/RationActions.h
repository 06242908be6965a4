#pragma once

#include "core/nutrition/NutritionNorms.h"

#include <QDate>
#include <QObject>
#include <QString>

class MainWindow;
class RationPeriodDialog;

// "Ведомость контроля за рационом" (general base): asks for the period and
// the age group, writes the sheet's workbook and page through the core and
// shows the page in the print preview.
class RationActions : public QObject
{
    Q_OBJECT
public:
    static constexpr int kButton = 11;

    RationActions(MainWindow &window, QObject *parent = nullptr);
    void Img11Click();
    // The page written last (empty before any).
    QString lastPage() const { return m_lastPage; }

private:
    void makeSheet(RationPeriodDialog *dialog);
    MainWindow &m_window;
    QString m_lastPage;
};
