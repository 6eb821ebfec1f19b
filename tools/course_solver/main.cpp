// course_solver: finds shots that clear a course and writes them as an input script, or
// surveys where first shots end.
//
//   course_solver SCENE OUT.json [MAX_SHOTS]
//   course_solver --survey SCENE
//   course_solver --pulls SCENE [OUT.json [ANGLE REACH]...]
//
// Each shot is chosen greedily: every pull on a grid of directions and reaches is played
// from the start of the course (in parallel processes), and the one that clears the course
// with its second star, or else leaves the comet nearest the next candy (the suitcase, or the
// goal once the second goal is met), is kept; of the clearing pulls, the one with the most
// clearing pulls around it. The script it writes is what CI plays.
//
// The survey plays a first shot at middle power in every direction, 5 degrees apart, and
// tells where each ends: in the goal, nearer the goal, on a planet from which one pull clears
// the course, back on the planet it started on, or elsewhere; how long the comet took to come to rest;
// and which first pulls of the solver's grid clear the course. --pulls plays that grid alone,
// after the given shots if any, and can write every pull's outcome as JSON.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "course_run.hpp"

namespace {

using course_solver::Outcome;
using course_solver::Shot;

constexpr double kMaxSeconds = 40;
// Seconds after the comet is ready again before the next pull starts.
constexpr double kPause = 0.6;
constexpr int kWorkers = 12;
// The pulls tried for each shot: every 5 degrees at each of these reaches.
constexpr int kDirections = 72;
constexpr float kReaches[] = {0.12f, 0.17f, 0.22f, 0.27f, 0.32f, 0.37f, 0.42f};
// Seconds a course is played without shots to find where the comet rests at the start: long
// enough for any intro.
constexpr double kStartSeconds = 40;
// The middle of the launch impulses (power 2 of 0.2 to 4).
constexpr float kMiddleForce = 23;
// A survey shot ends nearer the goal by this distance; one resting on no planet is back where
// it started within the second.
constexpr float kNearer = 2;
constexpr float kBack = 1.5f;
// Pulls this close in direction (degrees) and reach count as neighbours when the most
// forgiving clearing pull is chosen.
constexpr float kNeighbourDegrees = 2;
constexpr float kNeighbourReach = 0.02f;
// Typical shots go within this many degrees of the best first pull's direction.
constexpr float kTypicalSpread = 20;

struct Candidate {
    Shot shot;
    Outcome outcome;
};

// Clearing with the second star beats everything, clearing without it comes before only a
// comet that never rests; otherwise each second goal left weighs more than any distance, and
// the comet should be near the next one, or, with none left, near the goal.
double Score(const Outcome& o) {
    if (course_solver::ClearedWithSecondStar(o)) return -1000 + o.shots;
    if (o.cleared) return 1e5;
    if (o.readyAt < 0) return 1e6;
    if (o.secondGoalsLeft > 0) return 100.0 * o.secondGoalsLeft + o.distanceToSecondGoal;
    return o.distanceToGoal;
}

// Plays every candidate, spread over worker processes; results come back through pipes.
void PlayAll(const std::string& scene, const std::vector<Shot>& prefix, std::vector<Candidate>& candidates) {
    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < kWorkers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        std::cout.flush();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            freopen("/dev/null", "w", stderr);
            for (size_t i = static_cast<size_t>(w); i < candidates.size(); i += kWorkers) {
                std::vector<Shot> shots = prefix;
                shots.push_back(candidates[i].shot);
                Outcome o = course_solver::Play(scene, shots, kMaxSeconds);
                nlohmann::json line = {{"i", i},
                                       {"cleared", o.cleared},
                                       {"secondStar", o.secondStar},
                                       {"swallowedAt", o.swallowedAt},
                                       {"clearedAt", o.clearedAt},
                                       {"shots", o.shots},
                                       {"launchedAt", o.launchedAt},
                                       {"force", o.launchForce},
                                       {"readyAt", o.readyAt},
                                       {"rest", {o.restPosition.x, o.restPosition.y}},
                                       {"planet", o.planet},
                                       {"distance", o.distanceToGoal},
                                       {"secondGoalsLeft", o.secondGoalsLeft},
                                       {"secondGoalDistance", o.distanceToSecondGoal}};
                std::string text = line.dump() + "\n";
                if (write(fds[1], text.data(), text.size()) < 0) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        workers.push_back({pid, fds[0]});
    }
    for (auto& [pid, fd] : workers) {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<size_t>(n));
        close(fd);
        waitpid(pid, nullptr, 0);
        size_t start = 0;
        for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
            auto j = nlohmann::json::parse(all.substr(start, end - start));
            Outcome& o = candidates[j["i"].get<size_t>()].outcome;
            o.cleared = j["cleared"];
            o.secondStar = j["secondStar"];
            o.swallowedAt = j["swallowedAt"];
            o.clearedAt = j["clearedAt"];
            o.shots = j["shots"];
            o.launchedAt = j["launchedAt"];
            o.launchForce = j["force"];
            o.readyAt = j["readyAt"];
            o.restPosition = {j["rest"][0], j["rest"][1]};
            o.planet = j["planet"];
            o.distanceToGoal = j["distance"];
            o.secondGoalsLeft = j["secondGoalsLeft"];
            o.distanceToSecondGoal = j["secondGoalDistance"];
        }
    }
}

