// The build's version (CMake's project version) against what the module tells: the display name the host
// shows and, on Windows, the version resource that Explorer and installers read from Orvinel.dll.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sim/PluginModule.h"

#if defined(_WIN32)
#include <vector>

#include "platform/Windows.h"
// After <windows.h>, which leaves the version functions out (lean and mean).
#include <winver.h>
#endif

namespace {

constexpr const char* kBuildVersion = ORVINEL_VERSION;
// The display name carries the major and minor number only: a patch release keeps the name.
constexpr const char* kDisplayVersion = ORVINEL_DISPLAY_VERSION;

TEST(Version, TheDisplayNameCarriesTheBuildVersion) {
  sim::PluginModule module;
  std::string error;
  ASSERT_TRUE(module.Open(ORVINEL_PLUGIN_PATH, error)) << error;
  EXPECT_EQ(std::string(module.exports().MQGetPlugInName()), std::string("Orvinel Ver") + kDisplayVersion);
}

#if defined(_WIN32)

// The module's version resource as the system's version functions read it.
class VersionResource {
 public:
  // On any failure the buffer ends up empty, and that is how found() tells that there is no
  // resource.
  explicit VersionResource(const std::string& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size != 0) {
      data_.resize(size);
      if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) {
        data_.clear();
      }
    }
  }
  bool found() const { return !data_.empty(); }
  // The single backslash asks for the root block. The result points into data_, so it must not
  // outlive this object.
  const VS_FIXEDFILEINFO* Fixed() {
    void* value = nullptr;
    UINT length = 0;
    if (!found() || !VerQueryValueA(data_.data(), "\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }
  // Looks in one language and code page table only; text stored under another counts as missing.
  // The marker makes a failed comparison readable.
  std::string Text(const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string key = "\\StringFileInfo\\040904B0\\" + name;
    if (!found() || !VerQueryValueA(data_.data(), key.c_str(), &value, &length) || length == 0) {
      return "(missing)";
    }
    return static_cast<const char*>(value);
  }

 private:
  std::vector<char> data_;
};

// Finds only a module that is already loaded, so the caller must open it first. Returns an empty
// string on failure.
std::string LoadedModulePath(const char* name) {
  char path[MAX_PATH] = {};
  HMODULE module = GetModuleHandleA(name);
  if (module == nullptr || GetModuleFileNameA(module, path, sizeof path) == 0) {
    return {};
  }
  return path;
}

TEST(Version, TheVersionResourceNamesTheBuildVersionAndTheModule) {
  sim::PluginModule module;
  std::string error;
  ASSERT_TRUE(module.Open(ORVINEL_PLUGIN_PATH, error)) << error;
  const std::string path = LoadedModulePath(ORVINEL_PLUGIN_PATH);
  ASSERT_FALSE(path.empty());
  VersionResource resource(path);
  ASSERT_TRUE(resource.found()) << path;

  EXPECT_EQ(resource.Text("ProductName"), "Orvinel");
  EXPECT_EQ(resource.Text("ProductVersion"), kBuildVersion);
  EXPECT_EQ(resource.Text("FileVersion"), kBuildVersion);
  EXPECT_EQ(resource.Text("OriginalFilename"), "Orvinel.dll");
  EXPECT_NE(resource.Text("FileDescription").find("Metasequoia"), std::string::npos);
  // Explorer shows the description: it names the edition the module is for.
  const std::string edition = std::to_string(ORVINEL_EDITION_BITS) + "-bit edition";
  EXPECT_NE(resource.Text("FileDescription").find(edition), std::string::npos)
      << resource.Text("FileDescription");
  EXPECT_EQ(8 * sizeof(void*), static_cast<size_t>(ORVINEL_EDITION_BITS));
  EXPECT_EQ(resource.Text("CompanyName"), ORVINEL_COMPANY);
  EXPECT_EQ(resource.Text("LegalCopyright"), ORVINEL_COPYRIGHT);
  // The host shows "<product name> Ver<major>.<minor>" of the product version.
  EXPECT_EQ(std::string(module.exports().MQGetPlugInName()),
            resource.Text("ProductName") + " Ver" + kDisplayVersion);
  EXPECT_EQ(resource.Text("ProductVersion").rfind(std::string(kDisplayVersion) + ".", 0), 0u);

  unsigned major = 0, minor = 0, patch = 0, tweak = 0;
  ASSERT_GE(std::sscanf(kBuildVersion, "%u.%u.%u.%u", &major, &minor, &patch, &tweak), 2);
  const VS_FIXEDFILEINFO* fixed = resource.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, (major << 16) | minor);
  EXPECT_EQ(fixed->dwFileVersionLS, (patch << 16) | tweak);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

#endif  // defined(_WIN32)

}  // namespace
