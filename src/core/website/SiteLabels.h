#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

// The labels of column B ("Раздел") of the website menu file. A dish card
// holds its section as free text ("Горячее блюдо", "Бутерброд"); the readers
// of the file know only the template's labels. Each text a canteen uses maps
// to one label: stored in the table MetkiSaita of the general base when the
// user sets it, else recognised from the usual words. A text without a label
// is written as it stands.
class SiteLabels
{
public:
    static inline const QString kTable = QStringLiteral("MetkiSaita");

    // The template's labels, in the template's order.
    static const QStringList &templateLabels();
    // The label the usual words of `text` give; empty when none does.
    static QString recognised(const QString &text);

    explicit SiteLabels(Session &session) : m_session(session) {}

    // The label of a card text: the stored one (empty: written as it
    // stands), else the recognised one. A stored text that is no template
    // label is not taken: a base from outside cannot put its own words in.
    QString labelOf(const QString &text);
    // Stores the label of `text` in one transaction (empty: written as it stands).
    void store(const QString &text, const QString &label);
    // The section texts of the open base's dish cards, once each, in
    // Russian alphabetical order.
    QStringList cardTexts();

private:
    static QString key(const QString &text);
    const QHash<QString, QString> &stored();

    Session &m_session;
    std::optional<QHash<QString, QString>> m_stored;
};
