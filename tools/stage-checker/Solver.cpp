#include "Solver.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Branching.h"
#include "Windows.h"
#include "replay/GameSession.h"

namespace solver {

namespace {

constexpr int kFirstTouchFrame = 2;  // after the start touch has ended
constexpr int kLookBack = 48;        // frames before a death in which a fix may begin
constexpr int kPassMargin = 12;      // a fix keeps the courier alive at least this long past the death
constexpr int kHorizon = 150;        // frames past the death a fix is played to judge it
constexpr int kCentringPasses = 3;

struct Candidate {
    Action action;
    int length;  // frames held
    int phase;   // the slides are tried only when no tap gets past the death
};
// Jumps and kicks are taps; a slide lasts as long as its finger, so it comes in several lengths.
constexpr Candidate kCandidates[] = {
    {Action::Jump, 6, 0},   {Action::Kick, 6, 0},   {Action::Slide, 18, 1},
    {Action::Slide, 30, 1}, {Action::Slide, 45, 1}, {Action::Slide, 64, 1},
};
constexpr int kPhases = 2;

struct Choice {
    TouchSpan touch;
    int score = 0;  // the frame it gets the courier to within the horizon
};

struct Level {
    std::vector<Choice> choices;  // best first
    std::size_t taken = 0;
};

int scoreOf(const Outcome& outcome) {
    if (outcome.cleared()) return INT_MAX;
    if (outcome.kind == Outcome::Kind::OutOfFrames) return outcome.frame + 1;
    return outcome.frame;
}

Outcome playFromStart(GameSession& session, const std::vector<TouchSpan>& touches, int lastFrame) {
    return branching::runTrials(session, {joinTouches(touches)}, lastFrame, 1).front();
}

int lastEndOf(const std::vector<TouchSpan>& touches, int id) {
    int end = -1;
    for (const TouchSpan& touch : touches) {
        if (touch.id() == id) end = std::max(end, touch.end());
    }
    return end;
}

// A run of consecutive begin frames of one kind of touch that all get past the death.
struct Run {
    std::size_t candidate;
    int first;
    int last;
    int progress;  // the smallest score in the run

    int length() const { return last - first + 1; }
};

// Every fix of the death: the touches that begin in the frames before it and get the courier well past
// it, the middles of the widest runs of working frames first.
std::vector<Choice> findFixesOfPhase(GameSession& session, const std::vector<TouchSpan>& touches,
                                     const Outcome& death, const Options& options, int phase) {
    const int first = std::max({kFirstTouchFrame, touches.back().begin() + 1, death.frame - kLookBack});
    const int last = death.frame;
    if (first > last) return {};
    struct Tried {
        std::size_t candidate;
        int begin;
    };
    std::vector<Tried> tried;
    std::vector<branching::Trial> trials;
    for (std::size_t c = 0; c < std::size(kCandidates); ++c) {
        if (kCandidates[c].phase != phase) continue;
        const TouchSpan probe = makeTouch(kCandidates[c].action, 0, kCandidates[c].length);
        const int free = lastEndOf(touches, probe.id()) + 1;
        for (int begin = std::max(first, free); begin <= last; ++begin) {
            tried.push_back({c, begin});
            trials.push_back(makeTouch(kCandidates[c].action, begin, kCandidates[c].length).events);
        }
    }
    const int horizon = std::min(options.lastFrame, death.frame + kHorizon);
    const std::string report =
        branching::runInCopies(
            1,
            [&](std::size_t) {
                for (const ScriptEvent& event : joinTouches(touches)) session.inject(event);
                while (session.nextFrame() < first) session.step();
                const std::vector<Outcome> outcomes =
                    branching::runTrials(session, trials, horizon, options.jobs);
                std::vector<int> scores;
                for (const Outcome& outcome : outcomes) scores.push_back(scoreOf(outcome));
                return std::string(reinterpret_cast<const char*>(scores.data()), scores.size() * sizeof(int));
            },
            1)
            .front();
    if (report.size() != trials.size() * sizeof(int))
        throw std::runtime_error("a search round reported nothing");
    std::vector<int> scores(trials.size());
    std::memcpy(scores.data(), report.data(), report.size());

    const int needed = death.frame + kPassMargin;
    std::vector<Run> runs;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        if (scores[i] < needed) continue;
        const bool continues = !runs.empty() && runs.back().candidate == tried[i].candidate &&
                               runs.back().last + 1 == tried[i].begin;
        if (continues) {
            runs.back().last = tried[i].begin;
            runs.back().progress = std::min(runs.back().progress, scores[i]);
        } else {
            runs.push_back({tried[i].candidate, tried[i].begin, tried[i].begin, scores[i]});
        }
    }
    // Wide enough to hit comes first; beyond twice the goal, the run that gets further.
    const int wideEnough = 2 * options.windowGoal;
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        const int widthA = std::min(a.length(), wideEnough);
        const int widthB = std::min(b.length(), wideEnough);
        if (widthA != widthB) return widthA > widthB;
        if (a.progress != b.progress) return a.progress > b.progress;
        return a.length() > b.length();
    });
    std::vector<Choice> choices;
    auto scoreAt = [&](std::size_t candidate, int begin) {
        for (std::size_t i = 0; i < tried.size(); ++i) {
            if (tried[i].candidate == candidate && tried[i].begin == begin) return scores[i];
        }
        return 0;
    };
    for (const Run& run : runs) {
        const Candidate& candidate = kCandidates[run.candidate];
        std::vector<int> begins{(run.first + run.last) / 2};
        if (run.length() >= 8) {
            begins.push_back(run.first + run.length() / 4);
            begins.push_back(run.last - run.length() / 4);
        }
        for (int begin : begins) {
            choices.push_back(
                {makeTouch(candidate.action, begin, candidate.length), scoreAt(run.candidate, begin)});
        }
    }
    return choices;
}

