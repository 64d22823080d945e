// Draws one frame of Dorv's dance, the Debug Shuffle: the stage is story/dance.svg, and Dorv, built from his
// pieces in story/parts/dorv.svg, takes the place of its <g id="dancer"/>. His pose is eased between the key
// poses below along a closed curve, so the last frame leads smoothly back into the first; the legs are solved
// from where the feet stand, so the feet stay planted while the knees give.
//
//   dancegen <frame 1..30> <out.svg> <depfile>        (run from assets/art)
#include "svginline.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

static constexpr int kFrames = 30; // the game shows 30 pictures, one loop
static constexpr double kPi = 3.14159265358979323846;
static const char* const kStage = "story/dance.svg";
static const char* const kPieces = "parts/dorv.svg"; // relative to the stage's folder
static const char* const kDancerMark = "<g id=\"dancer\"/>";

// Dorv's skeleton, in the units of his pieces (origin at the neck base; see the head of dorv.svg).
static constexpr double kHipY = 128, kHipX = 19;
static constexpr double kShoulderX = 40, kShoulderY = 16;
static constexpr double kUpperArm = 56, kForearm = 46;
static constexpr double kThigh = 62, kShin = 56;
static constexpr double kFloorY = kHipY + kThigh + kShin; // ankles of a man standing straight

// One pose. Angles in degrees as SVG's rotate() takes them: 0 hangs straight down, positive swings the piece
// clockwise on screen (an arm at 90 points to the left of the picture, at -90 to the right). Elbows are relative
// to their upper arm. Feet are ankle positions; y below kFloorY lifts the foot. "L" is the picture's left side.
struct Pose {
    double hipX, hipY; // shift of the hips from standing straight (y > 0 bends the knees)
    double lean, headTilt;
    double shoulderL, elbowL, shoulderR, elbowR;
    double footLX, footLY, footRX, footRY;
    const char* handL; // hand pieces and face, taken from the nearest key pose
    const char* handR;
    const char* eyes;
    const char* mouth;
};

// Pieces a pose can take for hands and face.
static const char* const kHand = "dorv-hand";
static const char* const kFist = "dorv-hand-fist";
static const char* const kPoint = "dorv-hand-point";
static const char* const kOpen = "dorv-eyes";
static const char* const kHappy = "dorv-eyes-happy";
static const char* const kSide = "dorv-eyes-side";
static const char* const kSure = "dorv-eyes-confident";
static const char* const kSmile = "dorv-mouth-smile";
static const char* const kGrin = "dorv-mouth-grin";
static const char* const kTalk = "dorv-mouth-talk";
static const char* const kSmirk = "dorv-mouth-smirk";

// The Debug Shuffle, one key pose per beat, three frames per beat: type, type, point right, point right lower,
// arms up, arms down, point left, point left lower, hands on hips, clap.
static const Pose kKeyPoses[] = {
    // hip x, y  lean tilt  shoulder, elbow L  shoulder, elbow R  foot L x, y  foot R x, y  hands L, R     eyes    mouth
    {0, 22, 0, -8, -20, -70, 20, 70, -44, 246, 44, 246, kFist, kFist, kHappy, kGrin},
    {0, 6, 0, 6, -30, -80, 30, 80, -40, 246, 40, 226, kFist, kFist, kOpen, kSmile},
    {16, 10, 8, 8, 50, -60, -92, -4, -30, 246, 84, 246, kFist, kPoint, kSide, kGrin},
    {20, 26, 10, 12, 40, -80, -110, -8, -30, 246, 90, 246, kFist, kPoint, kHappy, kTalk},
    {0, -8, 0, 0, 150, 18, -150, -18, -30, 238, 30, 238, kHand, kHand, kHappy, kGrin},
    {0, 24, 0, 0, 60, 40, -60, -40, -50, 246, 50, 246, kHand, kHand, kOpen, kTalk},
    {-16, 10, -8, -8, 92, 4, -50, 60, -84, 246, 30, 246, kPoint, kFist, kSide, kGrin},
    {-20, 26, -10, -12, 110, 8, -40, 80, -90, 246, 30, 246, kPoint, kFist, kHappy, kTalk},
    {8, 8, 4, 10, 50, -95, -50, 95, -36, 246, 36, 230, kFist, kFist, kSure, kSmirk},
    {-8, 12, -4, -10, -10, -131, 10, 131, -36, 230, 36, 246, kHand, kHand, kHappy, kGrin},
};
static constexpr int kKeyCount = sizeof(kKeyPoses) / sizeof(kKeyPoses[0]);

// Catmull-Rom through four neighbours: passes through every key pose with no jerk where two segments meet.
static double spline(double p0, double p1, double p2, double p3, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

// The pose at `phase` in [0, 1) of the loop.
static Pose poseAt(double phase)
{
    const double position = phase * kKeyCount;
    const int k = static_cast<int>(std::floor(position));
    const double t = position - k;
    auto key = [](int i) -> const Pose& { return kKeyPoses[((i % kKeyCount) + kKeyCount) % kKeyCount]; };
    const Pose &a = key(k - 1), &b = key(k), &c = key(k + 1), &d = key(k + 2);
    auto mix = [&](double Pose::*field) { return spline(a.*field, b.*field, c.*field, d.*field, t); };
    Pose pose = t < 0.5 ? b : c;
    for (double Pose::*field :
         {&Pose::hipX, &Pose::hipY, &Pose::lean, &Pose::headTilt, &Pose::shoulderL, &Pose::elbowL, &Pose::shoulderR,
          &Pose::elbowR, &Pose::footLX, &Pose::footLY, &Pose::footRX, &Pose::footRY})
        pose.*field = mix(field);
    return pose;
}

static std::string format(const char* pattern, double a, double b, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof(text), pattern, a, b, c);
    return text;
}

