#include "game/player_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene.h"
#include "engine/time.h"
#include "game/block.h"
#include "game/block_size.h"
#include "game/game_controller.h"
#include "game/static_manager.h"
#include "game/upgrades.h"
#include "presentation/settings_screen.h"
#include "presentation/sound_manager.h"
#include "ui/in_game_screen.h"

bool PlayerController::IsDescent = false;
bool PlayerController::IsCharge = false;

namespace {

constexpr float kTapSeconds = 0.18f;
constexpr float kRestSpeed = 0.01f;
constexpr float kEarlyRestSeconds = 0.3f;
constexpr float kLateRestSeconds = 0.2f;
constexpr float kRiseArrival = 0.8f;
constexpr float kPressGraceSeconds = 0.25f;
constexpr float kRearmSeconds = 0.2f;
constexpr float kPauseWithAnimator = 0.1f;
constexpr float kPauseWithoutAnimator = 0.02f;
// The block-break burst stands at a fixed spot beside the tower; only its height follows the contact.
constexpr float kBreakBurstX = 1.131f;
constexpr float kBreakBurstZ = -0.851f;
// How far a hold's break jolts the view down: felt, never enough to lose the tower. A tap's single
// break jolts it less.
constexpr float kBreakKick = 0.12f;
constexpr float kTapBreakKick = 0.05f;
// The view runs ahead of a driven descent by the way it goes in this long, up to the most that
// keeps the character clear of the HUD on every window shape (the follow's own lag behind a
// descent takes back part of it).
constexpr float kLeadSeconds = 0.35f;
constexpr float kMostLead = 1.3f;
// A broken block's chips are its colour lightened this much, so that they read against the rest
// of its run.
constexpr float kChipsLightening = 0.35f;

SoundManager* Sound() { return SoundManager::Instance.Get(); }

// Behind the menu the character bounces on by itself some ninety times a minute: it does so in
// silence, and the landings of play (the win's on the platform too) sound.
bool BouncesBehindTheMenu() {
  const StaticManager* state = StaticManager::instance.Get();
  return state != nullptr && state->gameStatus == GameStatus::Menu && !GameController::IsWin;
}

float VerticalSpeed(const Engine::Ref<Engine::Rigidbody>& body) { return body ? body->Velocity().y : 0.0f; }

}  // namespace

// Both flags are static and outlive a character. Start clears IsDescent alone, so without this a
// charge left on would carry over to the next one.
void PlayerController::ResetClassState() {
  IsDescent = false;
  IsCharge = false;
}

void PlayerController::Awake() { rb = GetGameObject().GetComponent<Engine::Rigidbody>(); }

void PlayerController::Start() {
  IsDescent = false;
  timeDelay = anim ? kPauseWithAnimator : kPauseWithoutAnimator;
  // A jump rises towards the target its last landing set. Until the first landing that is where
  // the character was placed, above the top of the tower, so that a press ended before it still
  // springs the character up (the template's target, the origin, can be under its feet).
  endPos = GetTransform().Position();
  camera = GetScene().FindComponent<Engine::FollowCamera>();
}

void PlayerController::Update() {
  const float deltaTime = Engine::Time::DeltaTime();
  MeasureDrivenSpeed(deltaTime);
  if (camera) {
    const float lead = SettingsScreen::ReducedMotion ? 0.0f : std::min(kMostLead, drivenSpeed * kLeadSeconds);
    camera->LeadBy({0.0f, -lead, 0.0f});
  }
  if (!GameController::IsWin) {
    if (IsDescent) {
      currSpeed = currSpeed + (speed * UpgradeFactor(UpgradeTrack::Speed) - currSpeed) * 0.5f;
      ConstantDescent();
    } else if (std::fabs(VerticalSpeed(rb)) < kRestSpeed) {
      timeStopAddVerify += deltaTime;
      if (timeStopAddVerify > kEarlyRestSeconds) {
        timeFly = 0.0f;
        timeStopAddVerify = 0.0f;
        Jump();
        if (anim) anim->SetBool("Jump", true);
      }
    }
  }

  if (typeMove == TypeMove::Up && !IsStop) {
    if (Engine::Vector3::Distance(GetTransform().Position(), endPos) > kRiseArrival) {
      timeFly += deltaTime;
      acceleration = BeginSpeed - std::fabs(GetScene().Physics().Gravity().y) * timeFly;
      if (rb) rb->SetVelocity({0.0f, acceleration, 0.0f});
    } else {
      typeMove = TypeMove::Down;
      isJump = false;
    }
  }

  if (IsDelay) {
    if (timeStop > timeDelay) {
      Jump();
    } else {
      timeStop += deltaTime;
    }
    if (IsDelay) return;
  }
  if (IsDescent) return;

  if (std::fabs(VerticalSpeed(rb)) < kRestSpeed) {
    timeStopCharacter += deltaTime;
    if (timeStopCharacter > kLateRestSeconds) {
      timeFly = 0.0f;
      timeStopCharacter = 0.0f;
      Jump();
      if (anim) anim->SetBool("Jump", true);
    }
  }
}

