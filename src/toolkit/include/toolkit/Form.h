#pragma once
// A top-level window: caption, outer and client size, and a drawing surface that is not persistent.

#include "toolkit/Canvas.h"
#include "toolkit/Component.h"

#include <memory>
#include <optional>

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    String Caption() const;
    void SetCaption(const String& caption);
    // The window's icon from the program's resources: ":/icons/<name>-16.png", -32 and -64.
    void SetIcon(const String& name);

    // Outer size, frame included.
    int Width() const override;
    int Height() const override;
    void SetWidth(int width);
    void SetHeight(int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    // The window's own surface: what is drawn on it lasts until the window system
    // repaints that area (covered and uncovered, restored) or the window is recoloured or resized.
    TCanvas* Canvas();

    // Chains the keyboard focus through the controls in their tab order, containers' children after them.
    void UpdateTabOrder();
    void Show();
    // Runs OnCreate once the stored components are loaded.
    void DoCreate();

    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnCreate;

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    class Surface;
    void ApplyOuterSize();
    QMargins FrameMargins() const;

    std::unique_ptr<Surface> surface_;
    std::optional<QSize> requestedOuterSize_;
};
