#include "widgets/button.h"

#include "media/sound_bank.h"
#include "widgets/label.h"

// Sized like a menu button from the start, so nothing can draw through a null
// object; media loading replaces it with the one that has the pictures.
std::shared_ptr<TButton> SharedButton = TButton::Create(MenuButtonWidth, MenuButtonHeight);

std::shared_ptr<TButton> TButton::Create(float width, float height) {
    auto button = std::make_shared<TButton>();
    button->Width = width;
    button->Height = height;
    return button;
}

void TButton::SetImages(plat::Image idle, plat::Image hover, plat::Image pressed) {
    IdleImage = std::move(idle);
    HoverImage = std::move(hover);
    PressedImage = std::move(pressed);
}

void TButton::SetSize(float width, float height) {
    Width = width;
    Height = height;
}

int TButton::DrawButton(const std::string& caption, float x, float y, float width, float height) {
    if (width == 0.0f) width = Width;
    if (height == 0.0f) height = Height;
    State = ButtonIdle;

    // Strict on all four sides: a pointer exactly on an edge is outside.
    const auto mx = static_cast<float>(plat::MouseX());
    const auto my = static_cast<float>(plat::MouseY());
    if (x < mx && mx < x + width && y < my && my < y + height) {
        State = ButtonHover;
        // Read only while hovering, so a press made elsewhere and still held is
        // left for the first button the pointer reaches.
        if (plat::MouseHit(plat::MouseLeft) != 0) {
            State = ButtonClicked;
            if (auto click = SoundBank->Find("Enter")) click->Play();
        }
    }

    plat::Image image = IdleImage;
    if (State == ButtonHover && HoverImage) image = HoverImage;
    if (State == ButtonClicked && PressedImage) image = PressedImage;
    plat::DrawImageRect(image, x, y, width, height, 0);

    plat::SetColor(20, 50, 70);
    plat::SetAlpha(1.0f);
    const int halfTextWidth = plat::TextWidth(caption) / 2;
    const int halfTextHeight = plat::TextHeight(caption) / 2;
    DrawLabel(caption, x + width / 2 - static_cast<float>(halfTextWidth),
              y + height / 2 - static_cast<float>(halfTextHeight));
    plat::SetColor(255, 255, 255);
    return State;
}
