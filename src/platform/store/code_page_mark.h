#pragma once

// The byte of a table's header that names its code page. 0 is no mark.

#include "platform/text/code_page.h"

namespace kriostor {

constexpr int code_page_mark(CodePage page) {
    return page == CodePage::cp866 ? 101 : 201;
}

/// A table without a mark, or with one that we do not know, is in 1251.
constexpr CodePage code_page_of_mark(int mark) {
    return mark == 101 || mark == 38 ? CodePage::cp866 : CodePage::cp1251;
}

}  // namespace kriostor
