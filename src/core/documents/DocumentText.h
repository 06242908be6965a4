#pragma once

#include <QString>

// A document body built piece by piece: `line` ends its piece with the
// document's separator (a lone CR, or CR LF on the cards), `piece` does not.
class DocumentText
{
public:
    explicit DocumentText(QString separator) : m_separator(std::move(separator)) {}

    DocumentText &line(const QString &text)
    {
        m_text += text;
        m_text += m_separator;
        return *this;
    }
    DocumentText &piece(const QString &text)
    {
        m_text += text;
        return *this;
    }
    // "<td>" + value + "</td>" as one line.
    DocumentText &cell(const QString &value) { return line(QStringLiteral("<td>") + value + QStringLiteral("</td>")); }

    const QString &text() const { return m_text; }

private:
    QString m_separator;
    QString m_text;
};
