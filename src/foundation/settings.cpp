/*
 * Looks up a printable value by name, as text or as a number read from that text.
 */
#include "foundation/settings.h"

#include "foundation/texts.h"

namespace kriostor {

QString Settings::text(const QString& name) const {
    const auto found = printed.find(name);
    return found == printed.end() ? QString() : found->second.to_text();
}

Decimal Settings::number(const QString& name) const {
    return dot_koma(text(name));
}

}  // namespace kriostor
