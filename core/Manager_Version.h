// The check of the installed version against the latest published one: the
// app's version text becomes a number, the version endpoint gives the latest
// number, and when the installed one is older an update alert is shown once
// the alert scene has loaded. The app number is also the online game
// version, so that only equal versions meet. It lives on the persistent
// manager object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace wh {

class Manager_DB;

class Manager_Version : public Component {
 public:
  static constexpr double Read_Delay_S = 0.2;  // [Units: s] after start
  // The alert appears when this scene has loaded.
  static constexpr std::string_view Alert_Scene = "01_Main_Menu";
  // Both stored flags must be 1 for the alert: the privacy policy was
  // accepted, and the guide has been completed (a player past the first steps).
  static constexpr std::string_view Alert_Flag_1 = "Privacy_Policy";
  static constexpr std::string_view Alert_Flag_2 = "Is_Guide_Complete";
  static constexpr std::string_view Alert_Button = "OK";

  int App_Version = 0;     // 0 until read
  int Latest_Version = 0;  // 0 until the version service has answered

  void Start() override;
  void On_Destroy() override;

  // "1.4.2" -> 142, "2.10.15" -> 2101 (dots removed, cut to four characters).
  // A text that does not give a number reads 0.
  static int Version_Number(std::string_view version_text);
  // The body of the version endpoint: a decimal integer (surrounding blanks
  // allowed); anything else is a failed answer.
  static std::optional<int> Parse_Latest_Version(std::string_view body);

  // Shows the update alert when the scene just loaded asks for it.
  void Show_Update_Alert(const std::string& scene);

 private:
  Routine Read_App_Version();
  Routine Fetch_Latest_Version();
  Manager_DB* Hub() const;

  std::uint64_t Scene_Listener_ = 0;
};

}  // namespace wh
