/*
 * Builds the tab control from the charts' control tables and reads thumbnail sizes from the same
 * rows, matching a catalogue rock to its picture by the name "Image" plus its number.
 */
#include "charts/charttabcontrol.h"

#include "charts/charttabs.h"
#include "forms/formbuilder.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"

#include <string>

namespace charts {

forms::TabControl* buildChartTabs(QWidget* parent)
{
    auto* tabs =
        new forms::TabControl(forms::kLightBlue, kTabSlots, forms::px(kTabHeightTwips), kTabCaptionPoints, parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->resize(forms::px(10815), forms::px(6615));
    for (int tab = 0; tab < kTabCount; ++tab)
        forms::buildForm(tabs->addTab(QString::fromUtf8(kTabCaptions[std::size_t(tab)])), tabControls(tab));
    // Follows the loop that adds the pages addressed here; rock 7, for example, describes the
    // picture Image7.
    for (const data::Rock& rock : data::kCatalogue)
        tabs->page(rock.thumbnailTab)
            ->setPictureDescription("Image" + std::to_string(rock.number), data::rockName(rock.number) + u"の写真"_qs);
    return tabs;
}

QSize thumbnailBox(const data::Rock& rock)
{
    const std::string name = "Image" + std::to_string(rock.number);
    for (const forms::Control& c : tabControls(rock.thumbnailTab))
        if (c.name == name)
            return forms::pxRect(c.at.left, c.at.top, c.at.width, c.at.height).size();
    // qFatal ends the program, so a rock without a picture row yields no size.
    qFatal("charts: no thumbnail %s", name.c_str());
}

}  // namespace charts
