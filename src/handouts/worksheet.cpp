#include "handouts/worksheet.h"

#include "data/catalogue.h"
#include "study/mondai2.h"

namespace handouts {

namespace {

// Igneous and sedimentary rocks in turn, no rock beside its look-alike (安山岩 and 玄武岩, 砂岩
// and 泥岩 stand apart), so that neither the order nor a neighbour gives an answer away.
constexpr std::array<int, kQuestionCount> kRockOrder{3, 8, 6, 11, 1, 9, 4, 12, 2, 7, 5, 10};

constexpr std::array<const char16_t*, kHintCount> kHintLabels{u"第１ヒント", u"第２ヒント", u"第３ヒント",
                                                              u"第４ヒント"};

}  // namespace

int rockOfQuestion(int question) { return kRockOrder[std::size_t(question - 1)]; }

int panelOfHint(int question, int hint)
{
    const mondai2hints::PanelSet& set = mondai2hints::panelsOf(hint);
    // Hints 1 to 3 choose between two panels: question q takes the bits of q − 1, so the first
    // eight questions show the eight sets the quiz can deal, and the rest repeat the first four.
    const bool other = set.otherPanel != 0 && ((question - 1) >> (hint - 1)) & 1;
    return other ? set.otherPanel : set.panel;
}

int completeRecords(data::LoadResult result, qint16 recordCount)
{
    switch (result.end) {
    case data::ReadEnd::OpenFailed: return 0;
    case data::ReadEnd::Complete: return recordCount;
    // The last record begun may be partly stored (at the size limit: the read cannot tell).
    case data::ReadEnd::EndedInsideRecord:
    case data::ReadEnd::TooManyRecords:
    case data::ReadEnd::StoppedAtSizeLimit: return recordCount - 1;
    }
    return 0;
}

std::optional<Worksheet> worksheetFrom(const data::RecordTable& table, int completeRecords)
{
    if (completeRecords < data::dataRowOf(data::kRockCount))
        return std::nullopt;
    Worksheet sheet;
    for (int q = 1; q <= kQuestionCount; ++q) {
        const int rock = rockOfQuestion(q);
        const int row = data::dataRowOf(rock);
        Question question{rock, table.field(row, 1), {}};
        for (int k = 1; k <= kHintCount; ++k) {
            const int field = mondai2hints::fieldOf(panelOfHint(q, k));
            question.hints[std::size_t(k - 1)] = {QString::fromUtf16(kHintLabels[std::size_t(k - 1)]), field,
                                                  table.field(data::kHeaderRow, field), table.field(row, field)};
        }
        sheet.questions.append(question);
    }
    return sheet;
}

}  // namespace handouts
