// The one clickable button of the game, drawn and polled in immediate mode: a
// screen calls DrawButton in every frame the button exists and acts on result 2.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

// DrawButton results.
inline constexpr int ButtonIdle = 0;
inline constexpr int ButtonHover = 1;
inline constexpr int ButtonClicked = 2;

// The size of every menu button, the default of the shared button.
inline constexpr float MenuButtonWidth = 260.0f;
inline constexpr float MenuButtonHeight = 39.0f;

class TButton {
  public:
    plat::Image IdleImage;  // also the fallback of the two below
    plat::Image HoverImage;
    plat::Image PressedImage;
    int State = ButtonIdle;  // result of the last DrawButton
    float Width = 0.0f;      // used when a call passes width 0
    float Height = 0.0f;     // used when a call passes height 0

    static std::shared_ptr<TButton> Create(float width, float height);
    void SetImages(plat::Image idle, plat::Image hover, plat::Image pressed);
    void SetSize(float width, float height);
    // (x, y) is the top-left corner; a width or height of exactly 0 means the
    // button's own. Returns ButtonIdle, ButtonHover or ButtonClicked.
    int DrawButton(const std::string& caption, float x, float y, float width, float height);
};

// Every button of every screen is drawn through this one object; media loading
// gives it its pictures.
extern std::shared_ptr<TButton> SharedButton;
