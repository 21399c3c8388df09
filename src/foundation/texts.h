#pragma once

// Numbers and dates as the texts that the program stores, shows and prints.

#include <QDateTime>
#include <QString>

#include "platform/text/decimal.h"

namespace kriostor {

class Dialogs;

/// Zeros in front, up to `width`: (5, 2) is "05" and ("  12", 4) is "0012". Never cuts; a number is rounded.
QString p00(const QString& text, int width = 0);
QString p00(Decimal number, int width = 0);

/// The number that a setting's text begins with, a comma being the decimal point; with `whole`, without its fraction.
Decimal dot_koma(QString text, bool whole = false);

/// A month's name in the form 1 "Січень", 2 "січень", 3 "січня", 4 "СІЧЕНЬ" or 5 "січні"; "" when there is no such
/// month.
QString misname(int month, int form = 1);

/// The three forms that a noun takes after a number: 1 запис, 2 записи, 5 записів.
struct Noun {
    const char* one;
    const char* few;
    const char* many;

    const char* after(qint64 count) const;
};

/// An amount in words: "Двадцять одна гривня 01 копійка", or with a flag of 1 "Двадцять одна грн. 01 коп.".
/// "" for a thousand billion or more, which the second form tells the user.
QString mc(Decimal amount, int short_flag = 0);
QString mc(Dialogs& dialogs, Decimal amount, int short_flag = 0);

/// The key of a money document, which sorts by time: date, time, point and user code.
QString fnp(QDate day, QTime time, const QString& pkt = " 999", const QString& lux = "0");
QString fnp(const QDateTime& moment, const QString& pkt = " 999", const QString& lux = "0");

/// "від 01/02/2027 p.": the first of the month after `day`.
QString dt_01(QDate day);
/// A Ukrainian bank account in groups: "UA 00 300000 00000 26001234567890".
QString ib_an(QString account);
/// A folder path with names of at most eight letters: "D:\Progra~1\Data".
QString d_path(const QString& path);

}  // namespace kriostor
