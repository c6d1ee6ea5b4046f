/*
 * Checks how particle effects are spawned as copies of an authored source, either tied to that
 * source or left in place, and how they go back to a pool when their time is up. The fixture
 * builds a character with a switched-off source under it, and most tests spawn from that through
 * EffectsUtils, keep the returned SpawnedEffect and watch the copy behind it. Since a returned
 * copy serves the next spawn, two tests make sure that an old handle cannot disturb the newer
 * effect. The rest cover the root for effects without a parent, slow motion, start colour and the
 * authored components.
 */
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/local_game_container.h"
#include "core/seams/levels_service.h"
#include "core/utils/effects_utils.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "presentation/effects/complete_particles.h"
#include "presentation/effects/effect.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

constexpr float kLifeTime = 1.0f;  // seconds: 60 frames

class EffectsTest : public ::testing::Test {
 protected:
  // The character is moved, turned and scaled away from the defaults, so a copy that misses any
  // part of its source's placement shows up in the comparisons.
  EffectsTest() {
    character.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    character.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    character.GetTransform().SetLocalScale(glm::vec3(2.0f));
    source.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    source.AddComponent<engine::ParticleSystem>();
    drops.AddComponent<engine::ParticleSystem>();
    // The source is switched off, as an authored one would be, so a spawn has to switch its copy
    // on.
    source.SetActive(false);
    // Only the outer system is named here. The one on `drops` belongs to the effect by being its
    // child.
    info.SourceEffect = source.GetComponent<engine::ParticleSystem>();
    info.LifeTime = kLifeTime;
  }

  engine::World& World() { return world.GetWorld(); }
  // Goes through the effect, so it is called right after a spawn, and the tests then hold on to
  // the object itself to follow it into the pool.
  static engine::SceneObject& Copy(const std::shared_ptr<SpawnedEffect>& spawned) {
    return spawned->GetEffect()->GetSceneObject();
  }
  // A returned copy is switched off and hangs under an object called BloodPool. That name fits
  // copies of the fixture's own source, \"Blood\", and no other. A copy without a parent counts as
  // not pooled.
  static bool IsPooled(const engine::SceneObject& copy) {
    const engine::Transform* parent = copy.GetTransform().Parent();
    return !copy.ActiveSelf() && parent && parent->GetSceneObject().Name() == "BloodPool";
  }
  // The template is kept in `parsed`, so the returned reference is good until the next Parse or
  // the end of the test.
  engine::Template& Parse(const std::string& text) {
    parsed = engine::Template::Parse(text, {"test.json", "", nullptr});
    EXPECT_NE(parsed, nullptr);
    return const_cast<engine::Template&>(*parsed);
  }

  // Has to stay the first member: the initialisers of the objects below already call World().
  testing_support::TestWorld world;
  engine::SceneObject& character = World().CreateObject("Character");
  engine::SceneObject& source = World().CreateObject("Blood", &character.GetTransform());
  engine::SceneObject& drops = World().CreateObject("Drops", &source.GetTransform());
  EffectSpawnInfo info;
  std::shared_ptr<const engine::Template> parsed;
};

TEST_F(EffectsTest, SpawnsAPlayingCopyAtTheSourceAndReturnsItAfterItsLifeTime) {
  const std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(info);
  ASSERT_NE(spawned, nullptr);
  engine::SceneObject& copy = Copy(spawned);
  EXPECT_NE(&copy, &source);
  EXPECT_EQ(copy.Name(), "Blood");
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_FALSE(source.ActiveSelf()) << "the authored source never shows";
  EXPECT_TRUE(spawned->GetEffect()->IsPlaying());
  EXPECT_EQ(copy.GetTransform().Parent(), &character.GetTransform());
  EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), source.GetTransform().Position()), 0.0f, 1e-4f);
  // The absolute value is needed because a quaternion and its negative are the same turn, and
  // their dot product is then -1.
  EXPECT_NEAR(std::abs(glm::dot(copy.GetTransform().Rotation(), source.GetTransform().Rotation())), 1.0f, 1e-4f);

  // Moves with its source while it plays.
  character.GetTransform().Translate({0.0f, 0.0f, 4.0f});
  EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), source.GetTransform().Position()), 0.0f, 1e-4f);

  // The life time is 60 frames, so the copy must still show after 55 and be gone after 65. The
  // margin on both sides keeps the test from hanging on the exact frame.
  world.Step(55);
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_FALSE(spawned->IsDestroyed());
  world.Step(10);
  EXPECT_TRUE(IsPooled(copy));
  EXPECT_TRUE(spawned->IsDestroyed());

  // Compares addresses, as a fresh copy would have the same name and look.
  EXPECT_EQ(&Copy(EffectsUtils::Spawn(info)), &copy) << "the next spawn reuses the copy";
}

