/*
 * Moves two stabiliser legs and a six-joint digging arm by small per-frame steps, asked for by
 * held buttons or by key groups. Start records the turning joints' angles, which the turning steps
 * then work from, so it has to run before them. Each Update turns first the request flags and then
 * the keys into calls of the same up and dowen methods, which scale a joint's speed by the frame
 * time. LateUpdate aims the rams afterwards, once the joints have their pose for the frame. The
 * registration at the end exposes the fields and operations by name.
 */
#include "machine/rear_arron.h"

#include "machine/hydraulic_keys.h"
#include "machine/slide_joint.h"
#include "machine/turning_joint.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

// Takes the starting angles from the pose in the scene, replacing whatever the myRotation fields
// held, so the turning steps are handed the angle the joint really has and not a stale one. An
// unset joint leaves its field as it was. The angles are not brought into the min and max range
// here.
void RearArron::Start() {
    audioF = GetComponent<AudioSource>();
    if (Arrow1) myRotation_Arrow1 = Arrow1->localEulerAngles();
    if (Arrow2) myRotation_Arrow2 = Arrow2->localEulerAngles();
    if (Arrow3) myRotation_Arrow3 = Arrow3->localEulerAngles();
    if (Arrow4) myRotation_Arrow4 = Arrow4->localEulerAngles();
}

void RearArron::Update() {
    ButtonSteps();
    KeyboardSteps();
}

// The table is rebuilt on every call because it copies the current flag values; a static one would
// keep those of the first frame.
void RearArron::ButtonSteps() {
    using Step = void (RearArron::*)();
    // The stabilisers go down before up; every other joint goes up before down.
    const std::pair<bool, Step> requests[] = {
        {solindir, &RearArron::RearliftdowenL}, {solkaldir, &RearArron::RearliftupL},
        {sagindir, &RearArron::RearliftdowenR}, {sagkaldir, &RearArron::RearliftupR},
        {kepceac, &RearArron::Arrow1up},        {kepcekapat, &RearArron::Arrow1dowen},
        {kepcesol, &RearArron::Arrow0up},       {kepcesag, &RearArron::Arrow0dowen},
        {bombirileri, &RearArron::Arrow2up},    {bombirgeri, &RearArron::Arrow2dowen},
        {bomikiileri, &RearArron::Arrow3up},    {bomikigeri, &RearArron::Arrow3dowen},
        {bombac, &RearArron::Arrow2up},         {bombkapat, &RearArron::Arrow2dowen},
        {arkakovaac, &RearArron::Arrow4up},     {arkakovakapat, &RearArron::Arrow4dowen}};
    // Opposite flags do not cancel out: both steps run, in table order. Two rows lead to Arrow2up
    // and two to Arrow2dowen, so with bombirileri and bombac both set the boom is stepped twice in
    // a frame: at a speed of 20 and a frame of 0.02 s, that is 0.4 and 0.4 again.
    for (const auto& [requested, step] : requests) {
        if (requested) (this->*step)();
    }
}

// Each joint has three keys, with one enable key shared by both directions. Unlike the button
// table, this one includes Arrow5, which has no request flag.
void RearArron::KeyboardSteps() {
    using Step = void (RearArron::*)();
    // The keys stand here as enable, forward, backward, while the class declares the forward key
    // first. All three are of the same type, so a row written in the wrong order would still
    // compile.
    struct Group {
        KeyCode enable, forward, backward;
        Step up, down;
    };
    // The joints are stepped in row order, and the first row must stay the left leg, because the
    // sound restart below picks it by position.
    const Group groups[] = {
        {KeyAB_L, KeyFOR_L, KeyBAK_L, &RearArron::RearliftupL, &RearArron::RearliftdowenL},
        {KeyAB_R, KeyFOR_R, KeyBAK_R, &RearArron::RearliftupR, &RearArron::RearliftdowenR},
        {KeyAB_Arrow, KeyFOR_Arrow, KeyBAK_Arrow, &RearArron::Arrow0up, &RearArron::Arrow0dowen},
        {KeyAB_Arrow1, KeyFOR_Arrow1, KeyBAK_Arrow1, &RearArron::Arrow1up, &RearArron::Arrow1dowen},
        {KeyAB_Arrow2, KeyFOR_Arrow2, KeyBAK_Arrow2, &RearArron::Arrow2up, &RearArron::Arrow2dowen},
        {KeyAB_Arrow3, KeyFOR_Arrow3, KeyBAK_Arrow3, &RearArron::Arrow3up, &RearArron::Arrow3dowen},
        {KeyAB_Arrow4, KeyFOR_Arrow4, KeyBAK_Arrow4, &RearArron::Arrow4up, &RearArron::Arrow4dowen},
        {KeyAB_Arrow5, KeyFOR_Arrow5, KeyBAK_Arrow5, &RearArron::Arrow5up,
         &RearArron::Arrow5dowen}};
    const Input& input = engine().input();
    // May be null, hence the check before Play.
    AudioSource* sound = audioF.get();
    // The loop goes by reference because the address comparison inside needs the array's own
    // element; a copy would never match.
    for (const Group& group : groups) {
        // KeyLine gets the keys and the step as a callback. The callback captures locals by
        // reference, so it must not outlive this loop pass.
        KeyLine(input, group.enable, group.forward, sound, [&] {
            (this->*group.up)();
            // The left leg's up keys also start the sound over, every frame they are held.
            if (&group == &groups[0] && sound) sound->Play();
        });
        // Handled separately from the forward key, so nothing here keeps both directions from
        // being asked for in one frame.
        KeyLine(input, group.enable, group.backward, sound, [&] { (this->*group.down)(); });
    }
}

