#include "data/regularfile.h"

// Each system opens and reads in a file of its own (regularfile_posix.cpp, regularfile_windows.cpp).

namespace data {

FileBytes readRegularFile(const QString& path, qint64 maxBytes) { return OpenedForReading(path).read(maxBytes); }

}  // namespace data
