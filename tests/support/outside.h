#pragma once

// Other programs as witnesses: what they make of our files, and we of theirs.

#include <QProcess>
#include <gtest/gtest.h>

namespace kriostor {

/// What the program printed, trimmed. The test fails unless it ends well.
inline QString run_outside(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.closeWriteChannel();
    const bool ended_well = process.waitForFinished(120'000) && process.exitCode() == 0;
    const QString output = process.readAllStandardOutput();
    EXPECT_TRUE(ended_well) << program.toStdString() << ": " << output.toStdString()
                            << process.readAllStandardError().toStdString();
    return output.trimmed();
}

/// The script finds `arguments` in sys.argv.
inline QString run_python(const QString& script, const QStringList& arguments = {}) {
    return run_outside("/usr/bin/python3", QStringList{"-X", "utf8", "-c", "import sys\n" + script} + arguments);
}

}  // namespace kriostor
