#pragma once

#include <QString>

class Session;

// Products: one row in the requisition, in GB_obr and in every grammage table,
// always under one id.
class Products
{
public:
    explicit Products(Session &session) : m_session(session) {}

    // Adds the product to every product table in one transaction and returns
    // its id; an empty name is refused with its message (empty result).
    QString DobPoduct(const QString &name);
    // The grammage row of product `id` named `dan` in table `nm`.
    void Dob(const QString &nm, const QString &dan, const QString &id);

private:
    Session &m_session;
};