// Aiming before the joints have moved would leave the rams one frame behind the arm. Each
// PistonPair remembers the poses of its own two halves, so each ram keeps its own object: two rams
// sharing one would overwrite each other's memory and redo the work every frame. A ram with an
// unset half is skipped by Aim.
void RearArron::LateUpdate() {
    pairF_.Aim(Piston1F.get(), Piston2F.get());
    pairG_.Aim(Piston1G.get(), Piston2G.get());
    pairB_.Aim(Piston1B.get(), Piston2B.get());
    pairC_.Aim(Piston1C.get(), Piston2C.get());
    pairD_.Aim(Piston1D.get(), Piston2D.get());
    linkD_.Aim(Det1D.get(), Det2D.get());
    linkC_.Aim(Det1C.get(), Det2C.get());
}

// The slide steps are given an end position, so the target picks the direction and the speed only
// the distance: a speed of 0.5 and a frame of 0.02 s give a step of 0.01. One call is one frame's
// worth of movement, and steady motion needs a call every frame.
void RearArron::RearliftupL() {
    StepSlideJoint(targetA_L.get(), forwardPos_L, speed * Time::deltaTime());
}

// The step keeps the same sign as on the way up; only the end position changes.
void RearArron::RearliftdowenL() {
    StepSlideJoint(targetA_L.get(), rearPos_L, speed * Time::deltaTime());
}

// Both legs share the one speed, so changing it affects the two together, but each has its own
// pair of end positions.
void RearArron::RearliftupR() {
    StepSlideJoint(targetB_R.get(), forwardPos_R, speed * Time::deltaTime());
}

void RearArron::RearliftdowenR() {
    StepSlideJoint(targetB_R.get(), rearPos_R, speed * Time::deltaTime());
}

// The side shift has its own speed, separate from the legs' and from the one arrow5 uses.
void RearArron::Arrow0up() {
    StepSlideJoint(arrow0.get(), forwardPos_Arrow, speedRear_Arron * Time::deltaTime());
}

void RearArron::Arrow0dowen() {
    StepSlideJoint(arrow0.get(), rearPos_Arrow, speedRear_Arron * Time::deltaTime());
}

// The turning steps pass a signed angle along with the joint's recorded angles, axis and limits.
// At a speed of 30 and a frame of 0.02 s, up passes 0.6 and dowen -0.6. Every argument must carry
// the same joint number, or one joint would be turned with another's angles or limits.
void RearArron::Arrow1up() {
    StepTurningJoint(Arrow1.get(), myRotation_Arrow1, myRotAxis_Arrow1,
                     speedRear_Arrow1 * Time::deltaTime(), minValue_Arrow1, maxValue_Arrow1);
}

// Only the sign of the step differs from Arrow1up, and both limits are passed either way. A
// negative speed would therefore swap the two directions.
void RearArron::Arrow1dowen() {
    StepTurningJoint(Arrow1.get(), myRotation_Arrow1, myRotAxis_Arrow1,
                     -speedRear_Arrow1 * Time::deltaTime(), minValue_Arrow1, maxValue_Arrow1);
}

