/*
 * Makes the prefabs for the tower's blocks, finish platform and coins, and for the character that
 * descends it. Each public function prepares its materials once and captures them by value in a
 * lambda, which builds the objects in a given scene and returns their main component. Objects from
 * one prefab therefore share those materials, while components and child objects are new for each.
 * The character's lambda also builds the face, charge glow and speed lines, and links them to its
 * PlayerController.
 */
#include "scene/tower_templates.h"

#include <array>
#include <memory>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "game/block_size.h"
#include "game/speed_lines.h"
#include "scene/effect_templates.h"
#include "scene/scene_values.h"

// The palette is captured by copy, so the prefab does not depend on the caller's object staying
// alive.
Engine::Prefab<Block> MakeBlockTemplate(const Palette& palette) {
  return Engine::Prefab<Block>([palette](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Block");
    root->SetTag("Block");
    Block* block = root->AddComponent<Block>();
    auto* collider = root->AddComponent<Engine::BoxCollider>();
    collider->size = {kBlockWidth, kBlockHeight, kBlockWidth};
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::RoundedBox;
    // The drawn height is a constant of its own, apart from the collider's, so what is seen can
    // differ from what is hit. A change to one does not carry over to the other.
    renderer->size = {kBlockWidth, kBlockDrawnHeight, kBlockWidth};
    renderer->gloss = 0.25f;
    // The first colour is the starting look, so the palette must hold at least one.
    renderer->material = palette.colours.front()->MaterialForBlock;
    renderer->isStatic = true;
    return block;
  });
}

Engine::Prefab<FinishPlatform> MakeFinishPlatformTemplate() {
  // Made outside the lambda, so every platform of this prefab shares it and a change of its colour
  // shows on all of them.
  auto material = std::make_shared<Engine::Material>("Finish", SceneValues::kFinishPlatformColour.ToColor());
  return Engine::Prefab<FinishPlatform>([material](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Finish Platform");
    root->SetTag("Finish");
    auto* collider = root->AddComponent<Engine::BoxCollider>();
    // Only the width differs from a block; both heights are the block's, so the platform takes the
    // same room in the stack.
    collider->size = {SceneValues::kFinishPlatformWidth, kBlockHeight, SceneValues::kFinishPlatformWidth};
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::RoundedBox;
    renderer->size = {SceneValues::kFinishPlatformWidth, kBlockDrawnHeight, SceneValues::kFinishPlatformWidth};
    renderer->gloss = 0.4f;
    renderer->material = material;
    return root->AddComponent<FinishPlatform>();
  });
}

Engine::Prefab<Vantor::Level::MoneyCollectionTrigger> MakeCoinTemplate() {
  auto material = std::make_shared<Engine::Material>("Coin", SceneValues::kCoinColour.ToColor());
  return Engine::Prefab<Vantor::Level::MoneyCollectionTrigger>([material](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Coin");
    auto* trigger = root->AddComponent<Engine::CircleCollider>();
    trigger->isTrigger = true;
    trigger->radius = SceneValues::kCoinRadius;
    auto* renderer = root->AddComponent<Engine::MeshRenderer>();
    renderer->shape = Engine::MeshShape::Ball;
    // A ball flattened in depth. Its size is given as radii, unlike the full widths of the boxes
    // above, so the same constant serves the trigger and the visible face.
    renderer->size = {SceneValues::kCoinRadius, SceneValues::kCoinRadius, SceneValues::kCoinHalfThickness};
    renderer->gloss = 0.9f;
    renderer->material = material;
    auto* coin = root->AddComponent<Vantor::Level::MoneyCollectionTrigger>();
    coin->moneyCount = SceneValues::kCoinValue;
    return coin;
  });
}

