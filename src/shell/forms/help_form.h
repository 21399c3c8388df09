#pragma once

#include <QTextBrowser>

#include "foundation/forms/form.h"

namespace kriostor {

/// The guide. Its topics are the Markdown files of resources/guide in the order of their names, each called by its
/// first heading.
class HelpForm : public Form {
public:
    explicit HelpForm(Desktop& desktop);

    QSize sizeHint() const override { return {1000, 580}; }

private:
    void show_topic();

    WorkTable topics_;
    Grid& list_;
    QTextBrowser* page_;
};

}  // namespace kriostor
