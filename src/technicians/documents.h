#pragma once

// The rules of the technicians' documents: the monthly report, the opening balance and the write-off.

#include "foundation/document_lines.h"
#include "technicians/movements.h"

namespace kriostor {

inline constexpr LinedDocument technician_reports{TSO, TSOD, {TSO.tso.name, TSO.tso.width}, LinedDocument::Keys::given};
inline constexpr LinedDocument technician_openings{OTSO, OTSOD, OTSO.gosp, LinedDocument::Keys::given};
inline constexpr LinedDocument technician_write_offs{SPIS, SPISD, SPIS.spis, LinedDocument::Keys::smallest_ever};

/// The line number of an edit copy.
inline constexpr WholeField line_number{"kod", 4};

/// The edit copy: semen first, then vet goods, each by name, and numbered.
WorkTable technician_lines(Tables& tables, const LinedDocument& kind, const Row& header);
/// `good` has `mat`, `matname` and `sht`.
Row& add_goods_line(WorkTable& lines, const Row& good, int kol);
/// `entered` has `bull`, `nom`, `klich`, `fas`, `kol` and `gol`.
void add_semen_line(WorkTable& lines, const Row& entered);
QString semen_line_name(const Row& bull);

/// Saves any of the three. A new report gets its number, and every line the header's technician. Throws Error for a
/// second opening balance of one technician.
void save_technician_document(Transaction& change, const LinedDocument& kind, Row& header, WorkTable lines);

int next_report_number(const Table& reports, const Table& lines);
/// Another report of the technician in whose period this one starts; its last day may be shared.
Row overlapped_report(Tables& tables, const Row& report);
/// Sets the doses held at the start, received and written off. Only granules and straws count here.
void balance_report(Tables& tables, Row& report);
/// Takes from the period's end whichever of `zvmis`, `year` and `mis` is still 0.
void default_report_months(Row& report);
/// Sets the doses used and the pay.
void total_report(Row& report);
Doses closing_doses(const Row& report);
int heads_by_bulls(const WorkTable& lines);
/// Gives the goods of the standard set the quantities of the doses used.
void apply_standard_set(Tables& tables, const Row& report, WorkTable& lines);
/// Gives a closed year its own copy of the standard set when it has none.
void provide_standard_set(Tables& tables);

/// The opening balance of that technician, unless it is `edited` itself.
Row other_opening(Tables& tables, const Row& edited, const QString& gosp);
/// Brings opening and write-off lines of the short layout, which are all vet goods, to the full one.
void new_tso(Tables& tables);

inline constexpr const char* second_opening_refusal = "Не можна 2 рази ввести залишки на одну організацію!";

}  // namespace kriostor
