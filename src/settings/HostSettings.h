#pragma once

#include <map>
#include <string>

// A colour of the host, each component normally 0 to 1.
struct Color {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

// Name-keyed tables of the host settings the tool mirrors. A lookup of a missing name adds it with zeros.
class ColorTable {
 public:
  Color& operator[](const std::string& name) { return colors_[name]; }

 private:
  std::map<std::string, Color> colors_;
};

class HostOptionTable {
 public:
  int& operator[](const std::string& name) { return options_[name]; }

 private:
  std::map<std::string, int> options_;
};
