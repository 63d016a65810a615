// The page's module built natively, driven through its entry points as web/bench.js drives it in headless
// Chromium, so that the two tables can be read side by side: on a grid of about VERTICES vertices (100,000
// unless given) in four panes of WIDTH x HEIGHT pixels (400 x 300 unless given; web/bench.js prints the
// page's), framed as the page frames a new scene, all selected, in MOVE: the redraw of the four panes
// alone, the press, each drag step with and without the redraw, the release (the step's commit), its undo
// and its redo, each with the redraw. A benchmark to read, not a test: it prints a table.
// With --pictures, a hash of the four panes' pixels after each of a run of scenes, views and edits instead,
// to compare two builds' pictures line by line (a change of the drawing's speed must leave them as they
// are).
// Usage: orvinel_page_bench [VERTICES [WIDTH HEIGHT]] | --pictures [WIDTH HEIGHT]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

extern "C" {
int orv_open();
int orv_scene(int kind, int size);
void orv_view(int pane, int op, float a, float b, float c, float d);
int orv_palette(int clickId);
int orv_select_all();
int orv_mouse(int code, int pane, int x, int y, int buttons, int wheel);
int orv_undo();
int orv_redo();
int orv_frame_begin();
void orv_frame_pane(int pane);
int orv_count(int which);
const uint32_t* orv_pixels(int pane);
}

