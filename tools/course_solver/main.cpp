// course_solver: finds shots that clear a course and writes them as an input script.
//
//   course_solver SCENE OUT.json [MAX_SHOTS]
//
// Each shot is chosen greedily: every pull on a grid of directions and reaches is played
// from the start of the course (in parallel processes), and the one that clears the course,
// or else leaves the comet nearest the goal, is kept. The script it writes is what CI plays.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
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

struct Candidate {
    Shot shot;
    Outcome outcome;
};

// Clearing beats everything; a comet that never comes to rest is worth nothing.
double Score(const Outcome& o) {
    if (o.cleared) return -1000 + o.shots;
    return o.readyAt < 0 ? 1e6 : o.distanceToGoal;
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
                                       {"swallowedAt", o.swallowedAt},
                                       {"clearedAt", o.clearedAt},
                                       {"shots", o.shots},
                                       {"readyAt", o.readyAt},
                                       {"distance", o.distanceToGoal}};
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
            o.swallowedAt = j["swallowedAt"];
            o.clearedAt = j["clearedAt"];
            o.shots = j["shots"];
            o.readyAt = j["readyAt"];
            o.distanceToGoal = j["distance"];
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Usage: course_solver SCENE OUT.json [MAX_SHOTS]\n";
        return 2;
    }
    std::string scene = argv[1];
    int maxShots = argc > 3 ? std::atoi(argv[3]) : 4;
    std::vector<Shot> shots;
    // The first pull waits for the comet to settle where it starts, and for the camera to
    // ease out from its start-up close-up.
    double settled = course_solver::Play(scene, {}, 10).lastReadyAt;
    double nextAt = std::max(3.5, settled + kPause);
    for (int k = 0; k < maxShots; ++k) {
        std::vector<Candidate> candidates;
        for (int a = 0; a < 72; ++a)
            for (float reach : {0.12f, 0.17f, 0.22f, 0.27f, 0.32f, 0.37f, 0.42f})
                candidates.push_back({{nextAt, a * 5.0f, reach}, {}});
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
        shots.push_back(best->shot);
        std::cout << "shot " << k + 1 << ": angle " << best->shot.angleDegrees << " reach "
                  << best->shot.reach << (best->outcome.cleared ? " clears the course" : " leaves the comet ")
                  << (best->outcome.cleared ? ""
                                            : std::to_string(best->outcome.distanceToGoal) + " from the goal")
                  << '\n';
        if (best->outcome.cleared) {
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
