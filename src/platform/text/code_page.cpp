/*
 * Translates between UTF-16 and two single-byte Cyrillic pages, one byte for one UTF-16 unit. Each
 * page is given as its upper 128 characters, from which a Charset builds two tables at compile
 * time, one for each direction. `decode` and `encode` then need a single lookup for each element.
 */
#include "platform/text/code_page.h"

#include <array>

namespace kriostor {
namespace {

// The bytes from 128 up. Byte 0x98 has no character in 1251; it gets U+0098 so that every byte survives a round trip.
constexpr std::u16string_view upper_1251 = u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ"
                                           u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
                                           u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                           u"абвгдежзийклмнопрстуфхцчшщъыьэюя";
constexpr std::u16string_view upper_866 = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                          u"абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                          u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                          u"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
static_assert(upper_1251.size() == 128 && upper_866.size() == 128);

/// Pairs: a character, and what stands in for it in a page that lacks it.
constexpr std::u16string_view look_alikes = u"ІIіiҐГґг’'‘'ʼ'«\"»\"„\"“\"”\"–-—-−-×x";

class Charset {
public:
    constexpr explicit Charset(std::u16string_view upper) {
        bytes_.fill('?');
        for (size_t i = 0; i < look_alikes.size(); i += 2) {
            const char16_t stand_in = look_alikes[i + 1];
            bytes_[look_alikes[i]] = static_cast<char>(stand_in < 128 ? stand_in : 128 + upper.find(stand_in));
        }
        for (size_t byte = 0; byte < characters_.size(); ++byte) {
            characters_[byte] = byte < 128 ? static_cast<char16_t>(byte) : upper[byte - 128];
            bytes_[characters_[byte]] = static_cast<char>(byte);
        }
    }

    // A plain char may be signed; without the cast, bytes from 128 up would give a wrong index.
    char16_t character(char byte) const { return characters_[static_cast<uchar>(byte)]; }
    char byte(char16_t character) const { return character < bytes_.size() ? bytes_[character] : '?'; }

private:
    std::array<char16_t, 256> characters_{};
    std::array<char, u'■' + 1> bytes_{};  // ■ is the highest character of either page
};

constexpr Charset charset_1251(upper_1251);
constexpr Charset charset_866(upper_866);

const Charset& charset_of(CodePage page) {
    return page == CodePage::cp866 ? charset_866 : charset_1251;
}

}  // namespace

QString decode(std::string_view bytes, CodePage page) {
    const Charset& charset = charset_of(page);
    QString text(std::ssize(bytes), Qt::Uninitialized);
    std::ranges::transform(bytes, text.begin(), [&](char byte) { return QChar(charset.character(byte)); });
    return text;
}

QByteArray encode(QStringView text, CodePage page) {
    const Charset& charset = charset_of(page);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), [&](QChar character) { return charset.byte(character.unicode()); });
    return bytes;
}

}  // namespace kriostor
