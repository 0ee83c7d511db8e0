#pragma once

#include <memory>
#include <optional>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/follow_camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/material.h"
#include "engine/math_types.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/prefab.h"
#include "engine/rigidbody.h"
#include "engine/routine.h"
#include "game/block_flash.h"
#include "game/body_squash.h"
#include "game/layer_cake.h"
#include "game/timer_pariticle_life.h"

class Block;

// How a descent ends: at the next contact, or when the finger lifts.
enum class StateDescent { Single = 0, Constant = 1 };

// Rising towards the bounce target, or not.
enum class TypeMove { Down = 0, Up = 1 };

// Handlers of a broken block take the number of blocks broken in the current press.
using DestroyBlock = Engine::Event<int>;

// Values the character template sets; they are private fields of the character.
struct PlayerControllerTemplateValues {
  float speed = 0.0f;
  float BeginSpeed = 6.0f;
  bool isJump = false;
  Engine::Prefab<Engine::ParticleSystem> particleDead;
  Engine::Prefab<Engine::ParticleSystem> particleConstacs;
  Engine::Prefab<TimerPariticleLife> particleDestroyBlock;
  // What a broken block shows at its own place: its chips and its flash.
  Engine::Prefab<Engine::ParticleSystem> particleBlockChips;
  Engine::Prefab<BlockFlash> flashBlock;
  Engine::Ref<Engine::ParticleSystem> particleCharge;
  // The visible body, squashed on each contact.
  Engine::Ref<BodySquash> bodySquash;
  int currCountDestroyBlockUnderCharge = 0;
  float distanceJump = 5.0f;
  Engine::Vector3 endPos;
  bool IsDelay = false;
  bool IsContact = false;
  bool IsActiveTouch = false;
  float acceleration = 0.0f;
  float timeFly = 0.0f;
  TypeMove typeMove = TypeMove::Down;
};

// The character on top of the tower: it bounces by itself, and a finger drives it down through
// the blocks under it. A block of its own colour breaks; another colour kills it.
class PlayerController : public Engine::Component, private PlayerControllerTemplateValues {
 public:
  using TemplateValues = PlayerControllerTemplateValues;

  explicit PlayerController(TemplateValues values = {}) : TemplateValues(std::move(values)) {}

  static bool IsDescent;
  static bool IsCharge;

  StateDescent CurrStateDescent = StateDescent::Single;
  Engine::Ref<Engine::MeshRenderer> Mesh;
  Engine::Ref<Engine::Animator> anim;
  Engine::MaterialPtr CurrMaterial;
  int countDestroyBlockUnderCharge = 0;
  DestroyBlock OnDestroyBlock;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnCollisionStay(const Engine::Collision& collision) override;

  void TouchDown(const Engine::Finger& finger);
  void TouchUp(const Engine::Finger& finger);
  Engine::Routine DelayTap();
  void Jump();
  void TouchBlock();
  void ConstantDescent();
  void SetMaterial(const std::shared_ptr<LayerCake>& layerCake);
  void ActiveCharge();
  bool Timer();

  // What tests and the autoplayer may read.
  bool IsInputArmed() const { return IsActiveTouch; }
  float DescentSpeed() const { return currSpeed; }
  int BlocksBrokenThisPress() const { return CountDestroyBlock; }
  bool IsHeldDown() const { return pressingFinger.has_value(); }
  TypeMove Movement() const { return typeMove; }
  bool IsPausedAfterLanding() const { return IsDelay; }
  // How fast a press drives the character down now (units a second): 0 with no press driving it,
  // and when it is held against a block.
  float DrivenSpeed() const { return drivenSpeed; }

  static void ResetClassState();

 private:
  bool HasColourOf(const Block& block) const;
  void Break(Block& block, Engine::Vector3 contactPoint);
  void Die(Engine::Vector3 contactPoint);
  // The flash and chips at the broken block's place, the view's jolt on a hold's breaks.
  void ShowBreak(const Block& block);
  void EndCharge();
  // The press is over: a character pressed against a block springs up, and the input re-arms
  // a moment later.
  void EndPress();
  void ShowCharge(bool shown);
  void MeasureDrivenSpeed(float deltaTime);

  float timeStopCharacter = 0.0f;
  float time = 0.0f;
  float timeStop = 0.0f;
  bool IsStop = false;
  int CountDestroyBlock = 0;
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Engine::FollowCamera> camera;
  float currSpeed = 0.0f;
  float drivenSpeed = 0.0f;
  std::optional<float> drivenFrom;  // the height at the last frame
  float timeDelay = 0.02f;
  float timeStopAddVerify = 0.0f;
  // Once a death rule has fired, nothing else may break, kill or report.
  bool dead = false;
  // The finger whose press drives the character: another finger's touch neither starts a press
  // over it nor ends it.
  std::optional<int> pressingFinger;
};
