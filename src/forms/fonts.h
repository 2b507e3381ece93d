#pragma once
#include <QFont>

class QDialog;

namespace forms {

// The windows are designed for "ＭＳ Ｐゴシック", the proportional Gothic face. Where it is not
// installed, IPA P Gothic (on Windows the copy shipped beside the program) and then Noto Sans
// CJK JP stand in, both with Japanese glyph forms.
inline constexpr double kDefaultPointSize = 9.0;

void installFontSubstitutes();
QFont pGothic(double pointSize = kDefaultPointSize);

// A window of ours laid out by Qt's layouts rather than a control table (the study record, the
// comparison card): its name, caption, no help button, and the forms' face on their light blue.
void dressLaidOutDialog(QDialog& dialog, const QString& name, const QString& caption);

}  // namespace forms
