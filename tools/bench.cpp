/*
 * Matches the first argument against a table of named functions and runs the one it names, or
 * every one in table order when there is no argument. Further arguments are ignored.
 */
#include "platform/text/error.h"
#include "subcommands.h"

namespace kriostor {

void bench_certificate();
void bench_commit();
void bench_doz_new();
void bench_order_window();
void bench_obm();
void bench_preview();
void bench_query();
void bench_tree();
void bench_vikor();

namespace {

constexpr std::pair<const char*, void (*)()> measures[] = {
    {"query", bench_query},     {"vikor", bench_vikor},
    {"commit", bench_commit},   {"preview", bench_preview},
    {"doz_new", bench_doz_new}, {"order_window", bench_order_window},
    {"obm", bench_obm},         {"certificate", bench_certificate},
    {"tree", bench_tree},
};

}  // namespace

void run_bench(const QStringList& arguments) {
    QStringList names;
    for (const auto& [name, measure] : measures) {
        names << name;
        if (arguments.isEmpty() || arguments[0] == name) measure();
    }
    // An unknown name has matched nothing in the loop, so no measure has run before this error
    // lists the names.
    if (!arguments.isEmpty() && !names.contains(arguments[0])) throw Error("The measures are: " + names.join(", "));
}

}  // namespace kriostor