TEST_F(EffectsTest, NothingToSpawnWarnsAndGivesNothing) {
  // Still names the source destroyed on the next line, which makes it a different case from an
  // info that never had one.
  EffectSpawnInfo destroyedSource = info;
  World().Destroy(source);
  world.Step();

  struct Case {
    const char* name;
    // A plain function pointer, so the cases cannot capture anything and the info with the dead
    // source is handed in as an argument.
    std::shared_ptr<SpawnedEffect> (*spawn)(const EffectSpawnInfo& withDeadSource);
  };
  const Case cases[] = {
      {"no source", [](const EffectSpawnInfo&) { return EffectsUtils::Spawn(EffectSpawnInfo{}); }},
      {"source destroyed", [](const EffectSpawnInfo& dead) { return EffectsUtils::Spawn(dead); }},
      {"no spawner",
       [](const EffectSpawnInfo&) { return EffectsUtils::Spawn(static_cast<const EffectSpawner*>(nullptr)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(c.spawn(destroyedSource), nullptr);
    // Has to be an ASSERT, as the lines below read the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Can't find effect");
  }
}

TEST_F(EffectsTest, SpawnerHidesItsSourceAndSpawnsIt) {
  // The ref 2 in the spawner's info points to the ParticleSystem with id 2 on the child, so the
  // source is linked when the template is instantiated.
  engine::SceneObject& enemy = engine::Instantiate(Parse(R"({
    "name": "Enemy",
    "components": [{"type": "EffectSpawner", "fields": {"info": {"SourceEffect": {"ref": 2}, "LifeTime": 0.5}}}],
    "children": [{"name": "Splat", "components": [{"type": "ParticleSystem", "id": 2}]}]})"));
  const EffectSpawner* spawner = enemy.GetComponent<EffectSpawner>();
  ASSERT_NE(spawner, nullptr);
  engine::SceneObject* splat = &spawner->Info().SourceEffect->GetSceneObject();
  // Nothing in the test or the template switches the child off, so the spawner must have done it
  // on coming up.
  EXPECT_FALSE(splat->ActiveSelf());

  const std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(spawner);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(Copy(spawned).Name(), "Splat");
  // The authored 0.5 s is 30 frames, and one more takes the effect past its end.
  world.Step(31);
  EXPECT_TRUE(spawned->IsDestroyed()) << "the authored LifeTime is used";
}

TEST_F(EffectsTest, SavedEffectStaysInPlaceAtItsSizeWhenTheSourceDies) {
  info.UseSourceTransform = false;
  const std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(info);
  ASSERT_NE(spawned, nullptr);
  engine::SceneObject& copy = Copy(spawned);
  // Read before the character moves, as the source moves along with it.
  const glm::vec3 spawnedAt = source.GetTransform().Position();
  EXPECT_EQ(copy.GetTransform().Parent(), &EffectsManager::Instance().DefaultTransform());

  character.GetTransform().Translate({0.0f, 0.0f, 4.0f});
  // The source is a child of the character and goes with it. The copy hangs under the default root
  // instead and must stay.
  World().Destroy(character);
  world.Step();
  ASSERT_NE(spawned->GetEffect(), nullptr) << "the copy outlives its source";
  EXPECT_NEAR(glm::distance(copy.GetTransform().Position(), spawnedAt), 0.0f, 1e-4f);
  // The factor of 2 came from the character. The copy no longer has it as a parent, so it must
  // carry that size itself.
  EXPECT_NEAR(glm::distance(copy.GetTransform().LossyScale(), glm::vec3(2.0f)), 0.0f, 1e-4f);
}

TEST_F(EffectsTest, EffectsRootIsTheGameContainersSpawnRoot) {
  engine::SceneObject& container = engine::Instantiate(Parse(R"({
    "name": "GameContainer",
    "components": [{"type": "GameContainer", "fields": {"_defaultSpawnObjectsRoot": {"ref": 1}}}],
    "children": [{"name": "SpawnRoot", "id": 1}]})"));
  container.SetName("GameContainer");
  // The test first asks for the manager here, when the container is already in the scene.
  EXPECT_EQ(EffectsManager::Instance().DefaultTransform().GetSceneObject().Name(), "SpawnRoot");

  // Should the root go, saved effects fall back to the manager's own object.
  World().Destroy(container);
  world.Step();
  EXPECT_EQ(&EffectsManager::Instance().DefaultTransform(), &EffectsManager::Instance().GetTransform());
}

// The current level's spawn root, as the levels manager hands it out.
class LevelRootService : public ILevelsService {
 public:
  void CreateLevel() override {}
  void StartMatch() override {}
  // Null while no level is there, a state the manager has to cope with between two levels.
  engine::Transform* IngameSpawnObjectsRoot() override { return root ? &root->GetTransform() : nullptr; }
  engine::Transform* CurrentGameCenter() override { return nullptr; }

  engine::Ref<engine::SceneObject> root;
};

TEST_F(EffectsTest, SavedEffectsGoUnderTheCurrentLevelsRoot) {
  engine::SceneObject& container = World().CreateObject("GameContainer");
  // No spawn root is set on this container, so a root can only come from the levels service.
  container.AddComponent<LocalGameContainer>();
  LevelRootService levels;
  world.GetEngine().SetService<ILevelsService>(&levels);
  info.UseSourceTransform = false;
  engine::SceneObject* first = &World().CreateObject("FirstLevel");
  levels.root = first;
  ASSERT_NE(EffectsUtils::Spawn(info), nullptr) << "the manager comes up while the first level is there";

  World().Destroy(*first);
  world.Step();
  // From here the service answers null, as between two levels, and effects must go under the
  // manager's own object.
  levels.root.Reset();
  const std::shared_ptr<SpawnedEffect> between = EffectsUtils::Spawn(info);
  ASSERT_NE(between, nullptr);
  EXPECT_EQ(Copy(between).GetTransform().Parent(), &EffectsManager::Instance().GetTransform());

  engine::SceneObject& second = World().CreateObject("SecondLevel");
  levels.root = &second;
  // The manager came up with the first level, so finding the second one's root shows that it does
  // not hold on to the root it met first.
  const std::shared_ptr<SpawnedEffect> next = EffectsUtils::Spawn(info);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Copy(next).GetTransform().Parent(), &second.GetTransform());
  // The engine was given a pointer to a local object, so it is taken back before that object goes
  // away.
  world.GetEngine().SetService<ILevelsService>(nullptr);
}

TEST_F(EffectsTest, EndingEarlyStopsReturnsOnceAndCancelsTheAutomaticReturn) {
  const std::shared_ptr<SpawnedEffect> first = EffectsUtils::Spawn(info);
  ASSERT_NE(first, nullptr);
  engine::SceneObject& copy = Copy(first);
  // Half of the life time, so the automatic return is still to come when the effect is ended by
  // hand.
  world.Step(30);

  first->DestroyEffectImmediate(true);
  EXPECT_FALSE(first->GetEffect()->IsPlaying()) << "emission stops at once";
  // The return to the pool is checked one frame after the end, while emission must have stopped
  // within the call.
  world.Step();
  EXPECT_TRUE(IsPooled(copy));

  // The copy now serves another spawn; the first must never touch it again.
  info.ShouldAutoDestroy = false;
  const std::shared_ptr<SpawnedEffect> second = EffectsUtils::Spawn(info);
  ASSERT_EQ(&Copy(second), &copy);
  first->DestroyEffectImmediate(true);
  // 30 + 1 + 40 = 71 frames since the first spawn, past the 60 at which its automatic return would
  // have come.
  world.Step(40);  // past the first spawn's LifeTime
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_TRUE(second->GetEffect()->IsPlaying());
}

TEST_F(EffectsTest, ManagerDestroyReturnsNowAndOnlyOnce) {
  const std::shared_ptr<SpawnedEffect> first = EffectsUtils::Spawn(info);
  ASSERT_NE(first, nullptr);
  engine::SceneObject& copy = Copy(first);
  EffectsManager::Instance().DestroyEffect(first);
  // No frame is stepped before this check: unlike the early end above, the manager's destroy pools
  // the copy within the call.
  EXPECT_TRUE(IsPooled(copy));

  info.ShouldAutoDestroy = false;
  const std::shared_ptr<SpawnedEffect> second = EffectsUtils::Spawn(info);
  ASSERT_EQ(&Copy(second), &copy);
  // The first handle has already given its copy back, so this call must leave the second spawn
  // alone. The 70 frames that follow also pass the moment of the first one's automatic return.
  EffectsManager::DestroyPermanently(first);
  world.Step(70);
  EXPECT_TRUE(copy.ActiveSelf());

  EffectsManager::DestroyPermanently(second);
  EXPECT_TRUE(IsPooled(copy));
}

TEST_F(EffectsTest, LifeTimeRunsInTheInfosTime) {
  struct Case {
    const char* name;
    bool isUnscaled;
    bool returnedInSlowMotion;
  };
  const Case cases[] = {{"unscaled: real seconds", true, true}, {"scaled: held back by the slow motion", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.GetTime().SetTimeScale(0.05f);
    info.IsUnscaled = c.isUnscaled;
    const std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(info);
    ASSERT_NE(spawned, nullptr);
    // At a scale of 0.05 these 1.1 real seconds are only 0.055 s of game time. The unscaled effect
    // is past its one second, the scaled one has barely begun.
    world.StepRealSeconds(kLifeTime + 0.1);
    EXPECT_EQ(spawned->IsDestroyed(), c.returnedInSlowMotion);
    world.GetTime().SetTimeScale(1.0f);
    // Back at normal speed, 70 frames are enough for the scaled effect to finish as well, so each
    // pass ends with its copy returned.
    world.Step(70);
    EXPECT_TRUE(spawned->IsDestroyed());
  }
}

TEST_F(EffectsTest, StartColourReachesEveryParticleSystemOfTheCopy) {
  const std::shared_ptr<SpawnedEffect> spawned = EffectsUtils::Spawn(info);
  ASSERT_NE(spawned, nullptr);
  const glm::vec4 red{0.8f, 0.05f, 0.1f, 1.0f};
  spawned->SetStartColor(red);
  const auto systems = Copy(spawned).GetComponentsInChildren<engine::ParticleSystem>(true);
  // The source's own system and the one on its child: the colour has to reach both.
  ASSERT_EQ(systems.size(), 2u);
  for (const engine::ParticleSystem* system : systems) EXPECT_EQ(system->StartColor(), red);
  EXPECT_NE(info.SourceEffect->StartColor(), red) << "the source keeps its own";
}

TEST_F(EffectsTest, AuthoredEventsRestartAndSwitchParticles) {
  // Both components name only the Ring's system. Sparks is listed nowhere and can be reached only
  // as the Ring's child.
  engine::SceneObject& fx = engine::Instantiate(Parse(R"({
    "name": "Spin",
    "components": [{"type": "Effect", "fields": {"particleSystems": [{"ref": 2}]}},
                   {"type": "CompleteParticles", "fields": {"particle": {"ref": 2}}}],
    "children": [{"name": "Ring", "components": [{"type": "ParticleSystem", "id": 2}],
                  "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem"}]}]}]})"));
  const auto systems = fx.GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_EQ(systems.size(), 2u);
  // Everything is stopped first, so that whatever plays afterwards was started by Replay.
  for (engine::ParticleSystem* system : systems) system->Stop();

  fx.GetComponent<Effect>()->Replay();
  for (const engine::ParticleSystem* system : systems) EXPECT_TRUE(system->IsPlaying()) << "children included";

  ASSERT_EQ(CompleteParticles::Instance(), fx.GetComponent<CompleteParticles>());
  CompleteParticles::Instance()->SetActiveParticles(false);
  EXPECT_FALSE(systems[0]->IsPlaying());
  CompleteParticles::Instance()->SetActiveParticles(true);
  EXPECT_TRUE(systems[0]->IsPlaying());

  // The last one loaded answers; one without a system does nothing.
  CompleteParticles& bare = World().CreateObject("Bare").AddComponent<CompleteParticles>();
  ASSERT_EQ(CompleteParticles::Instance(), &bare);
  bare.SetActiveParticles(false);
  EXPECT_TRUE(systems[0]->IsPlaying());
}

}  // namespace
