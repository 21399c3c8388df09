#pragma once

// Employees, the routes of the nitrogen vehicle, and managers' visits.

#include "platform/store/field.h"

namespace kriostor {

/// Positions of employees.
struct PosFields {
    WholeField pos{"pos", 3};          ///< code; 1 drives the nitrogen vehicle
    TextField posname{"posname", 20};  ///< name
    WholeField tar{"tar", 3};          ///< unused
};
inline constexpr Declared<PosFields> POS{"POS"};

/// Employees.
struct PeopFields {
    WholeField peop{"peop", 5};          ///< code
    TextField peopname{"peopname", 50};  ///< full name, surname first
    WholeField pos{"pos", 3};            ///< position
    TextField kod_id{"kod_id", 10};      ///< individual tax number
    DateField dr{"dr"};                  ///< date of birth
    DateField datapr{"datapr"};          ///< date of hiring
    DateField datazv{"datazv"};          ///< date of dismissal
    WholeField pol{"pol", 2};            ///< 1 man, 2 woman
    TextField tel{"tel", 20};            ///< telephone
    FlagField not_need{"not_need"};      ///< no longer employed
};
inline constexpr Declared<PeopFields> PEOP{"PEOP"};

/// Reasons for a visit.
struct PrvFields {
    WholeField prv{"prv", 3};          ///< code
    TextField prvname{"prvname", 50};  ///< name
};
inline constexpr Declared<PrvFields> PRV{"PRV"};

/// Managers' visits to farms.
struct VidrFields {
    TextField gosp{"gosp", 4};             ///< farm
    WholeField peop{"peop", 5};            ///< first employee
    TextField peopname{"peopname", 50};    ///< that employee's short name, as when saved
    WholeField peop1{"peop1", 5};          ///< second employee; 0 for none
    TextField peopname1{"peopname1", 50};  ///< that employee's short name
    WholeField pos{"pos", 3};              ///< unused
    DateField dat{"dat"};                  ///< date
    WholeField prv{"prv", 3};              ///< reason
    TextField comments{"comments", 50};    ///< note
};
inline constexpr Declared<VidrFields> VIDR{"VIDR"};

/// Trips: the routes of the nitrogen vehicle.
struct RaiceFields {
    TextField raice{"raice", 4};           ///< code
    TextField raicename{"raicename", 40};  ///< name
    WholeField vodiy{"vodiy", 5};          ///< its usual driver, a code of PEOP; 0 for none
};
inline constexpr Declared<RaiceFields> RAICE{"RAICE"};

/// The points of each trip. A point belongs to one trip at most.
struct RcFields {
    TextField raice{"raice", 4};  ///< trip
    TextField pkt{"pkt", 4};      ///< point
};
inline constexpr Declared<RcFields> RC{"RC"};

/// Runs of the trips.
struct RcdatFields {
    TextField raice{"raice", 4};   ///< trip
    DateField dat{"dat"};          ///< first day
    DateField dat1{"dat1"};        ///< last day; empty for a one-day run
    WholeField vodiy{"vodiy", 5};  ///< driver; 0 for none
};
inline constexpr Declared<RcdatFields> RCDAT{"RCDAT"};

}  // namespace kriostor
