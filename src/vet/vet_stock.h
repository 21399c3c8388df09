#pragma once

// The stock of vet goods: `kol` of MAT is `ostkol` + bought − written off − sold. It may be negative.

#include <map>

#include "foundation/document_lines.h"
#include "platform/text/dates.h"
#include "schema/vet_tables.h"

namespace kriostor {

/// A kind of document that moves the stock.
struct VetDocument : LinedDocument {
    int direction;  ///< +1 brings goods in, -1 takes them out
};
inline constexpr VetDocument vet_invoices{{NAKLV, NAKLD, NAKLV.naklv}, -1};
inline constexpr VetDocument vet_purchases{{NAKLPV, NAKLPD, NAKLPV.naklpv}, +1};
inline constexpr VetDocument vet_write_offs{{NAKLUV, NAKLUD, NAKLUV.nakluv}, -1};

/// The edit copy of a document's lines with `matname` and `sht`, by name. A line of an unknown good is there too.
WorkTable vet_lines(Tables& tables, const LinedDocument& kind, const Row& header);
/// Saves the header and the lines, and moves the stock by their difference from the lines stored until now.
void save_vet_document(Transaction& change, const VetDocument& kind, Row& header, const WorkTable& lines);
void delete_vet_document(Transaction& change, const VetDocument& kind, const Row& header);

struct VetMovements {
    qint64 ostkol = 0;  ///< at the start
    qint64 kolp = 0;    ///< bought
    qint64 kolu = 0;    ///< written off
    qint64 kolv = 0;    ///< sold

    qint64 kol() const { return ostkol + kolp - kolu - kolv; }
};
/// By the numeric value of the good's code. With a period, earlier documents go into the opening, and later ones and
/// lines without a header count nowhere. Without one, every stored line counts.
std::map<int, VetMovements> vet_ledger(Tables& tables, std::optional<DateRange> period = {});

/// Recounts `kol` of every good in the data folder in use. A code that only lines have gets a nameless good.
void vet_new(Tables& tables);

/// The turnover sheet: a row for each good with any quantity, by name.
struct VetObFields {
    TextField mat = MAT.mat;
    TextField matname = MAT.matname;
    TextField sht = MAT.sht;
    WholeField ostkol = MAT.ostkol;
    WholeField kolp{"kolp", 9};
    WholeField kolu{"kolu", 9};
    WholeField kolv{"kolv", 9};
    WholeField kol = MAT.kol;
};
inline constexpr Declared<VetObFields> VET_OB{"VET_OB", Home::nowhere};
WorkTable vet_ob(Tables& tables, DateRange period);

/// For the year closing: the closing quantities of the old year's sheet become the openings of the new one.
void vet_kol(Tables& tables, const WorkTable& sheet);

}  // namespace kriostor
