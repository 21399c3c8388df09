#pragma once

#include "platform/report/report.h"
#include "platform/store/tables.h"

namespace kriostor {

struct StockTaking {
    QString pcnom_n;  ///< the number of the order that appoints it
    QDate pddat_n;    ///< the date of that order
    QDate pddat_a;    ///< the date of the act
};

/// The act, signed by ACT_INV: the stock at the start of its day, so without that day's own documents.
Report bank_inv(Tables& tables, const StockTaking& act);

}  // namespace kriostor
