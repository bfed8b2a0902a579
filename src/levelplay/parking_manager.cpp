#include "levelplay/parking_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "levelplay/failure_reason.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "levelplay/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "services/ads_manager.h"

namespace gw {
namespace {

// Shared by the success check and the countdown, so the shown seconds and the real wait stay in
// step.
constexpr float kSecondsInPlace = 4;
constexpr float kExtraTimeDelay = 7;

// What a success gives, by the number of collisions (0 to 3). The award shows as its plain
// number beside the panel's coin: the "$" and space the old panels drew before the one- and
// two-collision awards read as a price and a gap.
struct AwardRow {
    int ParkingManager::*award;
    Handle<GameObject> ParkingManager::*starDisplay;  // null: no star display, no star key
    int stars;
    AssetRef<AudioClip> ParkingManager::*sound;
};

const AwardRow kAwards[] = {
    {&ParkingManager::CollisionScore0, &ParkingManager::star3, 3, &ParkingManager::clipSucces},
    {&ParkingManager::CollisionScore1, &ParkingManager::star2, 2, &ParkingManager::clipSucces},
    {&ParkingManager::CollisionScore2, &ParkingManager::star1, 1, &ParkingManager::clipSucces},
    {&ParkingManager::CollisionScore3, nullptr, 0, &ParkingManager::clipLost},
};

}  // namespace

// Tagged objects without the component are passed over. The result is null when none carries it,
// so callers must check.
ParkingManager* ParkingManager::FindActive(Engine& engine) {
    for (GameObject* object : engine.FindGameObjectsWithTag("Manager")) {
        if (auto* manager = object->GetComponent<ParkingManager>()) return manager;
    }
    return nullptr;
}

void ParkingManager::Start() {
    SetActive(TimeDownMenu, timeLimit);
    // Update moves this on in each frame outside the place; the value here serves a first frame
    // that already starts inside.
    endTime = static_cast<float>(engine().time().time) + kSecondsInPlace;
    SetText(CountDownText, "3");
    // The source is made in code and replaces whatever As referred to. With spatialBlend 0 it
    // plays at the same loudness wherever the camera is.
    auto* source = gameObject().AddComponent<AudioSource>();
    source->spatialBlend = 0;
    source->playOnAwake = false;
    source->loop = false;
    As = source;
}

void ParkingManager::Update() {
    if (FinisheD) return;  // the clock stops with the success
    // The clock and the time played stand still while the player reads the help.
    const bool reading = Helper && Helper->activeInHierarchy();
    // Game time: a pause stops it with everything else.
    if (!reading) playedSeconds += engine().time().deltaTime;
    const double now = engine().time().time;
    if (AllSixFlags()) {
        StartSuccessCheck();
        isFinish = true;
        SetParkColour(0, 1, 0);
        if (canLoadinnn) {
            SetActive(TimerCountMen, true);
            SetLabelObjectActive(CountDownText, true);
        }
        const double left = std::clamp(std::trunc(endTime - now), 0.0, double{INT_MAX});
        SetText(CountDownText, std::to_string(static_cast<int>(left)));
    } else {
        CancelSuccessCheck();
        isFinish = false;
        SetActive(TimerCountMen, false);
        // Renewed every frame outside, so the first frame inside shows 3.
        endTime = static_cast<float>(now) + kSecondsInPlace;
        SetText(CountDownText, "3");
        SetParkColour(1, 1, 1);
    }
    if (timeLimit && !reading) TimeDown();
}

bool ParkingManager::AllSixFlags() const {
    return t0 && t1 && t2 && t3 && tFront && tBack;
}

void ParkingManager::SetParkColour(float r, float g, float b) {
    if (!ParkRenderer) return;
    if (Material* material = ParkRenderer->sharedMaterial()) material->color = {r, g, b, 1};
}

// There is one source for all the clips, so a new clip takes the place of the one before. Before
// Start has run there is no source and the call is skipped.
void ParkingManager::Play(const AssetRef<AudioClip>& clip) {
    if (!As) return;
    As->clip = clip;
    As->Play();
}

void ParkingManager::StartSuccessCheck() {
    if (!successCheckPending()) successCheck_ = StartCoroutine(CheckTimeToFinisheD());
}

void ParkingManager::CancelSuccessCheck() {
    // The handle is cleared after the stop, so successCheckPending is false at once and a new
    // check can start.
    if (successCheck_) StopCoroutine(successCheck_);
    successCheck_ = {};
}

bool ParkingManager::successCheckPending() const {
    // The handle stays set after the routine has ended by itself, so the scheduler is asked as
    // well.
    return successCheck_ && engine().routines().IsRunning(successCheck_);
}

Routine ParkingManager::CheckTimeToFinisheD() {
    co_await WaitForSeconds{kSecondsInPlace};
    if (isFinish) Succeed();
}

void ParkingManager::Succeed() {
    // A failure by time disables the manager; one by collisions destroys it.
    if (Score || !enabled()) return;
    FinisheD = true;
    Score = true;
    Prefs& prefs = engine().prefs();
    const int collisions = CollisionCount;
    const int level = prefs.GetInt(keys::kLevelToPlay);
    // A count outside the table (set by hand in a scene) gives no award.
    if (collisions >= 0 && collisions < static_cast<int>(std::size(kAwards))) {
        GiveAward(collisions, level);
    }
    AddToKey(prefs, keys::kTotalPassed, 1);
    // Only the first success of the newest level unlocks the next one; replays do not.
    if (level + 1LL == prefs.GetInt(keys::kHighestLevel)) {
        MoveHighestLevel(prefs, 1);
        AddToKey(prefs, keys::kPassedLevels, 1);
    }
    SetActive(FinishMenu, true);
    SetActive(TimerCountMen, false);
    SetLabelObjectActive(CountDownText, false);
    SetActive(Controller, false);
}

void ParkingManager::GiveAward(int collisions, int level) {
    const AwardRow& row = kAwards[collisions];
    const int award = this->*row.award;
    Prefs& prefs = engine().prefs();
    AddToKey(prefs, keys::kCoins, award);
    SetText(FinishScoreText, std::to_string(award));
    if (row.starDisplay) {
        SetActive(this->*row.starDisplay, true);
        prefs.SetInt(LevelKey(keys::kStar, level), row.stars);
    }
    Play(this->*row.sound);
    RecordBestTime(level);
    AddToKey(prefs, keys::kLevelXP, award);
    SetText(bestTime, ReadBestTime());
    SetText(currentTime, ReadCurrentTIme());
    FreezePlayerVehicle(engine());
}

void ParkingManager::RecordBestTime(int level) {
    Prefs& prefs = engine().prefs();
    const std::string minutesKey = LevelKey(keys::kBestMinutes, level);
    const std::string secondsKey = LevelKey(keys::kBestSeconds, level);
    const float storedMinutes = prefs.GetFloat(minutesKey);
    const float storedSeconds = prefs.GetFloat(secondsKey);
    if (!timeLimit) {
        // Without a clock the best is the quickest finish; a level never finished has none.
        const float taken = TakenMinutes() * 60 + TakenSeconds();
        const bool stored = prefs.HasKey(minutesKey) || prefs.HasKey(secondsKey);
        if (stored && storedMinutes * 60 + storedSeconds <= taken) return;
        prefs.SetFloat(minutesKey, TakenMinutes());
        prefs.SetFloat(secondsKey, TakenSeconds());
        return;
    }
    // The stored pair holds the most time ever left on the clock, minutes compared first.
    if (storedMinutes == minutes && storedSeconds < seconds) prefs.SetFloat(secondsKey, seconds);
    if (storedMinutes < minutes) {
        prefs.SetFloat(minutesKey, minutes);
        prefs.SetFloat(secondsKey, seconds);
    }
}

float ParkingManager::TakenMinutes() const {
    return std::floor(playedSeconds / 60);
}

float ParkingManager::TakenSeconds() const {
    return playedSeconds - TakenMinutes() * 60;
}

std::string ParkingManager::ReadBestTime() const {
    const Prefs& prefs = engine().prefs();
    const int level = prefs.GetInt(keys::kLevelToPlay);
    return "Best Time : " + TimeText(prefs.GetFloat(LevelKey(keys::kBestMinutes, level)),
                                     prefs.GetFloat(LevelKey(keys::kBestSeconds, level)));
}

std::string ParkingManager::ReadCurrentTIme() const {
    // Without a clock the line tells how long the level took.
    if (!timeLimit) return "Time : " + TimeText(TakenMinutes(), TakenSeconds());
    return "Current Time : " + TimeText(minutes, seconds);
}

// At 1 min 0.01 s a frame of 0.02 s leaves -0.01 s, shown as "01:00"; the next call borrows the
// minute and sets 0 min 59 s. With no minutes left, the same overshoot meets the test at the end
// and fails the level in that very frame.
void ParkingManager::TimeDown() {
    if (seconds > 0) {
        seconds -= engine().time().deltaTime;
        SetText(_text, TimeText(minutes, seconds));
    } else {
        // 59, not 60: each minute after the first is a second short.
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;  // the display catches up in the next frame
        } else {
            // Under a minute and out of seconds: the clock ends on its short form.
            minutes = 0;
            seconds = 0;
            SetText(_text, "0:00");
        }
    }
    if (minutes <= 0 && seconds <= 0) TimeFailed();
}

