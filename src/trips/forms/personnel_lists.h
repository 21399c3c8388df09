#pragma once

#include "foundation/forms/directory_list.h"

namespace kriostor {

/// The directory of positions.
class PosForm : public DirectoryList {
public:
    explicit PosForm(Desktop& desktop);

private:
    Row edit(const Row& position) override;
};

/// The directory of the reasons for a visit.
class PrvForm : public DirectoryList {
public:
    explicit PrvForm(Desktop& desktop);

private:
    Row edit(const Row& reason) override;
};

/// The directory of employees, with a search by a part of the name.
class PeopForm : public DirectoryList {
public:
    explicit PeopForm(Desktop& desktop);

private:
    std::vector<Row> listed() override;
    Row edit(const Row& employee) override;
    bool may_remove(const Value& peop) override;

    void search_box_left();
    void search_from(int line);

    QString wanted_;
    int found_line_ = 0;
    bool may_continue_ = false;
    Button& continue_;
};

}  // namespace kriostor
