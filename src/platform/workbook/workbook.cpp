/*
 * Keeps an .xlsx package in memory as a map from part name to bytes, and parses a part only when
 * it is first asked for as XML. A parsed part lives on as a DOM and is written from there, while
 * the rest goes out byte for byte. The sheets own their cells and share the package's DOMs; a
 * Sheet is only a pointer into them. Templates pass through a cache that lasts as long as the
 * process, and every caller fills in a deep copy of what it holds.
 */
#include "platform/workbook/workbook.h"

#include "platform/host/paths.h"
#include "platform/text/error.h"
#include "platform/transfer/zip.h"
#include "platform/workbook/sheet_content.h"

namespace kriostor {
namespace {

void write_with_folder(const Host& host, const QString& path, const QByteArray& bytes) {
    host.make_folder(folder_of(path));
    host.write_file(path, bytes);
}

/// The first child whose attribute ends so, or null.
QDomElement child_with(const QDomDocument& document, const QString& tag, const QString& attribute, const QString& end) {
    for (const QDomElement& child : children_of(document.documentElement(), tag)) {
        if (child.attribute(attribute).endsWith(end)) return child;
    }
    return {};
}

}  // namespace

/// The files inside an .xlsx. Those that were parsed are written from their XML, the others byte for byte.
struct Workbook::Package {
    // Parses on the first request and then returns the same document. A QDomDocument is a handle
    // to a shared tree, so a change made through the result also changes `parsed` and reaches the
    // saved file.
    QDomDocument xml(const QString& name) {
        if (!parsed.contains(name)) {
            QDomDocument document;
            if (!files.contains(name) || !document.setContent(files.at(name), false)) {
                throw Error("Файл не є книгою Excel у форматі XLSX.");
            }
            parsed[name] = document;
        }
        return parsed.at(name);
    }

    QDomDocument relations() { return xml("xl/_rels/workbook.xml.rels"); }

    // Targets are relative to xl/ unless they start with a slash: "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives "xl/styles.xml".
    QDomDocument target_of(const QDomElement& relation) {
        const QString target = relation.attribute("Target");
        return xml(target.startsWith('/') ? target.mid(1) : "xl/" + target);
    }

    void read_sheets() {
        const QDomElement book = xml("xl/workbook.xml").documentElement();
        std::map<QString, QDomElement> relation_by_id;
        for (const QDomElement& relation : children_of(relations().documentElement(), "Relationship")) {
            relation_by_id[relation.attribute("Id")] = relation;
        }
        std::map<size_t, QDomElement> print_areas;
        for (const QDomElement& name : children_of(book.firstChildElement("definedNames"), "definedName")) {
            if (name.attribute("name") == "_xlnm.Print_Area")
                print_areas[name.attribute("localSheetId").toUInt()] = name;
        }
        const QDomDocument styles = target_of(child_with(relations(), "Relationship", "Type", "/styles"));
        for (const QDomElement& sheet : children_of(book.firstChildElement("sheets"), "sheet")) {
            // The size before the new entry is the sheet's position from 0, which is how
            // localSheetId counts: the first sheet takes print area 0. A sheet without one gets a
            // null element. The styles handle is shared by all sheets.
            sheets.emplace_back(target_of(relation_by_id[sheet.attribute("r:id")]), styles, print_areas[sheets.size()]);
        }
    }

    /// Excel calls a file damaged when this list names a cell that no longer holds a formula, and rebuilds a
    /// missing one.
    void drop_formula_list() {
        // Without the part there is nothing to unlist. Otherwise its content type and its relation
        // must go with it, or they would name a part that is gone.
        if (files.erase("xl/calcChain.xml") == 0) return;
        const QDomDocument types = xml("[Content_Types].xml");
        types.documentElement().removeChild(child_with(types, "Override", "PartName", "/calcChain.xml"));
        relations().documentElement().removeChild(child_with(relations(), "Relationship", "Type", "/calcChain"));
    }