std::vector<Choice> findFixes(GameSession& session, const std::vector<TouchSpan>& touches,
                              const Outcome& death, const Options& options) {
    for (int phase = 0; phase < kPhases; ++phase) {
        std::vector<Choice> fixes = findFixesOfPhase(session, touches, death, options, phase);
        if (!fixes.empty()) return fixes;
    }
    return {};
}

// Moves each touch to the middle of its timing window while that keeps the stage clear.
std::vector<TouchSpan> centreTouches(GameSession& session, std::vector<TouchSpan> touches,
                                     const Options& options) {
    windows::Options measuring;
    measuring.goal = std::max(2 * options.windowGoal + 3, 15);
    measuring.lastFrame = options.lastFrame;
    measuring.jobs = options.jobs;
    for (int pass = 0; pass < kCentringPasses; ++pass) {
        const std::vector<windows::TouchWindow> found = windows::measure(session, touches, measuring);
        std::vector<TouchSpan> moved = touches;
        bool changed = false;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const int shift = (found[i].later - found[i].earlier) / 2;
            if (found[i].reachedGoal || shift == 0) continue;
            moved[i + 1] = moved[i + 1].shifted(shift);
            changed = true;
        }
        if (!changed) break;
        if (!playFromStart(session, moved, options.lastFrame).cleared()) break;
        if (options.verbose) std::fprintf(stderr, "solve: centred the touches (pass %d)\n", pass + 1);
        touches = std::move(moved);
    }
    return touches;
}

}  // namespace

Result solve(GameSession& session, const Options& options) {
    Result result;
    std::vector<TouchSpan> touches{startTouch()};
    std::vector<Level> levels;
    Outcome outcome = playFromStart(session, touches, options.lastFrame);
    for (int round = 0; round < options.maxRounds && !outcome.cleared(); ++round) {
        if (outcome.kind == Outcome::Kind::OutOfFrames) {
            result.message = "the run neither dies nor reaches a finish line within " +
                             std::to_string(options.lastFrame) + " frames";
            return result;
        }
        std::vector<Choice> fixes = findFixes(session, touches, outcome, options);
        if (options.verbose) {
            std::fprintf(stderr, "solve: %s with %zu touches; %zu fixes\n", outcome.describe().c_str(),
                         touches.size(), fixes.size());
        }
        if (!fixes.empty()) {
            levels.push_back({std::move(fixes), 0});
            touches.push_back(levels.back().choices.front().touch);
        } else {
            // Back to the latest choice that has an alternative left.
            while (!levels.empty() && levels.back().taken + 1 >= levels.back().choices.size()) {
                levels.pop_back();
                touches.pop_back();
            }
            if (levels.empty()) {
                result.message = "no touches get past " + outcome.describe();
                return result;
            }
            Level& level = levels.back();
            ++level.taken;
            touches.back() = level.choices[level.taken].touch;
        }
        if (options.verbose) {
            const TouchSpan& added = touches.back();
            std::fprintf(stderr, "solve:   %s at frame %d for %d frames\n", added.action().c_str(),
                         added.begin(), added.end() - added.begin());
        }
        outcome = playFromStart(session, touches, options.lastFrame);
    }
    if (!outcome.cleared()) {
        result.message =
            "gave up after " + std::to_string(options.maxRounds) + " deaths; the last " + outcome.describe();
        return result;
    }
    result.touches = centreTouches(session, touches, options);
    result.cleared = true;
    return result;
}

}  // namespace solver
