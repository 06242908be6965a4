#pragma once

#include <QString>

// Whether publications go over TLS, and the file of the certificate the
// server's certificate is checked against (empty: the system's authorities).
// Kept in vedorin.ini of the start folder, beside the organisation's name, so
// the day bases' Setting rows stay as they are; plain TCP when nothing is set.
struct PublicationTls
{
    bool enabled = false;
    QString certificateFile;

    static PublicationTls read(const QString &iniFile);
    // False when the file cannot be written.
    bool write(const QString &iniFile) const;
};