    std::map<QString, QByteArray> files;
    std::map<QString, QDomDocument> parsed;
    // Each Sheet points into this vector, so it must not grow once a sheet has been handed out.
    // Moving the Workbook moves only the pointer to the package and leaves the sheets where they
    // are.
    std::vector<Sheet::Content> sheets;
};

void Sheet::set(Cell cell, const Value& value) {
    content_->set(cell, value);
}

void Sheet::shade(Cell cell, const QString& colour) {
    content_->shade(cell, colour);
}

void Sheet::fit_height(int row) {
    content_->fit_height(row);
}

void Sheet::repeat_rows(int first, int last, int copies) {
    content_->repeat_rows(first, last, copies);
}

Workbook::Workbook(const QByteArray& xlsx) : package_(std::make_unique<Package>()) {
    ArchiveReader reader(xlsx);
    while (const auto entry = reader.next()) {
        if (entry->kind == ArchiveReader::Entry::Kind::file) package_->files[entry->name] = reader.read_all();
    }
    package_->read_sheets();
    package_->drop_formula_list();
}

Workbook::Workbook() : package_(std::make_unique<Package>()) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::from_template(const Host& host, const QString& path, std::vector<SheetDesign> (*design)()) try {
    std::optional<FoundFile> found = host.find(path);
    if (!found) {
        write_with_folder(host, path, design_workbook(design()));
        found = host.find(path);
    }
    // The cache needs the host path and the stamp of a found file; without them the template is
    // read directly.
    if (!found) return Workbook(host.read_file(path));
    // A clerk makes the same workbook many times a day: a template is read and parsed again only once it has changed.
    static std::map<QString, std::pair<FileStamp, std::unique_ptr<Workbook>>> read;
    auto& [stamp, book] = read[found->host_path];
    if (!book || stamp != found->stamp) {
        // The stamp is stored only after a successful parse. When reading throws, the entry stays
        // empty and the next call reads the file again.
        book.reset();
        book = std::make_unique<Workbook>(host.read_file(path));
        stamp = found->stamp;
    }
    return book->copy();
} catch (const Error& error) {
    throw Error(QString("Не вдалося відкрити шаблон %1.\n%2").arg(path, error.message()));
}

Workbook Workbook::copy() const {
    Workbook book;
    Package& copy = *book.package_;
    copy.files = package_->files;
    // Plain assignment would share the tree, and filling in the copy would then alter the cached
    // template.
    for (const auto& [name, document] : package_->parsed) copy.parsed[name] = document.cloneNode(true).toDocument();
    copy.read_sheets();
    // Cells are held outside the DOM, so they are handed over separately. Both books list their
    // sheets from the same workbook part, which makes the positions match.
    for (std::size_t sheet = 0; sheet < copy.sheets.size(); ++sheet)
        copy.sheets[sheet].take_cells(package_->sheets[sheet]);
    return book;
}

Sheet Workbook::sheet(int position) {
    if (position < 1 || position > std::ssize(package_->sheets)) {
        throw Error(QString("У шаблоні немає аркуша № %1.").arg(position));
    }
    return Sheet(package_->sheets[position - 1]);
}

QByteArray Workbook::bytes() const {
    constexpr int no_indentation = -1;
    ZipWriter zip;
    for (const auto& [name, bytes] : package_->files) {
        const auto parsed = package_->parsed.find(name);
        if (parsed == package_->parsed.end()) {
            // A part that was never parsed cannot have changed. For a parsed one, == on QDom nodes
            // tells whether both are the same tree, which finds the Content whose cells must be
            // merged into the output.
            zip.add(name, bytes);
        } else if (const auto sheet = std::ranges::find(package_->sheets, parsed->second, &Sheet::Content::document);
                   sheet != package_->sheets.end()) {
            zip.add(name, sheet->xml());
        } else {
            zip.add(name, parsed->second.toByteArray(no_indentation));
        }
    }
    return zip.finish();
}

void Workbook::save(const Host& host, const QString& path) const {
    write_with_folder(host, path, bytes());
}

}  // namespace kriostor
