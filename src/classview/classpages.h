#pragma once
// The class view on A4 portrait: the rocks and pairs to teach again and the class's grid on
// the first page (the grid rendered by the record's own grid widget), the pupils' rows after
// (one page for a class of up to about fifty).

namespace handouts {
class PdfDocument;
}

namespace classview {

struct ClassSummary;

void drawClassPages(handouts::PdfDocument& document, const ClassSummary& summary);

}  // namespace classview
