#pragma once

// The subcommands of kriostor-dev. Each gets the arguments after its name, and throws Error to fail.

#include <QStringList>

namespace kriostor {

void run_dump(const QStringList& arguments);
void run_sample(const QStringList& arguments);
void run_call(const QStringList& arguments);
void run_load(const QStringList& arguments);
void run_restore(const QStringList& arguments);
void run_tour(const QStringList& arguments);
void run_bench(const QStringList& arguments);

}  // namespace kriostor
