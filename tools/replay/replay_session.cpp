#include "replay_session.h"

#include <ostream>

#include "app/application.h"
#include "fx/emitters.h"
#include "levels/map.h"
#include "media/sprite_bank.h"
#include "playfield/ladybird.h"
#include "screens/play_state.h"
#include "stand_in_media.h"

namespace {

// Both limits of the stardust speed range on each axis, so particles start anywhere within ±3
// horizontally and vertically.
constexpr float StarSpeed = 3.0f;

// A value-initialised state: no key held and no key hit.
plat::InputState CleanInput() {
    return plat::InputState{};
}

// Arrows are held (keyDown) for the frame, while S and Z count as a single hit (keyHits = 1). Case
// is folded here; settling is decided by Play. Any other character, such as '.', yields clean
// input, which is how '.' becomes an empty frame.
plat::InputState InputFor(char move) {
    plat::InputState input = CleanInput();
    switch (move) {
        case 'U':
        case 'u':
            input.keyDown[plat::KeyArrowUp] = true;
            break;
        case 'R':
        case 'r':
            input.keyDown[plat::KeyArrowRight] = true;
            break;
        case 'D':
        case 'd':
            input.keyDown[plat::KeyArrowDown] = true;
            break;
        case 'L':
        case 'l':
            input.keyDown[plat::KeyArrowLeft] = true;
            break;
        case 'S':
        case 's':
            input.keyHits[plat::KeyEnter] = 1;
            break;
        case 'Z':
        case 'z':
            input.keyHits[plat::KeyBackspace] = 1;
            break;
        default:
            break;
    }
    return input;
}

// Only a Moving value of exactly 1 counts as moving.
bool AnythingMoving() {
    for (const GameObjectRef& object : GameObjects) {
        if (object->Moving == 1) return true;
    }
    return false;
}

// rfind at position 0 is a prefix test, so "Wall_7" matches and "Floor" matches exactly; these are
// left out of the object report.
bool IsFloorOrWall(const TGAMEOBJECT& object) {
    return object.Kind == "Floor" || object.Kind.rfind("Wall", 0) == 0;
}

}  // namespace

ReplaySession::ReplaySession() {
    plat::ResetState();
    // The pointer stays valid for the session and is the way every later call reads input, draw
    // records and sounds.
    backend_ = &plat::UseHeadless();
    // Effects end at once, so every channel is free and every Play call is heard.
    backend_->soundFrames = 0;
    plat::OpenDisplay(ReplayDisplayWidth, ReplayDisplayHeight, 0, 60);
    // Uses the first audio driver name the headless back end lists.
    plat::SetAudioDriver(backend_->audioNames.front());
    App.SoundsOn = 1;
    // Each of the application's sound channels is given a fresh channel.
    for (plat::Channel& channel : App.SoundChannels) channel = plat::AllocChannel();
    InstallStandInMedia();
    // With a zero view offset an object's X and Y are used as drawn, without a centring shift.
    SpriteBank->SetOffset(0, 0);
    // Particles from an earlier session would otherwise still be updated and drawn in this one.
    TSTARDUST_EMITTER::Clear();
    TBLOCKEXPLOSION_EMITTER::Clear();
    TSTARDUST_EMITTER::Configure(0, 0, StarSpeed, -StarSpeed, StarSpeed, -StarSpeed, "Blue");
}

// Clears the ladybird state and every game object first, so loading again never mixes two levels.
bool ReplaySession::LoadFile(const std::string& path) {
    TPLAYER::ResetLevelState();
    TGAMEOBJECT::ClearAll();
    return TMAP::LoadLevelFile(path, path);
}

void ReplaySession::LoadBytes(const std::string& bytes) {
    TPLAYER::ResetLevelState();
    TGAMEOBJECT::ClearAll();
    TMAP::BuildLevel(bytes);
}

// '.' counts as a move; for "URx" the result is 'x', and for an empty string it is none.
std::optional<char> ReplaySession::UnknownMove(const std::string& moves) {
    for (char move : moves) {
        if (std::string("URDLSZurdlsz.").find(move) == std::string::npos) return move;
    }
    return std::nullopt;
}

// Objects update before the emitters, and everything draws before Flip records the frame, which is
// the order the game screen uses.
void ReplaySession::Frame(const plat::InputState& input) {
    backend_->input = input;
    // The record of a frame is about as long as the last one's: one allocation
    // instead of a dozen growing copies.
    backend_->calls.reserve(backend_->lastFrame.size());
    TGAMEOBJECT::UpdateAll();
    TSTARDUST_EMITTER::Update();
    TBLOCKEXPLOSION_EMITTER::Update();
    TGAMEOBJECT::DrawAll();
    TSTARDUST_EMITTER::Draw();
    TBLOCKEXPLOSION_EMITTER::Draw();
    plat::Flip(true);
    // A press not consumed in its frame does not carry over.
    backend_->input = CleanInput();
    // Every frame is counted, including input frames and settling frames.
    ++frames_;
}

// Stops at the first frame that begins with nothing moving, so it runs no frames if all is still,
// and it never runs more than 64.
void ReplaySession::Settle() {
    for (int i = 0; i < ReplaySettleLimit && AnythingMoving(); ++i) Frame(CleanInput());
}

void ReplaySession::Play(const std::string& moves) {
    for (char move : moves) {
        Frame(InputFor(move));
        // For "Rr" the R gets one frame plus settling, while the r gets exactly one frame.
        if (move >= 'A' && move <= 'Z') Settle();
    }
}

std::vector<std::string> ReplaySession::Sounds() const {
    // No audio record yields an empty list.
    return backend_->audio ? backend_->audio->played : std::vector<std::string>{};
}

// Only the most recent message box text is returned.
std::string ReplaySession::Message() const {
    return backend_->messages.empty() ? std::string() : backend_->messages.back();
}

std::string ReplaySession::StateLines() const {
    std::string sounds;
    // Identifiers are joined with commas in the order played, e.g. "Push,Explosion".
    for (const std::string& id : Sounds()) sounds += (sounds.empty() ? "" : ",") + id;
    return "Score=" + std::to_string(Score) + "\nBlocksLeft=" + std::to_string(BlocksLeft) +
           "\nCurrentLadybird=" + CurrentLadybird + "\nFrames=" + std::to_string(frames_) +
           "\nSounds=" + sounds + "\n";
}

std::string ReplaySession::ObjectLines() const {
    std::string lines;
    for (const GameObjectRef& object : GameObjects) {
        if (IsFloorOrWall(*object)) continue;
        // Coordinates are cut to whole numbers toward zero.
        lines += object->Kind + "_" + object->Colour + " " +
                 std::to_string(static_cast<int>(object->X)) + " " +
                 std::to_string(static_cast<int>(object->Y)) + " " +
                 std::to_string(object->Direction) + "\n";
    }
    return lines;
}

// Exit status is 2 for wrong arguments or an unknown move, 1 when the level cannot be loaded (the
// message line is printed before the state), and 0 otherwise.
int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: pimsy-replay LEVEL_FILE MOVES\n";
        return 2;
    }
    const std::string& levelPath = args[0];
    const std::string& moves = args[1];
    if (auto bad = ReplaySession::UnknownMove(moves)) {
        err << "error: unknown move '" << *bad << "'\n";
        return 2;
    }
    ReplaySession session;
    if (!session.LoadFile(levelPath)) {
        out << "Message=" << session.Message() << "\n" << session.StateLines();
        return 1;
    }
    session.Play(moves);
    out << session.StateLines() << session.ObjectLines();
    return 0;
}
