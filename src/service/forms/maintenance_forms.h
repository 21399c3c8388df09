#pragma once

#include "directories/forms/point_box.h"

namespace kriostor {

/// Merges two organisations.
class Perenos : public Form {
public:
    explicit Perenos(Desktop& desktop);

private:
    Item panel(const QString& title, PointBox& point);

    PointBox source_;
    PointBox target_;
};

/// Asks for the code that allows clearing the database, and clears it.
class Cle : public Form {
public:
    explicit Cle(Desktop& desktop);

private:
    QString typed_;
};

/// Sets that code.
class CleKod : public Form {
public:
    explicit CleKod(Desktop& desktop);

private:
    QString typed_;
};

/// The list of pay statements; gives the chosen file's name.
std::optional<QString> vidsp(Desktop& desktop);

/// `a`: a place to try the controls out. It changes no data.
class ControlsTrial : public Form {
public:
    explicit ControlsTrial(Desktop& desktop);

private:
    Decimal number_;
    Decimal sum_;
    std::vector<Row> culls_;
    QString cull_;
};

}  // namespace kriostor
