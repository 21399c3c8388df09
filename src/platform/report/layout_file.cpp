/*
 * Turns a layout's JSON into one plain object whose readers need to know nothing of files, parts
 * or parameters. A file is first laid over the one it extends; then one recursive walk fills in
 * parameters, puts parts where they are included and drops what is switched off. What "include"
 * and "$name" mean is handed down that walk as a copy which each include changes for itself, so a
 * part's parameters never reach its neighbours.
 */
#include "platform/report/layout_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include "platform/text/error.h"

namespace kriostor::layout {
namespace {

// No list of visited names is kept: this depth alone ends a layout that extends itself or a part
// that includes itself.
constexpr int deepest_nesting = 16;

QJsonObject overlaid(QJsonObject base, const QJsonObject& changes) {
    for (auto change = changes.begin(); change != changes.end(); ++change) base[change.key()] = change.value();
    return base;
}

class Reader {
public:
    explicit Reader(QString folder) : folder_(std::move(folder)) {}

    QJsonObject layout(const QString& name) const {
        QJsonObject own = file(name, 0);
        // Taken out, not just read, so that neither is expanded by itself or stays in the result.
        // "let" does stay, for the caller.
        const Place place{own.take("parts").toObject(), own.take("params").toObject(), 0};
        return expanded(own, place).toObject();
    }

private:
    /// What "include" and "$name" mean at some place.
    struct Place {
        QJsonObject parts;
        QJsonObject params;
        int depth;
    };

    QJsonObject file(const QString& name, int depth) const {
        if (depth > deepest_nesting) throw Error(QString("«%1» продовжує сам себе").arg(name));
        QFile source(folder_ + '/' + name + ".json");
        // A file in the folder wins over a compiled-in one of the same name, which thus serves
        // only as a fallback.
        if (!source.exists()) source.setFileName(":/layouts/" + name + ".json");
        if (!source.open(QIODevice::ReadOnly)) throw Error(QString("немає файлу %1.json").arg(name));
        const QByteArray bytes = source.readAll();
        QJsonParseError error;
        QJsonObject own = QJsonDocument::fromJson(bytes, &error).object();
        if (error.error != QJsonParseError::NoError) {
            const qsizetype line = bytes.left(error.offset).count('\n') + 1;
            throw Error(QString("помилка в рядку %1 файлу %2.json (%3)").arg(line).arg(name, error.errorString()));
        }
        if (!own.contains("extends")) return own;

        const QJsonObject base = file(own.take("extends").toString(), depth + 1);
        // These three are merged entry by entry, while other keys replace the base's value whole.
        // Base params a = 1, b = 2 under own b = 3 become a = 1, b = 3, but an own "body" leaves
        // nothing of the base's.
        for (const char* key : {"parts", "params", "let"}) {
            if (own.contains(key)) own[key] = overlaid(base[key].toObject(), own.value(key).toObject());
        }
        return overlaid(base, own);
    }

    /// Null stands for what is left out: a null, or an object whose "if" is false.
    QJsonValue expanded(const QJsonValue& value, const Place& place) const {
        if (value.isString()) return with_params(value.toString(), place);
        if (value.isArray()) return expanded_items(value.toArray(), place);
        if (!value.isObject()) return value;

        const QJsonObject source = value.toObject();
        QJsonObject result;
        for (auto entry = source.begin(); entry != source.end(); ++entry) {
            if (entry.key() == "//") continue;
            if (const QJsonValue item = expanded(entry.value(), place); !item.isNull()) result[entry.key()] = item;
        }
        // Just a plain false drops the object; a formula is a string and stays for later. As this
        // comes before the include, a false parameter can end a part that includes itself.
        if (result.value("if") == QJsonValue(false)) return {};
        return result.contains("include") ? included(result, place) : result;
    }

    QJsonArray expanded_items(const QJsonArray& items, const Place& place) const {
        QJsonArray result;
        for (const QJsonValue& source : items) {
            const QJsonValue item = expanded(source, place);
            // An array that came from a parameter or an include is spliced in, one written in
            // place stays nested: ["a", "$list"] with list = ["b", "c"] gives ["a", "b", "c"].
            if (item.isArray() && !source.isArray()) {
                for (const QJsonValue& spliced : item.toArray()) result << spliced;
            } else if (!item.isNull()) {
                result << item;
            }
        }
        return result;
    }

    QJsonValue included(QJsonObject request, Place place) const {
        const QString name = request.take("include").toString();
        if (++place.depth > deepest_nesting) throw Error(QString("частина «%1» включає сама себе").arg(name));
        if (name.contains('.')) {
            // From here on, names without a dot mean parts of that other file. Its params are mere
            // defaults: the caller's go over them, and those of "with" over both.
            const QJsonObject other = file(name.section('.', 0, 0), 0);
            place.parts = other["parts"].toObject();
            place.params = overlaid(other["params"].toObject(), place.params);
        }
        place.params = overlaid(place.params, request.take("with").toObject());
        const QJsonValue source = place.parts.value(name.section('.', -1));
        if (source.isUndefined()) throw Error(QString("немає частини «%1»").arg(name));

        const QJsonValue part = expanded(source, place);
        // A condition already met must not count as a change to the part: with nothing else asked,
        // an array part is returned as it is and can be spliced, instead of being wrapped in a
        // stack.
        if (request.value("if") == QJsonValue(true)) request.remove("if");
        if (request.isEmpty() || part.isNull()) return part;
        return overlaid(part.isObject() ? part.toObject() : QJsonObject{{"stack", as_list(part)}}, request);
    }

    static QJsonValue with_params(const QString& text, const Place& place) {
        static const QRegularExpression param(R"(\$([a-z_][a-z_0-9]*))");
        QString result;
        qsizetype copied = 0;
        for (auto matches = param.globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            const QJsonValue value = place.params.value(match.captured(1));
            if (value.isUndefined()) throw Error(QString("немає параметра «%1»").arg(match.captured()));
            // A text that is one parameter and nothing else keeps the value's type: with n = 5,
            // "$n" gives the number 5, but "$n mm" the text "5 mm".
            if (match.capturedLength() == text.size()) return value;
            result += text.mid(copied, match.capturedStart() - copied) + value.toVariant().toString();
            copied = match.capturedEnd();
        }
        return result + text.mid(copied);
    }

    QString folder_;
};

}  // namespace

QJsonObject read_layout(const QString& name) {
    if (!name.endsWith(".json")) return Reader(":/layouts").layout(name);
    const QFileInfo file(name);
    return Reader(file.path()).layout(file.completeBaseName());
}

void allow_keys(const QJsonObject& object, const QString& keys) {
    const QStringList allowed = keys.split(' ');
    for (const QString& key : object.keys()) {
        if (allowed.contains(key)) continue;
        throw Error(QString("зайвий ключ «%1» серед {%2}").arg(key, object.keys().join(", ")));
    }
}

QJsonArray as_list(const QJsonValue& value) {
    if (value.isArray()) return value.toArray();
    return value.isUndefined() || value.isNull() ? QJsonArray() : QJsonArray{value};
}

QJsonObject only_keys(const QJsonObject& object, const QString& keys) {
    QJsonObject result;
    for (const QString& key : keys.split(' ')) {
        if (object.contains(key)) result[key] = object[key];
    }
    return result;
}

}  // namespace kriostor::layout
