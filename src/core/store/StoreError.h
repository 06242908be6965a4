#pragma once

#include <QString>
#include <stdexcept>

// The two kinds of failure a command tells the user; the message of each is
// what the user sees, in full.
//  - StoreError: the engine or the file system failed (a locked or damaged
//    base, a full disk, a folder that cannot be written).
//  - UserError: a refusal: the input or a rule of the canteen's data was
//    wrong (an invalid date, a name that cannot name a file, a text too long
//    for its cell). The message says what to change.
// Either one, thrown inside a command, rolls the whole command back.
// UserError derives from StoreError so that every place that reports a
// failed command reports a refusal too; catch UserError first to tell them apart.
// Refusals found before any work starts may still come back as a bool after
// the dialogue showed them, or as a message text where empty means none.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

class UserError : public StoreError
{
public:
    explicit UserError(const QString &message) : StoreError(message) {}
};
