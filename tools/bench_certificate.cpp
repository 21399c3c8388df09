#include "bench.h"
#include "catalogues/certificate.h"
#include "console_dialogs.h"
#include "orsek_maker.h"
#include "schema/starting_rows.h"

namespace kriostor {

/// A session's first certificate from 100,000 animals. No peer makes a certificate, so the figure is held to the time
/// that a printout may take to its first page.
void bench_certificate() {
    constexpr int animals = 100'000, per_pedigree = 15;
    const QString folder = "D:\\ORSEK\\";
    ScratchTree tree;
    create_installation(tree.tables, 2026, 1);
    Random random("certificate");
    Transaction change(tree.tables);
    OrsekMaker maker(change, folder, random, 2026);
    Row bull;
    for (int made = 0; made < animals; made += per_pedigree)
        bull = maker.add("K_B", maker.new_key(false), "Голштин", 3);
    change.commit();

    const double ours = milliseconds_of([&] {
        ConsoleDialogs dialogs;
        Session session(tree.host, dialogs);
        session.settings.ppath_ors = folder;
        kt_x(session, {AnimalKind::bull, bull[ORS.name], bull[ORS.ind_n]});
    });

    print_limit("certificate", ours, first_page_ms);
}

}  // namespace kriostor
