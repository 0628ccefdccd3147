#pragma once
// The pictures compiled into the program (Qt resources under ":/tevaro/", as
// plain pixels that the build made from the drawings in art/, pixel_file.h):
// the banner drawn for device pixel ratios 1, 2 and 3 ("banner.pixels",
// "banner@2x.pixels", "banner@3x.pixels") and the icon in several sizes
// ("icon-16.pixels" ...). A screen of another ratio gets the next larger
// drawing, reduced smoothly: never an enlarged one.

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace tevaro {

// The drawing of that name for a device pixel ratio, with that ratio set.
QPixmap artworkFor(const char* name, qreal devicePixelRatio);

// The window icon, drawn for the title bar and the task switcher at a device pixel ratio.
QIcon windowIconArtwork(qreal devicePixelRatio);

// The banner, showing the drawing for its screen's device pixel ratio; on
// moving to a screen of another ratio it takes the drawing for that one.
class Banner final : public QLabel {
public:
    explicit Banner(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeArtwork();
    qreal ratio_ = 0;
};

}  // namespace tevaro
