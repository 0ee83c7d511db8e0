/*
 * Builds the object that plays the game's sound: a root with three child audio sources, handed
 * together with the clips to the SoundManager on the root. Music, actions and buttons have
 * separate sources, so each keeps its own volume.
 */
#include "scene/sound_player.h"

#include <string>
#include <utility>

#include "engine/audio_source.h"
#include "scene/sound_clips.h"

namespace {

// The music sits well under the effects.
constexpr float kMusicVolume = 0.35f;
constexpr float kActionVolume = 1.0f;
constexpr float kButtonVolume = 0.8f;

Engine::AudioSource* AddSource(Engine::Scene& scene, Engine::Transform& parent, std::string name, float volume) {
  auto* source = scene.CreateGameObject(std::move(name), &parent)->AddComponent<Engine::AudioSource>();
  source->volume = volume;
  return source;
}

}  // namespace

SoundManager* BuildSoundPlayer(Engine::Scene& scene) {
  Engine::Scene::Construction construction(scene);
  // Waits until the clips are built, or builds them on this thread if StartMakingGameSoundClips
  // has not been called before.
  const SoundClips& clips = GameSoundClips();
  Engine::GameObject* root = scene.CreateGameObject("Sound");

  Engine::AudioSource* music = AddSource(scene, root->GetTransform(), "Background Music", kMusicVolume);
  music->clip = clips.backgroundClip;
  music->loop = true;
  music->playOnAwake = true;

  SoundManager::SceneValues values;
  values.backgroundAudioSource = music;
  values.actionAudioSource = AddSource(scene, root->GetTransform(), "Action Sounds", kActionVolume);
  values.buttonAudioSource = AddSource(scene, root->GetTransform(), "Button Sounds", kButtonVolume);
  values.clips = clips;
  return root->AddComponent<SoundManager>(std::move(values));
}
