#pragma once
#include <QFont>

namespace forms {

// The windows are designed for "ＭＳ Ｐゴシック", the proportional Gothic face. Where it is not
// installed, IPA P Gothic (on Windows the copy shipped beside the program) and then Noto Sans
// CJK JP stand in, both with Japanese glyph forms.
inline constexpr double kDefaultPointSize = 9.0;

void installFontSubstitutes();
QFont pGothic(double pointSize = kDefaultPointSize);

}  // namespace forms
