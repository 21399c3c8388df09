#pragma once

// The animals of ОРСЕК's dairy folder as a certificate needs them: found by key, never listed in full.

#include "catalogues/orsek.h"
#include "catalogues/pedigree_cells.h"

namespace kriostor {

/// `b_t`: what a certificate is for.
enum class AnimalKind { bull = 1, heifer, cow };

/// K_B, OKM or OKK.
QString animal_table(AnimalKind kind);

struct Animal {
    explicit operator bool() const { return bool(row); }
    /// Null where there is nothing to write.
    Value operator[](Fact fact) const;

    Row row;  ///< a bull's has the chosen evaluation
    QString n_prd;
    bool has_lactations = false;
    bool has_differences = false;
};

/// An animal whose breed is not in SPR_PRD is never found.
class HerdBook {
public:
    HerdBook(const Orsek& orsek, AnimalKind kind);

    /// Of the certificate's kind: the first of this number whose name begins so.
    Animal subject(const QString& name, Decimal number) const;
    Animal male(const AnimalKey& key) const;
    /// From K_MB; for a heifer or a cow, failing that, from KPJ and then from OKK, where those exist.
    Animal female(const AnimalKey& key) const;
    Animal inseminator_of(const Row& female) const;
    /// The row of K_B_TIP.
    Row type_of(const AnimalKey& bull) const { return bull.first_in(types_); }

private:
    Animal first_of_known_breed(const std::vector<Row>& rows) const;
    Animal first_bull(const std::vector<Row>& rows) const;

    const Orsek& orsek_;
    AnimalKind kind_;
    Table breeds_, bulls_, types_;
};

/// An age in days as "1р. 1м."; "" for none.
QString y_m(Decimal days);

}  // namespace kriostor
