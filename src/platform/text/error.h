#pragma once

#include <QString>
#include <stdexcept>

namespace kriostor {

/// A failure that the user is told about. The message is a whole Ukrainian sentence and names the file, if any.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace kriostor