namespace {

// The kinds of the character's face parts, each with its own colour and gloss.
struct FaceFeature {
  // Names both the material and the scene object of the part.
  const char* name;
  Engine::Color colour;
  float gloss;
  Engine::Vector3 size;
};
// The values index kFaceFeatures and the materials made from it, so they must stay in the order of
// that table.
enum Feature : std::size_t { kEye, kGlint, kSmile };
constexpr std::array<FaceFeature, 3> kFaceFeatures{{
    {"Eye", {0.12f, 0.1f, 0.16f, 1.0f}, 0.9f, {0.055f, 0.07f, 0.04f}},
    {"Glint", {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, {0.018f, 0.018f, 0.01f}},
    {"Smile", {0.35f, 0.1f, 0.15f, 1.0f}, 0.3f, {0.07f, 0.022f, 0.03f}},
}};

// Nearly opaque white: an alpha of 235 out of 255 is about 92%.
constexpr Engine::Color32 kCharacterRim{255, 255, 255, 235};

// A face towards the camera, placed from the middle of the body: two dark eyes with a glint each
// up and to the left, and a small smile.
struct FacePart {
  Feature feature;
  Engine::Vector3 at;
};
// Negative z is towards the camera. Both glints move by -0.015 in x, to -0.115 and 0.085, instead
// of mirroring each other, so the light seems to come from one side. They lie 0.04 in front of the
// eye's centre, as much as the eye's own depth, so that they are not buried in it.
constexpr std::array<FacePart, 5> kFace{{
    {kEye, {-0.1f, 0.06f, -0.25f}},
    {kGlint, {-0.1f - 0.015f, 0.085f, -0.29f}},
    {kEye, {0.1f, 0.06f, -0.25f}},
    {kGlint, {0.1f - 0.015f, 0.085f, -0.29f}},
    {kSmile, {0.0f, -0.08f, -0.265f}},
}};

// Where the streaks of a driven descent pass, about the character: across, their place in the
// stream (0 to 1, spread so that no two pass together), and in depth, clear of its body and in
// front of the tower's face or beside it.
struct StreakPlace {
  float across;
  // Multiplied by the stretch of the speed lines to give the starting height.
  float inStream;
  float depth;
};
// The closest neighbours in the stream are 0.07 apart, such as 0.55 and 0.62; a new streak should
// go into one of the wider gaps, such as the one between 0 and 0.18.
constexpr std::array<StreakPlace, 10> kStreaks{{
    {-1.15f, 0.0f, -0.7f},
    {-0.75f, 0.37f, -1.02f},
    {-0.5f, 0.71f, -1.0f},
    {0.55f, 0.18f, -1.0f},
    {0.8f, 0.55f, -1.04f},
    {1.2f, 0.9f, -0.6f},
    {-1.3f, 0.45f, -0.3f},
    {1.05f, 0.27f, -1.0f},
    {-0.95f, 0.83f, -1.06f},
    {0.45f, 0.62f, -1.08f},
}};

// Hangs the streaks below the character so that they travel with it. The link back to the
// PlayerController is left to the caller, because that component does not exist yet at this point.
SpeedLines* BuildSpeedLines(Engine::Scene& scene, Engine::Transform& character) {
  Engine::GameObject* root = scene.CreateGameObject("Speed Lines", &character);
  auto* lines = root->AddComponent<SpeedLines>();
  // The same constant as the controller's speed, so the lines reach full strength at the speed of
  // a driven descent.
  lines->fullSpeed = SceneValues::kDescentSpeed;
  for (const StreakPlace& place : kStreaks) {
    Engine::GameObject* object = scene.CreateGameObject("Streak", &root->GetTransform());
    // A share of the stretch becomes a height: 0.37 puts the streak 37% of the way along it.
    object->GetTransform().SetLocalPosition({place.across, place.inStream * lines->stretch, place.depth});
    auto* glow = object->AddComponent<Engine::MeshRenderer>();
    glow->shape = Engine::MeshShape::Glow;
    // Each streak fades on its own.
    glow->material = std::make_shared<Engine::Material>("Streak", Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    // Inactive, and with an alpha of zero, so no streak shows before the descent is driven.
    object->SetActive(false);
  }
  return lines;
}

}  // namespace

Engine::Prefab<PlayerController> MakeCharacterTemplate() {
  Engine::Color chargeColour = SceneValues::kChargeColour.ToColor();
  chargeColour.a = 0.85f;  // bold: a charge is seen at a glance
  auto chargeMaterial = std::make_shared<Engine::Material>("Charge", chargeColour);
  // Sized by the feature table, so a new kind of face part gets its material without a change
  // here.
  std::array<Engine::MaterialPtr, kFaceFeatures.size()> faceMaterials;
  for (std::size_t i = 0; i < kFaceFeatures.size(); ++i) {
    faceMaterials[i] = std::make_shared<Engine::Material>(kFaceFeatures[i].name, kFaceFeatures[i].colour);
  }
  // The settings that are the same for every character, including the burst templates, are filled
  // in once here. The parts that belong to a single character are added inside the lambda.
  PlayerController::TemplateValues values;
  values.speed = SceneValues::kDescentSpeed;
  values.BeginSpeed = SceneValues::kBeginSpeed;
  values.distanceJump = SceneValues::kDistanceJump;
  values.IsActiveTouch = SceneValues::kInputArmedAtStart;
  values.particleDead = MakeDeathBurstTemplate();
  values.particleConstacs = MakeLandingBurstTemplate();
  values.particleDestroyBlock = MakeBlockBreakBurstTemplate();
  values.particleBlockChips = MakeBlockChipsTemplate();
  values.flashBlock = MakeBlockFlashTemplate();
  return Engine::Prefab<PlayerController>([chargeMaterial, faceMaterials, values](Engine::Scene& scene) {
    Engine::GameObject* root = scene.CreateGameObject("Character");
    root->SetTag("Player");
    auto* body = root->AddComponent<Engine::Rigidbody>();
    // Keeps the body simulated even while it rests.
    body->allowSleep = false;
    root->AddComponent<Engine::CircleCollider>()->radius = SceneValues::kCharacterRadius;
    auto* animator = root->AddComponent<Engine::Animator>();

    // The mesh is a child of the root, which holds the rigidbody and the collider. The squash and
    // the face belong to this child, so deforming the body leaves the shape used for collisions
    // alone.
    Engine::GameObject* bodyMesh = scene.CreateGameObject("Body", &root->GetTransform());
    auto* mesh = bodyMesh->AddComponent<Engine::MeshRenderer>();
    mesh->shape = Engine::MeshShape::Ball;
    mesh->size = {SceneValues::kCharacterRadius, SceneValues::kCharacterRadius, SceneValues::kCharacterRadius};
    mesh->gloss = 1.0f;
    // A light outline, so the character stands out against a tower of its own colour.
    mesh->rim = kCharacterRim;
    for (const FacePart& part : kFace) {
      const FaceFeature& feature = kFaceFeatures[part.feature];
      Engine::GameObject* object = scene.CreateGameObject(feature.name, &bodyMesh->GetTransform());
      // Relative to the body's mesh, so the face follows its movement and squash.
      object->GetTransform().SetLocalPosition(part.at);
      auto* renderer = object->AddComponent<Engine::MeshRenderer>();
      renderer->shape = Engine::MeshShape::Bead;
      renderer->size = feature.size;
      renderer->gloss = feature.gloss;
      // Parts of one kind share a material: both eyes use one, and so do both glints.
      renderer->material = faceMaterials[part.feature];
    }
    auto* squash = bodyMesh->AddComponent<BodySquash>();
    // Collider, mesh and squash all take this radius and have to change together.
    squash->radius = SceneValues::kCharacterRadius;

    Engine::GameObject* charge = scene.CreateGameObject("Charge", &root->GetTransform());
    // Behind the body, so that it rings the character in a halo and leaves its face and colour
    // clear.
    charge->GetTransform().SetLocalPosition({0.0f, 0.0f, SceneValues::kChargeGlowBehind});
    auto* glow = charge->AddComponent<Engine::MeshRenderer>();
    glow->shape = Engine::MeshShape::Glow;
    glow->size = {SceneValues::kChargeGlowRadius, SceneValues::kChargeGlowRadius, SceneValues::kChargeGlowRadius};
    glow->gloss = 0.2f;
    glow->material = chargeMaterial;
    auto* sparks = charge->AddComponent<Engine::ParticleSystem>();
    // The charge object is switched off below, so the burst waits until the object is switched on.
    sparks->playOnAwake = true;
    sparks->startColor = SceneValues::kChargeColour.ToColor();
    sparks->burstCount = 28;
    sparks->size = 0.1f;
    charge->SetActive(false);

    SpeedLines* speedLines = BuildSpeedLines(scene, root->GetTransform());

    // A copy for this character alone. The captured values are const and serve every instance,
    // while the sparks and the squash set below belong to the objects just built.
    PlayerController::TemplateValues characterValues = values;
    characterValues.particleCharge = sparks;
    characterValues.bodySquash = squash;
    auto* character = root->AddComponent<PlayerController>(std::move(characterValues));
    character->Mesh = mesh;
    character->anim = animator;
    // Completes the link that BuildSpeedLines left open, now that the controller exists.
    speedLines->character = character;
    // The touch input's finger events drive the character.
    scene.GetInput().OnFingerDown.Subscribe(character, &PlayerController::TouchDown);
    // Press and release go to the same character. Each character built subscribes for itself, so
    // two in one scene would both answer the same finger.
    scene.GetInput().OnFingerUp.Subscribe(character, &PlayerController::TouchUp);
    return character;
  });
}
