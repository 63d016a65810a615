// orvinel-sandbox: replays session scripts against the plug-in inside the simulated host, drawing the
// panes as SVG pictures, writing each session's document as OBJ and a page per session, and a page over
// all sessions. Exits 0 when every session passed, 1 when one failed, 2 on a wrong command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sandbox/ObjWriter.h"
#include "sandbox/OutputFiles.h"
#include "sandbox/Pages.h"
#include "sandbox/Session.h"
#include "sandbox/script/Script.h"
#include "sim/Scene.h"

namespace {

// Ends in its own newline, as both the help text and the command-line error print more text
// straight after it.
const char* const kUsage = "usage: orvinel-sandbox [--plugin PATH] [--out FOLDER] [--png] SESSION.txt...\n";

std::string PointText(Point3 p) {
  return "(" + sandbox::FloatText(p.x) + ", " + sandbox::FloatText(p.y) + ", " + sandbox::FloatText(p.z) +
         ")";
}

std::string Help() {
  std::string text =
      std::string(kUsage) +
      "\n"
      "  --plugin PATH  the plug-in module to load (default: the one built beside this program)\n"
      "  --out FOLDER   where each session's folder goes (default: sandbox-out); FOLDER/index.html\n"
      "                 links the session pages FOLDER/NAME/index.html\n"
      "  --png          also every picture as PNG, through rsvg-convert (librsvg2-bin)\n"
      "  --help, -h     this text\n"
      "  --version      the version of the sandbox and of the plug-in it was built with (the same one)\n\n" +
      sandbox::ScriptHelp() + "\nThe panes, as a new host shows them:\n";
  // Taken from the simulated host itself, so the help follows a change of its layout. The pane
  // names are matched by index and must keep the same order.
  std::vector<sim::Scene> panes = sim::DefaultLayout();
  for (size_t i = 0; i < panes.size(); ++i) {
    const sim::Camera& c = panes[i].camera;
    text += "  " + std::string(sandbox::kPaneNames[i]) + ": " + std::to_string(c.width) + " x " +
            std::to_string(c.height) + " pixels, camera at " + PointText(c.position) + " looking at " +
            PointText(c.lookAt) + ", " +
            (panes[i].orthographic()
                 ? "orthographic, " + sandbox::FloatText(c.orthoScale) + " units per pixel"
                 : "perspective, field of view " + sandbox::FloatText(c.fieldOfView) + " rad") +
            "\n";
  }
  // Blue sits above bit 15, green in the middle byte and red in the low one: 65535 is 255 + 255 *
  // 256, red and green at full, hence yellow; 16711935 is 255 + 255 * 65536, red and blue, hence
  // magenta.
  return text +
         "\nWith no setting lines the modeller's colours are yellow for the temporary geometry (Screen\n"
         "ColorTemp 65535) and magenta for the hover (Screen ColorHighlight 16711935).\n"
         "\nExample, from the project's folder (sandbox/sessions/ holds sessions that use every form):\n"
         "  build/native/orvinel-sandbox --out build/native/sandbox-out sandbox/sessions/draw-polyline.txt\n"
         "then open the page it prints (page: .../index.html) in a browser.\n";
}

bool ReadFile(const std::string& path, std::string& text) {
  // Binary mode keeps the line ends as they are in the file. An empty file is no failure: it gives
  // an empty text and true.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return !file.bad();
}

// The files a session wrote, as the summary names them.
std::string Written(const std::vector<std::string>& files) {
  int svg = 0, png = 0;
  std::string others;
  for (const std::string& file : files) {
    std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".svg") {
      svg += 1;
    } else if (ext == ".png") {
      png += 1;
    } else {
      // Each name brings its own leading comma because the picture count always comes first. Two
      // SVG files, one PNG and index.html give "2 pictures, 1 PNG, index.html".
      others += ", " + file;
    }
  }
  return std::to_string(svg) + " pictures" + (png > 0 ? ", " + std::to_string(png) + " PNG" : "") + others;
}

struct Options {
  std::string plugin;
  std::string out = "sandbox-out";
  bool png = false;
  std::vector<std::string> sessions;
};

// Reads the command line; "" when it is good, else what is wrong with it.
std::string ReadOptions(int argc, char** argv, Options& options, bool& help, bool& version) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--plugin" || arg == "--out") {
      // The next argument is taken as the value whatever it looks like, so "--out --png" names a
      // folder "--png".
      if (i + 1 >= argc) return arg + " needs a value";
      (arg == "--plugin" ? options.plugin : options.out) = argv[++i];
    } else if (arg == "--png") {
      options.png = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // Returns at once, leaving later arguments unread: "--bogus --help" is an error, while
      // "--help --bogus" still prints the help, because main looks at the help flag before the
      // problem.
      return "unknown option " + arg;
    } else {
      options.sessions.push_back(arg);
    }
  }
  // Help and version need neither a session nor a plug-in, so the checks below are skipped for
  // them.
  if (help || version) return "";
  if (options.sessions.empty()) return "no session given";
  if (options.plugin.empty()) return "no plug-in given (--plugin PATH)";
  return "";
}

