#pragma once

// Private to this folder.

#include <QByteArray>
#include <QtEndian>

namespace kriostor {

/// The numbers one after another, each in the little-endian bytes of `Word`.
template <class Word>
QByteArray words(std::initializer_list<qint64> numbers) {
    QByteArray bytes;
    for (const qint64 number : numbers) {
        const Word word = qToLittleEndian(static_cast<Word>(number));
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return bytes;
}

/// An OLE compound file that holds one stream.
QByteArray compound_file(const QString& stream_name, QByteArray stream);

}  // namespace kriostor
