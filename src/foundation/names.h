#pragma once

// The names of people and firms, kept uniform.

#include <QString>

namespace kriostor {

/// A name put in order: capitals, blanks, hyphens, initials and the legal forms ФОП, СПД and ПП.
QString pibn(const QString& name);
/// The surname with initials: "Коваль І.П.".
QString pin(const QString& name);

/// Part 1 (surname), 2 (first name) or 3 (patronymic) of a full name. Of four words or more, two are the surname.
QString pib(const QString& name, int part = 1);
/// The same, but the surname is always one word.
QString pib3(const QString& name, int part = 1);
/// As pib3, with the text taken as it stands.
QString pibd(const QString& name, int part = 1);

}  // namespace kriostor