// Of the pulls that clear the course with its second star in the fewest shots, the one with
// the most such pulls around it: a script whose pull is no knife's edge also clears when a
// real window's frame times or a player's hand differ a little.
const Candidate& MostForgiving(const std::vector<Candidate>& pulls) {
    using course_solver::ClearedWithSecondStar;
    int fewest = std::numeric_limits<int>::max();
    for (const Candidate& c : pulls)
        if (ClearedWithSecondStar(c.outcome)) fewest = std::min(fewest, c.outcome.shots);
    auto clears = [&](const Candidate& c) {
        return ClearedWithSecondStar(c.outcome) && c.outcome.shots == fewest;
    };
    const Candidate* best = nullptr;
    int bestNeighbours = -1;
    for (const Candidate& c : pulls) {
        if (!clears(c)) continue;
        int neighbours = static_cast<int>(std::count_if(pulls.begin(), pulls.end(), [&](const Candidate& n) {
            return clears(n) && std::abs(n.shot.angleDegrees - c.shot.angleDegrees) <= kNeighbourDegrees &&
                   std::abs(n.shot.reach - c.shot.reach) <= kNeighbourReach;
        }));
        if (neighbours > bestNeighbours) best = &c, bestNeighbours = neighbours;
    }
    return *best;
}

std::vector<Candidate> GridPulls(double at) {
    std::vector<Candidate> pulls;
    for (float reach : kReaches)
        for (int a = 0; a < kDirections; ++a)
            pulls.push_back({{at, a * 5.0f, reach}, {}});
    return pulls;
}

// When the first pull may start: once the comet has settled where it starts, the intro has
// ended and the camera has eased out from its start-up close-up.
double FirstShotAt(const Outcome& start) {
    return std::max(3.5, start.lastReadyAt + kPause);
}

// How many pulls of the grid clear the course from where the shots leave the comet.
int ClearingPulls(const std::string& scene, const std::vector<Shot>& shots, double at) {
    std::vector<Candidate> pulls = GridPulls(at);
    PlayAll(scene, shots, pulls);
    return static_cast<int>(
        std::count_if(pulls.begin(), pulls.end(), [](const Candidate& c) { return c.outcome.cleared; }));
}