// Prints a session's failures and its summary line.
sandbox::SessionSummary Report(sandbox::SessionSummary summary,
                               const std::string& written = "nothing written") {
  for (const std::string& failure : summary.failures) std::printf("%s\n", failure.c_str());
  // The verdict rests on the failure list alone, so every problem must be in it before this call.
  std::printf("%s: %s (%s)\n", summary.name.c_str(), summary.failures.empty() ? "ok" : "FAILED",
              written.c_str());
  return summary;
}

// Reads and runs one session; writes its folder only when the script could be read.
sandbox::SessionSummary RunOne(const std::string& path, const Options& options) {
  sandbox::SessionSummary summary;
  summary.name = std::filesystem::path(path).stem().string();
  std::string text;
  std::error_code folderError;
  // Asked before reading, since some systems let a folder be opened like a file. The error_code
  // form does not throw; a path that does not exist gives false and is reported by the read below.
  if (std::filesystem::is_directory(path, folderError)) {
    summary.failures.push_back(path + ": a folder, not a session script; give the scripts in it (" + path +
                               "/*.txt)");
    return Report(summary);
  }
  if (!ReadFile(path, text)) {
    summary.failures.push_back(path + ": cannot read this file");
    return Report(summary);
  }
  sandbox::ScriptReading reading = sandbox::ReadScript(path, text);
  // Joined before the errors are looked at, so the summary carries the comment even of a script
  // that is not run.
  for (const std::string& line : reading.script.comment)
    summary.comment += (summary.comment.empty() ? "" : " ") + line;
  if (!reading.errors.empty()) {
    summary.failures = reading.errors;
    return Report(summary);
  }
  std::string folder = options.out + "/" + summary.name;
  std::error_code error;
  // A folder that already exists is no error, so a session can be run again into the same place.
  std::filesystem::create_directories(folder, error);
  if (error) {
    summary.failures.push_back(folder + ": cannot make this folder");
    return Report(summary);
  }
  // Set before the run, so that a session that fails on the way still gets the overall page
  // written in main.
  summary.ran = true;
  sandbox::SessionOptions run{options.plugin, folder, summary.name, options.png};
  sandbox::SessionResult result = sandbox::RunSession(reading.script, run);
  if (sandbox::WriteTextFile(folder + "/index.html",
                             sandbox::SessionPage(summary.name, reading.script, result))) {
    result.files.push_back("index.html");
  } else {
    result.failures.push_back(folder + "/index.html: cannot write this file");
  }
  // Copied only after the page was written, so a page that could not be written also fails the
  // session.
  summary.failures = result.failures;
  summary.steps = static_cast<int>(result.steps.size());
  summary.counts = result.finalCounts;
  // The perspective picture of the last step, named relative to the session's folder; without
  // steps the thumbnail keeps its default.
  if (!result.steps.empty()) summary.thumbnail = result.steps.back().name + "-persp.svg";
  return Report(summary, Written(result.files) + " in " + folder);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
#ifdef ORVINEL_PLUGIN_PATH
  // Set before the command line is read, so --plugin replaces it. In a build without this macro
  // the option is required.
  options.plugin = ORVINEL_PLUGIN_PATH;
#endif
  bool help = false;
  bool version = false;
  std::string problem = ReadOptions(argc, argv, options, help, version);
  if (help) {
    std::fputs(Help().c_str(), stdout);
    return 0;
  }
  if (version) {
    std::puts("orvinel-sandbox " ORVINEL_VERSION " (built with the plug-in Orvinel " ORVINEL_VERSION ")");
    return 0;
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "orvinel-sandbox: %s\n%s(orvinel-sandbox --help tells more)\n", problem.c_str(),
                 kUsage);
    return 2;
  }
  std::vector<sandbox::SessionSummary> summaries;
  int failed = 0;
  for (const std::string& path : options.sessions) {
    sandbox::SessionSummary summary = RunOne(path, options);
    // Counted before the move on the next line, which may leave the failure list empty.
    failed += summary.failures.empty() ? 0 : 1;
    summaries.push_back(std::move(summary));
  }
  std::printf("sessions: %d passed, %d failed\n", static_cast<int>(summaries.size()) - failed, failed);
  bool anyRan = false;
  for (const sandbox::SessionSummary& summary : summaries) anyRan = anyRan || summary.ran;
  // With no session run there is no page to link, so none is written. Each such session has a
  // failure, which makes 1 the right exit code here.
  if (!anyRan) return 1;
  std::error_code error;
  std::filesystem::create_directories(options.out, error);
  std::string page = options.out + "/index.html";
  // A page that cannot be written gives exit code 1 even when all sessions passed.
  if (error || !sandbox::WriteTextFile(page, sandbox::OverallPage(summaries))) {
    std::printf("cannot write %s\n", page.c_str());
    return 1;
  }
  std::printf("page: %s\n", std::filesystem::absolute(page, error).string().c_str());
  return failed == 0 ? 0 : 1;
}
