#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Session;

// The fourteen signature texts of each kind of menu: the Podpisi row whose id
// is the kind's id. Kinds are looked up by name in Razdel, so nothing depends
// on a grid being loaded.
class Signatures
{
public:
    static constexpr int kFields = 14;

    explicit Signatures(Session &session) : m_session(session) {}

    // The labels of the fields pol_1 … pol_14, in field order.
    static const QStringList &labels();
    // The Podpisi column of field k (1 … 14).
    static QString column(int field);

    // The kinds of a kind box, in Razdel order.
    QStringList kinds();
    // The fourteen texts of the kind; nothing when
    // there is no such kind (the fields then keep what they show).
    std::optional<QStringList> read(const QString &kind);
    // Writes field k (1 … 14) of the kind. Returns false when the
    // kind is not found or the write failed (told through the dialogue).
    bool write(const QString &kind, int field, const QString &text);
    // "Копировать" is enabled only for two
    // different kinds.
    static bool canCopy(const QString &source, const QString &target);
    // Overwrites all fourteen texts of `target` with those of
    // `source`, empty ones included, in one transaction. Returns the target's
    // new texts for its fields; nothing when not done.
    std::optional<QStringList> copy(const QString &source, const QString &target);

    // The fourteen texts of Podpisi row `kindId` (missing: empty texts).
    QStringList readRow(const QString &kindId);
    // Stores the texts into row `kindId` in one transaction, making the row if it went missing,
    // so that typed signatures are never silently dropped.
    void writeRow(const QString &kindId, const QStringList &texts);

private:
    QString kindId(const QString &kind);
    void writeField(const QString &kindId, int field, const QString &text);
    Session &m_session;
};
