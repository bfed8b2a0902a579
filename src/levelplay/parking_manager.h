#pragma once
// Runs one parking level. Six trigger volumes of the parking place set the six flags; with
// all six held for 4 s of game time the level succeeds (coins, stars and experience by the
// number of collisions, the best time (the most left on the clock, or without a clock the
// quickest finish), the unlock of the next level, the finish panel). An optional minutes:seconds
// clock fails the level at zero; the obstacles' collision counters fail it at the fourth collision.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace gw {

class ParkingManager : public Component {
  public:
    // The level's manager: the first active object tagged "Manager" that carries one.
    static ParkingManager* FindActive(Engine& engine);

    bool t1 = false, t2 = false, t3 = false, t0 = false;
    bool tFront = false, tBack = false;
    Handle<GameObject> FinishMenu;
    Handle<GameObject> TimerCountMen;
    Handle<GameObject> Controller;
    Handle<GameObject> FailedMenu;
    int CollisionScore0 = 3;
    int CollisionScore1 = 2;
    int CollisionScore2 = 1;
    int CollisionScore3 = 0;
    bool isFinish = false;
    bool FinisheD = false;
    bool Score = false;
    bool canLoadinnn = true;
    float endTime = 0;
    Handle<Text> CountDownText;
    Handle<Text> CollistionCountText;
    Handle<Text> FinishScoreText;
    int CollisionCount = 0;
    Handle<MeshRenderer> ParkRenderer;
    Handle<GameObject> Helper;
    Handle<AudioSource> AlarmSound;
    Handle<GameObject> star1, star2, star3;
    AssetRef<AudioClip> clipSucces;
    AssetRef<AudioClip> clipLost;
    Handle<AudioSource> As;
    bool timeLimit = false;
    Handle<GameObject> TimeDownMenu;
    Handle<Text> bestTime;
    Handle<Text> currentTime;
    Handle<Text> _text;
    float seconds = 59;
    float minutes = 0;
    // Game time the level has been played (ours): on a level without a clock the finish
    // panel shows it and the level's best is the shortest.
    float playedSeconds = 0;

    // Asks the ad manager for a rewarded ad.
    void timer();
    // In 7 s of game time the clock goes on from 03:30, whatever it showed.
    void timerx();
    // The next level on reload; the unlock is left as it is.
    void levelbasarili();
    void finishx();
    // One step of the level clock.
    void TimeDown();
    void TimeFailed();
    std::string ReadBestTime() const;
    std::string ReadCurrentTIme() const;
    // The success check: after 4 s in place, the award and the finish panel.
    Routine CheckTimeToFinisheD();
    // The level is won now: the award, the best time, the unlock and the finish panel, as
    // after 4 s in place. Cargo and route levels finish through it. Once a level, and never
    // after it failed by time.
    void Succeed();
    // Starts the success check unless one is pending.
    void StartSuccessCheck();
    // A pending success check is dropped and never comes due.
    void CancelSuccessCheck();
    bool successCheckPending() const;

    void Start() override;
    void Update() override;

  private:
    bool AllSixFlags() const;
    void SetParkColour(float r, float g, float b);
    void Play(const AssetRef<AudioClip>& clip);
    void GiveAward(int collisions, int level);
    void RecordBestTime(int level);
    float TakenMinutes() const;
    float TakenSeconds() const;
    Routine timex();

    RoutineHandle successCheck_;
};

}  // namespace gw
