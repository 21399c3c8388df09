#pragma once

#include "foundation/session.h"
#include "sample_random.h"

namespace kriostor {

/// The administrator of every sample installation.
inline constexpr const char* sample_login = "Адміністратор";
inline constexpr const char* sample_password = "1234";

/// What one step of the sample works with. It reads what earlier steps made from the tables.
struct Sample {
    Session& session;
    Transaction& change;  ///< committed when the step returns
    Random random;        ///< the step's own, so that a change to one step does not reshuffle the others
    int year;             ///< the working year
    Decimal scale;

    /// How many documents to make of a kind that has `at_scale_one` at scale 1; never none.
    int scaled(int at_scale_one) const;
    /// The date of document `index` of `count`, from 0: they spread in order over the year's working days.
    QDate spread(int index, int count) const;
    /// Appends a row whose text field `code` holds the table's next number, right-aligned.
    Row append_coded(const TableRef& table, const TextField& code, FieldValues values);
};

// The steps, in the order of the table in sample.cpp.

void sample_enterprise(Sample& sample);
void sample_organisations(Sample& sample);
void sample_bulls(Sample& sample);
void sample_orsek(Sample& sample);
void sample_stock(Sample& sample);
void sample_vet(Sample& sample);
void sample_sales(Sample& sample);
void sample_trips(Sample& sample);
void sample_technicians(Sample& sample);
void sample_subsidies(Sample& sample);

/// Comes after all of them, because it copies their tables.
void sample_closed_year(Sample& sample);
void sample_settlements(Sample& sample);

/// Makes a whole installation on an empty tree, the same for the same year and scale.
void make_sample(Session& session, int year, Decimal scale);

}  // namespace kriostor
