#include "sandbox/OutputFiles.h"

#include <cstdio>
#include <fstream>

#if defined(_WIN32)
#include <process.h>
#elif defined(__EMSCRIPTEN__)
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace sandbox {

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

std::string ConvertToPng(const std::string& svgPath, const std::string& pngPath) {
  std::remove(pngPath.c_str());  // an old picture must not pass for a new one
#if defined(_WIN32)
  // The C runtime joins the arguments into one command line: quote the paths (which hold no quotes).
  std::string out = "\"" + pngPath + "\"", in = "\"" + svgPath + "\"";
  intptr_t status = _spawnlp(_P_WAIT, "rsvg-convert", "rsvg-convert", "-o", out.c_str(), in.c_str(), nullptr);
  if (status == -1) return "cannot run rsvg-convert (install librsvg2-bin)";
  if (status != 0) return "rsvg-convert failed";
#elif defined(__EMSCRIPTEN__)
  (void)svgPath;
  return "no PNG pictures in the WebAssembly build (it runs no other programs)";
#else
  std::string program = "rsvg-convert", flag = "-o", out = pngPath, in = svgPath;
  char* argv[] = {program.data(), flag.data(), out.data(), in.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv, environ) != 0) {
    return "cannot run rsvg-convert (install librsvg2-bin)";
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "rsvg-convert did not finish";
  if (WEXITSTATUS(status) == 127) return "cannot run rsvg-convert (install librsvg2-bin)";
  if (WEXITSTATUS(status) != 0) return "rsvg-convert failed";
#endif
#if !defined(__EMSCRIPTEN__)
  return std::ifstream(pngPath).good() ? "" : "rsvg-convert wrote nothing";
#endif
}

}  // namespace sandbox