void PlayerController::MeasureDrivenSpeed(float deltaTime) {
  const float height = GetTransform().Position().y;
  const float fallen = drivenFrom.has_value() ? *drivenFrom - height : 0.0f;
  drivenFrom = height;
  drivenSpeed = IsDescent && deltaTime > 0.0f ? std::max(0.0f, fallen / deltaTime) : 0.0f;
}

void PlayerController::Jump() {
  typeMove = TypeMove::Up;
  IsDelay = false;
  if (anim) anim->SetBool("Jump", !IsDelay);
  timeStop = 0.0f;
}

void PlayerController::TouchBlock() {
  endPos = GetTransform().Position() + Engine::Vector3{0.0f, distanceJump, 0.0f};
  IsDelay = true;
  if (anim) anim->SetBool("Jump", !IsDelay);
  if (SoundManager* sound = Sound(); sound != nullptr && !BouncesBehindTheMenu()) sound->PlayJumpMusic();
  timeFly = 0.0f;
}

void PlayerController::ConstantDescent() {
  if (rb) rb->SetVelocity({0.0f, -currSpeed, 0.0f});
}

void PlayerController::TouchDown(const Engine::Finger& finger) {
  // A press on a button of the interface belongs to the button, not to the character.
  if (!IsActiveTouch || finger.startedOverGui || pressingFinger) return;
  pressingFinger = finger.index;
  IsDescent = true;
  CurrStateDescent = StateDescent::Constant;
  CountDestroyBlock = 0;
}

void PlayerController::TouchUp(const Engine::Finger& finger) {
  if (finger.startedOverGui || pressingFinger != finger.index) return;
  pressingFinger.reset();
  // A charge goes on without the finger: IsDescent stays set, and EndCharge arms the input again.
  if (IsCharge) {
    IsActiveTouch = false;
    return;
  }
  // A tap keeps IsDescent set, so the character still falls to its next contact, where
  // OnCollisionEnter clears it; a longer press stops the descent at once.
  if (finger.age < kTapSeconds) {
    CurrStateDescent = StateDescent::Single;
  } else {
    IsDescent = false;
  }
  EndPress();
}

void PlayerController::EndPress() {
  if (IsContact) {
    Jump();
    IsContact = false;
  }
  StartCoroutine(DelayTap());
  IsActiveTouch = false;
}

Engine::Routine PlayerController::DelayTap() {
  co_await Engine::WaitForSeconds{kRearmSeconds};
  IsActiveTouch = true;
}

void PlayerController::SetMaterial(const std::shared_ptr<LayerCake>& layerCake) {
  const Engine::MaterialPtr previous = std::exchange(CurrMaterial, layerCake->MaterialForPlayer);
  // The new colour is the character's at once; it shows, as the tower's does, eased in from the
  // old (its material is worn by the character alone).
  if (previous && previous != CurrMaterial) {
    const double now = Engine::Time::UnscaledTime();
    CurrMaterial->EaseInFrom(previous->ShownColor(now), now, kRecolourSeconds);
  }
  if (Mesh) Mesh->material = CurrMaterial;
}

void PlayerController::ShowCharge(bool shown) {
  if (particleCharge) particleCharge->GetGameObject().SetActive(shown);
}

void PlayerController::ActiveCharge() {
  ShowCharge(true);
  IsCharge = true;
  if (SoundManager* sound = Sound()) sound->PlayChargeMusic();
}

bool PlayerController::Timer() {
  time += Engine::Time::DeltaTime();
  if (time > kPressGraceSeconds) {
    time = 0.0f;
    return true;
  }
  return false;
}

// A block with no colour counts as another colour.
bool PlayerController::HasColourOf(const Block& block) const {
  return block.CurrLayerCake() && IsCharacterColour(*block.CurrLayerCake(), CurrMaterial);
}

void PlayerController::Break(Block& block, Engine::Vector3 contactPoint) {
  CountDestroyBlock += 1;
  OnDestroyBlock.Raise(CountDestroyBlock);
  StaticManager::HeavyVibrate();
  ShowBreak(block);
  if (GameController* controller = GameController::Instance.Get()) controller->DestroyBlock(block.ID);
  if (particleDestroyBlock) {
    TimerPariticleLife* burst = GetScene().Instantiate(
        particleDestroyBlock, {kBreakBurstX, contactPoint.y, kBreakBurstZ}, particleDestroyBlock.Rotation());
    if (CurrMaterial) burst->SetColorParticle(CurrMaterial->GetMainColor());
    if (auto* system = burst->GetGameObject().GetComponent<Engine::ParticleSystem>()) {
      system->keepClearOf = &GetTransform();
      system->Play();
    }
  }
  if (SoundManager* sound = Sound()) sound->PlayDestroyBlockMusic(CountDestroyBlock);
}

