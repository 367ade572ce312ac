// The immediate-mode button: hover test, click, pictures and caption.
#include "widgets/button.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "media/bank_items.h"
#include "platform/headless/headless_backend.h"

namespace {

// Each test starts with a fresh game object, newly allocated sound channels, a bank holding only
// "Enter", and a default-size button with no pressed picture. The headless backend records draw
// calls and holds fake input.
class Button : public ::testing::Test {
  protected:
    Button() : backend(plat::UseHeadless()) {
        // The driver is chosen before channels are allocated below.
        plat::SetAudioDriver("OpenAL Generic Software");
        App = TGAME();
        // Channels are allocated after App is reset, since the assignment replaces the whole
        // object.
        for (plat::Channel& channel : App.SoundChannels) channel = plat::AllocChannel();
        SoundBank = TSOUNDBANK::Create();
        AddTestSound("Enter");
        button = TButton::Create(MenuButtonWidth, MenuButtonHeight);
        button->SetImages(idle, hover, nullptr);
        CurrentScreen = "Elsewhere";  // no screen logic in App.UpdateFrame
    }
    ~Button() override {
        // The global game object and screen are restored so later tests start from the menu state.
        App = TGAME();
        CurrentScreen = "Menu";
    }

    void PointAt(int x, int y) {
        backend.input.mouseX = x;
        backend.input.mouseY = y;
    }
    // Adds one pending click. held tells whether the button is still down, so Press(false) is a
    // press and release within one frame.
    void Press(bool held) {
        backend.input.mouseHits[plat::MouseLeft]++;
        backend.input.mouseDown[plat::MouseLeft] = held;
    }
    // The image of the last stretched picture drawn.
    std::string DrawnImage() {
        // Searches newest first, so the last picture wins. Returns an empty string if none was
        // drawn.
        for (auto it = backend.calls.rbegin(); it != backend.calls.rend(); ++it) {
            if (it->kind == plat::DrawCall::Kind::ImageRect) return it->image;
        }
        return "";
    }

    plat::HeadlessBackend& backend;
    // Test pictures are 64 x 16 while the button is larger, so the tests check the stretched
    // rectangle, not the image size.
    plat::Image idle = MakeTestImage("idle", 64, 16, false);
    plat::Image hover = MakeTestImage("hover", 64, 16, false);
    std::shared_ptr<TButton> button;
};

// Width and height 0 fall back to the size given to Create, here 260 x 39.
TEST_F(Button, ZeroSizeMeansTheDefaultAndTheCaptionIsCentred) {
    PointAt(0, 0);
    // The picture must take on this alpha, while the caption is drawn fully opaque.
    plat::SetAlpha(0.5f);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonIdle);
    // Exactly two calls: the picture first, then the caption.
    ASSERT_EQ(backend.calls.size(), 2u);
    const plat::DrawCall& picture = backend.calls[0];
    EXPECT_EQ(picture.image, "idle");
    EXPECT_EQ(picture.x, 270);
    EXPECT_EQ(picture.y, 200);
    EXPECT_EQ(picture.w, 260);
    EXPECT_EQ(picture.h, 39);
    EXPECT_EQ(picture.state.alpha, 0.5f);

    const plat::DrawCall& caption = backend.calls[1];
    EXPECT_EQ(caption.kind, plat::DrawCall::Kind::Text);
    EXPECT_EQ(caption.image, "Play");
    // Centred: left edge plus half of 260, minus half the text width. The same rule applies
    // vertically with 19.5.
    EXPECT_EQ(caption.x, 270 + 130.0f - plat::TextWidth("Play") / 2);
    EXPECT_EQ(caption.y, 200 + 19.5f - plat::TextHeight("Play") / 2);
    EXPECT_EQ(caption.state.r, 20);
    EXPECT_EQ(caption.state.g, 50);
    EXPECT_EQ(caption.state.b, 70);
    EXPECT_EQ(caption.state.alpha, 1.0f);

    // After drawing, the state is white at alpha 1, not the 0.5 set before the call.
    const plat::DrawState& after = plat::GetDrawState();
    EXPECT_EQ(after.r + after.g + after.b, 3 * 255);
    EXPECT_EQ(after.alpha, 1.0f);
}

struct PointerCase {
    int x, y;
    bool inside;
};

class ButtonEdges : public Button, public ::testing::WithParamInterface<PointerCase> {};

