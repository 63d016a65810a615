#include "sandbox/Pages.h"

#include "sandbox/SvgPicture.h"

namespace sandbox {
namespace {

const char* const kStyle =
    "body{font-family:'DejaVu Sans',Arial,sans-serif,'IPAGothic','Noto Sans CJK JP','Yu "
    "Gothic','Meiryo';background:#f4f4f6;"
    "color:#202024;margin:24px}h1{margin:0 0 4px}.ok{color:#17803d;font-weight:bold}"
    ".failed{color:#c0262d;font-weight:bold}.comment{max-width:60em}.step{margin:22px 0}"
    ".panes{display:flex;flex-wrap:wrap;gap:6px}.pane{display:block;line-height:0}"
    "pre{background:#e6e6ea;padding:6px 8px;margin:6px 0;white-space:pre-wrap}.counts{margin:4px 0}"
    ".legend{display:flex;flex-wrap:wrap;gap:4px 18px;padding:8px;background:#2a2a2e;color:#eee}"
    ".legend span{display:flex;align-items:center;gap:6px}table{border-collapse:collapse}"
    "td,th{padding:6px 10px;border-bottom:1px solid #ccc;text-align:left;vertical-align:top}";

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang='en'>\n<head>\n<meta charset='utf-8'>\n<title>" + Escape(title) +
         "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

std::string CountsText(const Counts& c) {
  return "vertices " + std::to_string(c.vertices) + " · edges " + std::to_string(c.edges) + " · faces " +
         std::to_string(c.faces) + " · selected " + std::to_string(c.selected);
}

std::string FailureList(const std::vector<std::string>& failures) {
  if (failures.empty()) return "";
  std::string html = "<ul class='failed'>\n";
  for (const std::string& failure : failures) html += "<li>" + Escape(failure) + "</li>\n";
  return html + "</ul>\n";
}

// One legend entry: a small picture drawn like the pane pictures draw the thing, and its meaning.
std::string LegendEntry(const std::string& swatch, const std::string& meaning) {
  return "<span><svg width='44' height='16'>" + swatch + "</svg>" + Escape(meaning) + "</span>\n";
}

std::string Legend() {
  const std::string tool = "rgb(255,255,0)";
  const std::string selection = kSelectionColour;
  return "<div class='legend'>\n" +
         LegendEntry("<line x1='2' y1='8' x2='42' y2='8' stroke='" + tool +
                         "' stroke-width='2'/><circle cx='6' "
                         "cy='8' r='3.5' fill='" +
                         tool + "'/><circle cx='38' cy='8' r='3.5' fill='" + tool + "'/>",
                     "stroke, in the host's ColorTemp (the sessions set yellow)") +
         LegendEntry("<circle cx='10' cy='8' r='3.5' fill='" + tool +
                         "'/><circle cx='32' cy='8' r='3.5' "
                         "fill='none' stroke='" +
                         tool + "' stroke-width='1.5'/>",
                     "placed point (filled), point still to place (hollow)") +
         LegendEntry("<line x1='2' y1='8' x2='42' y2='8' stroke='" + tool +
                         "' stroke-width='1.5' stroke-dasharray='2 3'/>",
                     "mirrored copy of a stroke being placed") +
         LegendEntry("<line x1='2' y1='8' x2='42' y2='8' stroke='" + selection +
                         "' stroke-width='2.5'/><circle "
                         "cx='22' cy='8' r='4.5' fill='" +
                         selection + "'/>",
                     "selection") +
         LegendEntry(
             "<circle cx='22' cy='8' r='7' fill='rgb(0,128,255)' stroke='rgb(20,20,24)'/><circle cx='22' "
             "cy='8' r='4' fill='" +
                 selection + "'/>",
             "hover highlight, in the host's ColorHighlight (the sessions set magenta), under the "
             "selection") +
         LegendEntry(
             "<line x1='2' y1='8' x2='42' y2='8' stroke='" + tool + "' stroke-width='1.2'/>",
             "old line of sight of a point still to place, drawn by the tool (in ColorHighlight where "
             "the view under the pointer places the point badly)") +
         LegendEntry("<line x1='2' y1='8' x2='42' y2='8' stroke='" + std::string(kSightLineColour) +
                         "' stroke-width='1.2' stroke-dasharray='6 4'/>",
                     "line of sight of a point being laid (the picture's aid)") +
         LegendEntry(
             "<polygon transform='translate(18,1)' points='0,0 0,12 3,9 5,14 7,13 5,8.5 8.5,8.5' "
             "fill='white' stroke='black'/>",
             "cursor of the last pointer action (its tip)") +
         "</div>\n";
}

}  // namespace

std::string SessionPage(const std::string& name, const Script& script, const SessionResult& result) {
  std::string html = Head(name + " · Orvinel sandbox");
  html += "<h1>" + Escape(name) + "</h1>\n<p><a href='../index.html'>all sessions</a> · <a href='" +
          Escape(name) + ".obj'>" + Escape(name) + ".obj</a> · " +
          (result.failures.empty() ? "<span class='ok'>ok</span>" : "<span class='failed'>FAILED</span>") +
          "</p>\n<p class='comment'>";
  for (const std::string& line : script.comment) html += Escape(line) + "\n";
  html += "</p>\n" + Legend();
  int number = 0;
  for (const Step& step : result.steps) {
    html += "<section class='step' id='" + Escape(step.name) + "'>\n<h2>" + std::to_string(++number) + ". " +
            Escape(step.name) + "</h2>\n<pre class='lines'>";
    for (const std::string& line : step.lines) html += Escape(line) + "\n";
    html += "</pre>\n<p class='counts'>" + CountsText(step.counts) + "</p>\n" + FailureList(step.failures) +
            "<div class='panes'>\n";
    for (int pane = 0; pane < 4; ++pane) {
      html += "<a class='pane' href='" + Escape(step.name) + "-" + kPaneNames[pane] + ".svg'>\n" +
              step.svg[pane] + "</a>\n";
    }
    html += "</div>\n</section>\n";
  }
  html += "<h2>At the end</h2>\n<p class='counts'>" + CountsText(result.finalCounts) + "</p>\n" +
          FailureList(result.failures) + "</body>\n</html>\n";
  return html;
}

std::string OverallPage(const std::vector<SessionSummary>& sessions) {
  std::string html = Head("Orvinel sandbox sessions");
  html += "<h1>Orvinel sandbox sessions</h1>\n" + Legend() +
          "<table>\n<tr><th>session</th><th>result</th><th>what it shows</th><th>steps</th>"
          "<th>at the end</th><th>last step</th></tr>\n";
  for (const SessionSummary& s : sessions) {
    std::string link = Escape(s.name) + "/index.html";
    html += "<tr><td>" + (s.ran ? "<a href='" + link + "'>" + Escape(s.name) + "</a>" : Escape(s.name)) +
            "</td><td>" +
            (s.failures.empty() ? "<span class='ok'>ok</span>" : "<span class='failed'>FAILED</span>") +
            FailureList(s.failures) + "</td><td>" + Escape(s.comment) + "</td><td>" +
            std::to_string(s.steps) + "</td><td>" + (s.ran ? CountsText(s.counts) : "") + "</td><td>" +
            (s.thumbnail.empty()
                 ? ""
                 : "<a href='" + link + "'><img src='" + Escape(s.name) + "/" + Escape(s.thumbnail) +
                       "' width='200' alt='" + Escape(s.thumbnail) + "'></a>") +
            "</td></tr>\n";
  }
  return html + "</table>\n</body>\n</html>\n";
}

}  // namespace sandbox