void PlayerController::ShowBreak(const Block& block) {
  // On the face towards the camera, where a break is seen.
  const Engine::Vector3 at = block.GetTransform().Position() + Engine::Vector3{0.0f, 0.0f, -kBlockWidth * 0.5f};
  if (flashBlock) GetScene().Instantiate(flashBlock, at, Engine::Quaternion::Identity())->Vary(CountDestroyBlock);
  if (particleBlockChips && block.CurrLayerCake()) {
    Engine::ParticleSystem* chips = GetScene().Instantiate(particleBlockChips, at, Engine::Quaternion::Identity());
    chips->startColor = Engine::Color::Lerp(block.CurrLayerCake()->MaterialForBlock->GetMainColor(),
                                            Engine::Color::White(), kChipsLightening);
    chips->keepClearOf = &GetTransform();
    chips->Play();
  }
  if (camera && !SettingsScreen::ReducedMotion) {
    const bool held = CurrStateDescent == StateDescent::Constant;
    camera->Kick({0.0f, -(held ? kBreakKick : kTapBreakKick), 0.0f});
  }
}

void PlayerController::Die(Engine::Vector3 contactPoint) {
  dead = true;
  if (SoundManager* sound = Sound()) sound->PlayDestroyPlayerMusic();
  if (particleDead) GetScene().Instantiate(particleDead, contactPoint, particleDead.Rotation())->Play();
  if (GameController* controller = GameController::Instance.Get()) controller->DestroyPlayer();
}

void PlayerController::EndCharge() {
  currCountDestroyBlockUnderCharge = 0;
  IsCharge = false;
  if (InGameScreen* hud = InGameScreen::Instance.Get()) hud->ResetBoost();
  ShowCharge(false);
  IsDescent = false;
  EndPress();
}

void PlayerController::OnCollisionEnter(const Engine::Collision& collision) {
  if (dead) return;
  if (bodySquash) bodySquash->Squash();
  Block* block = collision.tag == "Block" ? collision.gameObject->GetComponent<Block>() : nullptr;
  if (IsDescent) {
    // Cleared before the colour is checked, so a tap gets one contact whatever it hits. The branch
    // is already taken, so the block can still break or kill below.
    if (CurrStateDescent == StateDescent::Single) IsDescent = false;
    if (block != nullptr) {
      if (HasColourOf(*block)) {
        Break(*block, collision.point);
      } else if (!IsCharge && CountDestroyBlock == 0) {
        Die(collision.point);
        return;
      } else if (IsCharge && currCountDestroyBlockUnderCharge < countDestroyBlockUnderCharge) {
        // Only blocks of another colour use up the charge. With countDestroyBlockUnderCharge at 3,
        // three of them break, and the fourth stays whole and ends the charge.
        currCountDestroyBlockUnderCharge += 1;
        Break(*block, collision.point);
      } else if (IsCharge) {
        EndCharge();
      }
    }
  } else {
    GameController* controller = GameController::Instance.Get();
    if (!GameController::IsWin) GameController::Landings += 1;
    // isJump stays set from the first landing until Update ends a rise, so further contacts in
    // between repaint nothing and make no burst.
    if (!GameController::IsWin && !isJump && controller != nullptr) {
      Engine::ParticleSystem* burst =
          particleConstacs ? GetScene().Instantiate(particleConstacs, collision.point, Engine::Quaternion::Identity())
                           : nullptr;
      controller->UpdateMaterialBlockAndPlayer(block);
      const bool towerHasBlocks = controller->CurrListBlocks &&
                                  controller->CurrNumberBlock < static_cast<int>(controller->CurrListBlocks->size());
      if (burst != nullptr && towerHasBlocks && block != nullptr) {
        burst->startColor = block->CurrLayerCake()->MaterialForPlayer->GetMainColor();
      }
      if (burst != nullptr) burst->Play();
      isJump = true;
    }
    TouchBlock();
  }
  if (collision.tag == "Finish") {
    ShowCharge(false);
    IsCharge = false;
    IsDescent = false;
    currCountDestroyBlockUnderCharge = 0;
    if (anim) {
      anim->SetTrigger("Finish");
      // Nothing in this class clears IsStop, so the character rises no more once the finish
      // animation is triggered.
      IsStop = true;
    } else {
      TouchBlock();
    }
  }
}

// A lasting contact with another colour, after at least two breaks in the press, kills once Timer
// fires. Lifting the finger before that makes EndPress jump, because IsContact is set.
void PlayerController::OnCollisionStay(const Engine::Collision& collision) {
  if (dead || !IsDescent || collision.tag != "Block" || CountDestroyBlock < 2) return;
  const Block* block = collision.gameObject->GetComponent<Block>();
  if (block == nullptr || HasColourOf(*block)) return;
  IsContact = true;
  if (!Timer()) return;
  dead = true;
  if (particleDead) GetScene().Instantiate(particleDead, collision.point, Engine::Quaternion::Identity())->Play();
  if (GameController* controller = GameController::Instance.Get()) controller->DestroyPlayer();
  if (SoundManager* sound = Sound()) sound->PlayDestroyPlayerMusic();
}
