#pragma once

#include "hv_lib/form.h"

namespace kriostor {

/// The entries of a directory, ordered by name.
std::vector<Choice> choices_of(Tables& tables, const TableDef& directory);

/// The combo through which the small directories are kept. A name that is not in its list becomes a new entry or
/// corrects one, as the user says, and Ctrl+Del deletes the entry shown. Both are written at once, and stay when the
/// edit is undone.
class Cb : public Chained<Cb, DropDown> {
public:
    Cb(FmBlank& form, const QString& label, Binding binding, const TableDef& directory);

    /// Takes no typing, so it can delete entries but not add them.
    Cb& choose_only();
    /// A new entry also gets in `nfield` whatever `nform` asks of the user.
    Cb& asking(FieldName nfield, std::function<Value()> nform);

protected:
    void show_value() override;
    bool store() override;
    void drop_typing() override;
    void take_focus() override;

private:
    void complete(const QString& text);
    Value code_for(const QString& name);
    void delete_shown();

    TableDef directory_;
    std::function<FieldValues()> ask_more_;
    bool typed_ = false;
    bool completed_ = false;
    qsizetype typed_length_ = 0;
};

/// A breed's direction of productivity: 1 dairy, 2 beef, or 0 when the user will not say.
int vib_napr(Windows& windows);

}  // namespace kriostor
