#pragma once
// The worksheet on A4 portrait: a heading with the answer choices, then the twelve questions
// (as many pages as they take), and the answer key on a page of its own, last.

namespace handouts {

class PdfDocument;
struct Worksheet;

void drawWorksheet(PdfDocument& document, const Worksheet& sheet);
void drawAnswerKey(PdfDocument& document, const Worksheet& sheet);

}  // namespace handouts
