#pragma once

// Purchases and write-offs of vet goods.

#include "foundation/periods.h"
#include "foundation/settings.h"
#include "platform/report/report.h"
#include "vet/vet_stock.h"

namespace kriostor {

/// Whether another document of the kind, whatever its date, has a number of the same numeric value.
bool has_number_twin(Tables& tables, const VetDocument& kind, const Row& header);
/// Throws Error when another PC has used the document's new number since it was typed.
void save_vet_movement(Transaction& change, const VetDocument& kind, Row& header, const WorkTable& lines);

void total_vet_purchase(const Settings& settings, Row& purchase, const WorkTable& lines);

// The lines of a period's documents, by good. A document without lines has one row.

Report vet_purchase_list(Tables& tables, const Period& period);
Report vet_write_off_list(Tables& tables, const Period& period);

}  // namespace kriostor