// Two button flags lead here, bombirileri and bombac, besides the keys.
void RearArron::Arrow2up() {
    StepTurningJoint(Arrow2.get(), myRotation_Arrow2, myRotAxis_Arrow2,
                     speedRear_Arrow2 * Time::deltaTime(), minValue_Arrow2, maxValue_Arrow2);
}

void RearArron::Arrow2dowen() {
    StepTurningJoint(Arrow2.get(), myRotation_Arrow2, myRotAxis_Arrow2,
                     -speedRear_Arrow2 * Time::deltaTime(), minValue_Arrow2, maxValue_Arrow2);
}

// The recorded angles belong to the transform that was set when Start ran. Pointing Arrow3 at
// another transform later does not make this class read its angles again.
void RearArron::Arrow3up() {
    StepTurningJoint(Arrow3.get(), myRotation_Arrow3, myRotAxis_Arrow3,
                     speedRear_Arrow3 * Time::deltaTime(), minValue_Arrow3, maxValue_Arrow3);
}

void RearArron::Arrow3dowen() {
    StepTurningJoint(Arrow3.get(), myRotation_Arrow3, myRotAxis_Arrow3,
                     -speedRear_Arrow3 * Time::deltaTime(), minValue_Arrow3, maxValue_Arrow3);
}

// A frame time of zero gives a step of zero, so a call while game time stands still asks for no
// turn.
void RearArron::Arrow4up() {
    StepTurningJoint(Arrow4.get(), myRotation_Arrow4, myRotAxis_Arrow4,
                     speedRear_Arrow4 * Time::deltaTime(), minValue_Arrow4, maxValue_Arrow4);
}

void RearArron::Arrow4dowen() {
    StepTurningJoint(Arrow4.get(), myRotation_Arrow4, myRotAxis_Arrow4,
                     -speedRear_Arrow4 * Time::deltaTime(), minValue_Arrow4, maxValue_Arrow4);
}

// A sliding joint like arrow0, though its number follows the turning ones: it has two end
// positions in place of an axis and limits, and Start records nothing for it.
void RearArron::Arrow5up() {
    StepSlideJoint(arrow5.get(), forwardPos_Arrow5, speedRear_Arron5 * Time::deltaTime());
}

void RearArron::Arrow5dowen() {
    StepSlideJoint(arrow5.get(), rearPos_Arrow5, speedRear_Arron5 * Time::deltaTime());
}