// The "Undo" button of the game screen: x 392, y 5, 116 x 32.
TEST_P(ButtonEdges, OnlyStrictlyInsideTakesTheClick) {
    const PointerCase& c = GetParam();
    PointAt(c.x, c.y);
    // The box spans x 392..508 and y 5..37, and every edge counts as outside. So 393 and 507, 6
    // and 36 are the outermost points inside.
    EXPECT_EQ(button->DrawButton("Undo", 392, 5, 116, 32), c.inside ? ButtonHover : ButtonIdle);
    Press(true);
    EXPECT_EQ(button->DrawButton("Undo", 392, 5, 116, 32), c.inside ? ButtonClicked : ButtonIdle);
    // Outside, the press is not even read: it stays pending.
    EXPECT_EQ(backend.input.mouseHits[plat::MouseLeft], c.inside ? 0 : 1);
}

// Seven pointer positions: one per edge, two just inside, one far away.
INSTANTIATE_TEST_SUITE_P(Pointer, ButtonEdges,
                         ::testing::Values(PointerCase{392, 15, false},  // left edge
                                           PointerCase{393, 6, true},    // just inside
                                           PointerCase{508, 15, false},  // right edge
                                           PointerCase{507, 36, true},   // bottom-right
                                           PointerCase{450, 5, false},   // top edge
                                           PointerCase{450, 37, false},  // bottom edge
                                           PointerCase{300, 300, false}));

TEST_F(Button, ClickFrameShowsTheIdlePictureAndPlaysEnterOnce) {
    PointAt(300, 220);
    Press(true);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonClicked);
    EXPECT_EQ(button->State, ButtonClicked);
    // No pressed picture is set, so the click frame falls back to idle, not hover.
    EXPECT_EQ(DrawnImage(), "idle");
    EXPECT_EQ(backend.audio->played, std::vector<std::string>{"Enter"});

    // Next frame, button still held, no new press: hover, no second click.
    backend.calls.clear();
    // The press was used up by the click. The button stays down with no new hit, so this frame
    // only hovers.
    EXPECT_EQ(App.UpdateFrame(), 1);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonHover);
    EXPECT_EQ(DrawnImage(), "hover");
    EXPECT_EQ(backend.audio->played.size(), 1u);
}

TEST_F(Button, PressedPictureShowsWhenThereIsOne) {
    button->SetImages(idle, hover, MakeTestImage("pressed", 64, 16, false));
    PointAt(300, 220);
    // A press already released within the frame still counts as a click.
    Press(false);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonClicked);
    EXPECT_EQ(DrawnImage(), "pressed");
}

TEST_F(Button, SoundsOffClicksSilently) {
    // Muting drops the sound, but the click is still reported.
    App.SoundsOn = 0;
    PointAt(300, 220);
    Press(false);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonClicked);
    EXPECT_TRUE(backend.audio->played.empty());
}

// The first button reads the pending hit. The second, spanning 280..540 x 210..249, contains the
// pointer too but only hovers.
TEST_F(Button, OverlappingButtonsTheFirstDrawnTakesTheClick) {
    PointAt(300, 220);
    Press(false);
    EXPECT_EQ(button->DrawButton("A", 270, 200, 0, 0), ButtonClicked);
    EXPECT_EQ(button->DrawButton("B", 280, 210, 0, 0), ButtonHover);
}

// A press made away from any button stays pending while held. It clicks whichever button the
// pointer later reaches, and only once.
TEST_F(Button, PressHeldElsewhereClicksTheButtonThePointerReaches) {
    PointAt(10, 10);
    Press(true);
    ASSERT_EQ(App.UpdateFrame(), 1);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonIdle);
    PointAt(300, 220);
    ASSERT_EQ(App.UpdateFrame(), 1);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonClicked);
    ASSERT_EQ(App.UpdateFrame(), 1);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonHover);
}

// A press already released when UpdateFrame runs, with no button drawn that frame, is dropped; the
// button then only hovers.
TEST_F(Button, PressReleasedBeforeTheUpdateEndsIsForgotten) {
    PointAt(300, 220);
    Press(false);
    ASSERT_EQ(App.UpdateFrame(), 1);
    EXPECT_EQ(button->DrawButton("Play", 270, 200, 0, 0), ButtonHover);
}

}  // namespace
