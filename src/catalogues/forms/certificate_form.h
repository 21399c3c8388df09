/*
 * Holds the state of the certificate dialog: a kind, two animals and the owner's text, with the
 * current animal derived from the kind at each use.
 */
#pragma once

#include "catalogues/certificate.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// Finds an animal in ОРСЕК and writes its pedigree certificate.
class SvdForm : public Form {
public:
    explicit SvdForm(Desktop& desktop);

private:
    struct Chosen {
        QString vv_nom;
        QString klich;
    };

    AnimalKind kind() const { return static_cast<AnimalKind>(b_t_); }
    Chosen& chosen() { return kind() == AnimalKind::bull ? bull_ : female_; }
    // Made anew at each call, so a changed folder setting counts at once.
    Orsek orsek() const { return {tables, session.settings.ppath_ors}; }

    Item animal_row(const QString& label, Chosen& animal);
    Button& preset_button(int number);
    void number_left();
    void pick();
    void write_certificate();

    int b_t_ = static_cast<int>(AnimalKind::bull);
    Chosen bull_, female_;
    QString gsp_;
};

}  // namespace kriostor
