#pragma once

#include <QWidget>

class QLineEdit;
class WindowServices;

// "Питается детей" beside the day cost: the children the current kind feeds
// on the open day, typed by the user; until typed, the box shows the largest
// portion count of the kind's chosen dishes in grey. Used by the ration
// control sheet; a general base has no day, so the box is locked there.
class ChildrenFedField : public QWidget
{
    Q_OBJECT
public:
    explicit ChildrenFedField(QWidget *parent = nullptr);

    void attach(WindowServices &window) { m_window = &window; }
    // Shows the count of the current kind of the open base.
    void refresh();

    QLineEdit *childrenField;

private:
    void store();
    QString kindId();
    WindowServices *m_window = nullptr;
};
