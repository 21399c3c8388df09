#pragma once

#include <QByteArray>
#include <QString>

namespace kriostor::dbf {

/// A table's memo file, held whole. It only grows, so all states of a table can share one: a changed memo goes to
/// new blocks, and the old ones stay until the table is packed.
class MemoFile {
public:
    enum class Kind { fpt, dbt };
    /// The bytes at the start that change when a memo is added.
    static constexpr int counter_size = 4;

    /// An empty .FPT.
    explicit MemoFile(QString path);
    /// Throws Error when the bytes are no whole memo file.
    MemoFile(QString path, Kind kind, QByteArray bytes);

    static QString extension(Kind kind) { return kind == Kind::fpt ? "FPT" : "DBT"; }

    Kind kind() const { return kind_; }
    const QByteArray& bytes() const { return bytes_; }

    /// Block 0 is the empty memo.
    QByteArray read(qint64 block) const;
    /// Returns the block.
    qint64 add(QByteArrayView memo, bool is_text);

private:
    [[noreturn]] void throw_damaged() const;
    void close_last_block();

    QString path_;
    Kind kind_ = Kind::fpt;
    int block_size_ = 64;
    QByteArray bytes_;
};

}  // namespace kriostor::dbf
