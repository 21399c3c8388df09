#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// The user monitor: who is in the program, the entry ban, and the reindexing that waits for both.
class WkForm : public Form {
public:
    explicit WkForm(Desktop& desktop);

private:
    void activated() override { read_sessions(); }
    void read_sessions();

    std::vector<Row> sessions_;
    Grid& list_;
    QTimer timer_;
    bool show_all_ = false;
    bool may_reindex_ = false;
};

}  // namespace kriostor
