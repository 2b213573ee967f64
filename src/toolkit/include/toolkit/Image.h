#pragma once
// A picture control whose canvas is a persistent bitmap of the control's size.

#include "toolkit/Canvas.h"
#include "toolkit/Component.h"

#include <QImage>
#include <memory>

class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    // The picture is created white, at the control's size, on first use.
    TCanvas* Canvas();
    // Empty until something has been drawn; at the screen's resolution (devicePixelRatio).
    const QImage& Picture() const;

private:
    class PictureCanvas;
    std::unique_ptr<PictureCanvas> canvas_;
};