// The registered names are strings apart from the C++ names, so renaming a member leaves its
// registered name as it was, while editing a string changes the name that outside users must give.
GW_REGISTER_COMPONENT(RearArron) {
    // A value given to audioF, or to the myRotation field of a joint that is set, lasts only until
    // Start replaces it. A request flag that begins as true asks for movement from the first
    // Update until its release operation clears it.
    t.field("targetA_L", &RearArron::targetA_L)
        .field("targetB_R", &RearArron::targetB_R)
        .field("speed", &RearArron::speed)
        .field("KeyFOR_L", &RearArron::KeyFOR_L)
        .field("KeyAB_L", &RearArron::KeyAB_L)
        .field("KeyBAK_L", &RearArron::KeyBAK_L)
        .field("forwardPos_L", &RearArron::forwardPos_L)
        .field("rearPos_L", &RearArron::rearPos_L)
        .field("KeyFOR_R", &RearArron::KeyFOR_R)
        .field("KeyAB_R", &RearArron::KeyAB_R)
        .field("KeyBAK_R", &RearArron::KeyBAK_R)
        .field("forwardPos_R", &RearArron::forwardPos_R)
        .field("rearPos_R", &RearArron::rearPos_R)
        .field("arrow0", &RearArron::arrow0)
        .field("KeyFOR_Arrow", &RearArron::KeyFOR_Arrow)
        .field("KeyAB_Arrow", &RearArron::KeyAB_Arrow)
        .field("KeyBAK_Arrow", &RearArron::KeyBAK_Arrow)
        .field("forwardPos_Arrow", &RearArron::forwardPos_Arrow)
        .field("rearPos_Arrow", &RearArron::rearPos_Arrow)
        .field("speedRear_Arron", &RearArron::speedRear_Arron)
        .field("Arrow1", &RearArron::Arrow1)
        .field("KeyFOR_Arrow1", &RearArron::KeyFOR_Arrow1)
        .field("KeyAB_Arrow1", &RearArron::KeyAB_Arrow1)
        .field("KeyBAK_Arrow1", &RearArron::KeyBAK_Arrow1)
        .field("speedRear_Arrow1", &RearArron::speedRear_Arrow1)
        .field("minValue_Arrow1", &RearArron::minValue_Arrow1)
        .field("maxValue_Arrow1", &RearArron::maxValue_Arrow1)
        .field("myRotation_Arrow1", &RearArron::myRotation_Arrow1)
        .field("myRotAxis_Arrow1", &RearArron::myRotAxis_Arrow1)
        .field("Arrow2", &RearArron::Arrow2)
        .field("KeyFOR_Arrow2", &RearArron::KeyFOR_Arrow2)
        .field("KeyAB_Arrow2", &RearArron::KeyAB_Arrow2)
        .field("KeyBAK_Arrow2", &RearArron::KeyBAK_Arrow2)
        .field("speedRear_Arrow2", &RearArron::speedRear_Arrow2)
        .field("minValue_Arrow2", &RearArron::minValue_Arrow2)
        .field("maxValue_Arrow2", &RearArron::maxValue_Arrow2)
        .field("myRotation_Arrow2", &RearArron::myRotation_Arrow2)
        .field("myRotAxis_Arrow2", &RearArron::myRotAxis_Arrow2)
        .field("Arrow3", &RearArron::Arrow3)
        .field("KeyFOR_Arrow3", &RearArron::KeyFOR_Arrow3)
        .field("KeyAB_Arrow3", &RearArron::KeyAB_Arrow3)
        .field("KeyBAK_Arrow3", &RearArron::KeyBAK_Arrow3)
        .field("speedRear_Arrow3", &RearArron::speedRear_Arrow3)
        .field("minValue_Arrow3", &RearArron::minValue_Arrow3)
        .field("maxValue_Arrow3", &RearArron::maxValue_Arrow3)
        .field("myRotation_Arrow3", &RearArron::myRotation_Arrow3)
        .field("myRotAxis_Arrow3", &RearArron::myRotAxis_Arrow3)
        .field("Arrow4", &RearArron::Arrow4)
        .field("KeyFOR_Arrow4", &RearArron::KeyFOR_Arrow4)
        .field("KeyAB_Arrow4", &RearArron::KeyAB_Arrow4)
        .field("KeyBAK_Arrow4", &RearArron::KeyBAK_Arrow4)
        .field("speedRear_Arrow4", &RearArron::speedRear_Arrow4)
        .field("minValue_Arrow4", &RearArron::minValue_Arrow4)
        .field("maxValue_Arrow4", &RearArron::maxValue_Arrow4)
        .field("myRotation_Arrow4", &RearArron::myRotation_Arrow4)
        .field("myRotAxis_Arrow4", &RearArron::myRotAxis_Arrow4)
        .field("arrow5", &RearArron::arrow5)
        .field("KeyFOR_Arrow5", &RearArron::KeyFOR_Arrow5)
        .field("KeyAB_Arrow5", &RearArron::KeyAB_Arrow5)
        .field("KeyBAK_Arrow5", &RearArron::KeyBAK_Arrow5)
        .field("forwardPos_Arrow5", &RearArron::forwardPos_Arrow5)
        .field("rearPos_Arrow5", &RearArron::rearPos_Arrow5)
        .field("speedRear_Arron5", &RearArron::speedRear_Arron5)
        .field("Piston1F", &RearArron::Piston1F)
        .field("Piston2F", &RearArron::Piston2F)
        .field("Piston1G", &RearArron::Piston1G)
        .field("Piston2G", &RearArron::Piston2G)
        .field("Piston1B", &RearArron::Piston1B)
        .field("Piston2B", &RearArron::Piston2B)
        .field("Piston1D", &RearArron::Piston1D)
        .field("Piston2D", &RearArron::Piston2D)
        .field("Piston1C", &RearArron::Piston1C)
        .field("Piston2C", &RearArron::Piston2C)
        .field("Det1D", &RearArron::Det1D)
        .field("Det2D", &RearArron::Det2D)
        .field("Det1C", &RearArron::Det1C)
        .field("Det2C", &RearArron::Det2C)
        .field("audioF", &RearArron::audioF)
        .field("solkaldir", &RearArron::solkaldir)
        .field("solindir", &RearArron::solindir)
        .field("sagkaldir", &RearArron::sagkaldir)
        .field("sagindir", &RearArron::sagindir)
        .field("kepceac", &RearArron::kepceac)
        .field("kepcekapat", &RearArron::kepcekapat)
        .field("kepcesol", &RearArron::kepcesol)
        .field("kepcesag", &RearArron::kepcesag)
        .field("bombirileri", &RearArron::bombirileri)
        .field("bombirgeri", &RearArron::bombirgeri)
        .field("bomikiileri", &RearArron::bomikiileri)
        .field("bomikigeri", &RearArron::bomikigeri)
        .field("bombac", &RearArron::bombac)
        .field("bombkapat", &RearArron::bombkapat)
        .field("arkakovaac", &RearArron::arkakovaac)
        .field("arkakovakapat", &RearArron::arkakovakapat);
    // The up and dowen operations move a joint by one frame's step per call. The others only set
    // or clear request flags and leave the movement to Update, so the clearing one has to be
    // called on release, or the step repeats every frame. arkakaldirbuton and arkaindirbuton set
    // the flags of both legs together.
    t.op("RearliftupL", &RearArron::RearliftupL)
        .op("RearliftdowenL", &RearArron::RearliftdowenL)
        .op("RearliftupR", &RearArron::RearliftupR)
        .op("RearliftdowenR", &RearArron::RearliftdowenR)
        .op("Arrow0up", &RearArron::Arrow0up)
        .op("Arrow0dowen", &RearArron::Arrow0dowen)
        .op("Arrow1up", &RearArron::Arrow1up)
        .op("Arrow1dowen", &RearArron::Arrow1dowen)
        .op("Arrow2up", &RearArron::Arrow2up)
        .op("Arrow2dowen", &RearArron::Arrow2dowen)
        .op("Arrow3up", &RearArron::Arrow3up)
        .op("Arrow3dowen", &RearArron::Arrow3dowen)
        .op("Arrow4up", &RearArron::Arrow4up)
        .op("Arrow4dowen", &RearArron::Arrow4dowen)
        .op("Arrow5up", &RearArron::Arrow5up)
        .op("Arrow5dowen", &RearArron::Arrow5dowen)
        .op("arkakaldirbuton", &RearArron::arkakaldirbuton)
        .op("arkakaldirbutondur", &RearArron::arkakaldirbutondur)
        .op("arkaindirbuton", &RearArron::arkaindirbuton)
        .op("arkaindirdurbuton", &RearArron::arkaindirdurbuton)
        .op("kepcebirac", &RearArron::kepcebirac)
        .op("kepcebiracdur", &RearArron::kepcebiracdur)
        .op("kepcekapats", &RearArron::kepcekapats)
        .op("kepcekapatdur", &RearArron::kepcekapatdur)
        .op("arkakepcesabirsol", &RearArron::arkakepcesabirsol)
        .op("arkakepcesabirsoldur", &RearArron::arkakepcesabirsoldur)
        .op("arkakepcesabitsag", &RearArron::arkakepcesabitsag)
        .op("arkakepcesabitsagdur", &RearArron::arkakepcesabitsagdur)
        .op("bombirileriac", &RearArron::bombirileriac)
        .op("bombirileriacdur", &RearArron::bombirileriacdur)
        .op("bombirgeriac", &RearArron::bombirgeriac)
        .op("bombirgeriacdur", &RearArron::bombirgeriacdur)
        .op("bomikiileriac", &RearArron::bomikiileriac)
        .op("bomikiileriacdur", &RearArron::bomikiileriacdur)
        .op("bomikigeriac", &RearArron::bomikigeriac)
        .op("bomikigeriacdur", &RearArron::bomikigeriacdur)
        .op("bomkokac", &RearArron::bomkokac)
        .op("bombacdur", &RearArron::bombacdur)
        .op("bomkokkapat", &RearArron::bomkokkapat)
        .op("bombkokkapatdur", &RearArron::bombkokkapatdur)
        .op("arkabomacs", &RearArron::arkabomacs)
        .op("arkabomacdur", &RearArron::arkabomacdur)
        .op("arkabomkapat", &RearArron::arkabomkapat)
        .op("arkabomkapatdur", &RearArron::arkabomkapatdur);
}

}  // namespace gw
