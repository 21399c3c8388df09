#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// A lookup on the directory's code, with a button that makes the entry shown the default in `options`.
inline Item with_default(DocumentForm& form, Control& lookup, const Options& options, const TextField& field) {
    const auto keep = [&form, &options, field] { options.set(field, form.record[field]); };
    return row({lookup, form.button("...", keep)
                            .beside(lookup)
                            .when(When::always)
                            .enabled_when([&form] { return static_cast<bool>(form.record); })
                            .tip("Встановити значенням по замовчуванню")});
}

}  // namespace kriostor