// Plays every pull of the grid the solver tries after the shots and prints which clear the
// course, and how long typical pulls keep the player waiting.
std::vector<Candidate> ReportPulls(const std::string& scene, const std::vector<Shot>& shots, double at) {
    std::vector<Candidate> grid = GridPulls(at);
    PlayAll(scene, shots, grid);
    int clears = 0;
    std::printf("pulls that clear (G; S with the second star), by reach (impulse):\n");
    for (size_t r = 0; r < std::size(kReaches); ++r) {
        std::string row;
        for (int a = 0; a < kDirections; ++a) {
            const Outcome& o = grid[r * kDirections + static_cast<size_t>(a)].outcome;
            clears += o.cleared;
            row += course_solver::ClearedWithSecondStar(o) ? 'S' : o.cleared ? 'G' : '.';
        }
        std::printf("  %.2f (%4.1f) %s\n", kReaches[r], grid[r * kDirections].outcome.launchForce,
                    row.c_str());
    }
    std::printf("%d of %zu pulls clear\n", clears, grid.size());

    // Typical shots: the grid's pulls within kTypicalSpread of the way to go, the mean direction
    // of the clearing pulls or else the best pull's.
    const Candidate& best = *std::min_element(
        grid.begin(), grid.end(), [](auto& a, auto& b) { return Score(a.outcome) < Score(b.outcome); });
    engine::Vec2 sum(0);
    for (const Candidate& c : grid)
        if (c.outcome.cleared)
            sum += engine::Vec2(std::cos(glm::radians(c.shot.angleDegrees)),
                                std::sin(glm::radians(c.shot.angleDegrees)));
    float way = clears ? glm::degrees(std::atan2(sum.y, sum.x)) : best.shot.angleDegrees;
    std::vector<double> typical;
    for (const Candidate& c : grid) {
        float off = std::abs(std::remainder(c.shot.angleDegrees - way, 360.0f));
        const Outcome& o = c.outcome;
        if (off > kTypicalSpread || o.launchForce <= 0) continue;
        if (o.cleared)
            typical.push_back(o.swallowedAt - o.launchedAt);
        else if (o.readyAt >= 0)
            typical.push_back(o.readyAt - o.launchedAt);
    }
    std::sort(typical.begin(), typical.end());
    if (!typical.empty())
        std::printf(
            "typical pulls (within %.0f degrees of %.0f): %zu, seconds to rest or swallow: median %.1f, "
            "90th percentile %.1f\n",
            kTypicalSpread, way, typical.size(), typical[typical.size() / 2],
            typical[typical.size() * 9 / 10]);
    return grid;
}

// Every pull of the grid after the shots as JSON: direction, reach, impulse, whether it clears
// and with the second star, the second goals left (candy, the suitcase), where the comet rests and on which
// planet, and the seconds until it rests or is swallowed.
void WritePulls(const std::vector<Candidate>& grid, const char* path) {
    nlohmann::json out = nlohmann::json::array();
    for (const Candidate& c : grid) {
        const Outcome& o = c.outcome;
        out.push_back({{"angle", c.shot.angleDegrees},
                       {"reach", c.shot.reach},
                       {"impulse", o.launchForce},
                       {"cleared", o.cleared},
                       {"secondStar", o.secondStar},
                       {"secondGoalsLeft", o.secondGoalsLeft},
                       {"rest", {o.restPosition.x, o.restPosition.y}},
                       {"planet", o.planet},
                       {"seconds", o.cleared       ? o.swallowedAt - o.launchedAt
                                   : o.readyAt < 0 ? -1
                                                   : o.readyAt - o.launchedAt}});
    }
    std::ofstream(path) << out.dump() << '\n';
}

