#pragma once

#include <QString>

class Session;

// The canteen logo: logo.jpg in the start folder, a 50 × 50 JPEG that the day
// menu shows at its top while "Вставлять лого в меню" is checked.
class Logo
{
public:
    static constexpr int kSize = 50;
    static constexpr int kQuality = 90;

    explicit Logo(Session &session) : m_session(session) {}

    QString path() const;
    bool exists() const;

    // "Обзор ..." (Button6Click) with the file the user chose (empty: none chosen). Reads
    // any JPEG, draws it stretched onto 50 × 50 pixels and stores that as
    // logo.jpg. The logo file itself is refused with "Этот файл уже
    // используется"; a file that cannot be read as a JPEG, or a logo that
    // cannot be written, is told through the dialogue and leaves the old logo
    // as it was: the new one is written to a temporary file first and put in
    // place in one rename. Returns whether a new logo was stored.
    bool choose(const QString &chosen);

private:
    bool fail(const QString &text);
    Session &m_session;
};
