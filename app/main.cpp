// glimmerly: the desktop game, and the same game headless for tests, demos and benchmarks.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/content_location.h"
#include "app/headless_runner.h"
#include "app/script.h"
#include "app/stop_signals.h"
#include "app/window_app.h"
#include "engine/core/log.h"

namespace {

// A variable that is set but empty counts as missing; either an X11 or a Wayland display is
// enough.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

// Exits with 2 when an argument, script or named content folder is rejected, with 1 when no
// content is found by default, and otherwise with the chosen runner's result.
int main(int argc, char** argv) {
    using namespace glim::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = parseCommandLine(args);
    if (!cl.ok()) {
        std::cerr << "glimmerly: " << cl.error << "\n";
        return 2;
    }
    Options o = cl.options;
    // Help and version are answered before the content folder or script is looked at, so they work
    // without either.
    if (o.help) {
        std::cout << helpText();
        return 0;
    }
    if (o.version) {
        std::cout << "glimmerly " << GLIM_VERSION << "\n";
        return 0;
    }
    if (std::string bad = checkContentFolder(o); !bad.empty()) {
        std::cerr << "glimmerly: " << bad << "\n";
        return 2;
    }

    // A script is checked whole before anything starts.
    std::optional<Script> script;
    if (!o.script.empty()) {
        Script s;
        std::string error;
        if (!loadScriptFile(o.script, s, error)) {
            std::cerr << "glimmerly: " << error << "\n";
            return 2;
        }
        // Must come before ok() is asked; the loop then prints the whole error list, not just its
        // first entry.
        checkSpans(s, o.dt);
        if (!s.ok()) {
            for (const std::string& e : s.errors) std::cerr << o.script << ": " << e << "\n";
            return 2;
        }
        script = std::move(s);
    }

    ContentLookup content = findContent(o.contentDir, executablePath(argv[0]));
    if (!content.folder) {
        std::cerr << "glimmerly: " << content.error << "\n";
        // Here contentDir still holds what the user gave: empty means the default search failed.
        // The assignment below overwrites it with the folder found.
        return o.contentDir.empty() ? 1 : 2;
    }
    o.contentDir = content.folder->string();

    if (!o.log.empty()) glim::log::setFile(o.log);
    installStopSignals();

    // Timed runs and scripts are headless by nature.
    if (script || o.seconds || o.frames) o.headless = true;
    // Scripts and timed runs are already headless by now, so this fallback has no script to pass
    // on.
    if (!o.headless && !hasDisplay()) {
        std::filesystem::path folder = std::filesystem::path("build") / "screenshots";
        std::cerr << "glimmerly: no display; running the headless demo, screenshots go to "
                  << std::filesystem::absolute(folder).string() << "\n";
        return runHeadless(o, nullptr, folder);
    }
    // The pointer refers to the local optional, which outlives the call.
    if (o.headless) return runHeadless(o, script ? &*script : nullptr);
    return runWindow(o);
}
