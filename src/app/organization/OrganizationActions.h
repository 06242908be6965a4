#pragma once

#include <QObject>

class WindowServices;

// "Указать организацию…" of the first steps and the settings page: asks for
// the organisation's name in the name dialog and keeps it in vedorin.ini as
// the command line's set-organization does; the caption, the settings field
// and the documents made later take it up at once.
class OrganizationActions : public QObject
{
    Q_OBJECT
public:
    explicit OrganizationActions(WindowServices &window, QObject *parent = nullptr);

    // Shows the name in the caption and the read-only field, and the offer
    // to set it while it is empty.
    void showOrganization();
    void askName();

private:
    bool store(const QString &typed);
    WindowServices &m_window;
};
