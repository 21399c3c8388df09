#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace kriostor {

enum class CodePage { cp1251 = 1251, cp866 = 866 };

QString decode(std::string_view bytes, CodePage page = CodePage::cp1251);
/// A character that the code page lacks becomes its nearest look-alike (і in 866 is the Latin i), or "?".
QByteArray encode(QStringView text, CodePage page = CodePage::cp1251);

}  // namespace kriostor
