#pragma once

#include <memory>
#include <span>
#include <utility>

#include "engine/component.h"
#include "engine/follow_camera.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "game/block.h"
#include "game/finish_platform.h"
#include "game/layer_cake.h"
#include "game/player_controller.h"
#include "game/structure_layer.h"
#include "game/type_color_layer.h"

// The generator's values set in the scene; they are private fields of the generator.
struct GenerateManagerSceneValues {
  Engine::Prefab<Block> prefabBlock;
  Engine::Vector3 StartPosition;
  LayerCakeList allLayersCakeInBlock;
  Engine::Prefab<::FinishPlatform> prefabFinishPlatform;
  Engine::Ref<Engine::Transform> parentBlocks;
  Engine::Prefab<PlayerController> prefabPlayerController;
  Engine::Ref<Engine::FollowCamera> followCamera;
};

// Builds the tower of a level: its runs of blocks, the finish platform below and the character
// above, and hands them to the game controller. The whole tower is laid out at once (its runs,
// colours, IDs and places), but a block's object is made only once the broken blocks come within
// kBlocksMadeAhead of it: a tower of 50,000 blocks is then a few hundred objects at any time, and
// the character, the camera and physics only ever reach the blocks near the top. The block lists
// (the tower's and each run's) hold the blocks made so far, in order; TowerBlocks and
// StandingBlocks count the whole tower.
class GenerateManager : public Engine::Component, private GenerateManagerSceneValues {
 public:
  using SceneValues = GenerateManagerSceneValues;

  explicit GenerateManager(SceneValues values) : SceneValues(std::move(values)) {}

  static Engine::Ref<GenerateManager> Instance;

  TypeColorLayer CurrTypeColorLayer = TypeColorLayer::Multy;
  std::shared_ptr<BlockList> CurrListBlocks;
  std::shared_ptr<StructureLayerList> CurrStructureLayers;

  void Awake() override;
  void Start() override;

  // Gives the colours, in their order, new looks (a palette for another colour vision), each with
  // its symbol when `marked`: the character's and the blocks' materials, and the runs of the tower
  // standing, change at once.
  void ShowColours(std::span<const Engine::Color32> looks, bool marked);

  void GenerateLevel(int countBlock);
  void GenerateLevelSingleColor(int countBlock);
  void RestartLevel();
  // Lays a run's blocks out below those before it (their objects come with MakeBlocksThrough).
  std::shared_ptr<StructureLayer> GenerateLayer(const std::shared_ptr<StructureLayer>& layer);
  // Makes the objects of the blocks down to this ID (those not made yet), in order.
  void MakeBlocksThrough(int lastID);
  int TowerBlocks() const { return NumberBlock; }
  // Counts the towers built, a retry's included: what is placed on a tower watches it to know
  // when its tower has been replaced (the block list is one object, reused for every tower).
  int TowersBuilt() const { return towersBuilt_; }
  // Blocks not broken: those standing and those not made yet.
  int StandingBlocks() const;
  // Where the block of this ID stands.
  Engine::Vector3 BlockPosition(int ID) const;

  // How far below the highest block standing the blocks' objects are made: well past what the
  // camera shows and what physics can reach in a frame.
  static constexpr int kBlocksMadeAhead = 160;
  LayerCakeList GenerateNewListMaterialForLevel();
  int NewLayer(int prevNumberLayer);
  int NoRepeatNumber(int prevNumberLayer);

  Engine::Vector3 GetStartPosition() const { return StartPosition; }

  static void ResetClassState();

 private:
  void BeginBuild(TypeColorLayer type);
  // The size of the next run: draws r in [3, bound) and takes r mod (remaining + 1), the whole
  // rest once 5 or fewer remain; a draw whose remainder is 0 also takes the whole rest.
  static int DrawRunSize(int remaining, int bound);
  static int RunBound(int countBlock);
  void LayBlocksAndCharacter();
  void RemoveCurrentTower();

  int NumberBlock = 0;
  int NumberStructure = 0;
  int towersBuilt_ = 0;
  // The run the next block to make belongs to.
  std::size_t runToMake_ = 0;
  Engine::Ref<PlayerController> builtCharacter;
};
