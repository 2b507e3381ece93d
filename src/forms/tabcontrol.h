#pragma once
// A tabbed control whose pages span the whole control, tab strip included, so that a page's
// coordinates are measured from the control's top-left corner. The strip lies on top in one
// row of fixed slots. Only the pupil changes the front tab: a click on a tab, a key on the tab
// list (Left/Right, Home/End), Ctrl+Tab / Ctrl+Shift+Tab or Ctrl+PageDown / Ctrl+PageUp from
// anywhere in the window, or assistive technology pressing a page tab; all of them go through
// `pressTab`, as a click does.

#include <QStringList>
#include <QWidget>

#include <vector>

namespace forms {

class Surface;

class TabControl : public QWidget
{
    Q_OBJECT
public:
    TabControl(quint32 background, int slotsPerRow, int stripHeight, double captionPoints, QWidget* parent = nullptr);

    Surface* addTab(const QString& caption);
    Surface* page(int index) const { return pages_[std::size_t(index)]; }
    int count() const { return int(pages_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;  // in the control's coordinates
    QString tabText(int index) const { return captions_[index]; }

    // The pupil's choice of tab `index`, by a click, a key or assistive technology.
    void pressTab(int index);
    // The strip of tabs: a page tab list that takes the focus by Tab, first in its window.
    QWidget* strip() const;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressNextTab();
    void pressPreviousTab();

    class Strip;
    quint32 background_;
    int slotsPerRow_;
    int stripHeight_;
    double captionPoints_;
    Strip* strip_;
    QStringList captions_;
    std::vector<Surface*> pages_;
    int current_ = -1;
};

}  // namespace forms