void ParkingManager::TimeFailed() {
    Play(clipLost);
    AddToKey(engine().prefs(), keys::kTotalFailed, 1);
    SetActive(TimerCountMen, false);
    SetActive(FailedMenu, true);
    FailureReason::Tell(FailedMenu, FailureCause::TimeUp);
    SetLabelObjectActive(CountDownText, false);
    // A failed level neither counts on nor succeeds later.
    CancelSuccessCheck();
    SetEnabled(false);
    SetText(_text, "00:00");
}

void ParkingManager::timer() {
    AdsManager::RequestReward();
}

void ParkingManager::timerx() {
    StartCoroutine(timex());
}

Routine ParkingManager::timex() {
    co_await WaitForSeconds{kExtraTimeDelay};
    // Only the numbers change here; the label follows with the next TimeDown.
    minutes = 3;
    seconds = 30;
}

void ParkingManager::levelbasarili() {
    // Saved before the reload, so the scene that comes up finds the new level number.
    MoveLevelToPlay(engine().prefs(), 1);
    engine().scenes().ReloadActiveScene();
}

// Opens the panel alone: no award is paid, no saved key changes and FinisheD stays as it was.
void ParkingManager::finishx() {
    SetActive(FinishMenu, true);
    SetActive(TimerCountMen, false);
    SetLabelObjectActive(CountDownText, false);
}

