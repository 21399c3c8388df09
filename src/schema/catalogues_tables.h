#pragma once

// What the bull catalogues keep between runs.

#include "platform/store/field.h"

namespace kriostor {

/// One row: the picture on the dairy catalogue.
struct KtPictFields {
    PictureField pic{"pic"};  ///< the picture
};
inline constexpr Declared<KtPictFields> KT_PICT{"KT_PICT", Home::rob};
/// One row: the picture on the beef catalogue.
inline constexpr Declared<KtPictFields> KTB_PICT{"KTB_PICT", Home::rob};

/// Names of the classes that ОРСЕК gives beef bulls.
struct KlassFields {
    WholeField klass{"klass", 1};          ///< class
    TextField klassname{"klassname", 20};  ///< name
};
inline constexpr Declared<KlassFields> KLASS{"KLASS", Home::rob};

}  // namespace kriostor
