/*
 * Maps a tab's index, in the order of kTabCaptions, to its control table.
 */
#include "charts/charttabs.h"

#include "charts/chartrows.h"

namespace charts {

forms::ControlTable tabControls(int index)
{
    switch (index) {
    case 0: return igneousByMineralsTab();
    case 1: return igneousByTextureTab();
    case 2: return clasticTab();
    case 3: return pyroclasticBiogenicChemicalTab();
    case 4: return launcherTab();
    }
    // An index outside 0 to 4 gets an empty table.
    return {};
}

}  // namespace charts
