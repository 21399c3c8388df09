#include "bench.h"
#include "catalogues/certificate.h"
#include "console_dialogs.h"
#include "orsek_maker.h"
#include "schema/starting_rows.h"

namespace kriostor {

/// A session's first certificate from 100,000 animals, against SQLite indexing their keys.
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

    const QStringList searched{"K_B", "K_MB", "K_B_TIP"};
    Peer peer(tree);
    for (const QString& table : searched) peer.copy(Orsek(tree.tables, folder)[table]);
    const auto index = [&] {
        for (const QString& table : searched) peer.run(QString("CREATE INDEX ni_%1 ON %1 (name, ind_n)").arg(table));
    };
    print_measure("certificate from 100,000 animals", ours, milliseconds_of(index, 1));
}

}  // namespace kriostor
