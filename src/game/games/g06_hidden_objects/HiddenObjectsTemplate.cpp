#include "game/games/g06_hidden_objects/HiddenObjectsTemplate.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g06_hidden_objects/FieldLayout.h"
#include "game/games/g06_hidden_objects/HiddenObjectsGame.h"
#include "game/games/g06_hidden_objects/FieldKeyCursor.h"
#include "game/games/g06_hidden_objects/ObjectKinds.h"
#include "game/games/g06_hidden_objects/SceneBackdrop.h"
#include "game/games/g06_hidden_objects/PressSurface.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"

namespace game {

using engine::GameObject;
using namespace game::ui;

namespace {
// A point of the world, no size of its own.
GameObject* Marker(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}
}  // namespace

GameObject* BuildHiddenObjectsTemplate(GameObject* parent) {
    auto* game = BeginGameTemplate<HiddenObjectsGame>(parent, "HOGGameController");
    GameObject* root = game->gameObject();
    root->SetTag("GameController");
    game->objectKinds = ObjectKinds::Load();
    game->findSound = Sound("touch");
    game->hintSound = Sound("show");
    // The first level's timer runs as soon as it shows.
    game->isPaused = false;
    // A circle about as wide as the picture: a tap near a copy finds it, one on a
    // neighbour does not.
    game->objectClickRadius = 0.55f;
    // The icons live in the top bar's own (enlarged) units.
    game->iconsGap = 0.27f;

    GameObject* camera = Fill(root, "Camera");
    camera->AddComponent<engine::Camera>();
    auto* cam = camera->AddComponent<WorldCamera>();

    GameObject* world = Marker(root, "World");
    cam->world = world;

    // The field's backdrop: the meadow, over all the camera shows.
    engine::Image* background = Box(world, "Background", palette::backgroundTop, 0, kCenter, {0, 0}, {5, 5});
    background->raycastTarget = false;
    background->gameObject()->AddComponent<SceneBackdrop>()->cam = cam;

    // Taps that land between the objects are misses; the bot's miss uses the spot.
    auto* field = Marker(world, "Field")->AddComponent<PressSurface>();
    field->transform()->SetSize({400, 400});
    field->onPress = [game](engine::Vec2 at) { game->Miss(at); };
    GameObject* spot = Marker(world, "missSpot");
    spot->transform()->SetSize({0.1f, 0.1f});
    spot->AddComponent<PressSurface>()->onPress = [game](engine::Vec2 at) { game->Miss(at); };
    game->missSpot = spot;

    game->edgeBottom = Marker(world, "EdgeBottom");
    game->edgeLeft = Marker(world, "EdgeLeft");
    game->edgeRight = Marker(world, "EdgeRight");
    game->edgeTop = Marker(world, "EdgeTop");

    // The top bar: a pill whose marker holds the first icon; icons are 0.25 of a kind
    // in these units, so the bar is scaled up to make them a field object's size.
    GameObject* topBar = Marker(world, "TopBar");
    topBar->transform()->SetLocalScale(3.6f);
    engine::Image* base = Box(topBar, "Base", palette::card, 28, kCenter, {0, 0}, {1.25f, 0.28f});
    base->shadowAlpha = palette::cardShadow;
    engine::Image* glass = Box(base->gameObject(), "GlassIcon", palette::primarySoft, 22, kCenter, {-0.27f, 0}, {0.24f, 0.24f});
    glass->raycastTarget = false;
    game->topBar = topBar;

    auto* layout = camera->AddComponent<FieldLayout>();
    layout->layoutTable = HiddenObjectsRules::LayoutTable();
    layout->cam = cam;
    layout->backgroundObject = background->gameObject();
    layout->topBarObject = topBar;
    layout->edgeBottom = game->edgeBottom;
    layout->edgeLeft = game->edgeLeft;
    layout->edgeRight = game->edgeRight;
    layout->edgeTop = game->edgeTop;

    // Keyboard play: the field takes the focus as a whole and moves a cursor of its own.
    auto* keys = root->AddComponent<FieldKeyCursor>();
    keys->game = game;
    keys->world = world;

    // The countdown over the field, above the top bar.
    GameObject* bar = game->progressBar->gameObject()->parent();
    bar->transform()->Place(kTop, {0, 14}, {900, 14});
    bar->SetAsLastSibling();
    return root;
}

}  // namespace game
