#pragma once

#include <iostream>

#include "platform/host/dialogs.h"

namespace kriostor {

/// For routines run from the command line: messages go to the error stream, every question is answered yes, and no
/// file is ever picked.
class ConsoleDialogs : public Dialogs {
public:
    bool show(const Message& message) override {
        notice(message.text);
        return true;
    }
    void notice(const QString& text) override { std::cerr << text.toStdString() << '\n'; }
    void progress(const QString&, qint64, qint64) override {}
    QString file_to_open(const QString&, const QString&) override { return {}; }
    QString file_to_save(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    void open_outside(const QString&) override {}
};

}  // namespace kriostor