static std::string piece(const std::string& id, const std::string& transform = "")
{
    return "<use href=\"" + std::string(kPieces) + "#" + id + "\"" +
           (transform.empty() ? "" : " transform=\"" + transform + "\"") + "/>\n";
}

// SVG rotate() angle that turns a piece hanging down (+y) towards (dx, dy).
static double angleTowards(double dx, double dy)
{
    return std::atan2(-dx, dy) * 180 / kPi;
}

// A leg from the hip to the ankle, the knee bending outwards (to the picture's left for the left leg).
static std::string leg(double hipX, double hipY, double ankleX, double ankleY, bool left)
{
    double dx = ankleX - hipX, dy = ankleY - hipY;
    double reach = std::hypot(dx, dy);
    const double longest = kThigh + kShin - 0.5;
    if (reach > longest) {
        dx *= longest / reach;
        dy *= longest / reach;
        reach = longest;
    }
    const double cosHip = (kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach);
    const double bend = std::acos(std::max(-1.0, std::min(1.0, cosHip))) * (left ? 1 : -1);
    const double toAnkle = std::atan2(dy, dx);
    const double kneeX = hipX + kThigh * std::cos(toAnkle + bend), kneeY = hipY + kThigh * std::sin(toAnkle + bend);
    const double thigh = angleTowards(kneeX - hipX, kneeY - hipY);
    const double shin = angleTowards(hipX + dx - kneeX, hipY + dy - kneeY);
    return "<g transform=\"" + format("translate(%.2f %.2f) rotate(%.2f)", hipX, hipY, thigh) + "\">\n" +
           piece("dorv-thigh") + "<g transform=\"" + format("translate(0 %.0f) rotate(%.2f)", kThigh, shin - thigh) +
           "\">\n" + piece("dorv-shin") +
           piece("dorv-shoe-front", format("translate(0 %.0f) rotate(%.2f)", kShin, -shin)) + "</g>\n</g>\n";
}

static std::string arm(double shoulderX, double shoulder, double elbow, const char* hand)
{
    return "<g transform=\"" + format("translate(%.0f %.0f) rotate(%.2f)", shoulderX, kShoulderY, shoulder) + "\">\n" +
           piece("dorv-upper-arm") + "<g transform=\"" + format("translate(0 %.0f) rotate(%.2f)", kUpperArm, elbow) +
           "\">\n" + piece("dorv-forearm") + piece(hand, format("translate(0 %.0f)", kForearm, 0)) + "</g>\n</g>\n";
}

static std::string dancer(const Pose& pose)
{
    // The whole upper body sits on the hips, which move; the feet stay where the pose puts them.
    const double leanRad = pose.lean * kPi / 180;
    const double hipCX = pose.hipX, hipCY = kHipY + pose.hipY;
    auto hip = [&](double side) { // a hip joint, turned with the lean around the middle of the hips
        return std::pair<double, double>(hipCX + side * std::cos(leanRad), hipCY + side * std::sin(leanRad));
    };
    const auto [hipLX, hipLY] = hip(-kHipX);
    const auto [hipRX, hipRY] = hip(kHipX);
    std::string svg = leg(hipLX, hipLY, pose.footLX, pose.footLY, true);
    svg += leg(hipRX, hipRY, pose.footRX, pose.footRY, false);
    svg += "<g transform=\"" + format("translate(%.2f %.2f)", pose.hipX, pose.hipY) +
           format(" rotate(%.2f 0 %.0f)", pose.lean, kHipY) + "\">\n";
    svg += "<g transform=\"" + format("rotate(%.2f 0 -20)", pose.headTilt, 0) + "\">\n" + piece("dorv-head") +
           piece(pose.eyes) + piece(pose.mouth) + "</g>\n";
    svg += piece("dorv-torso");
    svg += arm(-kShoulderX, pose.shoulderL, pose.elbowL, pose.handL);
    svg += arm(kShoulderX, pose.shoulderR, pose.elbowR, pose.handR);
    return svg + "</g>\n";
}

int main(int argc, char** argv)
{
    return runFrameGenerator(argc, argv, "dancegen", kStage, kFrames, [](std::string& drawing, int frame) {
        const size_t mark = drawing.rfind(kDancerMark); // the stage's header comment names it too
        if (mark == std::string::npos) {
            std::cout << kStage << ": no " << kDancerMark << " to put Dorv in\n";
            return false;
        }
        const Pose pose = poseAt((frame - 1) / double(kFrames));
        drawing.replace(mark, std::string(kDancerMark).size(), "<g id=\"dancer\">\n" + dancer(pose) + "</g>");
        return true;
    });
}
