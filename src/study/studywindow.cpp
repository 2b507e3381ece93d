/*
 * Chains the record table's load to the platform's readability check.
 */
#include "study/studywindow.h"

#include "platform/messages.h"

namespace study {

bool readDataFile(data::RecordTable& table, qint16& recordCount, data::OpenMode mode, QWidget* window)
{
    // As an argument, the load finishes before the check starts.
    return platform::dataFileReadable(data::loadRecordTable(table, recordCount, mode), window);
}

}  // namespace study
