#pragma once

#include <QString>
#include <stdexcept>

// An error of the engine or the file system. The message is what the user sees.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