// --pulls SCENE [OUT.json [ANGLE REACH]...]: the grid after the given shots, each pulled once
// the comet is ready again.
int Pulls(int argc, char** argv) {
    std::string scene = argv[2];
    std::vector<Shot> shots;
    double at = FirstShotAt(course_solver::Play(scene, {}, kStartSeconds));
    for (int i = 4; i + 1 < argc; i += 2) {
        shots.push_back({at, std::stof(argv[i]), std::stof(argv[i + 1])});
        Outcome o = course_solver::Play(scene, shots, kMaxSeconds);
        if (o.readyAt < 0) {
            std::printf("the comet never comes to rest after shot %zu\n", shots.size());
            return 1;
        }
        at = o.readyAt + kPause;
    }
    std::vector<Candidate> grid = ReportPulls(scene, shots, at);
    if (argc > 3) WritePulls(grid, argv[3]);
    return 0;
}

int Survey(const std::string& scene) {
    Outcome start = course_solver::Play(scene, {}, kStartSeconds);
    double at = FirstShotAt(start);
    // The reach whose pull gives the middle impulse; the camera zooms out with the aim, so
    // it is found by playing.
    std::vector<Candidate> reaches;
    for (float reach = 0.2f; reach < 0.45f; reach += 0.005f)
        reaches.push_back({{at, 90, reach}, {}});
    PlayAll(scene, {}, reaches);
    const Candidate& middle = *std::min_element(reaches.begin(), reaches.end(), [](auto& a, auto& b) {
        return std::abs(a.outcome.launchForce - kMiddleForce) <
               std::abs(b.outcome.launchForce - kMiddleForce);
    });
    std::vector<Candidate> shots;
    for (int a = 0; a < kDirections; ++a)
        shots.push_back({{at, a * 5.0f, middle.shot.reach}, {}});
    PlayAll(scene, {}, shots);

    // Rest spots on planets and how many pulls clear the course from each; spots closer than
    // kBack count as one.
    std::vector<std::pair<engine::Vec2, int>> spots;
    auto reachable = [&](const Candidate& c) {
        for (auto& [spot, clears] : spots)
            if (glm::length(spot - c.outcome.restPosition) < kBack) return clears > 0;
        int clears = ClearingPulls(scene, {c.shot}, c.outcome.readyAt + kPause);
        spots.push_back({c.outcome.restPosition, clears});
        return clears > 0;
    };
    int cleared = 0, nearer = 0, onwards = 0, back = 0, neverRests = 0;
    std::vector<double> waits;
    std::string marks, seconds;
    for (const Candidate& c : shots) {
        const Outcome& o = c.outcome;
        char mark = '.';
        if (o.cleared) {
            mark = 'G', ++cleared;
        } else if (o.readyAt < 0) {
            mark = '~', ++neverRests;
        } else if (o.planet.empty() ? glm::length(o.restPosition - start.restPosition) < kBack
                                    : o.planet == start.planet) {
            mark = '=', ++back;
        } else {
            bool onward = !o.planet.empty() && reachable(c);  // also lists the spots nearer the goal
            if (o.distanceToGoal < start.distanceToGoal - kNearer)
                mark = '+', ++nearer;
            else if (onward)
                mark = 'r', ++onwards;
        }
        marks += mark;
        double wait = o.cleared ? o.swallowedAt - o.launchedAt : o.readyAt - o.launchedAt;
        if (o.cleared || o.readyAt >= 0) waits.push_back(wait);
        seconds +=
            o.cleared || o.readyAt >= 0 ? static_cast<char>('0' + std::min(9, static_cast<int>(wait))) : '~';
    }
    std::sort(waits.begin(), waits.end());
    int useful = cleared + nearer + onwards;
    std::printf("%s: middle impulse %.1f (reach %.3f), first shot at %.1f s, start %.1f from the goal\n",
                scene.c_str(), middle.outcome.launchForce, middle.shot.reach, at, start.distanceToGoal);
    std::printf(
        "directions from 0 degrees, 5 apart (G goal, + nearer, r on a planet one pull from the goal, = back "
        "on "
        "the start's planet, . elsewhere, ~ never rests), and whole seconds until it rests or is swallowed:\n"
        "%s\n%s\n",
        marks.c_str(), seconds.c_str());
    std::printf(
        "useful %d of %d (%.0f %%): %d into the goal, %d nearer, %d one pull away; %d back on the "
        "start's planet, %d never rest\n",
        useful, kDirections, 100.0 * useful / kDirections, cleared, nearer, onwards, back, neverRests);
    if (!waits.empty())
        std::printf(
            "seconds from launch to rest or swallow: median %.1f, 90th percentile %.1f, longest %.1f\n",
            waits[waits.size() / 2], waits[waits.size() * 9 / 10], waits.back());
    std::printf("rest spots on planets elsewhere, and the pulls of %zu that clear from each:",
                std::size(kReaches) * kDirections);
    for (auto& [spot, clears] : spots)
        std::printf(" (%.1f, %.1f) %d;", spot.x, spot.y, clears);
    std::printf("\n");

    ReportPulls(scene, {}, at);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--survey") return Survey(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--pulls") return Pulls(argc, argv);
    if (argc < 3) {
        std::cerr << "Usage: course_solver SCENE OUT.json [MAX_SHOTS]\n       course_solver --survey SCENE\n"
                     "       course_solver --pulls SCENE [OUT.json [ANGLE REACH]...]\n";
        return 2;
    }
    std::string scene = argv[1];
    int maxShots = argc > 3 ? std::atoi(argv[3]) : 4;
    std::vector<Shot> shots;
    double nextAt = FirstShotAt(course_solver::Play(scene, {}, kStartSeconds));
    for (int k = 0; k < maxShots; ++k) {
        std::vector<Candidate> candidates = GridPulls(nextAt);
        PlayAll(scene, shots, candidates);
        auto byScore = [](const Candidate& a, const Candidate& b) {
            return Score(a.outcome) < Score(b.outcome);
        };
        std::sort(candidates.begin(), candidates.end(), byScore);
        // Refine around the most promising pulls.
        std::vector<Candidate> finer;
        for (size_t i = 0; i < 6 && i < candidates.size(); ++i)
            for (float da = -4; da <= 4; da += 1)
                for (float dr : {-0.03f, -0.015f, 0.0f, 0.015f, 0.03f})
                    finer.push_back({{nextAt, candidates[i].shot.angleDegrees + da,
                                      std::clamp(candidates[i].shot.reach + dr, 0.11f, 0.45f)},
                                     {}});
        PlayAll(scene, shots, finer);
        finer.push_back(candidates.front());
        const Candidate* best = &*std::min_element(finer.begin(), finer.end(), byScore);
        bool cleared = course_solver::ClearedWithSecondStar(best->outcome);
        if (cleared) best = &MostForgiving(finer);
        shots.push_back(best->shot);
        std::cout << "shot " << k + 1 << ": angle " << best->shot.angleDegrees << " reach "
                  << best->shot.reach
                  << (cleared ? " clears the course with its second star" : " leaves the comet ")
                  << (cleared ? "" : std::to_string(best->outcome.distanceToGoal) + " from the goal") << '\n';
        if (cleared) {
            auto events = course_solver::ShotEvents(shots, 1280.0f / 720.0f);
            nlohmann::ordered_json script = nlohmann::ordered_json::array();
            for (auto& e : events) {
                nlohmann::ordered_json ev;
                ev["at"] = e.at;
                if (e.pointer) ev["pointer"] = {e.pointer->x, e.pointer->y};
                if (!e.press.empty()) ev["press"] = e.press;
                if (!e.release.empty()) ev["release"] = e.release;
                script.push_back(ev);
            }
            std::ofstream(argv[2]) << script.dump(1) << '\n';
            std::cout << "cleared with " << shots.size() << " shots; wrote " << argv[2] << '\n';
            return 0;
        }
        if (best->outcome.readyAt < 0) {
            std::cout << "the comet never came to rest\n";
            return 1;
        }
        nextAt = best->outcome.readyAt + kPause;
    }
    std::cout << "no clear within " << maxShots << " shots\n";
    return 1;
}