namespace {

constexpr int kLeftDown = 120, kLeftMove = 121, kLeftUp = 122, kMove = 129, kMoveButton = 1003;

void Redraw() {
  orv_frame_begin();
  for (int pane = 0; pane < 4; ++pane) orv_frame_pane(pane);
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double At(std::vector<double> times, double q) {
  std::sort(times.begin(), times.end());
  return times[std::min(times.size() - 1, static_cast<size_t>(q * static_cast<double>(times.size())))];
}

void Row(const char* what, const std::vector<double>& times) {
  if (times.size() == 1) {
    std::printf("| %s | %.1f ms | | |\n", what, times[0]);
  } else {
    std::printf("| %s (%zu) | %.1f ms | %.1f ms | %.1f ms |\n", what, times.size(), At(times, 0.5),
                At(times, 0.1), At(times, 0.9));
  }
}

// The four panes' pixels after a redraw, hashed (FNV-1a).
uint64_t PicturesHash(int width, int height) {
  orv_frame_begin();
  uint64_t hash = 1469598103934665603ull;
  for (int pane = 0; pane < 4; ++pane) {
    orv_frame_pane(pane);
    const uint32_t* pixels = orv_pixels(pane);
    for (long k = 0; k < static_cast<long>(width) * height; ++k) hash = (hash ^ pixels[k]) * 1099511628211ull;
  }
  return hash;
}

// Scenes of every kind and size (dense ones among them), each seen as made, framed, turned, with all its
// vertices dragged (every point moving, some out of the panes), the commit, its undo and redo, one vertex
// dragged, zoomed out and panned, and the perspective pane so close that points are behind its camera.
void Pictures(int width, int height) {
  const int scenes[][2] = {{1, 8},    {2, 500},   {2, 5000},   {2, 50000},
                           {3, 1000}, {3, 30000}, {3, 100000}, {3, 1000000}};
  const int cx = width / 2, cy = height / 2;
  const float x = static_cast<float>(cx), y = static_cast<float>(cy);
  for (const auto& [kind, size] : scenes) {
    const int vertices = orv_scene(kind, size);
    auto show = [&](const char* what) {
      std::printf("%d %d %s %016llx\n", kind, vertices, what,
                  static_cast<unsigned long long>(PicturesHash(width, height)));
    };
    show("new");
    for (int pane = 0; pane < 4; ++pane) orv_view(pane, 6, 0, 0, 0, 0);
    show("framed");
    orv_view(3, 0, 20, 10, 0, 0);
    show("turned");
    orv_palette(kMoveButton);
    orv_select_all();
    show("all selected");
    orv_mouse(kMove, 0, cx, cy, 0, 0);
    orv_mouse(kLeftDown, 0, cx, cy, 1, 0);
    for (int k = 1; k <= 3; ++k) {
      orv_mouse(kLeftMove, 0, cx + 9 * k, cy - 6 * k, 1, 0);
      show("all dragged");
    }
    orv_mouse(kLeftUp, 0, cx + 27, cy - 18, 0, 0);
    show("commit");
    orv_undo();
    show("undo");
    orv_redo();
    show("redo");
    orv_mouse(kMove, 0, cx + 27, cy - 18, 0, 0);
    orv_mouse(kLeftDown, 0, cx + 27, cy - 18, 1, 0);  // a click selects the vertex under it alone
    orv_mouse(kLeftMove, 0, cx + 37, cy - 28, 1, 0);
    show("one dragged");
    orv_mouse(kLeftUp, 0, cx + 37, cy - 28, 0, 0);
    show("its commit");
    orv_view(1, 1, x, y, 0, 0);
    orv_view(1, 3, 3.0f, x, y, 0);
    orv_view(2, 1, x, y, 0, 0);
    orv_view(2, 2, 0, 0, y, 90);
    show("zoomed out, panned");
    orv_view(3, 1, x, y, 0, 0);
    orv_view(3, 3, 0.05f, x, y, 0);
    show("close");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool pictures = argc > 1 && std::strcmp(argv[1], "--pictures") == 0;
  const int size = !pictures && argc > 1 ? std::atoi(argv[1]) : 100000;
  const int width = argc > 3 ? std::atoi(argv[2]) : 400, height = argc > 3 ? std::atoi(argv[3]) : 300;
  if (orv_open() == 0) {
    std::fprintf(stderr, "orvinel_page_bench: the plug-in could not be started\n");
    return 1;
  }
  for (int pane = 0; pane < 4; ++pane) orv_view(pane, 4, width, height, 0, 0);  // the panes' sizes
  if (pictures) {
    Pictures(width, height);
    return 0;
  }
  const int vertices = orv_scene(3, size);
  if (vertices < 0) {
    std::fprintf(stderr, "orvinel_page_bench: no grid of %d vertices\n", size);
    return 2;
  }
  for (int pane = 0; pane < 4; ++pane)
    orv_view(pane, 6, 0, 0, 0, 0);  // framed, as the page frames a new scene
  orv_palette(kMoveButton);
  orv_select_all();
  Redraw();
  std::vector<double> idle, steps, alone;
  for (int k = 0; k < 20; ++k) idle.push_back(Milliseconds(Redraw));
  orv_mouse(kMove, 0, 200, 150, 0, 0);
  const double press = Milliseconds([] {
    orv_mouse(kLeftDown, 0, 200, 150, 1, 0);
    Redraw();
  });
  for (int k = 1; k <= 200; ++k) {
    steps.push_back(Milliseconds([k] {
      orv_mouse(kLeftMove, 0, 200 + k % 40, 150 - k % 30, 1, 0);
      Redraw();
    }));
  }
  for (int k = 1; k <= 200; ++k) {
    alone.push_back(Milliseconds([k] { orv_mouse(kLeftMove, 0, 240 - k % 40, 120 + k % 30, 1, 0); }));
  }
  const double release = Milliseconds([] {
    orv_mouse(kLeftUp, 0, 240, 120, 0, 0);
    Redraw();
  });
  const double undo = Milliseconds([] {
    orv_undo();
    Redraw();
  });
  const double redo = Milliseconds([] {
    orv_redo();
    Redraw();
  });
  std::printf("| what | median | 10%% | 90%% |\n| --- | --- | --- | --- |\n");
  Row("redraw of the four panes alone", idle);
  Row("drag step + redraw of the four panes", steps);
  Row("drag step event alone, no redraw", alone);
  Row("press (one) + redraw", {press});
  Row("release, the commit (one) + redraw", {release});
  Row("undo of the drag (one) + redraw", {undo});
  Row("redo of the drag (one) + redraw", {redo});
  std::printf("\n%d vertices, %d selected; panes %d x %d pixels\n", vertices, orv_count(3), width, height);
  return 0;
}
