#pragma once

#include <QTabWidget>

#include "foundation/forms/form.h"
#include "shell/enterprise_data.h"

namespace kriostor {

/// The enterprise's data and the program's settings, on nine pages. Its caller runs the settings loader afterwards.
class OdPfForm : public Form {
public:
    explicit OdPfForm(Desktop& desktop);

    bool editing() const override { return editing_; }
    /// Whether the window wrote anything: a save, or an own farm other than the one it opened with.
    bool wrote() const;

private:
    Item address_page();
    Item codes_page();
    Item store_page();
    Item other_page();
    Item own_farm_page();
    Item extra_page();
    Item plus_page();
    Item stamps_page();

    Binding text_of(const char* key, int limit = 100);
    Binding number_of(const char* key, const Column& shape);
    Box& text(const QString& label, const char* key, int limit = 100);
    Box& padded(const QString& label, const char* key, int limit);
    Memo& lines(const QString& label, const char* key, int limit);
    CheckBox& flag(const QString& caption, const char* key);
    Item folder(const QString& label, Binding binding);
    Item stamp(const QString& subject, const PictureField& picture, const TextField& extension, CheckBox& printed);

    void take_point(const QString& typed);
    void pick_point(const QString& start);
    void show_own_point();

    void set_editing(bool editing);
    void save();
    void cancel();
    void drop_edit();
    void turn_page(int direction);
    void page_turned();

    void escape() override;
    bool may_close() override { return !editing_; }
    Control* home_control() const override;

    EnterpriseData data_;
    const QString opening_farm_;
    QString pf_pgosp_;  ///< the own farm that a cancel returns to
    QString pkt_;
    bool editing_ = false;
    bool saved_ = false;
    Button& save_;
    Button& edit_;
    QTabWidget* pages_ = nullptr;
};

/// The same table as a plain list; a value is written as soon as its cell is left.
class OdForm : public Form {
public:
    explicit OdForm(Desktop& desktop);

    bool wrote() const { return wrote_; }

private:
    std::vector<Row> settings_;
    bool wrote_ = false;
};

}  // namespace kriostor