GW_REGISTER_COMPONENT(ParkingManager) {
    t.field("t1", &ParkingManager::t1)
        .field("t2", &ParkingManager::t2)
        .field("t3", &ParkingManager::t3)
        .field("t0", &ParkingManager::t0)
        .field("tFront", &ParkingManager::tFront)
        .field("tBack", &ParkingManager::tBack)
        .field("FinishMenu", &ParkingManager::FinishMenu)
        .field("TimerCountMen", &ParkingManager::TimerCountMen)
        .field("Controller", &ParkingManager::Controller)
        .field("FailedMenu", &ParkingManager::FailedMenu)
        .field("CollisionScore0", &ParkingManager::CollisionScore0)
        .field("CollisionScore1", &ParkingManager::CollisionScore1)
        .field("CollisionScore2", &ParkingManager::CollisionScore2)
        .field("CollisionScore3", &ParkingManager::CollisionScore3)
        .field("isFinish", &ParkingManager::isFinish)
        .field("FinisheD", &ParkingManager::FinisheD)
        .field("Score", &ParkingManager::Score)
        .field("canLoadinnn", &ParkingManager::canLoadinnn)
        .field("endTime", &ParkingManager::endTime)
        .field("CountDownText", &ParkingManager::CountDownText)
        .field("CollistionCountText", &ParkingManager::CollistionCountText)
        .field("FinishScoreText", &ParkingManager::FinishScoreText)
        .field("CollisionCount", &ParkingManager::CollisionCount)
        .field("ParkRenderer", &ParkingManager::ParkRenderer)
        .field("Helper", &ParkingManager::Helper)
        .field("AlarmSound", &ParkingManager::AlarmSound)
        .field("star1", &ParkingManager::star1)
        .field("star2", &ParkingManager::star2)
        .field("star3", &ParkingManager::star3)
        .field("clipSucces", &ParkingManager::clipSucces)
        .field("clipLost", &ParkingManager::clipLost)
        .field("As", &ParkingManager::As)
        .field("timeLimit", &ParkingManager::timeLimit)
        .field("TimeDownMenu", &ParkingManager::TimeDownMenu)
        .field("bestTime", &ParkingManager::bestTime)
        .field("currentTime", &ParkingManager::currentTime)
        .field("_text", &ParkingManager::_text)
        .field("seconds", &ParkingManager::seconds)
        .field("minutes", &ParkingManager::minutes)
        .field("playedSeconds", &ParkingManager::playedSeconds);
    t.op("timer", &ParkingManager::timer)
        .op("timerx", &ParkingManager::timerx)
        .op("levelbasarili", &ParkingManager::levelbasarili)
        .op("finishx", &ParkingManager::finishx)
        .op("TimeDown", &ParkingManager::TimeDown)
        .op("TimeFailed", &ParkingManager::TimeFailed)
        .op("CheckTimeToFinisheD", &ParkingManager::StartSuccessCheck)
        .op("Succeed", &ParkingManager::Succeed);
}

}  // namespace gw
